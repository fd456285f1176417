#pragma once
// The record of a meeting or a telephone call as a project's description: bold labels, each followed
// by its value and its line breaks, in the order added. Plain one-line values are escaped, so that
// what the member typed shows as text wherever the description is shown (the participants' browsers
// among them); rich-text fields bring their editor's own document.
#include <QString>

class LegacyTextEdit;
class QtDateEdit;
class QtTimeEdit;

class HtmlRecord
{
public:
  static constexpr char const* kLineBreaks = "<BR><BR>";
  static constexpr char const* kLineBreak = "<BR>";

  // "<b>label</b>", the plain text escaped, then the breaks.
  HtmlRecord& addText(QString const& label, QString const& plain, char const* breaks);
  // "<b>label</b>" directly followed by the field's rich text, then the breaks; the field's paragraphs
  // set apart what follows.
  HtmlRecord& addRichText(QString const& label, LegacyTextEdit const& field, char const* breaks = "");

  // The record as built.
  QString const& html() const { return m_html; }
  // The description: the record appended to an empty rich-text editor made for it, as that editor's rich
  // text.
  QString description() const;

  // The local moment of a date entry and a time entry in the program-wide date-and-time format; "???"
  // for one that cannot be held.
  static QString Moment(QtDateEdit const& date, QtTimeEdit const& time);

private:
  QString m_html;
};
