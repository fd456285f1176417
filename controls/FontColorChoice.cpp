#include "controls/FontColorChoice.h"

#include "platform/modal/ModalQuestion.h"

#include <QColorDialog>
#include <QPointer>

QColor ChooseFontColor(QColor const& initial, QWidget* parent)
{
  auto* const dialog = new QColorDialog(initial, parent);
  dialog->setObjectName(QStringLiteral("Select font color"));
  QPointer<QColorDialog> const guard(dialog);
  int const result = ModalQuestion::Run(dialog);
  if (!guard)
    return QColor();
  QColor const chosen = dialog->selectedColor();
  delete dialog;
  return result == QDialog::Accepted ? chosen : QColor();
}
