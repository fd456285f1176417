// Feeds arbitrary texts, as other members' mail can carry them, to the parse of item-link
// addresses: never a crash, and an accepted address gives a command of one of the two link shapes,
// with its own switches only and nothing that could end a word or a quoted path early.
#include "messenger/ItemLink.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{
size_t countOf(std::string_view text, std::string_view part)
{
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
    ++count;
  return count;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  std::string const text(reinterpret_cast<char const*>(data), size);
  XString command("unchanged");
  bool const accepted = ItemLink::ToCommand(text.c_str(), command);
  std::string_view const made(command.getConst());
  if (!accepted) {
    if (!made.empty())
      std::abort();
    return 0;
  }
  bool const project = made.starts_with("--skillset VedureraZeraruv --openProject ");
  bool const document = made.starts_with("--skillset RuzizorEdezivu --contactID ") ||
                        made.starts_with("--skillset DodiridoDerarar --contactID ");
  if (project == document)
    std::abort();
  // The link's own switches, and no others.
  if (countOf(made, "--") != (project ? 2u : 3u))
    std::abort();
  if (document && (countOf(made, "\"") != 2 || made.back() != '"'))
    std::abort();
  if (project && countOf(made, "\"") != 0)
    std::abort();
  for (unsigned char c : made)
    if (c < 0x20 || c == 0x7f)
      std::abort();
  return 0;
}
