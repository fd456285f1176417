#include "utility/HitList.h"

#include "utility/FileFP.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <unistd.h>

#include <vector>

namespace
{
XString absolutePath(char const* path)
{
  if (!FileFP::IsRelativePath(path))
    return XString(path);
  std::vector<char> folder(4096);
  if (!getcwd(folder.data(), folder.size()))
    throw XException() << "Cannot list \"" << path << "\" for later deletion: the current folder is unknown.";
  XString full(folder.data());
  FileFP::AddFilename(full, path);
  return full;
}
}

HitList::~HitList() = default;

XString HitList::GetHitListPath()
{
  XString path(FileFP::GetTempDirName());
  path << "HitList";
  return path;
}

void HitList::AddTargetTo(char const* path)
{
  XString const target(path);
  if (target.isEmpty())
    return;
  if (target.find('\n') >= 0)
    throw XException() << "Cannot list \"" << path << "\" for later deletion: the name holds a line break.";
  XStringList list;
  GetHitList(list);
  list.addLast(absolutePath(target));
  XString text;
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
  {
    text << list.getNext(it);
    if (!it.isNull())
      text << '\n';
  }
  FileFP::WriteToFile(GetHitListPath(), text, false);
}

void HitList::GetHitList(XStringList& list)
{
  list.clear();
  XString const path(GetHitListPath());
  if (!FileFP::DoesFileExist(path))
    return;
  Buffer text;
  FileFP::ReadFromFile(path, text, true);
  list.split(text.getConst(), '\n');
}

void HitList::CarryOutHit()
{
  XStringList list;
  GetHitList(list);
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
  {
    char const* path = list.getNext(it);
    // Only full paths are ours: a relative one would name a file of whatever folder this start
    // happens to run in.
    if (!FileFP::IsRelativePath(path))
      FileFP::DeleteDiskFile(path);
  }
  FileFP::DeleteDiskFile(GetHitListPath());
}
