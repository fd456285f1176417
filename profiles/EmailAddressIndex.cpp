#include "profiles/EmailAddressIndex.h"

#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "utility/XStringList.h"

char const* const EmailAddressIndex::kEmailAddresses = "EmailAddresses";

bool EmailAddressIndex::GetMemberFromEmail(xcptref<SmartObject> root, char const* address,
                                           XString& member, SmartPath* path)
{
  XString lowered(address);
  lowered.toLower();
  if (lowered.isEmpty()) {
    member.empty();
    return false;
  }
  SmartPath indexPath;
  indexPath << kEmailAddresses << lowered;
  member = root->getXString(indexPath, "");
  if (path)
    *path = indexPath;
  return !member.isEmpty();
}

bool EmailAddressIndex::IndexEmail(xcptref<SmartObject> root, char const* address, char const* member)
{
  XString found;
  SmartPath path;
  if (GetMemberFromEmail(root, address, found, &path))
    return false;
  // Looked up again under the write lock: of two tasks that index one address at once, the
  // second finds the first one's entry.
  xcptref<SmartObject>::WriteAccess writing(root);
  if (!writing->getXString(path, "").isEmpty())
    return false;
  writing->setValue(path, member ? member : "");
  return true;
}

bool EmailAddressIndex::RemoveEmailIndex(xcptref<SmartObject> root, char const* address,
                                         char const* member)
{
  XString found;
  SmartPath path;
  if (!GetMemberFromEmail(root, address, found, &path))
    return false;
  if (found != (member ? member : ""))
    return false;
  root->deleteBranch(path);
  return true;
}

uint32_t EmailAddressIndex::RemoveEmailIndices(xcptref<SmartObject> root, XStringList& addresses,
                                               char const* member)
{
  addresses.sort();
  uint32_t removed = 0;
  for (MeatIter it = addresses.getFirstHook(); !it.isNull();)
    if (RemoveEmailIndex(root, addresses.getNext(it), member))
      ++removed;
  return removed;
}
