#pragma once
#include "controls/QtComboBox.h"
#include "objects/model/xcptref.h"

class SmartObject;

// A combo box that writes its text into a named value of a persistent object; it also fills any
// combo box from an object's value and with the states' two-letter codes.
class SmartComboBox : public QtComboBox
{
public:
  explicit SmartComboBox(QWidget* parent = nullptr, char const* name = nullptr);
  SmartComboBox(bool readWrite, QWidget* parent, char const* name = nullptr);
  ~SmartComboBox() override;

  // Stores the current text as the object's text value `key`; an empty text stores the null text.
  void copyTo(xcptref<SmartObject> object, char const* key);
  // Shows the object's text value `key`: the entry of exactly that text becomes current; an editable
  // box without one shows the value in its editor; a box that is not editable keeps its entry.
  static void SetText(QComboBox* box, xcptref<SmartObject> object, char const* key);
  // Appends an empty entry and the 50 states' codes, AL to WY; entries already there stay.
  static void LoadStateAbbrevs(QComboBox* box);
};
