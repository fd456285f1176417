#pragma once
// CsvParser: reads contact lists in comma-separated form. The first record holds column titles, each
// naming a contact attribute ("FirstName", "Home~City", "Office~CompanyName", "CustomData~<any>");
// every later record is one contact.
//
// A record is one line, or several when a quoted field holds line breaks: lines are joined with a
// line feed while the record's double quotes do not pair up. Lines end at "\n", "\r\n" or a lone
// "\r". Fields are split as XStringList::parseArguments splits them (separator ",", doubled quotes).
//
// The text is UTF-8 (a byte-order mark is skipped; UTF-16 and UTF-32 with a byte-order mark are
// recognised); data that is not valid UTF-8 is read as Latin-1, so that names survive either way.
// A device that cannot be read from the start (a pipe) is read as UTF-8.
#include "objects/model/xcptref.h"

#include <QByteArray>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <memory>

class Contact;
class QFile;
class QIODevice;
class XString;
class XString2XStringMap;
class XStringList;

class CsvParser : public QTextStream
{
public:
  // Each as the QTextStream constructor with the same arguments (mode is a QIODevice open mode).
  CsvParser();
  explicit CsvParser(QIODevice* device);
  CsvParser(QString* text, int mode);
  CsvParser(QByteArray const& data, int mode);
  CsvParser(FILE* file, int mode);
  // Closes the device when it is open and detaches it.
  ~CsvParser() override;

  // Reads the named file, which the parser owns until it is destroyed or given another file. A
  // file that cannot be opened gives no records.
  void setFile(QString const& name);

  // The next record; a null text at the end of the data.
  QString getLine();
  // The fields of the next record (none for an empty record). Throws XException for a record that
  // holds a NUL character, which no text file does.
  XStringList getFields();
  void getFields(XStringList& fields);
  // The fields of the first record; with stay the stream is left after it, otherwise where it was.
  XStringList getTitles(bool stay);
  // The number of records of the whole data, titles included; the position is kept.
  unsigned int getNumberOfLines();
  // Whether all records were read (hides QTextStream::atEnd, which knows nothing of the lines split
  // off at lone "\r" line ends, nor of the encoding chosen before the first read).
  bool atEnd();
  // Whether the last record that getLine gave ran to the end of the data inside quotes: a quote
  // that never closed made the rest of the data part of it.
  bool endedInsideQuotes() const { return lastEndedInsideQuotes; }

  // The 51 names a title may use: the contact's own attributes without "Home" and "Office", then
  // "Home~" and "Office~" with each attribute of its home and office. A null contact stands for a
  // new one; a contact without home or office throws the null-reference XException.
  static XStringList GetContactAttributes(xcptref<Contact> contact);
  // Whether every title (after the map: a mapped empty text ignores the title) names an attribute
  // or free data ("CustomData~..."); message gets one line per title that does not.
  static bool Validate(XStringList const& titles, XString& message, XString2XStringMap* map);
  // A new contact, stored nowhere, from one record's values under the titles, taken in pairs. Its
  // "ContactMedium" is 4 unless a column sets it; its home or office is removed when no column names
  // it. A title that names no attribute throws XException when strict, and otherwise keeps its
  // value as free data under "CustomData". Null for no values.
  static xcptref<Contact> BuildContact(XStringList const& values, XStringList const& titles, bool strict,
                                       XString2XStringMap* map);

private:
  // The names of GetContactAttributes for a new contact, which are always the same.
  static XStringList const& NewContactAttributes();
  // Opens the device for reading when it is not open, and chooses the encoding before the first
  // read. False when there is nothing to read from.
  bool prepareToRead();
  void chooseEncoding();
  // The next line without its terminator; null at the end of the data.
  QString readPhysicalLine();
  bool atEndOfData();
  // Where reading stands: the stream's position, the lines split off but not given out yet, and
  // how the last record ended.
  struct ReadPosition
  {
    qint64 offset = 0;
    QStringList pendingLines;
    bool endedInsideQuotes = false;
  };
  ReadPosition currentPosition();
  void moveTo(ReadPosition const& position);

  std::unique_ptr<QFile> ownedFile;
  // The rest of a line that held lone "\r" line ends.
  QStringList pendingLines;
  bool encodingChosen = false;
  bool lastEndedInsideQuotes = false;
};
