#include "utility/FileCollector.h"

#include "utility/FileFP.h"

#include <cstring>

namespace
{
FileCollector& collectorOf(void const* collector)
{
  return *static_cast<FileCollector*>(const_cast<void*>(collector));
}
} // namespace

FileCollector::~FileCollector() = default;

bool FileCollector::accept(char const* fileName)
{
  return extension == FileFP::FindExtension(fileName);
}

void FileCollector::setPattern(char const* pattern)
{
  char const* const star = pattern ? std::strstr(pattern, "*.") : nullptr;
  extension = star ? star + 2 : pattern;
}

void FileCollector::collect(char const* folder, XStringList& out, bool recursive)
{
  found.clear();
  currentFolder = folder;
  collectIn(recursive);
  out.addLast(found);
  found.clear();
  currentFolder.empty();
}

void FileCollector::collectIn(bool recursive)
{
  FileFP::IterateOverFilesIn(currentFolder, &FileCollector::CollectFile, this);
  if (recursive)
    FileFP::IterateOverDirsIn(currentFolder, &FileCollector::CollectFolder, this);
}

void FileCollector::CollectFile(char const* fileName, void const* collector)
{
  FileCollector& self = collectorOf(collector);
  if (!self.accept(fileName))
    return;
  XString path(self.currentFolder);
  FileFP::AddFilename(path, fileName);
  self.found.addLast(path);
}

void FileCollector::CollectFolder(char const* folderName, void const* collector)
{
  FileCollector& self = collectorOf(collector);
  XString const parent(self.currentFolder);
  FileFP::AddFilename(self.currentFolder, folderName);
  self.collectIn(true);
  self.currentFolder = parent;
}
