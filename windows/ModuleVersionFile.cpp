#include "windows/ModuleVersionFile.h"

#include <algorithm>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using Header = ElfW(Ehdr);
using SectionHeader = ElfW(Shdr);

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kOwnByteOrder = ELFDATA2LSB;
#else
constexpr unsigned char kOwnByteOrder = ELFDATA2MSB;
#endif
constexpr unsigned char kOwnClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

// Whether size bytes at offset lie inside a file of fileSize bytes, without overflowing.
bool inside(uint64_t offset, uint64_t size, uint64_t fileSize)
{
  return offset <= fileSize && size <= fileSize - offset;
}

class SectionTable
{
public:
  SectionTable(uint64_t fileSize, ModuleVersionFile::ReadAt const& readAt) : m_fileSize(fileSize), m_readAt(readAt) {}

  bool open()
  {
    Header header;
    if (!inside(0, sizeof header, m_fileSize) || !m_readAt(0, &header, sizeof header))
      return false;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != kOwnClass ||
        header.e_ident[EI_DATA] != kOwnByteOrder || header.e_ident[EI_VERSION] != EV_CURRENT)
      return false;
    if (header.e_shoff == 0 || header.e_shentsize != sizeof(SectionHeader))
      return false;
    m_offset = header.e_shoff;
    m_count = header.e_shnum;
    uint64_t namesIndex = header.e_shstrndx;
    // Counts too large for the header are kept in the first section header.
    if (header.e_shnum == 0 || namesIndex == SHN_XINDEX) {
      SectionHeader first;
      m_count = 1;
      if (!at(0, first))
        return false;
      m_count = header.e_shnum == 0 ? first.sh_size : header.e_shnum;
      if (namesIndex == SHN_XINDEX)
        namesIndex = first.sh_link;
    }
    if (m_count == 0 || m_count > (m_fileSize - std::min(m_offset, m_fileSize)) / sizeof(SectionHeader))
      return false;
    return namesIndex != SHN_UNDEF && at(namesIndex, m_names) && m_names.sh_type == SHT_STRTAB &&
           inside(m_names.sh_offset, m_names.sh_size, m_fileSize);
  }

  uint64_t count() const { return m_count; }

  bool at(uint64_t index, SectionHeader& out) const
  {
    if (index >= m_count)
      return false;
    uint64_t offset = m_offset + index * sizeof(SectionHeader);
    return inside(m_offset, (index + 1) * sizeof(SectionHeader), m_fileSize) && m_readAt(offset, &out, sizeof out);
  }

  // Whether the section's name is exactly name.
  bool isNamed(SectionHeader const& section, char const* name) const
  {
    size_t length = std::strlen(name) + 1;
    char found[64];
    if (length > sizeof found || section.sh_name >= m_names.sh_size || length > m_names.sh_size - section.sh_name)
      return false;
    return m_readAt(m_names.sh_offset + section.sh_name, found, length) && std::memcmp(found, name, length) == 0;
  }

private:
  uint64_t m_fileSize;
  ModuleVersionFile::ReadAt const& m_readAt;
  uint64_t m_offset = 0;
  uint64_t m_count = 0;
  SectionHeader m_names{};
};

} // namespace

bool ModuleVersionFile::Find(uint64_t fileSize, ReadAt const& readAt, VeskModuleVersionRecord& out)
{
  SectionTable sections(fileSize, readAt);
  if (!sections.open())
    return false;
  for (uint64_t i = 0; i < sections.count(); ++i) {
    SectionHeader section;
    if (!sections.at(i, section))
      return false;
    if (section.sh_type != SHT_PROGBITS || !sections.isNamed(section, VESK_MODULE_VERSION_SECTION))
      continue;
    VeskModuleVersionRecord record;
    if (section.sh_size < sizeof record || !inside(section.sh_offset, sizeof record, fileSize) ||
        !readAt(section.sh_offset, &record, sizeof record) || record.signature != VeskModuleVersionRecord::kSignature)
      return false;
    // Texts that lack their end are cut, so no reader runs past them.
    record.fileVersionText[sizeof record.fileVersionText - 1] = '\0';
    record.productVersionText[sizeof record.productVersionText - 1] = '\0';
    out = record;
    return true;
  }
  return false;
}

bool ModuleVersionFile::Read(char const* path, VeskModuleVersionRecord& out)
{
  if (!path || !*path)
    return false;
  // Not blocking: a path that names a pipe must not wait for a writer.
  int file = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (file < 0)
    return false;
  struct stat status;
  bool found = false;
  if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
    ReadAt readAt = [file](uint64_t offset, void* into, size_t size) {
      char* at = static_cast<char*>(into);
      while (size > 0) {
        ssize_t got = ::pread(file, at, size, off_t(offset));
        if (got <= 0)
          return false;
        at += got;
        offset += uint64_t(got);
        size -= size_t(got);
      }
      return true;
    };
    found = Find(uint64_t(status.st_size), readAt, out);
  }
  ::close(file);
  return found;
}
