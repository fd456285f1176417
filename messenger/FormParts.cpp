#include "messenger/FormParts.h"

#include "controls/QtMIMEfactory.h"

#include <QComboBox>

QPushButton* FormPushButton(QWidget* parent, char const* name, char const* picture, QBoxLayout* into, QSize maximum)
{
  auto* const button = FormWidget<QPushButton>(parent, name, into);
  button->setMaximumSize(maximum);
  button->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  return button;
}

void RefillList(QComboBox* combo, QStringList const& entries, bool keepChoice)
{
  int const chosen = combo->currentIndex();
  combo->clear();
  combo->addItems(entries);
  if (keepChoice && chosen >= 0 && chosen < combo->count())
    combo->setCurrentIndex(chosen);
}
