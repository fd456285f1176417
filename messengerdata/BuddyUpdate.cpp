#include "messengerdata/BuddyUpdate.h"

#include "messengerdata/Buddy.h"
#include "network/ServerComm.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartValue.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "utility/XException.h"

BuddyUpdate::BuddyUpdate(SmartManager& database) : db(database) {}

BuddyUpdate::~BuddyUpdate() = default;

void BuddyUpdate::verifyReceived(xcptref<SmartObject> const& received)
{
  if (!received->isOfType(SmartUint64Value::GetType()))
    throw XException("The buddy update was refused: it is a ") << received->getType()
                                                               << ", not a list of buddies.";
  for (SmartIterator it = received->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const entry = it.next(&name);
    XException refused("The buddy update was refused: its entry \"");
    refused << name.getConst() << "\" ";
    if (!entry->isDerivedFrom(Buddy::GetType()))
      throw refused << "is a " << entry->getType() << ", not a buddy.";
    if (entry->getIterToFirstAbstractChild() != SmartIterator())
      throw refused << "holds objects of its own.";
    xcptref<SmartObject> const status = entry->getChildWithName(Buddy::kStatus);
    if (status && !status->isDerivedFrom(BuddyStatus::GetType()))
      throw refused << "has a status of the class " << status->getType() << ".";
  }
}

void BuddyUpdate::update(char const* member, xcptref<SmartObject> received)
{
  if (!received)
    return;
  verifyReceived(received);
  SmartPath path;
  Buddy::GetBuddyListPath(member, path);
  db.mergeBranch(received, path, true);
  SmartData removed(static_cast<uint8_t>(1));
  modify(received)->deleteChildrenWithValue(Buddy::kDeleted, &removed);
}

void BuddyUpdate::build(char const* member, char const* asOfText)
{
  if (asOfText)
    asOfDate = Stringer::ToUint64(asOfText, 1);
  xcptref<SmartObject> const list = Buddy::GetBuddyList(db, member);
  list->iterateAbstractChildren(&BuddyUpdate::AddEntry, this);
  if (tree && tree->getIterToFirstAbstractChild() != SmartIterator())
    tree->exportTo(*this);
  else
    copyString(ServerComm::kServerOK);
}

void BuddyUpdate::AddEntry(char const* name, xcptref<SmartObject> buddy, void const* update)
{
  static_cast<BuddyUpdate*>(const_cast<void*>(update))->add(name, buddy, nullptr);
}

void BuddyUpdate::add(char const* name, xcptref<SmartObject> buddy, void const*)
{
  // Only buddies travel in an update.
  if (!buddy->isDerivedFrom(Buddy::GetType()))
    return;
  xcptref<Buddy> const entry(buddy);
  {
    xcptref<Buddy>::ReadAccess const read(entry);
    bool const changedItself = asOfDate <= read->getLastModified();
    if (!changedItself && (read->getStatusRecord().isNull() || !read->hasChangedSince(asOfDate)))
      return;
  }
  if (!tree) {
    tree = new SmartUint64Value();
    modify(tree)->setValue(nullptr, PTime().getDateTime());
  }
  modify(tree)->addChild(name, buddy);
}
