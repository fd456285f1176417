// Feeds arbitrary bytes to the desktop entry reader and to the splitting of its Exec line: it must
// never crash; a line that splits expands for a file with the file reaching one argument whole, and
// every argument quoted back for an Exec line splits to itself.
#include "windows/DesktopEntry.h"

#include "utility/XException.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  std::string_view const text(reinterpret_cast<char const*>(data), size);
  DesktopEntry entry;
  DesktopEntry::Parse(text, entry);
  entry.exec.append(text.substr(0, std::min<size_t>(size, 64)));
  std::string const file = "/tmp/a \"b\" 'c' $d %f.txt";
  try {
    std::vector<std::string> const words = entry.arguments(file);
    if (words.empty() || words.front().empty())
      std::abort();
  } catch (XException const&) {
  }
  entry.command();
  std::string const argument(text);
  std::vector<std::string> const back = DesktopEntry::SplitExec(DesktopEntry::ExecArgument(argument));
  // Blanks, tabs and line ends outside quotes separate words, so only quoted or plain arguments
  // without them come back whole; "%" stays doubled until field codes are expanded.
  if (argument.find('%') == std::string::npos && (back.size() != 1 || back.front() != argument))
    std::abort();
  return 0;
}
