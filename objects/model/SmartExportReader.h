#pragma once
#include "objects/model/xcptref.h"
#include "utility/PInOut.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class SmartObject;

// The reader of export files that also knows how deep each line is indented. The order of the
// lines alone cannot tell where the block of a referenced object ends: the member lines and the
// "Children" block of the object holding the reference would be taken by the referenced object
// whenever it has members of those names (an object of the same class) or no child set of its
// own. The exporter indents every block one level deeper than its object line, so a block ends
// at the first line that is not indented deeper than that; a block of a class that no factory
// knows can be skipped as a whole.
//
// The object readers take any PInOut; on a plain one, and on a file without any indentation,
// they follow the order of the lines alone.
class SmartExportReader : public PInOut
{
public:
  SmartExportReader();
  ~SmartExportReader() override;

  // PInOut::openForRead, after measuring the indentation of each line of the file.
  bool open(char const* path);
  // The same for a text in memory, which must stay until close().
  bool openText(XString const& text);

  // A line, valid only while it is handed over.
  using LineTaker = std::function<void(std::string_view line)>;
  // Hands take each line of the file (or of the text) as PInOut reads it: cut at most the line
  // length less one byte, or through a line feed (kept), and unscrambled as PInOut unscrambles it.
  static void ForEachLine(FILE* file, LineTaker const& take);
  static void ForEachLine(std::string_view text, LineTaker const& take);

  // Marks the current line as the object line of a block for the scope: the lines that follow
  // belong to the block while they are indented deeper.
  class Block
  {
  public:
    explicit Block(PInOut& in);
    ~Block();
    Block(Block const&) = delete;
    Block& operator=(Block const&) = delete;

  private:
    SmartExportReader* reader;
    uint32_t enclosing;
  };

  // Whether the current line belongs to the innermost block (always, by order alone).
  static bool IsInsideBlock(PInOut const& in);
  // Steps past the current object line and every line of its block. By order alone, nothing
  // is skipped: the block's lines are left to the enclosing object.
  static Status SkipBlock(PInOut& in);
  // obj->read(in) under write access. A new object's children and their parent links refer to
  // each other, so an object whose block fails (false or an exception) is broken apart before
  // it is let go, or it would never be freed.
  static bool ReadNewObject(xcptref<SmartObject> const& obj, PInOut& in);

private:
  // The stream as a reader that goes by indentation; null when it goes by order alone.
  static SmartExportReader* byIndentation(PInOut const& in);
  uint32_t currentIndent() const;
  // Measures the indentation of each line that forEachLine hands over.
  void measure(std::function<void(LineTaker const& take)> const& forEachLine);

  // The indentation of each physical line, in the order PInOut counts them.
  std::vector<uint32_t> indents;
  bool indented = false;
  uint32_t floor = 0;
};
