#pragma once
// The paper work of the credit-repair tabs: RTF templates beside the info plug-ins, filled with
// values made safe for RTF, written to a private file and handed to the desktop: opened in the
// word processor, or converted to PDF by LibreOffice and printed with lp on the default queue or
// on a named one.
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <cstdint>
#include <functional>

class Contact;
class QDate;
class QWidget;
class SmartObject;

namespace CreditFormDocument
{
// The program that turns an RTF file into PDF, and the print command; looked up in PATH.
inline constexpr char const* kConverter = "libreoffice";
inline constexpr char const* kPrintCommand = "lp";
inline constexpr char const* kFormDateFormat = "%B %d, %Y";

// The text as RTF shows it: "\", "{" and "}" escaped, every character beyond ASCII as \uN?. The text
// is read as UTF-8, or as Latin-1 when it is no valid UTF-8.
XString RtfEscaped(char const* text);
// Escapes every text value of the tree (children and their values, down to the leaves) in place;
// for a throw-away copy whose own tokens then fill a template.
void EscapeValues(xcptref<SmartObject> const& tree);
// Replaces every occurrence of the token by the value, escaped.
void ReplaceToken(XString& text, char const* token, char const* value);
// The same with a value that is RTF already.
void ReplaceTokenWithRtf(XString& text, char const* token, char const* rtf);

// The whole template file of the module's folder in the info plug-ins folder; XException when it
// cannot be read.
XString LoadTemplate(char const* module, char const* file);

// How a tab fills a template from a throw-away copy of the window's contact.
struct FormSteps
{
  // Puts the tab's current fields into the copy.
  std::function<void(xcptref<Contact>)> bringValues;
  // Writes the tab's record into the copy's record branch.
  std::function<void(xcptref<SmartObject>)> writeRecord;
  // Runs on the template's text before any token is filled (may be empty).
  std::function<void(XString&)> beforeTokens;
  // Fills the tab's own tokens, after the copy's.
  std::function<void(xcptref<Contact>, XString&)> formTokens;
};
// The filled text of the template: a copy of the contact (a new contact without one) gets the tab's
// fields and its record at "CustomData"/root; the template's "#name#" and path tokens are filled
// from the copy with its texts made safe for RTF, then the tab's own tokens. The copy is gone after.
XString FillForm(xcptref<Contact> const& contact, char const* root, XString const& templateText,
                 FormSteps const& steps);

// Today as the letters date it ("December 19, 2026").
XString TodaysDate();
// The date in the locale's short form; empty for a date that is not valid.
XString ShortDate(QDate const& date);
// The first character of the name and "."; empty for no name.
XString Initial(char const* name);

// Writes the text to a new file of the member's own (mode 0600) in the private temporary folder
// with the extension "rtf", listed at once for deletion; its path.
XString WriteDocument(XString const& text);
// Hands the file to the desktop: "open" opens it, "print" prints it on the default queue, "printto"
// on the queue named by printer. XException with the reason when that cannot be done (no converter,
// a failed conversion or print).
void Hand(char const* path, char const* verb, char const* printer);
// Runs a command of the tab's buttons; a document that cannot be made or handed over is reported
// in a box ("Document failed") with the reason.
void RunCommand(QWidget* parent, std::function<void()> const& command);
} // namespace CreditFormDocument
