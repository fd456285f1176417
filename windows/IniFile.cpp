#include "windows/IniFile.h"

#include "utility/AsciiCase.h"
#include "utility/Stringer.h"

#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{

bool isBlank(char c)
{
  return c == ' ' || c == '\t';
}

std::string trimmed(std::string const& text)
{
  size_t begin = 0, end = text.size();
  while (begin < end && isBlank(text[begin]))
    ++begin;
  while (end > begin && isBlank(text[end - 1]))
    --end;
  return text.substr(begin, end - begin);
}

} // namespace

std::string IniFile::escape(std::string const& text, bool isKey)
{
  static char const hex[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    bool atEnd = i == 0 || i + 1 == text.size();
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if (isKey && c == '=')
      out += "\\=";
    else if (isKey && i == 0 && (c == '[' || c == ';' || c == '#'))
      out += std::string("\\") + static_cast<char>(c);
    else if (c < 0x20 || c == 0x7F || (c == ' ' && atEnd))
      out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
    else
      out.push_back(static_cast<char>(c));
  }
  return out;
}

std::string IniFile::unescape(std::string const& text)
{
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c != '\\' || i + 1 == text.size()) {
      out.push_back(c);
    } else if (next == 'x' && i + 3 < text.size() && AsciiChar::isHexDigit(text[i + 2]) && AsciiChar::isHexDigit(text[i + 3])) {
      out.push_back(static_cast<char>(Stringer::FromHex(text[i + 2]) * 16 + Stringer::FromHex(text[i + 3])));
      i += 3;
    } else if (std::strchr("\\nrt=[;#", next)) {
      out.push_back(next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next);
      ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

IniFile::Line IniFile::parseLine(std::string const& raw)
{
  Line line;
  line.raw = raw;
  std::string text = trimmed(!raw.empty() && raw.back() == '\r' ? raw.substr(0, raw.size() - 1) : raw);
  if (text.empty() || text[0] == ';' || text[0] == '#')
    return line;
  if (text[0] == '[') {
    size_t close = text.rfind(']');
    if (close != std::string::npos) {
      line.kind = Kind::Section;
      line.name = trimmed(text.substr(1, close - 1));
    }
    return line;
  }
  // The first "=" that no backslash escapes ends the key.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '=') {
      line.kind = Kind::Entry;
      line.name = unescape(trimmed(text.substr(0, i)));
      line.value = unescape(trimmed(text.substr(i + 1)));
      break;
    }
  }
  return line;
}

bool IniFile::sameSection(std::string const& a, std::string const& b)
{
  return AsciiCase::equal(a, b);
}

void IniFile::parse(std::string const& text)
{
  m_lines.clear();
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos)
      end = text.size();
    m_lines.push_back(parseLine(text.substr(at, end - at)));
    at = end + 1;
  }
}

std::string IniFile::text() const
{
  std::string out;
  for (Line const& line : m_lines)
    out += line.raw + "\n";
  return out;
}

bool IniFile::load(std::string const& path)
{
  FILE* file = std::fopen(path.c_str(), "rbe");
  if (!file) {
    m_lines.clear();
    return errno == ENOENT;
  }
  std::string text;
  char block[65536];
  size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0)
    text.append(block, got);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed)
    return false;
  parse(text);
  return true;
}

bool IniFile::save(std::string const& path) const
{
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly))
    return false;
  std::string content = text();
  file.write(content.data(), static_cast<qint64>(content.size()));
  return file.commit();
}

std::vector<IniFile::Entry> IniFile::entries(std::string const& section) const
{
  std::vector<Entry> found;
  bool inside = sameSection(section, "");
  for (Line const& line : m_lines) {
    if (line.kind == Kind::Section)
      inside = sameSection(line.name, section);
    else if (inside && line.kind == Kind::Entry)
      found.push_back({line.name, line.value});
  }
  return found;
}

void IniFile::replaceSection(std::string const& section, std::vector<Entry> const& entries)
{
  std::vector<Line> kept;
  size_t insertAt = std::string::npos;
  // The section's first header stays as it was written (its letter case, its line end).
  std::string header = "[" + section + "]";
  bool inside = sameSection(section, "");
  for (Line& line : m_lines) {
    if (line.kind == Kind::Section) {
      inside = sameSection(line.name, section);
      if (inside && insertAt == std::string::npos) {
        insertAt = kept.size();
        header = line.raw;
      }
    }
    if (!inside)
      kept.push_back(std::move(line));
  }
  std::vector<Line> replacement;
  if (!section.empty() || insertAt != std::string::npos)
    replacement.push_back(parseLine(header));
  for (Entry const& entry : entries)
    replacement.push_back(parseLine(escape(entry.key, true) + "=" + escape(entry.value, false)));
  if (insertAt == std::string::npos)
    insertAt = section.empty() ? 0 : kept.size();
  kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(insertAt), replacement.begin(), replacement.end());
  m_lines = std::move(kept);
}
