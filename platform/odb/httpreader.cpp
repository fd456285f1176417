#include "platform/odb/httpreader.h"

#include "platform/odb/socket.h"
#include "utility/AsciiCase.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

constexpr size_t receiveSize = 16384;
constexpr size_t firstContentBlock = 1u << 20;
constexpr size_t maxChunkLine = 1024;
constexpr int maxInterimAnswers = 16;

int64_t steadyMs()
{
  return std::chrono::duration_cast<std::chrono::milliseconds>(
           std::chrono::steady_clock::now().time_since_epoch())
    .count();
}

bool isBlank(char c)
{
  return c == ' ' || c == '\t';
}

// Bytes that may stand before a message: line ends, and the blanks that long waits send as pings.
bool isFiller(char c)
{
  return c == '\r' || c == '\n' || c == ' ';
}

bool isTokenChar(char c)
{
  unsigned char const u = static_cast<unsigned char>(c);
  return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
         strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool isDigit(char c)
{
  return c >= '0' && c <= '9';
}

std::string trimmedOfBlanks(std::string const& text)
{
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && isBlank(text[begin]))
    ++begin;
  while (end > begin && isBlank(text[end - 1]))
    --end;
  return text.substr(begin, end - begin);
}

// The comma-separated items of a header value, trimmed.
std::vector<std::string> listItems(std::string const& value)
{
  std::vector<std::string> items;
  size_t start = 0;
  while (start <= value.size()) {
    size_t comma = value.find(',', start);
    if (comma == std::string::npos)
      comma = value.size();
    std::string item = trimmedOfBlanks(value.substr(start, comma - start));
    if (!item.empty())
      items.push_back(item);
    start = comma + 1;
  }
  return items;
}

bool hasItem(std::string const& value, char const* item)
{
  for (std::string const& each : listItems(value))
    if (AsciiCase::equal(each, item))
      return true;
  return false;
}

// "HTTP/" digit "." digit
bool isProtocol(std::string const& text)
{
  return text.size() == 8 && text.compare(0, 5, "HTTP/") == 0 && isDigit(text[5]) &&
         text[6] == '.' && isDigit(text[7]);
}

} // namespace

http_socket_source::http_socket_source(socket_t& socket_, time_t timeout)
  : socket(socket_),
    timeoutMs((timeout > 0 ? timeout : socket_t::default_timeout) * int64_t(1000)),
    lastDataMs(steadyMs())
{
}

long http_socket_source::receive(char* buffer, size_t size)
{
  int64_t const left = timeoutMs - (steadyMs() - lastDataMs);
  if (left <= 0) {
    failureText = "Timed out waiting for the peer";
    return failure;
  }
  bool const sliced = socket.progress && socket.progressInterval > 0;
  int64_t wait = sliced ? std::min<int64_t>(left, socket.progressInterval * int64_t(1000)) : left;
  long const got = socket.read_some(buffer, size, static_cast<int>(std::min<int64_t>(wait, INT_MAX)));
  if (got > 0) {
    lastDataMs = steadyMs();
    return got;
  }
  if (got == 0) {
    if (sliced)
      return 0;
    failureText = "Timed out waiting for the peer";
    return failure;
  }
  if (got == -1)
    return end_of_stream;
  char text[256];
  socket.get_error_text(text, sizeof text);
  failureText = text;
  return failure;
}

void http_socket_source::give_back(char const* data, size_t size)
{
  socket.give_back(data, size);
}

http_message_reader::http_message_reader(http_byte_source& source_, bool response,
                                         size_t headerLimit, size_t contentLimit)
  : source(source_), isResponse(response), maxHeader(headerLimit), maxContent(contentLimit)
{
}

bool http_message_reader::fail(std::string const& text)
{
  if (errorText.empty())
    errorText = text.empty() ? "Failed to read the HTTP message" : text;
  return false;
}

bool http_message_reader::report_progress()
{
  if (!progress)
    return true;
  unsigned const done = static_cast<unsigned>(std::min<uint64_t>(contentDone, UINT_MAX));
  unsigned const total = bodyFraming == framing::length
                           ? static_cast<unsigned>(std::min<uint64_t>(contentLength, UINT_MAX))
                           : 0;
  return progress(done, total) != 0 || fail("Transfer abandoned");
}

long http_message_reader::more()
{
  if (inputStart == input.size()) {
    input.clear();
    inputStart = 0;
  } else if (inputStart >= receiveSize) {
    input.erase(input.begin(), input.begin() + static_cast<ptrdiff_t>(inputStart));
    inputStart = 0;
  }
  size_t const old = input.size();
  for (;;) {
    input.resize(old + receiveSize);
    long const got = source.receive(input.data() + old, receiveSize);
    input.resize(old + static_cast<size_t>(std::max(got, 0L)));
    if (got > 0) {
      anyByte = true;
      return report_progress() ? got : -1;
    }
    if (got == 0) {
      if (!report_progress())
        return -1;
      continue;
    }
    if (got == http_byte_source::end_of_stream)
      return 0;
    fail(source.failure_text());
    return -1;
  }
}

bool http_message_reader::read_header_block()
{
  size_t scanned = 0; // bytes after inputStart already searched for the empty line
  size_t skipped = 0;
  for (;;) {
    while (scanned == 0 && inputStart < input.size() && isFiller(input[inputStart])) {
      ++inputStart;
      if (++skipped > maxHeader)
        return fail("No HTTP message in the data received");
    }
    char const* begin = input.data() + inputStart;
    size_t const available = input.size() - inputStart;
    size_t at = scanned;
    for (; at < available; ++at) {
      if (begin[at] != '\n')
        continue;
      // The empty line is "\n\n" or "\n\r\n"; stop where more bytes must decide.
      if (at + 1 >= available)
        break;
      size_t contentStart = 0;
      if (begin[at + 1] == '\n')
        contentStart = at + 2;
      else if (begin[at + 1] == '\r') {
        if (at + 2 >= available)
          break;
        if (begin[at + 2] == '\n')
          contentStart = at + 3;
      }
      if (contentStart == 0)
        continue;
      if (at + 1 > maxHeader)
        return fail("HTTP header too long");
      headerText.assign(begin, at + 1);
      inputStart += contentStart;
      return true;
    }
    scanned = at;
    if (available > maxHeader + 2)
      return fail("HTTP header too long");
    long const got = more();
    if (got < 0)
      return false;
    if (got == 0)
      return fail(anyByte ? "Connection closed inside the HTTP header"
                          : "Connection closed by the peer");
  }
}

bool http_message_reader::parse_start_line(std::string const& line)
{
  if (isResponse) {
    // HTTP/1.1 200 OK
    if (line.size() < 12 || !isProtocol(line.substr(0, 8)) || line[8] != ' ' ||
        !isDigit(line[9]) || !isDigit(line[10]) || !isDigit(line[11]) ||
        (line.size() > 12 && line[12] != ' '))
      return fail("Malformed HTTP status line");
    protocolText = line.substr(0, 8);
    statusCode = (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
    return true;
  }
  // GET /path HTTP/1.1
  size_t const methodEnd = line.find(' ');
  if (methodEnd == std::string::npos || methodEnd == 0)
    return fail("Malformed HTTP request line");
  size_t const targetEnd = line.find(' ', methodEnd + 1);
  if (targetEnd == std::string::npos || targetEnd == methodEnd + 1)
    return fail("Malformed HTTP request line");
  requestMethod = line.substr(0, methodEnd);
  requestTarget = line.substr(methodEnd + 1, targetEnd - methodEnd - 1);
  protocolText = line.substr(targetEnd + 1);
  if (!std::all_of(requestMethod.begin(), requestMethod.end(), isTokenChar) ||
      !isProtocol(protocolText) ||
      std::any_of(requestTarget.begin(), requestTarget.end(),
                  [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; }))
    return fail("Malformed HTTP request line");
  return true;
}

bool http_message_reader::parse_header()
{
  statusCode = 0;
  requestMethod.clear();
  requestTarget.clear();
  protocolText.clear();
  fields.clear();
  if (headerText.find('\0') != std::string::npos)
    return fail("Malformed HTTP header");

  size_t position = 0;
  bool startLine = true;
  while (position < headerText.size()) {
    size_t lineEnd = headerText.find('\n', position);
    if (lineEnd == std::string::npos)
      lineEnd = headerText.size();
    std::string line = headerText.substr(position, lineEnd - position);
    position = lineEnd + 1;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (startLine) {
      if (!parse_start_line(line))
        return false;
      startLine = false;
      continue;
    }
    // Lines that are no field (no name, a blank in the name, obsolete folding) are ignored.
    size_t const colon = line.find(':');
    if (colon == std::string::npos || colon == 0 ||
        !std::all_of(line.begin(), line.begin() + static_cast<ptrdiff_t>(colon), isTokenChar))
      continue;
    fields.emplace_back(line.substr(0, colon), trimmedOfBlanks(line.substr(colon + 1)));
  }
  return choose_framing();
}

bool http_message_reader::choose_framing()
{
  bool haveLength = false;
  uint64_t length = 0;
  std::string codings;
  std::string connection;
  for (auto const& [name, value] : fields) {
    if (AsciiCase::equal(name, "Content-Length")) {
      if (value.empty() || value.size() > 19 || !std::all_of(value.begin(), value.end(), isDigit))
        return fail("Invalid Content-Length in the HTTP header");
      uint64_t const declared = std::strtoull(value.c_str(), nullptr, 10);
      if (haveLength && declared != length)
        return fail("Conflicting Content-Length values in the HTTP header");
      haveLength = true;
      length = declared;
    } else if (AsciiCase::equal(name, "Transfer-Encoding"))
      codings += (codings.empty() ? "" : ",") + value;
    else if (AsciiCase::equal(name, "Connection"))
      connection += (connection.empty() ? "" : ",") + value;
  }

  contentLength = 0;
  contentDone = 0;
  chunkLeft = 0;
  chunkStarted = false;
  contentEnded = false;
  if (!codings.empty()) {
    std::vector<std::string> const items = listItems(codings);
    bool const chunked = !items.empty() && AsciiCase::equal(items.back(), "chunked");
    // A request whose length cannot be told for certain could smuggle a second one.
    if (!isResponse && (!chunked || haveLength))
      return fail("Unsupported Transfer-Encoding in the HTTP request");
    bodyFraming = chunked ? framing::chunked : framing::to_end;
  } else if (haveLength) {
    if (length > maxContent)
      return fail("HTTP content too long");
    contentLength = length;
    bodyFraming = length ? framing::length : framing::none;
  } else
    bodyFraming = isResponse ? framing::to_end : framing::none;
  if (isResponse && (statusCode < 200 || statusCode == 204 || statusCode == 304))
    bodyFraming = framing::none;

  keepAlive = protocolText != "HTTP/1.0";
  if (hasItem(connection, "keep-alive"))
    keepAlive = true;
  if (hasItem(connection, "close") || bodyFraming == framing::to_end || statusCode == 101)
    keepAlive = false;
  return true;
}

bool http_message_reader::read_header()
{
  for (int interim = 0;; ++interim) {
    if (!read_header_block() || !parse_header())
      return false;
    if (!isResponse || statusCode >= 200 || statusCode == 101)
      return true;
    if (interim == maxInterimAnswers)
      return fail("Too many interim HTTP answers");
  }
}

std::string http_message_reader::field(char const* name) const
{
  for (auto const& [fieldName, value] : fields)
    if (AsciiCase::equal(fieldName, name))
      return value;
  return std::string();
}

int64_t http_message_reader::content_length() const
{
  switch (bodyFraming) {
  case framing::none: return 0;
  case framing::length: return static_cast<int64_t>(contentLength);
  default: return -1;
  }
}

long http_message_reader::take(char* buffer, size_t size)
{
  if (inputStart == input.size()) {
    long const got = more();
    if (got <= 0)
      return got;
  }
  size_t const count = std::min(size, input.size() - inputStart);
  memcpy(buffer, input.data() + inputStart, count);
  inputStart += count;
  return static_cast<long>(count);
}

bool http_message_reader::read_line(std::string& line, size_t limit)
{
  line.clear();
  for (;;) {
    char const* begin = input.data() + inputStart;
    size_t const available = input.size() - inputStart;
    char const* end = static_cast<char const*>(memchr(begin, '\n', available));
    size_t const count = end ? static_cast<size_t>(end - begin) : available;
    line.append(begin, count);
    inputStart += end ? count + 1 : count;
    if (line.size() > limit + 1)
      return fail("HTTP chunk line too long");
    if (end) {
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      return true;
    }
    long const got = more();
    if (got < 0)
      return false;
    if (got == 0)
      return fail("Connection closed before the end of the HTTP content");
  }
}

bool http_message_reader::start_chunk()
{
  std::string line;
  if (chunkStarted) {
    if (!read_line(line, maxChunkLine))
      return false;
    if (!line.empty())
      return fail("Malformed chunked HTTP content");
  }
  chunkStarted = true;
  if (!read_line(line, maxChunkLine))
    return false;
  uint64_t size = 0;
  size_t digits = 0;
  for (; digits < line.size() && isxdigit(static_cast<unsigned char>(line[digits])); ++digits) {
    if (size > (UINT64_MAX >> 4))
      return fail("HTTP content too long");
    char const c = line[digits];
    size = size * 16 + static_cast<uint64_t>(isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  if (digits == 0 || (digits < line.size() && line[digits] != ';' && !isBlank(line[digits])))
    return fail("Malformed chunked HTTP content");
  if (size > maxContent - contentDone)
    return fail("HTTP content too long");
  if (size > 0) {
    chunkLeft = size;
    return true;
  }
  // The last chunk; trailer fields follow up to an empty line and are not used.
  size_t trailer = 0;
  do {
    if (!read_line(line, maxHeader))
      return false;
    trailer += line.size();
    if (trailer > maxHeader)
      return fail("HTTP header too long");
  } while (!line.empty());
  contentEnded = true;
  return true;
}

long http_message_reader::read_content_part(char* buffer, size_t size)
{
  if (failed())
    return -1;
  if (contentEnded || size == 0)
    return 0;
  long got = 0;
  switch (bodyFraming) {
  case framing::none:
    contentEnded = true;
    return 0;
  case framing::length:
    if (contentDone == contentLength) {
      contentEnded = true;
      return 0;
    }
    got = take(buffer, static_cast<size_t>(std::min<uint64_t>(size, contentLength - contentDone)));
    break;
  case framing::to_end:
    got = take(buffer, size);
    if (got == 0) {
      contentEnded = true;
      return 0;
    }
    if (got > 0 && contentDone + static_cast<uint64_t>(got) > maxContent) {
      fail("HTTP content too long");
      return -1;
    }
    break;
  case framing::chunked:
    if (chunkLeft == 0) {
      if (!start_chunk())
        return -1;
      if (contentEnded)
        return 0;
    }
    got = take(buffer, static_cast<size_t>(std::min<uint64_t>(size, chunkLeft)));
    if (got > 0)
      chunkLeft -= static_cast<uint64_t>(got);
    break;
  }
  if (got == 0) {
    fail("Connection closed before the end of the HTTP content");
    return -1;
  }
  if (got < 0)
    return -1;
  contentDone += static_cast<uint64_t>(got);
  return got;
}

char* http_message_reader::read_content(size_t& length)
{
  length = 0;
  if (failed())
    return nullptr;
  bool const sized = bodyFraming == framing::length || bodyFraming == framing::none;
  uint64_t const expected = bodyFraming == framing::length ? contentLength : 0;
  size_t capacity = static_cast<size_t>(std::min<uint64_t>(expected, firstContentBlock));
  size_t used = 0;
  char* block = static_cast<char*>(malloc(capacity + 1));
  while (block) {
    if (used == capacity) {
      if (sized && used == expected)
        break;
      // Grow by doubling; the part readers keep the total within maxContent, and a full
      // block gets one more byte so that the end of the content can show.
      size_t grown = std::max<size_t>(capacity * 2, 4096);
      grown = sized ? static_cast<size_t>(std::min<uint64_t>(grown, expected))
                    : std::max(std::min(grown, maxContent), capacity + 1);
      char* larger = static_cast<char*>(realloc(block, grown + 1));
      if (!larger)
        break;
      block = larger;
      capacity = grown;
    }
    long const got = read_content_part(block + used, capacity - used);
    if (got < 0) {
      free(block);
      return nullptr;
    }
    if (got == 0) {
      block[used] = '\0';
      length = used;
      return block;
    }
    used += static_cast<size_t>(got);
  }
  if (block && sized && used == expected && !failed()) {
    contentEnded = true;
    block[used] = '\0';
    length = used;
    return block;
  }
  free(block);
  fail("Out of memory for the HTTP content");
  return nullptr;
}

void http_message_reader::finish()
{
  if (!failed() && inputStart < input.size())
    source.give_back(input.data() + inputStart, input.size() - inputStart);
  input.clear();
  inputStart = 0;
}
