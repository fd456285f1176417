// StickyLabelEditorDlg's statics: the label and tooltip formats, where they are kept and how a
// format becomes a contact's text.
#include "documents/contactdialogs/StickyLabelEditorDlg.h"

#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactOptions.h"
#include "officedata/contacts/Office.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XString2XStringMap.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QList>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

QString const StickyLabelEditorDlg::kStickyLabelFormat = QStringLiteral("StickyLabelFormat");
QString const StickyLabelEditorDlg::kTooltipFormat = QStringLiteral("TooltipFormat");
QString const StickyLabelEditorDlg::kStickyLabelColor = QStringLiteral("StickyLabelColor");
QString const StickyLabelEditorDlg::kLeftSeparator = QStringLiteral("#");
QString const StickyLabelEditorDlg::kRightSeparator = QStringLiteral("#");

namespace {

struct PredefinedField
{
  char const* name;
  char const* description;
};

// In the order in which the table is filled and the chooser describes them.
PredefinedField const kPredefinedFields[] = {
  {Contact::kClientID, QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Unique internal identification number assigned to client")},
  {Contact::kFirstName, QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Contact's first name")},
  {Contact::kHomeEmail, QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Contact's personal or home e-mail address")},
  {Contact::kHomeMobilePhone, QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Contact's personal wireless telephone number")},
  {Contact::kHomeWebSite,
   QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Personal web address if contact has his/her own web page")},
  {Contact::kJobTitle, QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Professional job title for contact")},
  {Contact::kLastName, QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Contact's last name")},
  {Contact::kMiddleName, QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Contact's middle name or middle initial")},
  {Contact::kNickname,
   QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Name contact prefers, if he/she does not go by first name")},
  {Contact::kPrefix,
   QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Formal Salutation that precedes name (ie Mr., Mrs., Miss, Ms.)")},
  {Contact::kSalutationStyle,
   QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "How you would like to address the contact (ie Dear Sir)")},
  {Contact::kSignature, QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Prefix, first name, middle name and last name")},
  {Contact::kSSNTIN,
   QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Social Security or Tax Identification number for contact")},
  {Contact::kSuffix,
   QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Title following contact's name (ie CPA, Esq., Jr., III)")},
  {Contact::kWorkEmail, QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Contact's work e-mail address")},
  {Contact::kWorkMobilePhone, QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Contact's work wireless telephone number")},
  {Contact::kWorkPhoneNumber, QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Contact's work telephone number")},
  {Office::kCompanyName, QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Name of company with which contact is associated")},
  {Contact::kOfficeFaxNumber, QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Contact's work fax number")},
  {Contact::kCompanyWebSite, QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Web address for company")},
  {Contact::kOfficeAddress, QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Contact's work address")},
  {Contact::kHomePhoneNumber, QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Contact's home telephone number")},
  {Contact::kHomeAddress, QT_TRANSLATE_NOOP("StickyLabelEditorDlg", "Contact's home address")},
};

// The fields read through a getter of their own, with the getter of each: those that the contact
// computes from its office and home, and the two names that every default format shows (read as
// the stored text, without looking the member up by name).
using ComputedField = XString (Contact::*)() const;
struct ComputedFieldEntry
{
  char const* name;
  ComputedField getter;
};

QString text(XString const& value)
{
  return QString::fromUtf8(value.getConst());
}

QString token(char const* field)
{
  return StickyLabelEditorDlg::kLeftSeparator + QString::fromLatin1(field) + StickyLabelEditorDlg::kRightSeparator;
}

// The getter of a computed field; null for a field read as the contact's attribute.
ComputedField getterOf(char const* name)
{
  static ComputedFieldEntry const computed[] = {
    {Contact::kLastName, &Contact::getLastName},               {Contact::kFirstName, &Contact::getFirstName},
    {Office::kCompanyName, &Contact::getCompanyName},          {Contact::kOfficeFaxNumber, &Contact::getCompanyFax},
    {Contact::kWorkPhoneNumber, &Contact::getCompanyPhoneWithExt}, {Contact::kCompanyWebSite, &Contact::getCompanyWebSite},
    {Contact::kOfficeAddress, &Contact::getOfficeAddress},     {Contact::kHomePhoneNumber, &Contact::getHomePhoneNumber},
    {Contact::kHomeAddress, &Contact::getHomeAddress},
  };
  for (ComputedFieldEntry const& field : computed) {
    if (std::strcmp(name, field.name) == 0)
      return field.getter;
  }
  return nullptr;
}

// One field of the contact: a computed one from its getter, any other as its attribute.
QString fieldOf(char const* name, ComputedField getter, Contact const& contact)
{
  return text(getter ? (contact.*getter)() : contact.getXString(name));
}

XString2XStringMap MpredefinedFields(127);

// The table's name for the text between two separators, or null when it names no predefined field.
char const* knownField(XString2XStringMap const& fields, QStringView name)
{
  // Every predefined name is short and plain ASCII; anything else (a NUL included, which would
  // cut the name short and make a token of its beginning) is no token.
  char key[32];
  if (name.isEmpty() || name.size() >= qsizetype(sizeof key))
    return nullptr;
  for (qsizetype i = 0; i < name.size(); ++i) {
    char16_t const c = name[i].unicode();
    if (c == 0 || c > 0x7f)
      return nullptr;
    key[i] = char(c);
  }
  key[name.size()] = '\0';
  return fields.lookup(key);
}

// A piece of a format: a predefined token (the table's name of its field, and its getter when
// it is computed), or text.
struct FormatPiece
{
  char const* field = nullptr;
  ComputedField getter = nullptr;
  QString text;
};

// The format cut into its texts and its predefined tokens.
QList<FormatPiece> piecesOf(QString const& format)
{
  QString const& left = StickyLabelEditorDlg::kLeftSeparator;
  QString const& right = StickyLabelEditorDlg::kRightSeparator;
  XString2XStringMap const& fields = StickyLabelEditorDlg::GetPredefinedFields();
  QList<FormatPiece> pieces;
  QString text;
  qsizetype at = 0;
  while (at < format.size()) {
    qsizetype const open = format.indexOf(left, at);
    if (open < 0)
      break;
    text += QStringView(format).mid(at, open - at);
    qsizetype const close = format.indexOf(right, open + left.size());
    if (close < 0) {
      at = open;
      break;
    }
    char const* const known =
      knownField(fields, QStringView(format).mid(open + left.size(), close - open - left.size()));
    if (!known) {
      // Not a token: its "#" is text, and the next "#" may open one.
      text += left;
      at = open + left.size();
      continue;
    }
    if (!text.isEmpty())
      pieces.append(FormatPiece{nullptr, nullptr, std::exchange(text, QString())});
    pieces.append(FormatPiece{known, getterOf(known), QString()});
    at = close + right.size();
  }
  text += QStringView(format).mid(at);
  if (!text.isEmpty())
    pieces.append(FormatPiece{nullptr, nullptr, text});
  return pieces;
}

// The format with each predefined token replaced by field(piece), each field read once however
// often its token occurs. The pieces of the format expanded last on the thread are kept: a list's
// tool tips expand one format for every row.
template <class Field>
QString expanded(QString const& format, Field const& field)
{
  thread_local QString lastFormat;
  thread_local QList<FormatPiece> lastPieces;
  if (format != lastFormat) {
    lastPieces = piecesOf(format);
    lastFormat = format;
  }
  // A copy (shared, not copied) that a field expanding another format meanwhile leaves as it is.
  QList<FormatPiece> const pieces = lastPieces;
  // The values read so far, by the table's own name (one pointer per field).
  QVarLengthArray<std::pair<char const*, QString>, std::size(kPredefinedFields)> values;
  QString shown;
  shown.reserve(format.size());
  for (FormatPiece const& piece : pieces) {
    if (!piece.field) {
      shown += piece.text;
      continue;
    }
    auto cached =
      std::find_if(values.begin(), values.end(), [&piece](auto const& value) { return value.first == piece.field; });
    if (cached == values.end())
      cached = values.emplace(values.end(), piece.field, field(piece));
    shown += cached->second;
  }
  return shown;
}

} // namespace

XString2XStringMap const& StickyLabelEditorDlg::GetPredefinedFields()
{
  if (MpredefinedFields.getCount() == 0) {
    for (PredefinedField const& field : kPredefinedFields)
      MpredefinedFields.setAt(field.name, field.name);
  }
  return MpredefinedFields;
}

void StickyLabelEditorDlg::FillFieldDescriptions(QMap<QString, QString>& fields)
{
  for (PredefinedField const& field : kPredefinedFields)
    fields.insert(QString::fromLatin1(field.name), tr(field.description));
}

QString StickyLabelEditorDlg::GetContactField(QString const& name, xcptref<Contact> contact)
{
  QByteArray const field = name.toUtf8();
  xcptref<Contact>::ReadAccess const read(contact);
  return fieldOf(field.constData(), getterOf(field.constData()), *read);
}

QString StickyLabelEditorDlg::DisplayedText(QString const& format, xcptref<Contact> const& contact)
{
  if (contact.isNull())
    return format;
  // One access for the whole text: the contact's own values are read without an access each, and
  // its office's and home's within the same transaction.
  xcptref<Contact>::ReadAccess const read(contact);
  Contact const& shown = *read;
  return expanded(format, [&shown](FormatPiece const& piece) { return fieldOf(piece.field, piece.getter, shown); });
}

QString StickyLabelEditorDlg::DisplayedText(QString const& format, std::function<QString(QString const&)> const& field)
{
  return expanded(format, [&field](FormatPiece const& piece) { return field(QString::fromUtf8(piece.field)); });
}

QString StickyLabelEditorDlg::GetOption(QString const& name, bool useDefault)
{
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  QString const value =
    text(VedureraZeraruv::GetXStringOption(db, member.getConst(), name.toUtf8().constData(), nullptr, nullptr));
  if (useDefault && value.isEmpty())
    return GetDefaultOption(name);
  return value;
}

void StickyLabelEditorDlg::SetOption(QString const& name, QString const& value)
{
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  VedureraZeraruv::SetOption(db, member.getConst(), name.toUtf8().constData(), value.toUtf8().constData(), nullptr);
}

QString StickyLabelEditorDlg::GetDefaultOption(QString const& name)
{
  QString firm;
  if (RuzizorEdezivu::IsInitialized()) {
    xcptref<ContactOptions> const options = RuzizorEdezivu::Get().getContactOptions();
    if (!options.isNull())
      firm = text(options->getOption(name.toUtf8().constData()));
  }
  if (!firm.isEmpty())
    return firm;
  QString const name2 = token(Contact::kLastName) + QStringLiteral(", ") + token(Contact::kFirstName);
  if (name == kStickyLabelFormat)
    return name2 + QLatin1Char('\n') + token(Contact::kWorkPhoneNumber);
  if (name == kTooltipFormat)
    return name2 + QLatin1Char('\n') + token(Contact::kWorkPhoneNumber) + QLatin1Char('\n') +
           token(Office::kCompanyName) + QLatin1Char('\n') + token(Contact::kOfficeAddress);
  if (name == kStickyLabelColor)
    return QColor(Qt::red).name();
  return QString();
}
