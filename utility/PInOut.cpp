#include "utility/PInOut.h"

#include "utility/AsciiChar.h"
#include "utility/CLocale.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XProgress.h"
#include "utility/XStringList.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace
{
constexpr char kLongValueMarker = '\x02';
constexpr char kPlainLineFeed = '\x01';
constexpr uint32_t kBase64LineLength = 72;
// "NumLines" is rewritten in place at close(), so its nine digits bound the file.
constexpr uint32_t kMaxLineCount = 999999999;
// A file is read ahead in blocks of this size and cut into lines in memory.
constexpr size_t kReadBlock = 64 * 1024;

bool isValidKey(char const* key)
{
  if (!key || !*key || *key == '#')
    return false;
  for (char const* p = key; *p; ++p)
    if (AsciiChar::isSpace(*p))
      return false;
  return true;
}

void checkKey(char const* key)
{
  if (!isValidKey(key))
    throw XException() << "Error: \"" << (key ? key : "") << "\" cannot be written as a key: a key is one "
                       << "word that does not begin with \"#\".";
}

// A string in the plain form would come back changed: 0x01 reads back as LF, 0x02 as the mark
// of a long value, and a final CR is stripped as part of the line end.
bool survivesPlainForm(XString const& value)
{
  uint32_t const length = value.getLength();
  char const* text = value.getConst();
  if (length > 0 && text[length - 1] == '\r')
    return false;
  return std::memchr(text, kPlainLineFeed, length) == nullptr &&
         std::memchr(text, kLongValueMarker, length) == nullptr;
}

// Which bytes are digits of the base64 alphabet (besides "=").
struct Base64Digits
{
  bool digit[256];
  constexpr Base64Digits() : digit()
  {
    for (int c = 0; c < 256; ++c)
      digit[c] = AsciiChar::isAlnum(char(c)) || c == '+' || c == '/';
  }
};
constexpr Base64Digits kBase64Digits;

// Strict base64 checked in pieces: the alphabet, "=" only as the last one or two of the digits,
// a multiple of four digits; line feeds between them are allowed.
class Base64TextCheck
{
public:
  // Whether the text so far can still be base64 text.
  bool add(char const* text, size_t length)
  {
    auto const* p = reinterpret_cast<unsigned char const*>(text);
    auto const* const end = p + length;
    while (valid && p < end)
    {
      if (padding == 0)
      {
        // The run of plain digits, the bulk of every line, four at a time while they last.
        bool const* const digit = kBase64Digits.digit;
        auto const* const run = p;
        while (end - p >= 4 && (digit[p[0]] & digit[p[1]] & digit[p[2]] & digit[p[3]]))
          p += 4;
        while (p < end && digit[*p])
          ++p;
        digits += uint64_t(p - run);
        if (p == end)
          break;
      }
      unsigned char const c = *p++;
      if (c == '=')
      {
        ++padding;
        ++digits;
      }
      else if (c != '\n')
        valid = false;
    }
    return valid;
  }

  bool isComplete() const { return valid && digits % 4 == 0 && padding <= 2; }

private:
  uint64_t digits = 0;
  uint32_t padding = 0;
  bool valid = true;
};

bool isBase64Text(char const* text)
{
  Base64TextCheck check;
  check.add(text, std::strlen(text));
  return check.isComplete();
}

// Lays out decoded bytes as a copy of their text would be: the bytes up to the first zero, and
// zeros up to one past the decoded ones.
void layOutAsText(XString& decoded, XString& out)
{
  Buffer& bytes = decoded;
  uint32_t const length = bytes.getCapacity();
  if (length > 0)
  {
    auto const* const zero = static_cast<char const*>(std::memchr(bytes.getConst(), 0, length));
    uint32_t const kept = zero ? uint32_t(zero - bytes.getConst()) : length;
    bytes.setCapacity(length + 1);
    std::memset(bytes.get() + kept, 0, length + 1 - kept);
  }
  out = std::move(decoded);
}

// The text that the length digits of base64 encode, up to its first zero byte.
void decodeBase64Text(char const* text, size_t length, XString& out)
{
  if (length > std::numeric_limits<uint32_t>::max())
    throw XMemoryException();
  XString result;
  static_cast<Buffer&>(result).copyFromBase64(text, uint32_t(length));
  layOutAsText(result, out);
}

// Hands each integer-keyed item line after the current (key) line of in to take, decoded when it
// travels as base64 (bad is told the key of one that is not base64 text); the status of the line
// after them.
template <typename Bad, typename Take>
PInOut::Status readItems(PInOut& in, Bad const& bad, Take const& take)
{
  PInOut::Status status = in.readLine();
  while (status == PInOut::kOK && Stringer::IsInteger(in.getKey(), 1))
  {
    char const* const value = in.getValue();
    if (*value == kLongValueMarker)
    {
      if (!isBase64Text(value + 1))
        bad(in.getKey());
      XString item;
      decodeBase64Text(value + 1, std::strlen(value + 1), item);
      take(item.getConst());
    }
    else
      take(value);
    status = in.readLine();
  }
  return status;
}
} // namespace

PInOut::PInOut() : lineBuffer(new char[uint64_t(kDefaultMaxLineLength) + 1])
{
  initialize();
}

PInOut::~PInOut() = default;

char const* PInOut::getType() const
{
  return GetType();
}

bool PInOut::isDerivedFrom(char const* type) const
{
  // A subclass answers for its own name through getType() and is still a PInOut.
  return type && (std::strcmp(type, GetType()) == 0 || std::strcmp(type, getType()) == 0);
}

bool PInOut::isOfType(char const* type) const
{
  return type && std::strcmp(type, getType()) == 0;
}

void PInOut::initialize()
{
  lineBuffer[0] = 0;
  key = lineBuffer.get();
  value = lineBuffer.get();
  ahead = aheadEnd = nullptr;
  readingMemory = false;
  nesting = 0;
  reading = true;
  version = 0;
  checkingLineCount = false;
}

void PInOut::indentOut()
{
  if (nesting > 0)
    --nesting;
}

void PInOut::setMaxLineLength(uint32_t n)
{
  maxLineLength = n < 2 ? 2 : n;
  lineBuffer.reset(new char[uint64_t(maxLineLength) + 1]);
  lineBuffer[0] = 0;
  key = lineBuffer.get();
  value = lineBuffer.get();
}

bool PInOut::isCmd(char const* text) const
{
  return text && std::strcmp(key, text) == 0;
}

// Opening and closing.

bool PInOut::openForRead(char const* path)
{
  close();
  return file.open(path, "rb", false) && startReading();
}

bool PInOut::openTextForRead(XString const& text)
{
  close();
  // Its lines are cut straight out of the text: it is already all in memory.
  readingMemory = true;
  ahead = text.getConst();
  aheadEnd = ahead + text.getLength();
  return startReading();
}

bool PInOut::startReading()
{
  lastReport.setToTime0();
  if (ahead == aheadEnd && !readAhead())
  {
    close();
    return false;
  }
  scrambled = *ahead != 'V';
  lineNumber = 0;
  lineCount = 0;
  Status status = readLine();
  if (status == kOK && isCmd("Version"))
    status = read(version);
  if (status == kOK && isCmd("NumLines"))
  {
    status = read(lineCount);
    if (status != kError)
    {
      checkingLineCount = true;
      checkLineCount(status);
    }
  }
  return status != kError;
}

bool PInOut::openForWrite(char const* path, int32_t newVersion, bool discard)
{
  close();
  return file.open(path, "wb", discard) && startWriting(newVersion);
}

bool PInOut::openTempForWrite(int32_t newVersion, bool discard)
{
  close();
  return file.openTemp(discard) && startWriting(newVersion);
}

bool PInOut::openMemoryForWrite(int32_t newVersion)
{
  close();
  return file.openMemoryForWrite() && startWriting(newVersion);
}

bool PInOut::startWriting(int32_t newVersion)
{
  reading = false;
  lineCount = 0;
  version = newVersion;
  writeHeader();
  return true;
}

void PInOut::close()
{
  try
  {
    if (isWriting() && fseek(file.get(), 0, SEEK_SET) == 0)
    {
      --lineCount;
      writeHeader();
    }
    file.close();
  }
  catch (XException const&)
  {
    initialize();
    throw;
  }
  initialize();
}

void PInOut::closeInto(XString& text)
{
  close();
  file.takeWritten(text);
}

void PInOut::writeHeader()
{
  uint32_t const savedNesting = nesting;
  nesting = 0;
  write("Version", version);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%09u", lineCount);
  putLine("NumLines", digits);
  nesting = savedNesting;
}

// Reading.

bool PInOut::readAhead()
{
  FILE* const stream = readingMemory ? nullptr : file.get();
  if (!stream)
    return false;
  if (!fileBlock)
    fileBlock.reset(new char[kReadBlock]);
  size_t const got = std::fread(fileBlock.get(), 1, kReadBlock, stream);
  ahead = fileBlock.get();
  aheadEnd = ahead + got;
  return got > 0;
}

bool PInOut::readPhysicalLine()
{
  // As fgets with maxLineLength: at most maxLineLength - 1 bytes, up to and with the first line
  // feed.
  char* const line = lineBuffer.get();
  size_t const room = std::min<uint32_t>(maxLineLength, INT_MAX) - 1;
  size_t length = 0;
  while (length < room && (ahead < aheadEnd || readAhead()))
  {
    size_t const span = std::min(room - length, size_t(aheadEnd - ahead));
    auto const* const feed = static_cast<char const*>(std::memchr(ahead, '\n', span));
    size_t const taken = feed ? size_t(feed - ahead) + 1 : span;
    std::memcpy(line + length, ahead, taken);
    length += taken;
    ahead += taken;
    if (feed)
      break;
  }
  line[length] = 0;
  return length > 0;
}

bool PInOut::splitEntry()
{
  char* const line = lineBuffer.get();
  size_t length = std::strlen(line);
  while (length > 0 && line[length - 1] == '\n')
    --length;
  while (length > 0 && line[length - 1] == '\r')
    --length;
  while (length > 0 && line[length - 1] == '\n')
    --length;
  line[length] = 0;
  if (length == 0)
    return false;
  char* p = line;
  while (AsciiChar::isSpace(*p))
    ++p;
  if (*p == '#')
    return false;
  key = p;
  while (*p && !AsciiChar::isSpace(*p))
    ++p;
  if (*p)
    *p++ = 0;
  value = p;
  return true;
}

PInOut::Status PInOut::readLine()
{
  reportProgress();
  for (;;)
  {
    if (!readPhysicalLine())
    {
      FILE* const stream = file.get();
      lineBuffer[0] = 0;
      key = value = lineBuffer.get();
      if (!readingMemory && (!stream || ferror(stream)))
        return kError;
      checkLineCount(kEndOfFile);
      return kEndOfFile;
    }
    ++lineNumber;
    checkLineCount(kOK);
    if (scrambled)
      Elucidate(lineBuffer.get(), lineNumber);
    if (splitEntry())
      return kOK;
  }
}

void PInOut::checkLineCount(Status status) const
{
  if (!checkingLineCount)
    return;
  if (status == kOK && lineNumber > lineCount)
    throw XException() << "Error: the file \"" << getFilename() << "\" is damaged: it goes on past the "
                       << lineCount << " lines that its header gives.";
  if (status == kEndOfFile && lineNumber != lineCount)
    throw XException() << "Error: the file \"" << getFilename() << "\" is incomplete: it ends after line "
                       << lineNumber << ", but its header gives " << lineCount << " lines.";
}

void PInOut::reportProgress()
{
  if (!progressReporter)
    return;
  PMicroTime const now;
  if (!lastReport.isSetToTime0() && lastReport.getMilliSecondsUntil(now) < int64_t(progressReporter->getInterval()))
    return;
  void const* const argument = progressReporter->getArgument();
  if (argument)
  {
    static_cast<XProgressInfo*>(const_cast<void*>(argument))->setRatio(lineNumber, lineCount);
    progressReporter->updateProgress();
  }
  else
  {
    XProgressInfo info(0, -1);
    info.setRatio(lineNumber, lineCount);
    progressReporter->setArgument(&info);
    progressReporter->updateProgress();
    progressReporter->setArgument(nullptr);
  }
  lastReport.setToNow();
}

void PInOut::throwBadBase64(char const* entryKey) const
{
  throw XException() << "Error: the value of \"" << entryKey << "\" before line " << lineNumber
                     << " of the file \"" << getFilename() << "\" is not valid base64 text.";
}

PInOut::Status PInOut::read(XStringList& list)
{
  return readItems(*this, [this](char const* entryKey) { throwBadBase64(entryKey); },
                   [&list](char const* item) { list.addLast(item); });
}

PInOut::Status PInOut::read(XString& out)
{
  if (std::strchr(value, kLongValueMarker))
  {
    XString const entryKey(key);
    // Each line is checked and decoded as it comes, into one text: a long value has thousands of
    // them. Damage is told once all of them are read, as for a value read whole.
    XString decoded;
    Buffer::Base64Decoder decoder(decoded, 0);
    Base64TextCheck check;
    Status const status = readItems(*this, [this](char const* itemKey) { throwBadBase64(itemKey); },
                                    [&](char const* item) {
                                      size_t const length = std::strlen(item);
                                      if (length > std::numeric_limits<uint32_t>::max())
                                        throw XMemoryException();
                                      if (check.add(item, length))
                                        decoder.add(item, uint32_t(length));
                                    });
    if (!check.isComplete())
      throwBadBase64(entryKey);
    decoder.finish();
    layOutAsText(decoded, out);
    return status;
  }
  out = value;
  static_cast<Buffer&>(out).replace(kPlainLineFeed, '\n');
  return readLine();
}

PInOut::Status PInOut::read(PTime& out)
{
  out.setDateTime(Stringer::ToUint64(value, 1));
  return readLine();
}

PInOut::Status PInOut::read(uint64_t& out)
{
  out = Stringer::ToUint64(value, 1);
  return readLine();
}

PInOut::Status PInOut::read(int64_t& out)
{
  out = Stringer::ToSint64(value, 1);
  return readLine();
}

// The unsigned types keep the low bits of the decimal value; the signed ones are narrowed from
// atol's value (saturated rather than undefined when it is out of range).
template <typename Number>
PInOut::Status PInOut::readDecimal(Number& out)
{
  if constexpr (std::is_signed_v<Number>)
    out = Number(std::strtoll(value, nullptr, 10));
  else
    out = Number(std::strtoull(value, nullptr, 10));
  return readLine();
}

PInOut::Status PInOut::read(uint32_t& out)
{
  return readDecimal(out);
}

PInOut::Status PInOut::read(int32_t& out)
{
  return readDecimal(out);
}

PInOut::Status PInOut::read(uint16_t& out)
{
  return readDecimal(out);
}

PInOut::Status PInOut::read(int16_t& out)
{
  return readDecimal(out);
}

PInOut::Status PInOut::read(uint8_t& out)
{
  return readDecimal(out);
}

PInOut::Status PInOut::read(int8_t& out)
{
  return readDecimal(out);
}

PInOut::Status PInOut::read(float& out)
{
  out = CLocale::ToFloat(value);
  return readLine();
}

PInOut::Status PInOut::read(double& out)
{
  out = CLocale::ToDouble(value);
  return readLine();
}

PInOut::Status PInOut::read(bool& out)
{
  out = std::strtoull(value, nullptr, 10) != 0;
  return readLine();
}

// Writing.

bool PInOut::putLine(char const* entryKey, char const* entryValue)
{
  checkKey(entryKey);
  if (!isWriting())
    return false;
  std::string line(nesting, ' ');
  line += entryKey;
  if (entryValue)
  {
    line += ' ';
    line += entryValue;
  }
  line += '\n';
  checkRoom(entryKey, line.size(), 1);
  fwrite(line.data(), 1, line.size(), file.get());
  ++lineCount;
  return true;
}

void PInOut::checkRoom(char const* entryKey, size_t longest, uint32_t lines) const
{
  // A longer line would be read back as several.
  if (longest > maxLineLength - 1)
    throw XException() << "Error: the line of \"" << entryKey << "\" is too long for the file \""
                       << getFilename() << "\".";
  if (uint64_t(lineCount) + lines > kMaxLineCount)
    throw XException() << "Error: the file \"" << getFilename() << "\" cannot hold more than "
                       << kMaxLineCount << " lines.";
}

bool PInOut::write(char const* entryKey)
{
  return putLine(entryKey, nullptr);
}

bool PInOut::write(char const* entryKey, XString const& text)
{
  checkKey(entryKey);
  uint64_t const overhead = uint64_t(nesting) + std::strlen(entryKey) + 2;
  bool const fits = overhead < maxLineLength && text.getLength() < maxLineLength - overhead;
  if (fits && survivesPlainForm(text))
    return writeNoEncoding(entryKey, text);
  return write64encoded(entryKey, text);
}

bool PInOut::writeNoEncoding(char const* entryKey, XString const& text)
{
  XString plain(text);
  static_cast<Buffer&>(plain).replace('\n', kPlainLineFeed);
  return putLine(entryKey, plain);
}

bool PInOut::write64encoded(char const* entryKey, XString const& text)
{
  // The string's bytes and its terminator; bytes left behind the terminator by earlier edits
  // are not written.
  auto const* const bytes = reinterpret_cast<unsigned char const*>(text.getConst());
  size_t const length = size_t(text.getLength()) + 1;
  char const marker[2] = {kLongValueMarker, 0};
  if (!putLine(entryKey, marker))
    return false;
  indentIn();
  // Base64 lines are plain items, written in place as the list of them would be: each encodes
  // the bytes of one line straight into a block of lines, and the blocks are written at once.
  constexpr size_t kLineBytes = kBase64LineLength / 4 * 3;
  constexpr size_t kBlock = 64 * 1024;
  // Each line: the indent, a key of at most ten digits, a blank, the digits and a line feed.
  uint64_t const lines = (length + kLineBytes - 1) / kLineBytes;
  file.reserve(lines * (nesting + 12) + (uint64_t(length) + 2) / 3 * 4);
  std::string block;
  block.reserve(kBlock + maxLineLength);
  uint32_t index = 0;
  for (size_t done = 0; done < length; done += kLineBytes, ++index)
  {
    char key[16];
    char* const keyEnd = std::to_chars(key, key + sizeof key - 1, index).ptr;
    *keyEnd = 0;
    size_t const keyLength = size_t(keyEnd - key);
    size_t const lineBytes = std::min(kLineBytes, length - done);
    size_t const digits = (lineBytes + 2) / 3 * 4;
    size_t const lineSize = nesting + keyLength + 1 + digits + 1;
    checkRoom(key, lineSize, index + 1);
    block.append(nesting, ' ').append(key, keyLength).append(1, ' ');
    size_t const at = block.size();
    block.resize(at + digits + 1);
    Buffer::EncodeBase64(bytes + done, lineBytes, &block[at]);
    block[at + digits] = '\n';
    if (block.size() >= kBlock)
    {
      fwrite(block.data(), 1, block.size(), file.get());
      block.clear();
    }
  }
  fwrite(block.data(), 1, block.size(), file.get());
  lineCount += index;
  indentOut();
  return true;
}

bool PInOut::isPlainItem(char const* item) const
{
  size_t const length = std::strlen(item);
  return std::strchr(item, '\n') == nullptr && item[0] != kLongValueMarker &&
         (length == 0 || item[length - 1] != '\r');
}

bool PInOut::write(char const* entryKey, XStringList const& list)
{
  char const marker[2] = {kLongValueMarker, 0};
  if (!putLine(entryKey, marker))
    return false;
  indentIn();
  int32_t index = 0;
  MeatIter it = list.getFirstHook();
  while (!it.isNull())
  {
    char const* item = list.getNext(it);
    std::string const itemKey = std::to_string(index++);
    if (isPlainItem(item))
      putLine(itemKey.c_str(), item);
    else
    {
      Buffer bytes;
      bytes.copyFrom(item, uint32_t(std::strlen(item)) + 1);
      Buffer encoded;
      bytes.copyToBase64(encoded, 0);
      XString escaped;
      escaped << kLongValueMarker << encoded.getConst();
      escaped.trimTrailing('\n');
      putLine(itemKey.c_str(), escaped);
    }
  }
  indentOut();
  return true;
}

bool PInOut::write(char const* entryKey, PTime const& time)
{
  uint64_t const dateTime = time.getDateTime();
  return write(entryKey, dateTime);
}

bool PInOut::write(char const* entryKey, uint64_t const& number)
{
  return putLine(entryKey, std::to_string(number).c_str());
}

bool PInOut::write(char const* entryKey, int64_t const& number)
{
  return putLine(entryKey, std::to_string(number).c_str());
}

bool PInOut::write(char const* entryKey, uint32_t const& number)
{
  return putLine(entryKey, std::to_string(number).c_str());
}

bool PInOut::write(char const* entryKey, int32_t const& number)
{
  return putLine(entryKey, std::to_string(number).c_str());
}

bool PInOut::write(char const* entryKey, uint16_t const& number)
{
  uint32_t const wide = number;
  return write(entryKey, wide);
}

bool PInOut::write(char const* entryKey, int16_t const& number)
{
  int32_t const wide = number;
  return write(entryKey, wide);
}

bool PInOut::write(char const* entryKey, uint8_t const& number)
{
  uint32_t const wide = number;
  return write(entryKey, wide);
}

bool PInOut::write(char const* entryKey, int8_t const& number)
{
  int32_t const wide = number;
  return write(entryKey, wide);
}

bool PInOut::write(char const* entryKey, bool const& flag)
{
  uint32_t const wide = flag ? 1 : 0;
  return write(entryKey, wide);
}

bool PInOut::write(char const* entryKey, float const& number)
{
  double const wide = number;
  return write(entryKey, wide);
}

// "%f" in the C locale: six digits after the point.
bool PInOut::write(char const* entryKey, double const& number)
{
  return putLine(entryKey, CLocale::Fixed(number, 6).c_str());
}
