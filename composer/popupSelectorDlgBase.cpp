#include "composer/popupSelectorDlgBase.h"

#include "composer/FormParts.h"

popupSelectorDlgBase::popupSelectorDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : QDialog(parent, fl)
{
  setModal(modal);
  setWindowIcon(QIcon(FormParts::Picture("Veskwhite.png")));
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("popupSelectorDlgBase"));
  languageChange();
  resize(QSize(215, 177).expandedTo(minimumSizeHint()));
}

popupSelectorDlgBase::~popupSelectorDlgBase() = default;

void popupSelectorDlgBase::languageChange()
{
  setWindowTitle(tr("Form1"));
}
