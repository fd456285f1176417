#include "objects/model/SmartExportReader.h"

#include "objects/model/SmartObject.h"
#include "utility/AsciiChar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

SmartExportReader::SmartExportReader() = default;

SmartExportReader::~SmartExportReader() = default;

void SmartExportReader::ForEachLine(FILE* file, std::function<void(std::string const& line)> const& take)
{
  int const first = getc_unlocked(file);
  if (first == EOF)
    return;
  ungetc(first, file);
  bool const scrambled = first != 'V';
  uint32_t number = 0;
  std::string line;
  auto const addLine = [&] {
    if (scrambled)
      Elucidate(line.data(), ++number);
    take(line);
    line.clear();
  };
  // A line ends after its line feed, or once it is as long as PInOut reads one.
  size_t const limit = kDefaultMaxLineLength - 1;
  std::vector<char> block(1 << 16);
  for (size_t got; (got = std::fread(block.data(), 1, block.size(), file)) > 0;) {
    char const* from = block.data();
    char const* const end = from + got;
    while (from < end) {
      size_t const span = std::min<size_t>(limit - line.size(), size_t(end - from));
      auto const* const feed = static_cast<char const*>(std::memchr(from, '\n', span));
      char const* const stop = feed ? feed + 1 : from + span;
      line.append(from, stop);
      from = stop;
      if (feed || line.size() >= limit)
        addLine();
    }
  }
  if (!line.empty())
    addLine();
}

// The lines are measured as PInOut reads them, so that their numbers match its count.
bool SmartExportReader::open(char const* path)
{
  return measure(std::fopen(path, "rb")) && openForRead(path);
}

bool SmartExportReader::openText(XString const& text)
{
  return measure(fmemopen(const_cast<char*>(text.getConst()), text.getLength(), "rb")) &&
         openTextForRead(text);
}

bool SmartExportReader::measure(FILE* file)
{
  indents.clear();
  indented = false;
  floor = 0;
  if (!file)
    return false;
  ForEachLine(file, [&](std::string const& line) {
    uint32_t indent = 0;
    while (indent < line.size() && AsciiChar::isSpace(line[indent]))
      ++indent;
    indents.push_back(indent);
    indented = indented || indent > 0;
  });
  std::fclose(file);
  return true;
}

SmartExportReader* SmartExportReader::byIndentation(PInOut const& in)
{
  auto* reader = dynamic_cast<SmartExportReader*>(const_cast<PInOut*>(&in));
  return reader && reader->indented ? reader : nullptr;
}

uint32_t SmartExportReader::currentIndent() const
{
  uint32_t const line = getLine();
  return line >= 1 && line <= indents.size() ? indents[line - 1] : 0;
}

SmartExportReader::Block::Block(PInOut& in)
  : reader(byIndentation(in)), enclosing(reader ? reader->floor : 0)
{
  if (reader)
    reader->floor = reader->currentIndent();
}

SmartExportReader::Block::~Block()
{
  if (reader)
    reader->floor = enclosing;
}

bool SmartExportReader::IsInsideBlock(PInOut const& in)
{
  SmartExportReader const* reader = byIndentation(in);
  return !reader || !*in.getKey() || reader->currentIndent() > reader->floor;
}

PInOut::Status SmartExportReader::SkipBlock(PInOut& in)
{
  if (!byIndentation(in))
    return kOK;
  Block const skipped(in);
  Status status = in.readLine();
  while (status == kOK && IsInsideBlock(in))
    status = in.readLine();
  return status;
}

bool SmartExportReader::ReadNewObject(xcptref<SmartObject> const& obj, PInOut& in)
{
  bool read = false;
  try {
    read = modify(obj)->read(in);
  } catch (...) {
    modify(obj)->shatter();
    throw;
  }
  if (!read)
    modify(obj)->shatter();
  return read;
}
