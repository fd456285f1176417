#pragma once
#include <string>
#include <vector>

// An ini file: "[section]" lines, each followed by "key=value" lines, with comments (";" or "#") and
// blank lines between them. It is read whole and written whole, atomically; a section that is replaced
// keeps its place, and every other line stays exactly as it was.
//
// Keys and values are bytes. Blanks around them are not part of them, as in the Windows profile
// functions. What could not stand in a line as it is is written escaped: a backslash as "\\", line ends
// and tabs as "\n", "\r" and "\t", "=" in a key as "\=", a blank at either end and other control
// characters as "\xHH", and a key's leading "[", ";" or "#" with a backslash before it. A backslash before
// anything else stands for itself.
class IniFile
{
public:
  struct Entry
  {
    std::string key;
    std::string value;

    bool operator==(Entry const& other) const = default;
  };

  void parse(std::string const& text);
  std::string text() const;

  // A missing file reads as an empty one; false when the file exists but cannot be read.
  bool load(std::string const& path);
  // Writes the whole file to a temporary file beside it and renames that over it.
  bool save(std::string const& path) const;

  // The entries of every section of that name (compared without regard to case), in the file's order.
  std::vector<Entry> entries(std::string const& section) const;
  // The sections of that name become one with these entries, where the first of them stood (at the end
  // when there was none).
  void replaceSection(std::string const& section, std::vector<Entry> const& entries);

  static std::string escape(std::string const& text, bool isKey);
  static std::string unescape(std::string const& text);

private:
  enum class Kind
  {
    Other,
    Section,
    Entry
  };

  struct Line
  {
    std::string raw;
    Kind kind = Kind::Other;
    // The section's name for a section line; key and value for an entry.
    std::string name;
    std::string value;
  };

  static Line parseLine(std::string const& raw);
  static bool sameSection(std::string const& a, std::string const& b);

  std::vector<Line> m_lines;
};
