#include "utility/ArchiveFormat.h"

#include "utility/FileFP.h"

void ArchiveFormat::CreateFolderOf(char const* path)
{
  XString const folder(FileFP::GetDirPath(path));
  if (!folder.isEmpty())
    FileFP::CreateDiskDirectory(folder, true);
}
