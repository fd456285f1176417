#include "objects/model/SmartExportReader.h"

#include "objects/model/SmartObject.h"
#include "utility/AsciiChar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

SmartExportReader::SmartExportReader() = default;

SmartExportReader::~SmartExportReader() = default;

namespace {

// Cuts bytes handed over in blocks into lines as PInOut reads them. A line that lies whole in a
// block of a plain file is handed out where it lies; the others are gathered first.
class LineCutter
{
public:
  LineCutter(bool scrambled, SmartExportReader::LineTaker const& take) : scrambled(scrambled), take(take) {}

  void add(char const* from, char const* end)
  {
    while (from < end) {
      size_t const span = std::min<size_t>(kLimit - line.size(), size_t(end - from));
      auto const* const feed = static_cast<char const*>(std::memchr(from, '\n', span));
      char const* const stop = feed ? feed + 1 : from + span;
      bool const ends = feed || line.size() + span >= kLimit;
      if (ends && line.empty() && !scrambled) {
        take(std::string_view(from, size_t(stop - from)));
      } else {
        line.append(from, stop);
        if (ends)
          handOut();
      }
      from = stop;
    }
  }

  void finish()
  {
    if (!line.empty())
      handOut();
  }

private:
  // A line ends after its line feed, or once it is as long as PInOut reads one.
  static constexpr size_t kLimit = PInOut::kDefaultMaxLineLength - 1;

  void handOut()
  {
    if (scrambled)
      PInOut::Elucidate(line.data(), ++number);
    take(line);
    line.clear();
  }

  bool const scrambled;
  SmartExportReader::LineTaker const& take;
  uint32_t number = 0;
  std::string line;
};

} // namespace

void SmartExportReader::ForEachLine(FILE* file, LineTaker const& take)
{
  int const first = getc_unlocked(file);
  if (first == EOF)
    return;
  ungetc(first, file);
  LineCutter cutter(first != 'V', take);
  std::vector<char> block(1 << 16);
  for (size_t got; (got = std::fread(block.data(), 1, block.size(), file)) > 0;)
    cutter.add(block.data(), block.data() + got);
  cutter.finish();
}

void SmartExportReader::ForEachLine(std::string_view text, LineTaker const& take)
{
  if (text.empty())
    return;
  LineCutter cutter(text.front() != 'V', take);
  cutter.add(text.data(), text.data() + text.size());
  cutter.finish();
}

// The lines are measured as PInOut reads them, so that their numbers match its count.
bool SmartExportReader::open(char const* path)
{
  std::unique_ptr<FILE, int (*)(FILE*)> const file(std::fopen(path, "rb"), &std::fclose);
  measure([&](LineTaker const& take) {
    if (file)
      ForEachLine(file.get(), take);
  });
  return file && openForRead(path);
}

bool SmartExportReader::openText(XString const& text)
{
  measure([&](LineTaker const& take) { ForEachLine(std::string_view(text.getConst(), text.getLength()), take); });
  return openTextForRead(text);
}

void SmartExportReader::measure(std::function<void(LineTaker const& take)> const& forEachLine)
{
  indents.clear();
  indented = false;
  floor = 0;
  forEachLine([&](std::string_view line) {
    uint32_t indent = 0;
    while (indent < line.size() && AsciiChar::isSpace(line[indent]))
      ++indent;
    indents.push_back(indent);
    indented = indented || indent > 0;
  });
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
