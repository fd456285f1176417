#include "utility/Packer.h"

#include "utility/ArchiveFormat.h"
#include "utility/Buffer.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "utility/XString2FileHeaderPtrMap.h"
#include "utility/XStringList.h"

#include <cstdio>

namespace
{
// No real path is longer; a longer "name" is damage, not a file to read up to its NUL.
constexpr uint32_t kMaxNameLength = 4096;
constexpr uint32_t kNumberSize = 4;

char const kFilenameStep[] = " appears to be corrupt (while reading filename \"";
char const kLengthStep[] = " appears to be corrupt (while reading length of file \"";
char const kAccessTimeStep[] = " appears to be corrupt (while reading access time of file \"";
char const kModTimeStep[] = " appears to be corrupt (while reading modification time of file \"";
char const kContentStep[] = " appears to be corrupt (while reading content of file \"";

// Entry names are compared and extracted with "/" as the separator, however they were added.
XString normalName(char const* name)
{
  XString text(name);
  text.replace("\\", "/");
  return text;
}

// A relative name without a ".." step stays below the folder it is extracted to.
bool staysBelowFolder(XString const& name)
{
  if (name.isEmpty() || !FileFP::IsRelativePath(name))
    return false;
  XStringList steps;
  steps.split(name, '/');
  return !steps.contains("..");
}

XString pathBelow(char const* folder, char const* name)
{
  XString path(folder);
  FileFP::AddFilename(path, name);
  return path;
}
}

Packer::Packer(bool verbose) : verbose(verbose) {}

Packer::~Packer()
{
  delete fileMap;
  try
  {
    archive.close();
  }
  catch (XException const&)
  {
    // A destructor cannot report it; what was appended before stays in the archive.
  }
}

void Packer::CreateArchive(XString const& archivePath, XString const& headFile, XStringList const& files,
                           char const* baseFolder)
{
  Packer packer(false);
  packer.setHeadFile(headFile);
  packer.openArchive(archivePath, true);
  for (MeatIter it = files.getFirstHook(); !it.isNull();)
    packer.addFile(files.getNext(it), baseFolder);
  packer.archive.close();
}

void Packer::openArchive(char const* path, bool forWriting)
{
  // An index of another archive would point into the wrong bytes.
  delete fileMap;
  fileMap = nullptr;
  if (!archive.open(path, forWriting ? "ab" : "rb", false))
    throw XException() << "Could not open archive \"" << path << "\" for " << (forWriting ? "writing." : "reading.");
  if (forWriting && archive.getLength() <= 0)
    writeHead();
}

void Packer::setHead(unsigned char const* bytes, uint32_t size)
{
  headBytes = bytes;
  headSize = size;
  headFile.empty();
}

void Packer::setHeadFile(char const* path)
{
  headFile = path;
}

void Packer::writeHead()
{
  Buffer fileBytes;
  unsigned char const* bytes = headBytes;
  uint32_t size = headSize;
  FileHeader head(kDefaultHeadName, 0, 0, 0, -1);
  if (!headFile.isEmpty())
  {
    head.name = FileFP::FindFilename(headFile.getConst());
    head.accessTime = ArchiveFormat::FileTime(FileFP::GetAccessTime(headFile));
    head.modTime = ArchiveFormat::FileTime(FileFP::GetModTime(headFile));
    FileFP::ReadFromFile(headFile, fileBytes, false);
    bytes = reinterpret_cast<unsigned char const*>(fileBytes.getConst());
    size = fileBytes.getCapacity();
  }
  else
  {
    head.accessTime = head.modTime = ArchiveFormat::FileTime(PTime::Now());
  }
  // Without a head there is nothing to find the entries by: the archive stays unreadable.
  if (!bytes || size == 0)
    return;
  head.length = size;
  if (!write(bytes, size) || !write(kMarker, kMarkerSize))
    throw XException() << "Error while writing to archive \"" << archive.getFileName() << "\"; is the disk full?";
  writeFileHeader(head);
}

void Packer::writeFileHeader(FileHeader const& header)
{
  unsigned char numbers[3 * kNumberSize];
  ArchiveFormat::PutUint32(numbers, header.length);
  ArchiveFormat::PutUint32(numbers + kNumberSize, uint32_t(header.accessTime));
  ArchiveFormat::PutUint32(numbers + 2 * kNumberSize, uint32_t(header.modTime));
  if (!write(header.name.getConst(), header.name.getLength() + 1) || !write(numbers, sizeof numbers))
    throw XException() << "Error while writing the file \"" << header.name << "\" into the archive.";
}

void Packer::addFile(char const* name, char const* baseFolder)
{
  XString const path = FileFP::IsRelativePath(name) ? pathBelow(baseFolder, name) : XString(name);
  // The times before the read, which may set the access time to now.
  FileHeader header(name, 0, ArchiveFormat::FileTime(FileFP::GetAccessTime(path)),
                    ArchiveFormat::FileTime(FileFP::GetModTime(path)), -1);
  Buffer content;
  FileFP::ReadFromFile(path, content, false);
  if (!content.compress())
    throw XException() << "Error while writing the file \"" << path << "\" into the archive.";
  header.length = content.getCapacity();
  if (fseeko(stream(), 0, SEEK_END) != 0)
    throw XException() << "Error while writing the file \"" << name << "\" into the archive.";
  writeFileHeader(header);
  if (!write(content.getConst(), content.getCapacity()))
    throw XException() << "Error while writing the file \"" << path << "\" into the archive.";
}

FILE* Packer::stream()
{
  if (!archive.get())
    throw XException("No archive is open.");
  return archive.get();
}

bool Packer::write(void const* bytes, size_t size)
{
  FILE* out = stream();
  // Flushed at once, so that a full disk is noticed at the entry that met it.
  return (size == 0 || fwrite(bytes, 1, size, out) == size) && fflush(out) == 0;
}

bool Packer::readNumber(uint32_t& value)
{
  unsigned char bytes[kNumberSize];
  if (fread(bytes, 1, kNumberSize, stream()) != kNumberSize)
    return false;
  value = ArchiveFormat::GetUint32(bytes);
  return true;
}

void Packer::seek(int64_t position)
{
  if (fseeko(stream(), position, SEEK_SET) != 0)
    throw XException() << "The archive \"" << archive.getFileName() << "\" cannot be read.";
}

void Packer::throwCorrupt(char const* whileReading, char const* name)
{
  throw XException() << "The archive \"" << archive.getFileName() << "\"" << whileReading << name << "\").";
}

void Packer::checkDataFits(FileHeader const& header)
{
  int64_t const size = archive.getLength();
  if (header.position < 0 || size < 0 || header.position + int64_t(header.length) > size)
    throwCorrupt(kContentStep, header.name);
}

int64_t Packer::seekHeadHeader()
{
  FILE* in = stream();
  rewind(in);
  uint32_t matched = 0;
  int found = 0;
  while (found < 2)
  {
    int const c = getc(in);
    if (c == EOF)
      throw XException() << "The file \"" << archive.getFileName() << "\" does not appear to be a packed archive.";
    if (c == static_cast<unsigned char>(kMarker[matched]))
      ++matched;
    else
      // The marker's first byte occurs nowhere else in it, so a failed match can only restart here.
      matched = c == static_cast<unsigned char>(kMarker[0]) ? 1 : 0;
    if (matched == kMarkerSize)
    {
      ++found;
      matched = 0;
    }
  }
  return ftello(in);
}

FileHeader Packer::readFileHeader()
{
  FILE* in = stream();
  XString name;
  int c = getc(in);
  if (c == EOF)
    return FileHeader();
  for (uint32_t length = 0; c != 0; c = getc(in))
  {
    if (c == EOF || ++length > kMaxNameLength)
      throwCorrupt(kFilenameStep, name);
    name << static_cast<char>(c);
  }
  // An empty name ends the archive as its end does.
  if (name.isEmpty())
    return FileHeader();
  uint32_t length = 0;
  uint32_t accessTime = 0;
  uint32_t modTime = 0;
  if (!readNumber(length))
    throwCorrupt(kLengthStep, name);
  if (!readNumber(accessTime))
    throwCorrupt(kAccessTimeStep, name);
  if (!readNumber(modTime))
    throwCorrupt(kModTimeStep, name);
  return FileHeader(normalName(name), length, int32_t(accessTime), int32_t(modTime), ftello(in));
}

void Packer::buildFileMap()
{
  if (!fileMap)
    fileMap = new XString2FileHeaderPtrMap(127);
  else
    fileMap->removeAll();
  seekHeadHeader();
  FileHeader head = readFileHeader();
  if (!head.isValid())
    return;
  // The head's data is the start of the archive.
  head.position = 0;
  fileMap->setAt(head.name, new FileHeader(head));
  for (FileHeader entry = readFileHeader(); entry.isValid(); entry = readFileHeader())
  {
    checkDataFits(entry);
    seek(entry.position + entry.length);
    fileMap->setAt(entry.name, new FileHeader(entry));
  }
}

bool Packer::hasFile(char const* name)
{
  return getFilePosition(name) != -1;
}

int64_t Packer::getFilePosition(char const* name)
{
  if (!fileMap)
    buildFileMap();
  FileHeader const* header = fileMap->lookup(normalName(name));
  return header ? header->position : -1;
}

bool Packer::extractFile(FileHeader const& header, char const* destinationPath)
{
  checkDataFits(header);
  Buffer data;
  data.setCapacity(header.length);
  if (header.length && fread(data.get(), 1, header.length, stream()) != header.length)
    throwCorrupt(kContentStep, header.name);
  if (header.position != 0)
  {
    try
    {
      data.uncompress();
    }
    catch (XException const&)
    {
      throwCorrupt(kContentStep, header.name);
    }
  }
  ArchiveFormat::CreateFolderOf(destinationPath);
  // Written beside the destination and moved over it by close(): a file that fails half-way
  // leaves nothing behind, and an earlier file of that name stays as it was.
  FileFP out;
  if (!out.open(destinationPath, "wb", true))
    throw XException() << "Error while creating archived file \"" << destinationPath << "\".";
  uint32_t const size = data.getCapacity();
  if (size && fwrite(data.getConst(), 1, size, out.get()) != size)
    throw XException() << "Error while writing to file \"" << destinationPath << "\"; is the disk full?";
  showProgress();
  out.close();
  FileFP::SetAccessAndModTime(destinationPath, header.accessTime, header.modTime);
  return true;
}

bool Packer::extractFile(char const* name, char const* destinationPath)
{
  if (!fileMap)
    buildFileMap();
  FileHeader const* header = fileMap->lookup(normalName(name));
  if (!header)
    return false;
  seek(header->position);
  return extractFile(*header, destinationPath);
}

Packer::Step Packer::extractNext(char const* folder, FileHeader& header)
{
  header = readFileHeader();
  if (!header.isValid())
    return Step::end;
  if (!staysBelowFolder(header.name))
  {
    checkDataFits(header);
    seek(header.position + header.length);
    return Step::refused;
  }
  extractFile(header, pathBelow(folder, header.name));
  return Step::extracted;
}

bool Packer::extractFile(char const* folder)
{
  FileHeader header;
  return extractNext(folder, header) == Step::extracted;
}

void Packer::extractTo(char const* folder)
{
  seekHeadHeader();
  // The head entry has no data of its own here.
  if (!readFileHeader().isValid())
    return;
  XString refused;
  FileHeader header;
  for (Step step = extractNext(folder, header); step != Step::end; step = extractNext(folder, header))
    if (step == Step::refused && refused.isEmpty())
      refused = header.name;
  if (!refused.isEmpty())
    throw XException() << "The archive \"" << archive.getFileName() << "\" holds the file \"" << refused
                       << "\", whose name leads outside the folder \"" << folder << "\"; it was not extracted.";
}

bool Packer::extractHeadFile(char const* folder, XString& headName)
{
  seekHeadHeader();
  FileHeader head = readFileHeader();
  if (!head.isValid() || !staysBelowFolder(head.name))
    return false;
  head.position = 0;
  seek(0);
  extractFile(head, pathBelow(folder, head.name));
  headName = head.name;
  return true;
}

void Packer::showProgress()
{
  if (verbose)
  {
    fputs(".", stdout);
    fflush(stdout);
  }
}
