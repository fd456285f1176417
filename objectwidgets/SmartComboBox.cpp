#include "objectwidgets/SmartComboBox.h"

#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartTextValue.h"
#include "utility/PRegion.h"

SmartComboBox::SmartComboBox(QWidget* parent, char const* name) : QtComboBox(parent, name)
{
}

SmartComboBox::SmartComboBox(bool readWrite, QWidget* parent, char const* name) : QtComboBox(readWrite, parent, name)
{
}

SmartComboBox::~SmartComboBox() = default;

void SmartComboBox::copyTo(xcptref<SmartObject> object, char const* key)
{
  StoreTextValue(currentText(), object, key);
}

void SmartComboBox::SetText(QComboBox* box, xcptref<SmartObject> object, char const* key)
{
  QString const value = QString::fromUtf8(object->getXString(key, "").getConst());
  int const index = QtComboBox::FindIndex(box, value);
  if (box->isEditable() && index < 0)
    box->setEditText(value);
  else if (index >= 0)
    box->setCurrentIndex(index);
}

void SmartComboBox::LoadStateAbbrevs(QComboBox* box)
{
  box->addItem(QString());
  for (uint32_t i = 0; i < PRegion::kStateCount; ++i)
    box->addItem(QString::fromLatin1(PRegion::GetStateAbbrevAt(i)));
}
