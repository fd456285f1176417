#pragma once
// The text forms of the practice-database export: CSV lines whose every value is quoted (quotes
// inside doubled, NUL bytes dropped) and followed by a comma, lines that end in a line feed, and
// the two-line texts of the contact operations. A line feed inside a quoted value belongs to the
// value, so lines are split only outside quotes.
#include <string>
#include <string_view>
#include <vector>

class ClientCsv
{
public:
  // Appends "value", to the line.
  static void AppendField(std::string& line, std::string_view value);
  // Appends the line and a line feed.
  static void AppendLine(std::string& text, std::string_view line);
  // The lines of the text, without their line feeds; nothing after a final line feed.
  static std::vector<std::string_view> SplitLines(std::string_view text);
  // Two lines of fields, each without its final comma, joined by a line feed.
  static std::string JoinRecords(std::string_view first, std::string_view second);
  // Replaces the file by the text in one step: a new file of mode 0600 beside it takes its place
  // when complete. False when it cannot be written; the file is then as it was.
  static bool ReplaceFile(char const* path, std::string_view text);
};
