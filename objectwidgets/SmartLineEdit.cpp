#include "objectwidgets/SmartLineEdit.h"

#include "objectwidgets/SmartTextValue.h"

SmartLineEdit::SmartLineEdit(QWidget* parent, char const* name) : QtLineEdit(parent, name)
{
}

SmartLineEdit::~SmartLineEdit() = default;

void SmartLineEdit::copyTo(xcptref<SmartObject> object, char const* key)
{
  StoreTextValue(text(), object, key);
}
