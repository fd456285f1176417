#pragma once
#include "utility/FileFP.h"
#include "utility/PMicroTime.h"

#include <cstdint>
#include <memory>

#include "utility/BufferName.h"
class LargeNumber;
class PTime;
class XProgressReporter;
class XString;
class XStringList;

// The line-oriented text stream of settings, dependency lists, exported branches and many server
// answers. A file starts with the lines "Version <n>" and "NumLines <nine digits>" (the total
// number of lines, made true by close()); every other line is an entry: the indent (one blank per
// nesting level), a key, one blank and a value. Strings that do not fit on one line, and every
// string list, are written as a key line whose value is the byte 0x02 followed by numbered item
// lines one level deeper (a long string's items are the lines of its base64 text).
//
// Reading: each read parses the current entry's value, then advances to the next entry and
// returns that status, so callers loop while the status is kOK and dispatch on isCmd(). A file
// whose first byte is not "V" is scrambled line by line (Elucidate with the line number).
//
// Damage is reported, never guessed around: a file whose lines do not match its "NumLines"
// count, a long value that is not base64 text and a malformed 64-bit number throw XException.
class PInOut
{
public:
  enum Status
  {
    kError = 0,
    kEndOfFile = 1,
    kOK = 2,
  };

  static constexpr uint32_t kDefaultMaxLineLength = 8192;

  PInOut();
  PInOut(PInOut const&) = delete;
  PInOut& operator=(PInOut const&) = delete;
  // Closes the file without rewriting the header (a file opened with discard is deleted).
  virtual ~PInOut();

  // Appends the values of the integer-keyed lines after the current (key) line.
  virtual Status read(XStringList& list);
  virtual Status read(XString& value);
  virtual Status read(PTime& value);
  virtual Status read(uint64_t& value);
  virtual Status read(int64_t& value);
  virtual Status read(uint32_t& value);
  virtual Status read(int32_t& value);
  virtual Status read(uint16_t& value);
  virtual Status read(int16_t& value);
  virtual Status read(uint8_t& value);
  virtual Status read(int8_t& value);
  virtual Status read(float& value);
  virtual Status read(double& value);
  virtual Status read(bool& value);

  // True once the line is handed to the file; false when no file is open for writing.
  // A key must be one word that does not begin with "#" (XException otherwise).
  virtual bool write(char const* key, XStringList const& list);
  virtual bool write(char const* key, XString const& value);
  virtual bool write(char const* key, PTime const& value);
  virtual bool write(char const* key, uint64_t const& value);
  virtual bool write(char const* key, int64_t const& value);
  virtual bool write(char const* key, uint32_t const& value);
  virtual bool write(char const* key, int32_t const& value);
  virtual bool write(char const* key, uint16_t const& value);
  virtual bool write(char const* key, int16_t const& value);
  virtual bool write(char const* key, uint8_t const& value);
  virtual bool write(char const* key, int8_t const& value);
  virtual bool write(char const* key, float const& value);
  virtual bool write(char const* key, double const& value);
  virtual bool write(char const* key, bool const& value);
  // A line holding only the key.
  virtual bool write(char const* key);
  // A C text would silently become a bool: wrap it in an XString.
  bool write(char const* key, char const* value) = delete;

  virtual char const* getType() const;
  virtual bool isDerivedFrom(char const* type) const;
  bool isOfType(char const* type) const;
  static char const* GetType() { return "PInOut"; }

  // False when the file cannot be opened or is empty. Leaves the first entry after the header
  // current. Throws XException when the header's line count cannot be true.
  bool openForRead(char const* path);
  // The file replaces the path only at close(); with discard, destroying the stream before
  // close() leaves the former file as it was.
  bool openForWrite(char const* path, int32_t version, bool discard);
  bool openTempForWrite(int32_t version, bool discard);
  // The same in memory: reading the text, which must stay until close(); writing into memory,
  // whose text closeInto() hands out.
  bool openTextForRead(XString const& text);
  bool openMemoryForWrite(int32_t version);
  // Completes a written file (its header then holds the true line count) and resets the stream.
  // Throws XException when the written file cannot be completed; the former file then stays.
  void close();
  // close() of a stream opened by openMemoryForWrite, whose whole text goes to `text`.
  void closeInto(XString& text);

  // Advances to the next entry, skipping empty lines and comments.
  Status readLine();
  bool isCmd(char const* key) const;
  bool hasData() const { return *value != 0; }
  // The current entry, valid until the next read.
  char const* getKey() const { return key; }
  char const* getValue() const { return value; }

  char const* getFilename() const { return file.getFileName(); }
  uint32_t getLine() const { return lineNumber; }
  int32_t getVersion() const { return version; }
  void indentIn() { ++nesting; }
  void indentOut();
  // Call before opening: the current entry is lost. Reader and writer must agree for long values
  // to come back in the same form. Lengths below 2 count as 2.
  void setMaxLineLength(uint32_t n);
  bool verifyLineCount() const { return lineNumber == lineCount; }
  void reportProgressTo(XProgressReporter* reporter) { progressReporter = reporter; }

  // Turns every line whose first word begins with key (only blanks or tabs before it) into a
  // comment of the same length: its first character becomes commentChar, its second a blank.
  static void CommentLine(XString& text, char const* key, char commentChar);
  // The reversible scrambler of printable characters (codes 32 to 126); others stay.
  static void Obfuscate(char* text, uint32_t seed);
  static void Elucidate(char* text, uint32_t seed);
  // The digits of a positive number in base 2 to 224 (digit d is the character 32 + d), put in
  // front of the buffer's text. XException for any other base.
  static void PrintInBase(LargeNumber const& number, Buffer& out, unsigned char base);
  static void PrintInBase94(LargeNumber const& number, Buffer& out) { PrintInBase(number, out, 94); }
  static void PrintInBase95(LargeNumber const& number, Buffer& out) { PrintInBase(number, out, 95); }
  // Reads such digits back; characters are not checked.
  static void ScanFromBase(char const* text, LargeNumber& number, unsigned char base);
  static void ScanFromBase94(char const* text, LargeNumber& number) { ScanFromBase(text, number, 94); }
  static void ScanFromBase95(char const* text, LargeNumber& number) { ScanFromBase(text, number, 95); }

protected:
  void writeHeader();
  // The plain one-line form of a string (LF travels as the byte 0x01).
  bool writeNoEncoding(char const* key, XString const& value);
  // The long form: the string's base64 text as a list.
  bool write64encoded(char const* key, XString const& value);
  void initialize();
  void reportProgress();

private:
  // Writes indent, key, and " value" unless value is null; counts the line.
  bool putLine(char const* key, char const* value);
  bool isWriting() { return !reading && file.get() != nullptr; }
  // After the stream is open: the header read, or written for that version.
  bool startReading();
  bool startWriting(int32_t newVersion);
  // Parses the value as a decimal number of the type, then advances.
  template <typename Number>
  Status readDecimal(Number& out);
  // Reads one physical line into the buffer; false at end of file or on an error.
  bool readPhysicalLine();
  // The next block of the file read ahead; false at its end, on an error, and for a text.
  bool readAhead();
  // Splits the buffer into key and value; false for an empty line or a comment.
  bool splitEntry();
  // Throws when `lines` more lines, the longest of them `longest` characters with its line end,
  // would not fit the file.
  void checkRoom(char const* entryKey, size_t longest, uint32_t lines) const;
  // Throws when the lines met so far contradict the header's count.
  void checkLineCount(Status status) const;
  [[noreturn]] void throwBadBase64(char const* entryKey) const;
  // A list item as written: items that cannot stand on a line as they are travel as 0x02 and
  // their base64 text.
  bool isPlainItem(char const* item) const;

  char* key;
  char* value;
  FileFP file;
  uint32_t nesting = 0;
  bool reading = true;
  // The time of the last progress report; zero until the first report of the current reading, which
  // comes at once whatever the monotonic clock reads (it starts near zero when the machine boots).
  PMicroTime lastReport{false};
  std::unique_ptr<char[]> lineBuffer;
  // The bytes that are read but not yet cut into lines: the rest of a text being read, or of the
  // block read ahead from a file.
  char const* ahead = nullptr;
  char const* aheadEnd = nullptr;
  bool readingMemory = false;
  std::unique_ptr<char[]> fileBlock;
  uint32_t lineNumber = 0;
  uint32_t maxLineLength = kDefaultMaxLineLength;
  uint32_t lineCount = 0;
  bool scrambled = false;
  XProgressReporter* progressReporter = nullptr;
  int32_t version = 0;
  // The file being read has a "NumLines" header, so its line count is checked.
  bool checkingLineCount = false;
};
