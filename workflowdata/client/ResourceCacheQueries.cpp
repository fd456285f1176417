// The queries of the resource cache: all answer from the held tree. A missing branch answers as
// an empty one, and a key without a contact under "Contacts" is skipped.
#include "workflowdata/client/ResourceCache.h"

#include "objects/model/SmartObject.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactSummary.h"
#include "session/MemberProfile.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflowdata/client/NamedChildren.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <cstring>

namespace {

// The named children of node; none for null.
NamedChildren resourceChildrenOf(xcptref<SmartObject> const& node)
{
  // A null node gives an empty set of children, so loops over a missing branch simply run zero
  // times and callers need no null test of their own.
  return node.isNull() ? NamedChildren() : NamedChildrenOf(node);
}

// The child named name of node; null for a null node or a name that is empty or no single name.
xcptref<SmartObject> resourceChildOf(xcptref<SmartObject> const& node, char const* name)
{
  if (node.isNull() || !name || !*name || std::strchr(name, '~'))
    return nullptr;
  return node->getChildWithName(name);
}

// Adds the child names behind whatever list already holds. It neither clears the list nor drops
// duplicates, so a caller that wants only these names has to clear the list first, as
// getDepartmentsResources does.
void appendResourceKeys(xcptref<SmartObject> const& node, XStringList& list)
{
  for (auto const& [name, child] : resourceChildrenOf(node))
    list.addLast(name);
}

// Whether value is among the values of map.
bool resourceMapHasValue(XString2XStringMap const& map, char const* value)
{
  // The maps in these queries run from display name to member name, so a member is looked for
  // among the values and not the keys.
  return map.findKeyFor(value) != nullptr;
}

// list becomes the keys of map, sorted.
void sortedResourceKeys(XString2XStringMap const& map, XStringList& list)
{
  map.getKeyList(list);
  list.sort();
}

} // namespace

xcptref<SmartObject> ResourceCache::data() const
{
  // The lock covers only the copying of the reference. A query whose several reads must agree
  // takes the lock itself around all of them; the mutex is recursive, so calling data() inside is
  // allowed.
  std::lock_guard<std::recursive_mutex> guard(lock);
  return current;
}

// Walks down from the root, one name per level. The first null among b2 to b4 ends the path and
// answers the node reached so far, ignoring later names; an empty or unknown name answers null
// instead. With b1 = "X" and b2 null the answer is the branch X itself, with b2 empty it is null.
xcptref<SmartObject> ResourceCache::entry(char const* b1, char const* b2, char const* b3, char const* b4) const
{
  xcptref<SmartObject> node = resourceChildOf(data(), b1);
  for (char const* name : {b2, b3, b4}) {
    if (!name || node.isNull())
      break;
    node = resourceChildOf(node, name);
  }
  return node;
}

XString ResourceCache::nameFormat() const
{
  // Asked of the profile at each call and not kept here, which is why getAllResources and
  // getDeptFor fetch it once before their loops.
  return MemberProfile::GetNameFormat(db, memberName);
}

bool ResourceCache::hasData() const
{
  // True as soon as a tree is held, even one whose root has no children; isEmpty tells that case
  // apart.
  return !data().isNull();
}

bool ResourceCache::isEmpty() const
{
  // The root is fetched once, so the null test and the child test look at the same tree.
  xcptref<SmartObject> const root = data();
  return root.isNull() || root->getFirstAbstractChild(nullptr).isNull();
}

xcptref<Contact> ResourceCache::getContactFor(char const* contactID) const
{
  std::lock_guard<std::recursive_mutex> guard(lock);
  xcptref<SmartObject> const found = entry(kContacts, contactID);
  // The type is tested before the cast, because entry answers whatever object is stored under the
  // name. An object of another type is treated like an unknown ID.
  if (found.isNull() || !found->isDerivedFrom(Contact::GetType()))
    return nullptr;
  return xcptref<Contact>(found);
}

// Contacts are keyed by contact ID, so finding one by member name means going through the children
// one by one. The first match wins, and no match gives an empty string.
XString ResourceCache::getContactIDfor(char const* memberName) const
{
  std::lock_guard<std::recursive_mutex> guard(lock);
  for (auto const& [key, contact] : resourceChildrenOf(entry(kContacts))) {
    if (contact->isDerivedFrom(Contact::GetType()) && xcptref<Contact>(contact)->getMember() == memberName)
      return key;
  }
  return XString();
}

XString ResourceCache::getContactNameFor(char const* contactID) const
{
  std::lock_guard<std::recursive_mutex> guard(lock);
  xcptref<Contact> const contact = getContactFor(contactID);
  if (contact.isNull())
    return XString();
  // The string starts as the format and replaceTokens turns it in place into the display name, so
  // it must be a local copy for each contact.
  XString name = nameFormat();
  contact->replaceTokens(name);
  return name;
}

// Replaces contact IDs by member names, keeping their order. IDs without a contact drop out, so
// the list can get shorter: of the IDs 7, 8 and 9, with no contact for 8, only the members of 7
// and 9 remain. The names go into a second list so that the one being iterated does not change
// during the loop.
void ResourceCache::contactIDs2memberNames(XStringList& list) const
{
  XStringList names;
  for (MeatIter it = list.getFirstHook(); !it.isNull();) {
    xcptref<Contact> const contact = getContactFor(list.getNext(it));
    if (!contact.isNull())
      names.addLast(contact->getMember());
  }
  list = names;
}

void ResourceCache::getDepartments(XStringList& list) const
{
  appendResourceKeys(entry(kYourDepartments), list);
}

xcptref<SmartObject> ResourceCache::getYourDepartments() const
{
  std::lock_guard<std::recursive_mutex> guard(lock);
  return entry(kYourDepartments);
}

void ResourceCache::getOfficeWideGroups(XStringList& list) const
{
  appendResourceKeys(entry(kOfficeWideGroups), list);
}

xcptref<SmartObject> ResourceCache::getOfficeWideGroups() const
{
  std::lock_guard<std::recursive_mutex> guard(lock);
  return entry(kOfficeWideGroups);
}

// Builds a new object that holds names only, in two collections made from the two name lists. When
// a branch is missing, its collection is made from an empty list and is still added.
xcptref<SmartObject> ResourceCache::getDepartmentsAndOWGs() const
{
  XStringList departments;
  getDepartments(departments);
  XStringList groups;
  getOfficeWideGroups(groups);
  xcptref<SmartObject> const both(new SmartObject());
  xcptref<SmartObject>::WriteAccess const write(both);
  write->addChild(VedureraZeraruv::kDepartments, SmartObject::CreateCollectionFrom(departments));
  write->addChild(VedureraZeraruv::kGroups, SmartObject::CreateCollectionFrom(groups));
  return both;
}

// A department keeps its groups under kGroups and its members under kResources, while an
// office-wide group lies directly under kOfficeWideGroups. In all of these the children are keyed
// by contact ID, which is why the queries go through the contacts to reach member names.
void ResourceCache::getGroupsFor(char const* department, XStringList& list) const
{
  appendResourceKeys(entry(kYourDepartments, department, kGroups), list);
}

xcptref<SmartObject> ResourceCache::getDepartmentsResources(char const* department) const
{
  std::lock_guard<std::recursive_mutex> guard(lock);
  return entry(kYourDepartments, department, kResources);
}

void ResourceCache::getDepartmentsResources(XStringList& list, char const* department) const
{
  // Until the last step the list holds contact IDs. Clearing comes first because anything left in
  // it would be taken for an ID and converted as well.
  list.clear();
  appendResourceKeys(getDepartmentsResources(department), list);
  contactIDs2memberNames(list);
}

void ResourceCache::getDepartmentalResources(XStringList& list) const
{
  XStringList departments;
  getDepartments(departments);
  // The map serves as a set: the member names are its keys and "1" is only a filler value. A
  // member found in two departments is therefore listed once.
  XString2XStringMap members(127);
  for (MeatIter it = departments.getFirstHook(); !it.isNull();) {
    XStringList names;
    getDepartmentsResources(names, departments.getNext(it));
    members.mergeFromList(names, "1");
  }
  members.getKeyList(list);
}

void ResourceCache::getGroupsResources(XStringList& list, char const* group, char const* department) const
{
  list.clear();
  // Only a null department selects the office-wide groups. An empty one counts as a department
  // name, finds no branch and leaves the list empty.
  if (department)
    appendResourceKeys(entry(kYourDepartments, department, kGroups, group), list);
  else
    appendResourceKeys(entry(kOfficeWideGroups, group), list);
  contactIDs2memberNames(list);
}

void ResourceCache::getResourcesGroups(char const* memberName, XStringList& list, char const* department) const
{
  // Groups are keyed by contact ID, so the member name is resolved first. For a member without a
  // contact the list stays as the caller passed it; otherwise group names are added to its end.
  XString const contactID = getContactIDfor(memberName);
  if (contactID.isEmpty())
    return;
  xcptref<SmartObject> const groups =
      department ? entry(kYourDepartments, department, kGroups) : entry(kOfficeWideGroups);
  for (auto const& [name, group] : resourceChildrenOf(groups)) {
    if (!resourceChildOf(group, contactID).isNull())
      list.addLast(name);
  }
}

// Fills map with display name to member name and does not clear it, so that getResourcesInAnyOWG
// can collect several groups in one map. A contact met in two groups takes a single entry, since
// both times the format gives the same key.
void ResourceCache::getResourcesFor(char const* name, bool isDepartment, XString2XStringMap& map,
                                    char const* format) const
{
  std::lock_guard<std::recursive_mutex> guard(lock);
  xcptref<SmartObject> const members =
      isDepartment ? entry(kYourDepartments, name, kResources) : entry(kOfficeWideGroups, name);
  for (auto const& [key, member] : resourceChildrenOf(members)) {
    xcptref<Contact> const contact = getContactFor(key);
    if (contact.isNull())
      continue;
    XString display(format);
    contact->replaceTokens(display);
    map.setAt(display, contact->getMember());
  }
}

void ResourceCache::getResourcesFor(char const* name, bool isDepartment, XStringList& list,
                                    char const* format) const
{
  XString2XStringMap map(127);
  getResourcesFor(name, isDepartment, map, format);
  sortedResourceKeys(map, list);
}

void ResourceCache::getResourcesInAnyOWG(XString2XStringMap& map, char const* format) const
{
  // Held across the loop so that the group names and the members of each group are read under one
  // hold; getResourcesFor takes the same recursive lock again.
  std::lock_guard<std::recursive_mutex> guard(lock);
  for (auto const& [group, members] : resourceChildrenOf(entry(kOfficeWideGroups)))
    getResourcesFor(group, false, map, format);
}

void ResourceCache::getResourcesInAnyOWG(XStringList& list, char const* format) const
{
  XString2XStringMap map(127);
  getResourcesInAnyOWG(map, format);
  sortedResourceKeys(map, list);
}

// Only map is emptied at the start. names keeps what the caller put in, and those entries take
// part in the final removal of duplicates and sorting. departments is only read and decides which
// departments are included; office-wide groups are always added.
void ResourceCache::getAllResources(XStringList& names, XString2XStringMap& map, XStringList& departments) const
{
  std::lock_guard<std::recursive_mutex> guard(lock);
  map.removeAll();
  XString const format = nameFormat();
  // Moves one batch of results into names and map. A display name that was already there from an
  // earlier batch gets the member of the later one in map.
  auto const take = [&](XString2XStringMap const& found) {
    XStringList sorted;
    sortedResourceKeys(found, sorted);
    for (MeatIter it = sorted.getFirstHook(); !it.isNull();) {
      char const* display = sorted.getNext(it);
      names.addLast(display);
      map.setAt(display, found.lookup(display));
    }
  };
  for (MeatIter it = departments.getFirstHook(); !it.isNull();) {
    XString2XStringMap found(127);
    getResourcesFor(departments.getNext(it), true, found, format);
    take(found);
  }
  XString2XStringMap found(127);
  getResourcesInAnyOWG(found, format);
  take(found);
  names.removeDuplicates();
  names.sort();
}

// Answers the first department, in the order of the department list, that has the member among its
// resources, so a member of two departments gets the earlier one. Without a match the answer is
// empty.
XString ResourceCache::getDeptFor(char const* memberName) const
{
  XString const format = nameFormat();
  XStringList departments;
  getDepartments(departments);
  for (MeatIter it = departments.getFirstHook(); !it.isNull();) {
    char const* department = departments.getNext(it);
    XString2XStringMap members(127);
    getResourcesFor(department, true, members, format);
    if (resourceMapHasValue(members, memberName))
      return department;
  }
  return XString();
}

bool ResourceCache::isInOWG(char const* memberName) const
{
  XString2XStringMap members(127);
  // The members of all office-wide groups are collected before the search, so the cost grows with
  // all of them even when the first group would match.
  getResourcesInAnyOWG(members, nameFormat());
  return resourceMapHasValue(members, memberName);
}

// Expects the parent of the groups, not a single group, and a contact ID, not a member name. A
// null parent has no children and so answers false.
bool ResourceCache::isResourceInGroups(char const* contactID, xcptref<SmartObject> groups) const
{
  for (auto const& [name, group] : resourceChildrenOf(groups)) {
    if (!resourceChildOf(group, contactID).isNull())
      return true;
  }
  return false;
}

bool ResourceCache::isResourceShared(char const* contactID, char const* department) const
{
  std::lock_guard<std::recursive_mutex> guard(lock);
  return isResourceInGroups(contactID, entry(kYourDepartments, department, kGroups)) ||
         isResourceInGroups(contactID, entry(kOfficeWideGroups));
}

bool ResourceCache::isManager() const
{
  std::lock_guard<std::recursive_mutex> guard(lock);
  for (auto const& [name, department] : resourceChildrenOf(entry(kYourDepartments))) {
    // The string read from the department is used as a contact ID and resolved to a contact, whose
    // member is then compared. memberName is the cache's own field here, whereas in getDeptFor and
    // isInOWG a parameter of that name hides it.
    xcptref<Contact> const manager = getContactFor(department->getXString("", ""));
    if (!manager.isNull() && manager->getMember() == memberName.getConst())
      return true;
  }
  return false;
}

// Chooses by the node's own name. The two top branches are gone through child by child and merged;
// any other node is taken as a single department or group. A null node answers null.
xcptref<SmartObject> ResourceCache::getContactSummariesIn(xcptref<SmartObject> node) const
{
  std::lock_guard<std::recursive_mutex> guard(lock);
  if (node.isNull())
    return nullptr;
  XString name;
  node->getName(name);
  bool const groups = name == kOfficeWideGroups;
  if (!groups && name != kYourDepartments) {
    // A department has its members one level down under kResources. A group has no such child and
    // is itself the collection.
    xcptref<SmartObject> const resources = resourceChildOf(node, kResources);
    return getContactSummariesInCollection(resources.isNull() ? node : resources);
  }
  xcptref<SmartObject> const result(new SmartObject());
  for (auto const& [key, child] : resourceChildrenOf(node)) {
    xcptref<SmartObject> const members = groups ? child : resourceChildOf(child, kResources);
    if (members.isNull())
      continue;
    // Each member once: a summary already taken from another group stays.
    xcptref<SmartObject> const summaries = getContactSummariesInCollection(members);
    for (auto const& [id, summary] : resourceChildrenOf(summaries)) {
      // The summary is handed over from the temporary collection to result. For a member of groups
      // A and B, the one from A is handed over and the one from B stays behind in its temporary
      // collection.
      if (!result->hasChild(id))
        modify(summaries)->giveChild(id, result, nullptr);
    }
  }
  return result;
}

// A null collection answers null, while a collection without any known contact answers an empty
// object, so the caller can tell the two apart.
xcptref<SmartObject> ResourceCache::getContactSummariesInCollection(xcptref<SmartObject> collection) const
{
  if (collection.isNull())
    return nullptr;
  xcptref<SmartObject> result(new SmartObject());
  for (auto const& [key, member] : resourceChildrenOf(collection)) {
    xcptref<Contact> const contact = getContactFor(key);
    if (!contact.isNull())
      ContactSummary::CreateSummaryFor(xcptref<SmartObject>(contact), &result);
  }
  return result;
}

void ResourceCache::getStickyTextFor(char const*, XString&) const
{
}
