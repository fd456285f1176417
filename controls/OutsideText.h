#pragma once
#include <QString>

class QAbstractButton;
class QLabel;

// Text from outside the program (a name, an address, an error that quotes one) in a label, on a
// button or in a tool tip. Qt takes a text that looks like a tag for rich text, and a rich text's images and
// backgrounds name files to read; outside text is always shown as written instead.
class OutsideText
{
public:
  // Shows text in the label as written.
  static void Show(QLabel* label, QString const& text);
  // Shows text on the button as written: an "&" in it is no mnemonic.
  static void Show(QAbstractButton* button, QString const& text);
  // Shows rich text that the caller built itself, each outside part in it escaped (toHtmlEscaped).
  static void ShowBuilt(QLabel* label, QString const& html);
};
