/*
 * Fills RTF templates from a contact's data and hands the finished document to a viewer or
 * printer. FillForm works on copies and escapes their values before replacing tokens, so that a
 * brace in a name isn't read as RTF. WriteDocument stores the text in a temporary file, which Hand
 * opens, or converts to PDF and prints. Failures travel as XException up to RunCommand, which
 * shows them in a box.
 */
#include "plugins/creditinfo-common/CreditFormDocument.h"

#include "composerdata/Composer.h"
#include "contacts/CMinfoPlugins.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/HitList.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XProcess.h"
#include "utility/XStringList.h"

#include <QDate>
#include <QLocale>
#include <QStandardPaths>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace
{
void appendRtfOf(std::string& out, QString const& text)
{
  for (QChar const character : text)
  {
    char16_t const code = character.unicode();
    if (code == '\\' || code == '{' || code == '}')
    {
      out += '\\';
      out += char(code);
    }
    else if (code < 0x80)
      out += char(code);
    else
      // RTF's \u takes a signed 16-bit number, then the character shown by readers without Unicode.
      out += "\\u" + std::to_string(int(int16_t(code))) + "?";
  }
}

// The text values below a node, found first and changed after, so that no walk runs over a
// child set while it changes.
void collectEscapes(xcptref<SmartObject> const& node, std::vector<std::pair<xcptref<SmartObject>, XString>>& nodes)
{
  // The callback can't capture and gets only an untyped pointer, so the list travels in this
  // struct.
  struct Walk
  {
    std::vector<std::pair<xcptref<SmartObject>, XString>>* nodes;
  } const walk{&nodes};
  node->iterateChildren(
      [](char const* name, xcptref<SmartObject> child, void const* data) {
        auto const* step = static_cast<Walk const*>(data);
        SmartData value;
        bool hasValue = false;
        try
        {
          // A node without a value may throw here, which counts as having none.
          hasValue = child->get(nullptr, value);
        }
        catch (SmartException const&)
        {
          hasValue = false;
        }
        // A named entry is a value to escape. The same child with an empty name is a subtree to go
        // into.
        if (hasValue && value.getType() == SmartData::String)
          step->nodes->emplace_back(child, XString(name));
        // A node may hold a value and children both.
        if (child->getNumChildren() > 0)
          step->nodes->emplace_back(child, XString());
      },
      &walk);
}

bool needsEscape(char const* text)
{
  // The cast matters where char is signed, since bytes from 0x80 up would otherwise compare as
  // negative.
  for (char const* at = text; *at; ++at)
    if (*at == '\\' || *at == '{' || *at == '}' || static_cast<unsigned char>(*at) >= 0x80)
      return true;
  return false;
}

XString temporaryPath(char const* extension)
{
  std::string const suffix = std::string(".") + extension;
  std::string path = std::string(FileFP::GetTempDirName().getConst()) + "VSK_XXXXXX" + suffix;
  // Creates the file and fills in the six X characters in place. It needs the suffix length to
  // find them before ".rtf".
  int const descriptor = mkostemps(path.data(), int(suffix.size()), O_CLOEXEC);
  if (descriptor < 0)
    throw XException() << "Error opening \"" << path.c_str() << "\" for writing.";
  close(descriptor);
  HitList::AddTargetTo(path.c_str());
  return XString(path.c_str());
}

// The PDF of the RTF file, converted beside it in the private folder.
XString convertToPdf(char const* path)
{
  if (QStandardPaths::findExecutable(QString::fromLatin1(CreditFormDocument::kConverter)).isEmpty())
    throw XException() << "Printing needs LibreOffice, which converts the document for the printer; "
                          "it is not installed.";
  XString folder(path);
  FileFP::RemoveFilename(folder);
  // LibreOffice names its output after the input, so only the extension differs.
  XString pdf(path);
  FileFP::SetExtension(pdf, "pdf");
  HitList::AddTargetTo(pdf.getConst());
  XStringList arguments;
  arguments.addLast(CreditFormDocument::kConverter);
  arguments.addLast("--headless");
  arguments.addLast("--convert-to");
  arguments.addLast("pdf");
  arguments.addLast("--outdir");
  arguments.addLast(XProcess::AsPathArgument(folder.getConst()).getConst());
  arguments.addLast(XProcess::AsPathArgument(path).getConst());
  Buffer output;
  int const status = XProcess::Run(arguments, &output, true);
  // A zero status alone isn't taken as success: the PDF has to be there too.
  if (status != 0 || !FileFP::DoesFileExist(pdf.getConst()))
    throw XException() << "LibreOffice could not convert the document for the printer.";
  return pdf;
}
} // namespace

XString CreditFormDocument::RtfEscaped(char const* text)
{
  QByteArray const bytes(text ? text : "");
  QString decoded = QString::fromUtf8(bytes);
  // Bytes that aren't valid UTF-8 decode to replacement characters, and the text is then read as
  // Latin-1: a lone E9 becomes "é". Text that really contains that character stays UTF-8.
  if (decoded.contains(QChar::ReplacementCharacter) && !bytes.contains("\xEF\xBF\xBD"))
    decoded = QString::fromLatin1(bytes);
  std::string out;
  appendRtfOf(out, decoded);
  return XString(out.c_str());
}

// Changes values through their parent, so a value on the root itself is untouched. Run it once per
// tree: a second pass would escape the new backslashes again.
void CreditFormDocument::EscapeValues(xcptref<SmartObject> const& tree)
{
  std::vector<std::pair<xcptref<SmartObject>, XString>> nodes;
  collectEscapes(tree, nodes);
  for (auto const& [node, name] : nodes)
  {
    if (name.isEmpty())
    {
      EscapeValues(node);
      continue;
    }
    XString const value = tree->getXString(name.getConst(), "");
    if (needsEscape(value.getConst()))
      modify(tree)->setValue(name.getConst(), RtfEscaped(value.getConst()).getConst());
  }
}

void CreditFormDocument::ReplaceToken(XString& text, char const* token, char const* value)
{
  ReplaceTokenWithRtf(text, token, RtfEscaped(value).getConst());
}

// Inserts the RTF as it stands, so plain text inside it must already be escaped.
void CreditFormDocument::ReplaceTokenWithRtf(XString& text, char const* token, char const* rtf)
{
  Stringer::Replace(text, token, rtf);
}

XString CreditFormDocument::LoadTemplate(char const* module, char const* file)
{
  XString path = CMinfoPlugins::Get().getInfoPluginsPath();
  FileFP::AddFilename(path, module);
  FileFP::AddFilename(path, file);
  XString text;
  FileFP::ReadFromFile(path.getConst(), text, true);
  return text;
}

XString CreditFormDocument::FillForm(xcptref<Contact> const& contact, char const* root, XString const& templateText,
                                     FormSteps const& steps)
{
  SmartTransaction making(SkillSetManager::GetDB());
  // Without a contact the form is filled from a new, empty one.
  xcptref<Contact> const copy =
      contact.isNull() ? xcptref<Contact>(new Contact()) : xcptref<Contact>(contact->deepClone(true));
  XString text(templateText);
  try
  {
    steps.bringValues(copy);
    XString path(Composer::kCustomData);
    path << "~" << root;
    // Setting a value makes the node exist, so writeRecord gets one even when the contact had no
    // record.
    modify(copy)->setValue(path.getConst(), true);
    steps.writeRecord(copy->getChildWithName(path.getConst()));
    // This step may be empty; the other three are called without a check.
    if (steps.beforeTokens)
      steps.beforeTokens(text);
    // Escaping a second copy leaves plain values for formTokens, where ReplaceToken would
    // otherwise escape them twice.
    xcptref<SmartObject> const escaped = copy->deepClone(true);
    EscapeValues(escaped);
    escaped->replaceTokens(text);
    modify(escaped)->shatter();
    steps.formTokens(copy, text);
  }
  catch (...)
  {
    // The working copy has to be shattered on failure as well, before the exception goes on.
    modify(copy)->shatter();
    throw;
  }
  modify(copy)->shatter();
  return text;
}

XString CreditFormDocument::TodaysDate()
{
  Buffer text;
  PTime().toString(text, kFormDateFormat, PTime::kDefaultMaxDateStringLen);
  return XString(text.getConst());
}

XString CreditFormDocument::ShortDate(QDate const& date)
{
  if (!date.isValid())
    return XString();
  return XString(QLocale().toString(date, QLocale::ShortFormat).toUtf8().constData());
}

XString CreditFormDocument::Initial(char const* name)
{
  if (!name || !*name)
    return XString();
  // Decoding first keeps a multi-byte letter whole: "Émile" gives "É.".
  QString const decoded = QString::fromUtf8(name);
  return XString((decoded.left(1) + QLatin1Char('.')).toUtf8().constData());
}

XString CreditFormDocument::WriteDocument(XString const& text)
{
  XString const path = temporaryPath("rtf");
  FileFP::WriteToFile(path.getConst(), text, false);
  return path;
}

void CreditFormDocument::Hand(char const* path, char const* verb, char const* printer)
{
  // Only "open" goes to the viewer. Any other verb prints, and the printer's name counts only with
  // "printto"; otherwise the default printer is used.
  if (qstrcmp(verb, "open") == 0)
  {
    XProcess::ExecuteFile(path);
    return;
  }
  XString const pdf = convertToPdf(path);
  XStringList arguments;
  arguments.addLast(kPrintCommand);
  if (qstrcmp(verb, "printto") == 0 && printer && *printer)
  {
    arguments.addLast("-d");
    arguments.addLast(printer);
  }
  arguments.addLast(XProcess::AsPathArgument(pdf.getConst()).getConst());
  Buffer output;
  if (XProcess::Run(arguments, &output, true) != 0)
    throw XException() << "The document could not be printed: "
                       << std::string(output.getConst(), output.getCapacity()).c_str();
}

void CreditFormDocument::RunCommand(QWidget* parent, std::function<void()> const& command)
{
  // Only XException becomes a box; other exceptions pass through to the caller.
  try
  {
    command();
  }
  catch (XException const& error)
  {
    ModalQuestion::Box(QMessageBox::Critical, parent, QObject::tr("Document failed"), QString::fromUtf8(error.what()));
  }
}
