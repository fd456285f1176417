#include "utility/TempFile.h"

#include "utility/FileFP.h"
#include "utility/XException.h"

#include <unistd.h>

#include <cstdlib>

TempFile::TempFile(char const* name)
{
  setPath(name);
}

TempFile::~TempFile()
{
  if (hasPath())
    FileFP::DeleteDiskFile(path);
}

TempFile& TempFile::operator=(char const* name)
{
  setPath(name);
  return *this;
}

void TempFile::setPath(char const* newPath)
{
  if (newPath && *newPath)
    path = newPath;
  else
    path.empty();
}

TempDir::TempDir(char const* name, bool keepFolder) : keep(keepFolder)
{
  try
  {
    path = FileFP::GetTempDirName();
    FileFP::AddPath(path, name);
  }
  catch (XException const&)
  {
    // No temporary folder: the object stands for no folder, and empties nothing.
    path.empty();
  }
  emptyDirectory(true);
}

TempDir::~TempDir()
{
  emptyDirectory(keep);
}

void TempDir::emptyDirectory(bool recreate)
{
  if (path.isEmpty())
    return;
  try
  {
    FileFP::DeleteDirectory(path, nullptr);
    if (recreate)
      FileFP::CreateDiskDirectory(path, true);
  }
  catch (...)
  {
    // Temporary content: a folder that cannot be emptied or made is no error of the caller's.
  }
}

CWDsaver::CWDsaver()
{
  if (char* current = getcwd(nullptr, 0))
  {
    saved.copyString(current);
    std::free(current);
  }
}

CWDsaver::~CWDsaver()
{
  if (saved.getCapacity() > 0 && chdir(saved.getConst()) != 0)
  {
    // The folder is gone; staying where we are is all that is left.
  }
}
