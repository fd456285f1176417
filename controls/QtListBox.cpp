#include "controls/QtListBox.h"

QtListBox::QtListBox(QWidget* parent, char const* name)
  : LegacyListBox(parent, name)
{
}

QtListBox::~QtListBox() = default;

void QtListBox::showEvent(QShowEvent* event)
{
  emit QtListShow();
  LegacyListBox::showEvent(event);
}

void QtListBox::hideEvent(QHideEvent* event)
{
  QWidget::hideEvent(event);
  emit QtListHide();
}
