#include "platform/registry/RegistryTextFormat.h"

#include "platform/registry/RegistryName.h"

#include <charconv>

namespace {

constexpr std::string_view kMagic = "VeskRegistry";
constexpr std::string_view kVersion = "1";
constexpr std::string_view kDefaultValueName = "@";
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr char kEscapeDigits[] = "0123456789ABCDEF";
constexpr char const* kBadEscape = "a '%' is not followed by two hexadecimal digits";

enum class Field { Name, Data };

bool needsEscape(std::string_view raw, size_t at, Field field)
{
  unsigned char byte = static_cast<unsigned char>(raw[at]);
  if (byte == '%' || byte < 0x20 || byte == 0x7F)
    return true;
  if (byte == ' ' && (at == 0 || at + 1 == raw.size()))
    return true;
  if (field == Field::Name && (byte == '=' || (at == 0 && std::string_view("[;#@").find(byte) != std::string_view::npos)))
    return true;
  return false;
}

void appendEscapedByte(unsigned char byte, std::string& out)
{
  out.push_back('%');
  out.push_back(kEscapeDigits[byte >> 4]);
  out.push_back(kEscapeDigits[byte & 0x0F]);
}

void appendEscaped(std::string_view raw, Field field, std::string& out)
{
  size_t at = 0;
  while (at < raw.size()) {
    size_t length = static_cast<unsigned char>(raw[at]) < 0x80 ? 1 : RegistryName::utf8SequenceLength(raw, at);
    if (length == 0 || (length == 1 && needsEscape(raw, at, field))) {
      appendEscapedByte(static_cast<unsigned char>(raw[at]), out);
      ++at;
    } else {
      out.append(raw, at, length);
      at += length;
    }
  }
}

int hexDigitValue(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

bool unescape(std::string_view text, std::string& out)
{
  out.clear();
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '%') {
      out.push_back(text[at]);
      continue;
    }
    int high = at + 2 < text.size() ? hexDigitValue(text[at + 1]) : -1;
    int low = high < 0 ? -1 : hexDigitValue(text[at + 2]);
    if (low < 0)
      return false;
    out.push_back(static_cast<char>(high * 16 + low));
    at += 2;
  }
  return true;
}

void appendHex(std::string_view bytes, std::string& out)
{
  for (char c : bytes) {
    unsigned char byte = static_cast<unsigned char>(c);
    out.push_back(kHexDigits[byte >> 4]);
    out.push_back(kHexDigits[byte & 0x0F]);
  }
}

bool parseHex(std::string_view text, std::string& out)
{
  if (text.size() % 2 != 0)
    return false;
  out.clear();
  for (size_t at = 0; at < text.size(); at += 2) {
    int high = hexDigitValue(text[at]);
    int low = hexDigitValue(text[at + 1]);
    if (high < 0 || low < 0)
      return false;
    out.push_back(static_cast<char>(high * 16 + low));
  }
  return true;
}

bool parseDecimal(std::string_view text, uint32_t& out)
{
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// A text value is written as text when its data is the text and exactly one terminating NUL.
bool isPlainText(RegistryValue const& value)
{
  std::string const& data = value.data();
  return value.isText() && !data.empty() && data.find('\0') == data.size() - 1;
}

void appendData(RegistryValue const& value, std::string& out)
{
  uint32_t number = 0;
  if (isPlainText(value)) {
    out += value.type() == RegistryText ? "sz:" : "expand_sz:";
    appendEscaped(std::string_view(value.data()).substr(0, value.data().size() - 1), Field::Data, out);
  } else if (value.asNumber(number)) {
    out += "dword:" + std::to_string(number);
  } else if (value.type() == RegistryBytes) {
    out += "binary:";
    appendHex(value.data(), out);
  } else {
    out += "hex(" + std::to_string(value.type()) + "):";
    appendHex(value.data(), out);
  }
}

bool parseData(std::string_view text, RegistryValue& value, std::string& error)
{
  size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    error = "the value has no type (type:data)";
    return false;
  }
  std::string_view type = text.substr(0, colon);
  std::string_view payload = text.substr(colon + 1);
  std::string bytes;
  if (type == "sz" || type == "expand_sz") {
    if (!unescape(payload, bytes)) {
      error = kBadEscape;
      return false;
    }
    value = type == "sz" ? RegistryValue::text(bytes) : RegistryValue::expandableText(bytes);
    return true;
  }
  if (type == "dword") {
    uint32_t number = 0;
    if (!parseDecimal(payload, number)) {
      error = "the dword data is not a decimal number from 0 to 4294967295";
      return false;
    }
    value = RegistryValue::number(number);
    return true;
  }
  uint32_t typeNumber = RegistryBytes;
  if (type != "binary") {
    bool wellFormed = type.size() > 5 && type.substr(0, 4) == "hex(" && type.back() == ')'
                      && parseDecimal(type.substr(4, type.size() - 5), typeNumber);
    if (!wellFormed) {
      error = "unknown value type \"" + std::string(type) + "\"";
      return false;
    }
  }
  if (!parseHex(payload, bytes)) {
    error = "the data is not an even number of hexadecimal digits";
    return false;
  }
  value = RegistryValue(typeNumber, std::move(bytes));
  return true;
}

void appendKey(RegistryKey const& key, std::string const& path, bool isRoot, std::string& out)
{
  if (!key.values().empty() || (!isRoot && key.subKeyCount() == 0)) {
    out += "\n[" + path + "]\n";
    for (RegistryNamedValue const& named : key.values()) {
      if (named.name.empty())
        out += kDefaultValueName;
      else
        appendEscaped(named.name, Field::Name, out);
      out.push_back('=');
      appendData(named.value, out);
      out.push_back('\n');
    }
  }
  for (RegistryKey const* subKey : key.subKeys()) {
    std::string subPath = path + '\\';
    appendEscaped(subKey->name(), Field::Name, subPath);
    appendKey(*subKey, subPath, false, out);
  }
}

// Finds or makes the key that a bracketed line names.
bool openKeyLine(std::string_view path, RegistryRootKeys& roots, RegistryKey*& key, std::string& error)
{
  size_t separator = path.find('\\');
  std::string_view rootName = path.substr(0, separator);
  RegistryRoot root;
  auto found = registryRootFromName(rootName, root) ? roots.find(root) : roots.end();
  if (found == roots.end()) {
    error = "\"" + std::string(rootName) + "\" is not a root key of this file";
    return false;
  }
  key = &found->second;
  for (size_t depth = 1; separator != std::string_view::npos; ++depth) {
    if (depth > RegistryKey::kMaxDepth) {
      error = "the key lies deeper than " + std::to_string(RegistryKey::kMaxDepth) + " levels";
      return false;
    }
    size_t next = path.find('\\', separator + 1);
    std::string name;
    if (!unescape(path.substr(separator + 1, next == std::string_view::npos ? next : next - separator - 1), name)) {
      error = kBadEscape;
      return false;
    }
    if (name.empty() || name.find_first_of(std::string_view("\\\0", 2)) != std::string::npos) {
      error = "a key name is empty or holds a backslash or a NUL byte";
      return false;
    }
    key = &key->makeSubKey(name);
    separator = next;
  }
  return true;
}

bool readValueLine(std::string_view line, RegistryKey& key, std::string& error)
{
  size_t equals = line.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    error = "the line is neither a [key] nor name=type:data";
    return false;
  }
  std::string_view rawName = line.substr(0, equals);
  std::string name;
  if (rawName != kDefaultValueName && !unescape(rawName, name)) {
    error = kBadEscape;
    return false;
  }
  if (rawName != kDefaultValueName && (name.empty() || name.find('\0') != std::string::npos)) {
    error = "a value name is empty or holds a NUL byte";
    return false;
  }
  if (key.value(name)) {
    error = "the value \"" + std::string(rawName) + "\" appears twice in its key";
    return false;
  }
  RegistryValue value;
  if (!parseData(line.substr(equals + 1), value, error))
    return false;
  key.setValue(name, std::move(value));
  return true;
}

// The first line: the format's name, its version and, unless the file was written by hand, the stamp.
bool readHeader(std::string_view text, std::string& stamp)
{
  std::string_view line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  std::string prefix = std::string(kMagic) + ' ' + std::string(kVersion);
  if (line.substr(0, prefix.size()) != prefix)
    return false;
  std::string_view rest = line.substr(prefix.size());
  if (rest.empty()) {
    stamp.clear();
    return true;
  }
  if (rest.front() != ' ' || rest.size() == 1 || rest.find(' ', 1) != std::string_view::npos)
    return false;
  stamp = std::string(rest.substr(1));
  return true;
}

} // namespace

std::string RegistryTextFormat::write(RegistryRootKeys const& roots, std::string_view stamp)
{
  std::string out = std::string(kMagic) + ' ' + std::string(kVersion) + ' ' + std::string(stamp) + '\n';
  out += "; Keys in [brackets], then their values as name=type:data; @ is the default value; %XX is one byte.\n";
  for (auto const& [root, key] : roots)
    appendKey(key, registryRootName(root), true, out);
  return out;
}

bool RegistryTextFormat::read(std::string_view text, RegistryRootKeys& roots, std::string& error)
{
  std::string stamp;
  if (!readHeader(text, stamp)) {
    error = "line 1: not a registry file of format " + std::string(kMagic) + " " + std::string(kVersion);
    return false;
  }
  RegistryKey* key = nullptr;
  size_t lineNumber = 1;
  size_t at = text.find('\n');
  while (at != std::string_view::npos && at + 1 < text.size()) {
    ++lineNumber;
    size_t end = text.find('\n', at + 1);
    std::string_view line = text.substr(at + 1, end == std::string_view::npos ? end : end - at - 1);
    at = end;
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (line.empty() || line.front() == ';' || line.front() == '#')
      continue;
    std::string what;
    bool good;
    if (line.front() == '[') {
      good = line.size() >= 2 && line.back() == ']';
      if (!good)
        what = "a key line does not end with ']'";
      else
        good = openKeyLine(line.substr(1, line.size() - 2), roots, key, what);
    } else if (!key) {
      good = false;
      what = "a value comes before the first [key] line";
    } else {
      good = readValueLine(line, *key, what);
    }
    if (!good) {
      error = "line " + std::to_string(lineNumber) + ": " + what;
      return false;
    }
  }
  return true;
}

std::string RegistryTextFormat::stampOf(std::string_view text)
{
  std::string stamp;
  return readHeader(text, stamp) ? stamp : std::string();
}
