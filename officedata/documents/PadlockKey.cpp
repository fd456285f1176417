#include "officedata/documents/PadlockKey.h"

#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartIterator.h"
#include "officedata/documents/DigitalFolderRights.h"
#include "officedata/documents/RecordValue.h"
#include "utility/XStringList.h"

#include <cstring>

SMART_REGISTER_CLASS(PadlockKey)

namespace {

// A name given: not null, not empty.
bool isKeyHolder(char const* name)
{
  return name && *name;
}

// A name that cannot name a child is refused before the key changes.
void verifyKeyHolder(char const* name)
{
  if (std::strchr(name, '~'))
    throw SmartException("A key cannot be given to \"", 0) << name << "\": the name holds \"~\".";
}

// The child of parent named exactly name; null when there is none (or no parent).
xcptref<SmartObject> keyChildNamed(xcptref<SmartObject> const& parent, char const* name)
{
  if (!parent)
    return xcptref<SmartObject>();
  SmartIterator const it = parent->getIterTo(name);
  return it.isNull() ? xcptref<SmartObject>() : it.get(nullptr);
}

// Adds an empty child named name to list, or refuses with a 409 and text when there is one.
void addKeyHolder(xcptref<SmartObject> const& list, char const* name, char const* text)
{
  if (keyChildNamed(list, name))
    throw HTTPexception(PConnection::k409conflict, text);
  modify(list)->addChild(name, xcptref<SmartObject>(new SmartObject()));
}

} // namespace

bool PadlockKey::write(char const*, GOODSinOut&)
{
  return true;
}

XString PadlockKey::getLabel() const
{
  return RecordValue::Text(*this, kLabel);
}

void PadlockKey::setLabel(XString const& label)
{
  setValue(kLabel, label.getConst());
}

bool PadlockKey::setRights(bool administrative, bool visible, bool read, bool fourth,
                           bool deleteRight, bool add, bool edit)
{
  uint32_t rights = 0;
  uint32_t bit = 1;
  for (bool const right : {administrative, visible, read, fourth, deleteRight, add, edit}) {
    if (right)
      rights |= bit;
    bit <<= 1;
  }
  setValue(kRights, rights);
  return true;
}

uint32_t PadlockKey::getRights() const
{
  return RecordValue::Uint32(*this, kRights);
}

bool PadlockKey::hasRight(uint32_t right) const
{
  return (getRights() & right) != 0;
}

bool PadlockKey::getAdminRights() const
{
  return hasRight(DigitalFolderRights::kAdministrative);
}

bool PadlockKey::getVisibleRights() const
{
  return hasRight(DigitalFolderRights::kVisible);
}

bool PadlockKey::getReadRights() const
{
  return hasRight(DigitalFolderRights::kRead);
}

bool PadlockKey::getDeleteRights() const
{
  return hasRight(DigitalFolderRights::kDelete);
}

bool PadlockKey::getAddRights() const
{
  return hasRight(DigitalFolderRights::kAdd);
}

bool PadlockKey::getEditRights() const
{
  return hasRight(DigitalFolderRights::kEdit);
}

bool PadlockKey::getNamesOf(char const* list, XStringList& names) const
{
  xcptref<SmartObject> const holders = getChildWithName(list);
  if (!holders)
    return false;
  bool any = false;
  for (SmartIterator it = holders->getIterToFirstAbstractChild(); !it.isNull(); any = true) {
    XString name;
    it.next(&name);
    names.addLast(name);
  }
  return any;
}

bool PadlockKey::getUsers(XStringList& contacts) const
{
  return getNamesOf(kContacts, contacts);
}

bool PadlockKey::getGroups(XStringList& groups) const
{
  return getNamesOf(kGroups, groups);
}

bool PadlockKey::getDepartments(XStringList& departments) const
{
  xcptref<SmartObject> const all = getChildWithName(kDepartments);
  if (!all)
    return false;
  bool any = false;
  for (SmartIterator it = all->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const department = it.next(&name);
    if (department && RecordValue::Uint8(*xcptref<SmartObject>::ReadAccess(department), kActive) != 0) {
      departments.addLast(name);
      any = true;
    }
  }
  return any;
}

bool PadlockKey::getDepartmentGroups(XStringList& groups) const
{
  xcptref<SmartObject> const all = getChildWithName(kDepartments);
  if (!all)
    return false;
  bool any = false;
  for (SmartIterator it = all->getIterToFirstAbstractChild(); !it.isNull();) {
    XString department;
    xcptref<SmartObject> const entry = it.next(&department);
    xcptref<SmartObject> const members = entry ? entry->getChildWithName(kDepartmentGroups) : entry;
    if (!members)
      continue;
    for (SmartIterator group = members->getIterToFirstAbstractChild(); !group.isNull(); any = true) {
      XString name;
      group.next(&name);
      XString line(department);
      line << ": " << name.getConst();
      groups.addLast(line);
    }
  }
  return any;
}

bool PadlockKey::isThisKeyForEveryone() const
{
  return hasChild(kEveryone);
}

bool PadlockKey::isThisKeyForDigitalFilesContact() const
{
  return hasChild(kDigitalFilesContact);
}

void PadlockKey::giveTo(char const* value, bool given)
{
  if (given)
    setValue(value, uint8_t(1));
  else
    deleteChild(value);
}

void PadlockKey::giveThisKeyToEveryone(bool given)
{
  giveTo(kEveryone, given);
}

void PadlockKey::giveThisKeyToDigitalFilesContact(bool given)
{
  giveTo(kDigitalFilesContact, given);
}

void PadlockKey::addEntry(char const* contactID, char const* group, char const* department)
{
  if (isKeyHolder(contactID)) {
    verifyKeyHolder(contactID);
    addKeyHolder(getChildWithNameNoFail(kContacts, nullptr), contactID, kUserExists);
    return;
  }
  if (isKeyHolder(group) && isKeyHolder(department)) {
    verifyKeyHolder(group);
    verifyKeyHolder(department);
    xcptref<SmartObject> const departments = getChildWithNameNoFail(kDepartments, nullptr);
    xcptref<SmartObject> entry = keyChildNamed(departments, department);
    if (entry && keyChildNamed(entry->getChildWithName(kDepartmentGroups), group))
      throw HTTPexception(PConnection::k409conflict, kDepartmentGroupExists);
    if (!entry) {
      entry = new SmartObject();
      modify(entry)->setValue(kActive, uint8_t(0));
      modify(departments)->addChild(department, entry);
    }
    addKeyHolder(modify(entry)->getChildWithNameNoFail(kDepartmentGroups, nullptr), group,
                 kDepartmentGroupExists);
    return;
  }
  if (isKeyHolder(group)) {
    verifyKeyHolder(group);
    addKeyHolder(getChildWithNameNoFail(kGroups, nullptr), group, kGroupExists);
    return;
  }
  if (isKeyHolder(department)) {
    verifyKeyHolder(department);
    xcptref<SmartObject> const departments = getChildWithNameNoFail(kDepartments, nullptr);
    xcptref<SmartObject> entry = keyChildNamed(departments, department);
    if (!entry) {
      entry = new SmartObject();
      modify(departments)->addChild(department, entry);
    }
    modify(entry)->setValue(kActive, uint8_t(1));
  }
}
