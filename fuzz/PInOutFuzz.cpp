// Feeds arbitrary bytes to the PInOut reader as a file: every read must end in a status or an
// XException, never a crash or a stall, and every string or list it reads must come back the
// same after being written out again. Also checks the scrambler and the base-95 numbers on the
// same bytes.
#include "fuzz/SameStringLists.h"
#include "utility/LargeNumber.h"
#include "utility/PIOobject.h"
#include "utility/PInOut.h"
#include "utility/PLibraryDependencies.h"
#include "utility/XException.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
std::string temporaryPath(char const* name)
{
  char const* folder = std::getenv("TMPDIR");
  return std::string(folder && *folder ? folder : "/tmp") + "/PInOutFuzz-" + std::to_string(getpid()) + "-" + name;
}

std::string const& inputPath()
{
  static std::string const path = temporaryPath("in");
  return path;
}

void writeInput(uint8_t const* data, size_t size)
{
  FILE* file = std::fopen(inputPath().c_str(), "wb");
  if (!file)
    std::abort();
  if (size && std::fwrite(data, 1, size, file) != size)
    std::abort();
  std::fclose(file);
}

// Writes the value under one key, reads it back and insists on the same value. A value the
// writer refuses (a line too long for the line length) is no fault.
template <typename Value>
void checkRoundTrip(Value const& value, uint32_t maxLineLength, bool (*same)(Value const&, Value const&))
{
  // A temporary file is written in place: no replacement to make durable on every run.
  std::string path;
  try
  {
    PInOut out;
    out.setMaxLineLength(maxLineLength);
    if (!out.openTempForWrite(1, true))
      std::abort();
    path = out.getFilename();
    out.write("Value", value);
    out.write("End");
    out.close();
  }
  catch (XException const&)
  {
    return;
  }
  PInOut in;
  in.setMaxLineLength(maxLineLength);
  if (!in.openForRead(path.c_str()) || !in.isCmd("Value"))
    std::abort();
  Value back;
  if (in.read(back) != PInOut::kOK || !in.isCmd("End") || !same(value, back))
    std::abort();
  in.close();
  unlink(path.c_str());
}

bool sameString(XString const& a, XString const& b)
{
  return std::strcmp(a.getConst(), b.getConst()) == 0;
}

// Reads the whole file, choosing the read by the key's first letter.
void readAll(uint32_t maxLineLength)
{
  PInOut in;
  in.setMaxLineLength(maxLineLength);
  try
  {
    if (!in.openForRead(inputPath().c_str()))
      return;
    PInOut::Status status = PInOut::kOK;
    while (status == PInOut::kOK)
    {
      uint32_t const line = in.getLine();
      char const first = in.getKey()[0];
      if (std::strcmp(in.getValue(), "{") == 0)
      {
        // The block owns none of its items: they go when the block does, also when a later line
        // of it is refused (an exception).
        struct OwnedItems : PIOobjects
        {
          ~OwnedItems() override { deleteAll(); }
        } block;
        block.setItemCommand("Item");
        status = block.read(in);
      }
      else if (in.isCmd("PLibraryDependencies"))
      {
        PLibraryDependencies record;
        status = record.read(in);
      }
      else if (first == 'L')
      {
        XStringList list;
        status = in.read(list);
        checkRoundTrip<XStringList>(list, maxLineLength, SameStringLists);
      }
      else if (first == 'I')
      {
        int64_t number = 0;
        status = in.read(number);
      }
      else if (first == 'U')
      {
        uint64_t number = 0;
        status = in.read(number);
      }
      else if (first == 'D')
      {
        double number = 0;
        status = in.read(number);
      }
      else
      {
        XString text;
        status = in.read(text);
        checkRoundTrip<XString>(text, maxLineLength, sameString);
      }
      // Every read moves on by at least one line.
      if (status == PInOut::kOK && in.getLine() <= line)
        std::abort();
    }
  }
  catch (XException const&)
  {
  }
}

void checkTextHelpers(uint8_t const* data, size_t size)
{
  std::string text(reinterpret_cast<char const*>(data), size);
  text = text.c_str();
  std::string scrambled = text;
  PInOut::Obfuscate(scrambled.data(), uint32_t(size));
  PInOut::Elucidate(scrambled.data(), uint32_t(size));
  if (scrambled != text)
    std::abort();

  XString commented(text.c_str());
  uint32_t const length = commented.getLength();
  PInOut::CommentLine(commented, text.substr(0, 3).c_str(), '#');
  if (commented.getLength() != length)
    std::abort();

  // Base-95 digits without a leading zero digit read back to the same digits.
  std::string digits;
  for (size_t i = 0; i < size && digits.size() < 40; ++i)
    digits.push_back(char(32 + data[i] % 95));
  size_t const start = digits.find_first_not_of(' ');
  digits = start == std::string::npos ? std::string() : digits.substr(start);
  LargeNumber number;
  PInOut::ScanFromBase95(digits.c_str(), number);
  Buffer printed;
  PInOut::PrintInBase95(number, printed);
  if (digits != printed.getConst())
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  writeInput(data, size);
  readAll(PInOut::kDefaultMaxLineLength);
  // A short line length splits long lines and sends more values to the long form.
  readAll(96);
  checkTextHelpers(data, size);
  return 0;
}
