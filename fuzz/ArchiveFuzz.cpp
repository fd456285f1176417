// Feeds arbitrary bytes to the packed-archive reader as a downloaded archive: listing and
// extracting it must end with success or an XException, never a crash, a hang or a read past
// the end, and nothing may be written outside the folder it is extracted to.
//
// The first byte chooses the form: with its low bit set, the rest follows a head that already
// holds the marker twice, so that the fuzzer spends its time on the entries.
#include "utility/Packer.h"
#include "utility/XException.h"

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace
{
std::filesystem::path const& workFolder()
{
  static std::filesystem::path const folder = [] {
    char const* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/archive-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data()))
      abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

void writeArchive(std::string const& path, std::string const& bytes)
{
  FILE* out = fopen(path.c_str(), "wb");
  if (!out || fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || fclose(out) != 0)
    abort();
}

// Everything that reading wrote stays in the two folders it was given, as plain files and folders.
void checkNothingEscaped(std::filesystem::path const& folder)
{
  std::set<std::string> const expected = {"archive", "target", "head"};
  for (auto const& entry : std::filesystem::directory_iterator(folder))
    if (!expected.count(entry.path().filename().string()))
      abort();
  for (auto const& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_symlink() || !(entry.is_regular_file() || entry.is_directory()))
      abort();
}

void readArchive(std::string const& path, std::string const& target, std::string const& headFolder)
{
  try
  {
    Packer packer(false);
    packer.openArchive(path.c_str(), false);
    packer.hasFile("a");
    packer.extractTo(target.c_str());
    XString headName;
    packer.extractHeadFile(headFolder.c_str(), headName);
  }
  catch (XException const&)
  {
  }
}
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  if (size == 0)
    return 0;
  std::string bytes(reinterpret_cast<char const*>(data) + 1, size - 1);
  if (data[0] & 1)
  {
    std::string const marker(Packer::kMarker, Packer::kMarkerSize);
    bytes = "head " + marker + marker + bytes;
  }
  std::filesystem::path const& folder = workFolder();
  std::string const archive = (folder / "archive").string();
  writeArchive(archive, bytes);
  readArchive(archive, (folder / "target").string(), (folder / "head").string());
  checkNothingEscaped(folder);
  std::filesystem::remove_all(folder / "target");
  std::filesystem::remove_all(folder / "head");
  return 0;
}
