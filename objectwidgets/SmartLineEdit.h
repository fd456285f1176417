#pragma once
#include "controls/QtLineEdit.h"
#include "objects/model/xcptref.h"

class SmartObject;

// A line edit that writes its text into a named value of a persistent object.
class SmartLineEdit : public QtLineEdit
{
public:
  explicit SmartLineEdit(QWidget* parent = nullptr, char const* name = nullptr);
  ~SmartLineEdit() override;

  // Stores the text as the object's text value `key`; an empty text stores the null text.
  void copyTo(xcptref<SmartObject> object, char const* key);
};
