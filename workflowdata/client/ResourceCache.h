#pragma once
// ResourceCache: the client's one copy of the firm's organisation as the resource centre sees it
// for the logged-in member: the departments the member may see with their members, groups and
// manager, the office-wide groups and their members, and a contact for every member. A
// singleton, made by the skill sets when they start their data and reached with Get() by every
// window that shows or chooses people.
//
// The whole organisation is fetched as one tree whenever a GetResourcesMessage is dispatched to
// the member; an equal tree is discarded, any other replaces the data and the changed callbacks
// run. Two generations are kept: a reference handed out before a refresh stays valid through the
// next change and is emptied by the change after it. Every query answers from the held tree and
// none calls the service. The tree is the service's:
//
//   Contacts                 one Contact per member, keyed by contact ID
//   Your Departments         one entry per department, keyed by its name, whose own text value
//     <department>           is the manager's contact ID
//       Resources            one child per member, keyed by contact ID
//       Groups
//         <group>            one child per member, keyed by contact ID
//   Office-wide Groups
//     <group>                one child per member, keyed by contact ID
//
// A missing branch answers as an empty one, and a key without a contact under "Contacts" is
// skipped by every query. The refresh runs on the dispatcher's task; the queries on the callers'
// threads. A recursive lock guards the swap of the data and the queries that walk it; it is never
// held while the callbacks run or the tree is fetched.
#include "network/CallBacks.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <mutex>

class Contact;
class SmartManager;
class SmartObject;
class XString2XStringMap;
class XStringList;

class ResourceCache
{
public:
  static char const* const kContacts;
  static char const* const kExportedContacts;
  static char const* const kGroups;
  static char const* const kOfficeWideGroups;
  static char const* const kResources;
  static char const* const kYourDepartments;
  // The error of Get without a cache, and of InitializePrimary without an outbox.
  static char const* const kNotInitialized;

  // Makes the cache of the member when there is none (a second call keeps the first cache),
  // binds GetResourcesMessage::MgetResourcesCB to its refresh and keeps a GetResourcesMessage
  // from and to the member as a standing watch in the outbox. Without an outbox it makes nothing
  // and throws XException kNotInitialized.
  static void InitializePrimary(SmartManager& db, char const* memberName);
  // The cache; XException kNotInitialized when there is none.
  static ResourceCache& Get();
  // Unbinds the refresh, waits for one in progress and deletes the cache.
  static void DestroyPrimary();
  static bool IsInitialized();

  ResourceCache(SmartManager& db, char const* memberName);
  // Drops both generations; the trees are not shattered.
  virtual ~ResourceCache();
  ResourceCache(ResourceCache const&) = delete;
  ResourceCache& operator=(ResourceCache const&) = delete;

  // The changed callbacks, each run with its own argument after each change of the data.
  void addChangedCallBack(void* object, void (XObject::*method)(void const*), void const* argument);
  void removeChangedCallBack(void* object, void (XObject::*method)(void const*));

  bool hasData() const;
  // No data, or a root without children.
  bool isEmpty() const;

  // The contact keyed contactID under "Contacts"; null when there is none.
  xcptref<Contact> getContactFor(char const* contactID) const;
  // The key of the first contact, in the tree's order, of that member; empty when none.
  XString getContactIDfor(char const* memberName) const;
  // The contact's display name in the member's name format; empty without the contact.
  XString getContactNameFor(char const* contactID) const;
  // Each contact ID in list becomes that contact's member name, in order; an ID without a
  // contact leaves the list.
  void contactIDs2memberNames(XStringList& list) const;

  // Appends the department names.
  void getDepartments(XStringList& list) const;
  xcptref<SmartObject> getYourDepartments() const;
  // Appends the office-wide group names.
  void getOfficeWideGroups(XStringList& list) const;
  xcptref<SmartObject> getOfficeWideGroups() const;
  // A new object with the collections "Departments" and "Groups" of the department and
  // office-wide group names.
  xcptref<SmartObject> getDepartmentsAndOWGs() const;
  // Appends the names of the department's groups.
  void getGroupsFor(char const* department, XStringList& list) const;
  // The department's "Resources" entry, or null.
  xcptref<SmartObject> getDepartmentsResources(char const* department) const;
  // list becomes the member names of the department.
  void getDepartmentsResources(XStringList& list, char const* department) const;
  // list becomes the member names of every department, each once, in no defined order.
  void getDepartmentalResources(XStringList& list) const;
  // list becomes the member names of the department's group, or of the office-wide group when
  // department is null.
  void getGroupsResources(XStringList& list, char const* group, char const* department) const;
  // Appends the names of the department's groups (the office-wide groups when department is
  // null) that hold the member.
  void getResourcesGroups(char const* memberName, XStringList& list, char const* department) const;
  // Adds display name -> member name for each member of the department (isDepartment) or
  // office-wide group; a later member of the same display name replaces an earlier one.
  void getResourcesFor(char const* name, bool isDepartment, XString2XStringMap& map, char const* nameFormat) const;
  // list becomes the sorted display names of the same members.
  void getResourcesFor(char const* name, bool isDepartment, XStringList& list, char const* nameFormat) const;
  // The same for every member of every office-wide group.
  void getResourcesInAnyOWG(XString2XStringMap& map, char const* nameFormat) const;
  void getResourcesInAnyOWG(XStringList& list, char const* nameFormat) const;
  // map becomes display name -> member name of the members of departments and of every
  // office-wide group, in the member's name format; their display names are appended to names,
  // which then holds each once, sorted.
  void getAllResources(XStringList& names, XString2XStringMap& map, XStringList& departments) const;
  // The first department, in the tree's order, that has the member; empty when none.
  XString getDeptFor(char const* memberName) const;
  bool isInOWG(char const* memberName) const;
  // Whether some child of groups has a child keyed contactID; false for null groups.
  bool isResourceInGroups(char const* contactID, xcptref<SmartObject> groups) const;
  // The member is in a group of the department or in an office-wide group.
  bool isResourceShared(char const* contactID, char const* department) const;
  // The cache's member manages a department.
  bool isManager() const;
  // Contact summaries of the members under node: of every group for "Office-wide Groups", of
  // every department's resources for "Your Departments", else of the node's "Resources" or of
  // the node itself. Null for a null node.
  xcptref<SmartObject> getContactSummariesIn(xcptref<SmartObject> node) const;
  // Contact summaries of the members keyed in collection, each under its contact ID.
  xcptref<SmartObject> getContactSummariesInCollection(xcptref<SmartObject> collection) const;
  // Does nothing: the text stays as it is.
  void getStickyTextFor(char const* name, XString& text) const;

protected:
  // The refresh, on the dispatcher's task, for the Dispatch of a GetResourcesMessage: fetches
  // "getResourceCache" over the dispatcher's session and swaps it in unless it equals the held
  // tree. A failed fetch throws before anything changes.
  void retrieveResourceInfo(void const* dispatch);

private:
  // What MgetResourcesCB is bound to: the refresh of the cache that exists, if any.
  static void RetrieveResourceInfo(void const* dispatch);
  // The current data, read under the lock.
  xcptref<SmartObject> data() const;
  // The entry under the root at the path of names (each a single name); null when missing.
  xcptref<SmartObject> entry(char const* b1, char const* b2 = nullptr, char const* b3 = nullptr,
                             char const* b4 = nullptr) const;
  // The member's name format.
  XString nameFormat() const;

  xcptref<SmartObject> current;
  CallBacks changedCallBacks;
  SmartManager& db;
  XString memberName;
  mutable std::recursive_mutex lock;
  xcptref<SmartObject> previous;

  static ResourceCache* Mprimary;
  static std::mutex MprimaryLock;
  // Held by a refresh and by DestroyPrimary, so that no refresh runs on a deleted cache.
  static std::recursive_mutex MrefreshLock;
};
