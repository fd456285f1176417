#pragma once
#include <QRect>
#include <QString>

class QLabel;
class QPoint;
class QWidget;

// The rule that no text reaches the screen as rich text unless the program made it: Qt takes a text
// that looks like a tag for rich text, and a rich text's images and backgrounds name files to read
// (a FIFO holds the program in open(), /dev/zero ends it). Every label of every program (the texts
// of message boxes, tool tips, progress dialogs and input dialogs are labels too) shows its text as
// written, whatever code made it or gave it its text, but for two kinds of the program's own rich
// text: a label that shows, outside the toolkit's own dialogs, exactly a text of the program's
// translations (tr(), as the program wrote it) shows it formatted; and a label marked as showing
// rich text that the program built with each outside part escaped shows that (a tool tip: shown as
// one the program built). A widget's what's-this text is the program's formatted help: it keeps
// its format, without the images and backgrounds it names.
//
// The rule holds from the start of every QApplication of a program that links this library.
class RichTextGuard
{
public:
  // Marks the label as showing rich text that the caller built, and makes its format rich.
  static void MarkBuilt(QLabel* label);
  static bool IsBuilt(QLabel const* label);
  // Whether the text is one that the program's translations gave as written, which a label shows
  // formatted: for code that makes another text of the program's own from it.
  static bool IsTranslation(QString const& text);
  // Shows rich text that the caller built as a tool tip, as QToolTip::showText does.
  static void ShowBuiltToolTip(QPoint const& position, QString const& html, QWidget* widget, QRect const& rect = QRect());
  // The rich text with the same text and format, without the images and backgrounds it names, none
  // of them read.
  static QString WithoutFiles(QString const& html);
};
