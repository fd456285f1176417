#include "utility/Sizor.h"

#include "utility/ArchiveFormat.h"
#include "utility/Buffer.h"
#include "utility/FileFP.h"
#include "utility/XException.h"

#include <cstring>

namespace
{
char const kExtension[] = ".siz";
constexpr uint32_t kExtensionLength = sizeof(kExtension) - 1;
// The two times in front of the file's bytes.
constexpr uint32_t kTimesSize = 8;
}

void Sizor::SizFile(char const* path, bool deleteSource)
{
  FileFP in;
  if (!in.open(path, "rb", false))
    throw XException() << "Could not open file \"" << path << "\" for reading.";
  // The times before the read, which may set the access time to now.
  int32_t const accessTime = ArchiveFormat::FileTime(in.getAccessTime());
  int32_t const modTime = ArchiveFormat::FileTime(in.getModTime());
  int64_t const length = in.getLength();
  // A Buffer holds less than 4 GiB.
  if (length < 0 || uint64_t(length) + kTimesSize > UINT32_MAX)
    throw XException() << "The file \"" << path << "\" appears to be corrupt (while reading content of the file)";
  Buffer data;
  data.setCapacity(uint32_t(length) + kTimesSize);
  if (length && fread(data.get() + kTimesSize, 1, size_t(length), in.get()) != size_t(length))
    throw XException() << "The file \"" << path << "\" appears to be corrupt (while reading content of the file)";
  in.close();
  auto* bytes = reinterpret_cast<unsigned char*>(data.get());
  ArchiveFormat::PutUint32(bytes, uint32_t(accessTime));
  ArchiveFormat::PutUint32(bytes + 4, uint32_t(modTime));
  if (!data.compress())
    throw XException() << "Error while writing the file \"" << path << kExtension << "\"; is the disk full?";
  XString sizPath(path);
  sizPath << kExtension;
  ArchiveFormat::CreateFolderOf(sizPath);
  FileFP::WriteToFile(sizPath, data, true);
  FileFP::SetAccessAndModTime(sizPath, accessTime, modTime);
  if (deleteSource)
    FileFP::DeleteDiskFile(path);
}

void Sizor::UnsizFile(char const* path, bool deleteSource)
{
  XString const sizPath(path);
  uint32_t const length = sizPath.getLength();
  if (length < kExtensionLength || std::strcmp(sizPath.getConst() + length - kExtensionLength, kExtension) != 0)
    throw XException() << "file \"" << sizPath << "\" is not a valid compressed file.";
  Buffer data;
  FileFP::ReadFromFile(sizPath, data, false);
  Unsiz(data, sizPath.left(length - kExtensionLength));
  if (deleteSource)
    FileFP::DeleteDiskFile(sizPath);
}

void Sizor::Unsiz(Buffer& data, char const* destinationPath)
{
  data.uncompress();
  uint32_t const size = data.getCapacity();
  if (size < kTimesSize)
    throw XException() << "The compressed file of \"" << destinationPath
                       << "\" appears to be corrupt (it is too short).";
  auto const* bytes = reinterpret_cast<unsigned char const*>(data.getConst());
  int32_t const accessTime = int32_t(ArchiveFormat::GetUint32(bytes));
  int32_t const modTime = int32_t(ArchiveFormat::GetUint32(bytes + 4));
  ArchiveFormat::CreateFolderOf(destinationPath);
  // Written beside the destination and moved over it when complete.
  FileFP out;
  if (!out.open(destinationPath, "wb", true))
    throw XException() << "Error while creating uncompressed file \"" << destinationPath << "\".";
  uint32_t const content = size - kTimesSize;
  if (content && fwrite(bytes + kTimesSize, 1, content, out.get()) != content)
    throw XException() << "Error while writing the file \"" << destinationPath << "\"; is the disk full?";
  out.close();
  FileFP::SetAccessAndModTime(destinationPath, accessTime, modTime);
}
