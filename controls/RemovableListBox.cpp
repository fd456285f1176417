#include "controls/RemovableListBox.h"

#include <QKeyEvent>

RemovableListBox::RemovableListBox(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : LegacyListBox(parent, name)
{
  if (flags)
    setWindowFlags(flags);
  setSelectionMode(SingleSelection);
}

RemovableListBox::~RemovableListBox() = default;

void RemovableListBox::keyPressEvent(QKeyEvent* event)
{
  if (event->key() != Qt::Key_Delete) {
    LegacyListBox::keyPressEvent(event);
    return;
  }
  event->accept();
  int const row = currentItem();
  if (row < 0 || !isSelected(row))
    return;
  QString const text = this->text(row);
  // The entry below takes the removed one's place (the one above at the end of the list).
  int const next = row + 1 < count() ? row + 1 : row - 1;
  if (next >= 0)
    setCurrentItem(next);
  removeItem(row);
  if (currentItem() >= 0)
    setSelected(currentItem(), true);
  emit itemRemoved(text);
}
