/*
 * Reads comma-separated records from a text stream and turns a record and its column titles into a
 * contact. Text passes from physical lines, through the joining of lines whose quotes are still
 * open, to a list of fields; the static functions then match titles to attribute names and fill
 * the contact. The reading methods defined here go through prepareToRead first, so the encoding is
 * settled before any text is decoded. The stream's offset and the split-off lines form the reading
 * position together, and code that moves one must set the other.
 */
#include "documents/contactdialogs/CsvParser.h"

#include "officedata/contacts/Contact.h"
#include "utility/XException.h"
#include "utility/XString.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"

#include <QFile>
#include <QStringDecoder>

#include <optional>

namespace {

constexpr char kCustomData[] = "CustomData";
constexpr char kHomeBranch[] = "Home";
constexpr char kOfficeBranch[] = "Office";
// A piece of exactly this many characters is taken as possibly unfinished by readPhysicalLine.
constexpr qint64 kLinePiece = 1 << 16;

XString unknownTitleLine(char const* name)
{
  XString line("The column title '");
  line << name << "' doesn't match any contact attribute.";
  return line;
}

// The name a title stands for under the map; false when the map marks the column as ignored.
bool mapTitle(XString2XStringMap const* map, XString& name)
{
  // A title without an entry in the map stands for itself. With an entry from "Town" to
  // "Home~City", the title "Town" becomes "Home~City".
  if (!map || !map->hasKey(name))
    return true;
  char const* const mapped = map->lookup(name);
  if (!mapped || !*mapped)
    return false;
  name = mapped;
  return true;
}

// The first branch of a path of more than one branch; empty for a single name.
XString firstBranchOf(XString const& name)
{
  // "Home~City" gives "Home", while "FirstName" holds no separator and gives an empty text.
  int32_t const separator = name.find('~');
  return separator < 0 ? XString() : name.left(uint32_t(separator));
}

// A null record throws the null-reference XException.
template <typename Record>
void appendBranchNames(XStringList& names, char const* branch, xcptref<Record> const& record)
{
  // The bare branch gives way to its attributes: "Home~City" becomes a valid title, "Home" alone
  // does not.
  names.remove(branch);
  XStringList recordNames;
  record->getChildNames(recordNames);
  for (MeatIter it = recordNames.getFirstHook(); !it.isNull();) {
    XString name(branch);
    name << "~" << recordNames.getNext(it);
    names.addLast(name);
  }
}

// Made once, whether a "CustomData~" column or an unknown title asks for it first.
void ensureCustomData(Contact& contact)
{
  if (contact.getChildWithName(kCustomData).isNull())
    contact.addChild(kCustomData, xcptref<SmartObject>(new SmartObject()));
}

// Whether the data is valid UTF-8, read from the device's start in pieces.
bool isValidUtf8(QIODevice& device)
{
  // One decoder serves all pieces because it remembers a character cut in two by the end of a
  // piece; a fresh decoder per piece would report such a character as an error.
  QStringDecoder decoder(QStringDecoder::Utf8);
  while (!device.atEnd()) {
    QByteArray const piece = device.read(1 << 16);
    if (piece.isEmpty())
      break;
    // The decoding happens when the result becomes a string.
    QString const decoded = decoder.decode(piece);
    if (decoder.hasError())
      return false;
  }
  return true;
}

} // namespace

CsvParser::CsvParser() = default;

CsvParser::CsvParser(QIODevice* device) : QTextStream(device)
{
}

CsvParser::CsvParser(QString* text, int mode) : QTextStream(text, QIODeviceBase::OpenMode(mode))
{
}

CsvParser::CsvParser(QByteArray const& data, int mode) : QTextStream(data, QIODeviceBase::OpenMode(mode))
{
}

CsvParser::CsvParser(FILE* file, int mode) : QTextStream(file, QIODeviceBase::OpenMode(mode))
{
}

CsvParser::~CsvParser()
{
  if (QIODevice* const source = device(); source && source->isOpen())
    source->close();
  // The stream lets go of the device here because ownedFile is destroyed before the QTextStream
  // base, which would otherwise still point at a deleted file.
  setDevice(nullptr);
}

void CsvParser::setFile(QString const& name)
{
  auto file = std::make_unique<QFile>(name);
  (void)file->open(QIODevice::ReadOnly);
  // The new file is attached before the old one is released, so the stream never refers to a
  // destroyed device.
  setDevice(file.get());
  if (ownedFile)
    ownedFile->close();
  ownedFile = std::move(file);
  pendingLines.clear();
  // The next read examines the new file, whose encoding may differ from the last one's.
  encodingChosen = false;
  lastEndedInsideQuotes = false;
}

bool CsvParser::prepareToRead()
{
  // A string source is already decoded text, so neither a device nor an encoding is needed.
  if (string())
    return true;
  QIODevice* const source = device();
  if (!source || (!source->isOpen() && !source->open(QIODevice::ReadOnly)))
    return false;
  if (!encodingChosen)
    chooseEncoding();
  return true;
}

void CsvParser::chooseEncoding()
{
  encodingChosen = true;
  setEncoding(QStringConverter::Utf8);
  setAutoDetectUnicode(true);
  QIODevice* const source = device();
  // A sequential device cannot be rewound, and checking its bytes would use them up.
  if (source->isSequential())
    return;
  qint64 const start = source->pos();
  if (!source->seek(0))
    return;
  // A byte-order mark of UTF-16 or UTF-32 is left to the stream's own detection.
  std::optional<QStringConverter::Encoding> const marked = QStringConverter::encodingForData(source->peek(4));
  // A byte E9 followed by a comma is not valid UTF-8, so such data is read as Latin-1, where E9 is
  // an accented e. Detection goes off as well, since a UTF-8 mark at the start could switch the
  // stream back.
  if (!(marked && *marked != QStringConverter::Utf8) && !isValidUtf8(*source)) {
    setEncoding(QStringConverter::Latin1);
    setAutoDetectUnicode(false);
  }
  // The check has moved the device, so the stream itself seeks, which also drops anything it had
  // buffered.
  seek(start);
}

QString CsvParser::readPhysicalLine()
{
  if (!pendingLines.isEmpty())
    return pendingLines.takeFirst();
  // Long lines are read in pieces: the stream would grow its buffer for a whole line at once.
  QString line = readLine(kLinePiece);
  // getLine reserves a null text for the end of the data, so a blank line must be empty but not
  // null.
  if (line.isNull())
    line = QLatin1String("");
  // A line of 65546 characters arrives as 65536 and then 10; the shorter piece ends the loop. A
  // line of exactly 65536 is followed by an empty piece.
  for (QString piece = line; piece.size() == kLinePiece && !QTextStream::atEnd();) {
    piece = readLine(kLinePiece);
    // The "\r" of a "\r\n" that fell at the end of the last piece.
    if (piece.isEmpty() && line.endsWith(u'\r'))
      line.chop(1);
    line += piece;
  }
  if (!line.contains(u'\r'))
    return line;
  // Lone "\r" line ends (the stream ends lines at "\n" and "\r\n" only).
  pendingLines = line.split(u'\r');
  // Of "a\rb\rc" the caller gets "a", while "b" and "c" wait for the next calls.
  return pendingLines.takeFirst();
}

bool CsvParser::atEndOfData()
{
  return pendingLines.isEmpty() && QTextStream::atEnd();
}

bool CsvParser::atEnd()
{
  return !prepareToRead() || atEndOfData();
}

QString CsvParser::getLine()
{
  lastEndedInsideQuotes = false;
  QString record;
  if (!prepareToRead())
    return record;
  // The count of the whole record is odd exactly when the counts of its lines add up odd.
  bool insideQuotes = false;
  while (!atEndOfData()) {
    QString const line = readPhysicalLine();
    // This holds for the first line only: a further line is joined only after one with an odd
    // number of quotes, which cannot be empty.
    if (record.isEmpty())
      record = line;
    else {
      record += u'\n';
      record += line;
    }
    // A doubled quote inside a field adds two and leaves the state alone; a single opening quote
    // flips it until a later line closes it.
    if (line.count(u'"') % 2)
      insideQuotes = !insideQuotes;
    if (!insideQuotes)
      return record;
  }
  lastEndedInsideQuotes = insideQuotes;
  return record;
}

XStringList CsvParser::getFields()
{
  XStringList fields;
  getFields(fields);
  return fields;
}

void CsvParser::getFields(XStringList& fields)
{
  QString const record = getLine();
  if (record.isEmpty())
    return;
  QByteArray const text = record.toUtf8();
  // The text is handed on as a plain char pointer without a length, so a NUL would cut the record
  // short unnoticed.
  if (text.contains('\0'))
    throw XException("A record of the contact list holds a NUL character: the file is not comma-separated text.");
  fields.parseArguments(text.constData(), ',', true);
}

CsvParser::ReadPosition CsvParser::currentPosition()
{
  // The offset alone is not enough, because split-off lines have already been taken from the
  // stream.
  return ReadPosition{pos(), pendingLines, lastEndedInsideQuotes};
}

void CsvParser::moveTo(ReadPosition const& position)
{
  seek(position.offset);
  pendingLines = position.pendingLines;
  lastEndedInsideQuotes = position.endedInsideQuotes;
}

XStringList CsvParser::getTitles(bool stay)
{
  XStringList titles;
  bool const empty = string() ? string()->isEmpty() : (!device() || device()->size() == 0);
  if (empty || !prepareToRead())
    return titles;
  ReadPosition const kept = currentPosition();
  moveTo(ReadPosition{});
  try {
    getFields(titles);
  } catch (...) {
    // A first record that cannot be split leaves the position as it was, even when stay was asked
    // for.
    moveTo(kept);
    throw;
  }
  if (!stay)
    moveTo(kept);
  return titles;
}

unsigned int CsvParser::getNumberOfLines()
{
  if (!prepareToRead())
    return 0;
  ReadPosition const kept = currentPosition();
  moveTo(ReadPosition{});
  unsigned int count = 0;
  // Blank lines count as records, and a quoted field over three lines counts once with its record.
  while (!atEndOfData()) {
    (void)getLine();
    ++count;
  }
  moveTo(kept);
  return count;
}

XStringList CsvParser::GetContactAttributes(xcptref<Contact> contact)
{
  if (contact.isNull())
    contact = xcptref<Contact>(new Contact());
  XStringList names;
  contact->getChildNames(names);
  appendBranchNames(names, kHomeBranch, contact->getHome());
  appendBranchNames(names, kOfficeBranch, contact->getOffice());
  return names;
}

bool CsvParser::Validate(XStringList const& titles, XString& message, XString2XStringMap* map)
{
  message.empty();
  bool valid = true;
  XStringList const& names = NewContactAttributes();
  for (MeatIter it = titles.getFirstHook(); !it.isNull();) {
    XString name(titles.getNext(it));
    if (!mapTitle(map, name) || firstBranchOf(name) == kCustomData || names.contains(name))
      continue;
    valid = false;
    if (!message.isEmpty())
      message << "\n";
    message << unknownTitleLine(name);
  }
  return valid;
}

XStringList const& CsvParser::NewContactAttributes()
{
  // Built on the first call and kept, so the returned reference stays valid for later callers.
  static XStringList const names = GetContactAttributes(xcptref<Contact>());
  return names;
}

xcptref<Contact> CsvParser::BuildContact(XStringList const& values, XStringList const& titles, bool strict,
                                         XString2XStringMap* map)
{
  if (values.isEmpty())
    return xcptref<Contact>();
  xcptref<Contact> const contact(new Contact());
  // One write access for the whole record.
  xcptref<Contact>::WriteAccess const editor(contact);
  // Set before the columns are read, so that a "ContactMedium" column can overwrite it.
  editor->setValue(Contact::kContactMedium, uint8_t(Contact::kContactByPreferredEmail));
  XStringList const& names = NewContactAttributes();
  bool namesHome = false;
  bool namesOffice = false;
  MeatIter value = values.getFirstHook();
  MeatIter title = titles.getFirstHook();
  // The shorter list ends the loop. Both iterators advance before an ignored title is skipped,
  // which keeps values and titles in step.
  while (!value.isNull() && !title.isNull()) {
    char const* const text = values.getNext(value);
    XString name(titles.getNext(title));
    if (!mapTitle(map, name))
      continue;
    XString const firstBranch = firstBranchOf(name);
    namesHome = namesHome || firstBranch == kHomeBranch;
    namesOffice = namesOffice || firstBranch == kOfficeBranch;
    if (firstBranch == kCustomData)
      ensureCustomData(*editor);
    else if (!names.contains(name)) {
      if (strict)
        throw XException(unknownTitleLine(name));
      ensureCustomData(*editor);
      // When not strict, the title "Shoe size" is stored as "CustomData~Shoe size".
      XString freeData(kCustomData);
      freeData << "~" << name;
      name = freeData;
    }
    editor->setValue(name, text);
  }
  // A column that names the branch keeps it even if its value is empty, so this waits until all
  // titles are seen.
  if (!namesHome)
    editor->clearHome();
  if (!namesOffice)
    editor->clearOffice();
  return contact;
}
