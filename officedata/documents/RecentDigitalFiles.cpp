#include "officedata/documents/RecentDigitalFiles.h"

#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "session/MemberProfile.h"
#include "utility/PTime.h"

#include <vector>

char const* const RecentDigitalFiles::kContactID = "ContactID";
char const* const RecentDigitalFiles::kRecentDigitalFiles = "RecentDigitalFiles";

namespace {

// The entries of the list in name order (the order of the openings), taken at once so that the
// list may be changed while going through them.
std::vector<xcptref<SmartObject>> recentDigitalFileEntries(xcptref<SmartObject> const& list)
{
  std::vector<xcptref<SmartObject>> entries;
  for (SmartIterator it = list->getIterToFirstAbstractChild(); !it.isNull();)
    entries.push_back(it.next(nullptr));
  return entries;
}

// The time as an entry name: UTC seconds padded with "0" to ten digits.
XString recentDigitalFileName(int64_t seconds)
{
  XString name(seconds, false);
  name.padTo(10, '0', false);
  return name;
}

} // namespace

RecentDigitalFiles::RecentDigitalFiles(SmartManager& db, char const* member) : db(db), member(member ? member : "")
{
}

SmartPath RecentDigitalFiles::getListPath() const
{
  SmartPath path = MemberProfile::GetLocalMemberPath(member);
  path << DigitalFileAPI::kVendor << DigitalFileAPI::kServerSystem << kRecentDigitalFiles;
  return path;
}

xcptref<SmartObject> RecentDigitalFiles::getRecentDigitalFilesList()
{
  SmartPath const path = getListPath();
  xcptref<SmartObject> list = db.getObject(path);
  if (list.isNull()) {
    db.set(path, true);
    list = db.getObject(path);
  }
  return list;
}

void RecentDigitalFiles::recordRecentOpening(xcptref<Contact> contact)
{
  if (contact.isNull())
    return;
  XString id;
  contact->getName(id);
  SmartTransaction recording(db);
  xcptref<SmartObject> const list = getRecentDigitalFilesList();
  for (xcptref<SmartObject> const& earlier : recentDigitalFileEntries(list)) {
    if (earlier->getXString(kContactID, "") == id.getConst())
      modify(list)->deleteChild(earlier);
  }
  xcptref<SmartObject> const entry(new SmartObject());
  modify(entry)->setValue(kContactID, id.getConst());
  modify(list)->addChild(recentDigitalFileName(PTime::Now()), entry);
  std::vector<xcptref<SmartObject>> const entries = recentDigitalFileEntries(list);
  for (size_t i = 0; i + kMaxEntries < entries.size(); ++i)
    modify(list)->deleteChild(entries[i]);
}
