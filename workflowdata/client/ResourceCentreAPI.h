#pragma once
// ResourceCentreAPI: the client of the resource centre, the expert of the hosted service that
// keeps a firm's organisation: departments, the groups inside a department, office-wide groups
// and the members (resources) in each. Each change the resource manager makes is one request;
// four requests read resource lists as persistent objects. Made for one or a few requests on
// the calling thread and then dropped.
//
// Every value taken from a caller is made URL-safe before it goes into the query, so that no
// name can add or replace a parameter; the names of new departments, groups and resources are
// trimmed first. A status request succeeds only on an answer holding "200 OK"; any other
// answer is thrown as an XException.
#include "objects/model/xcptref.h"
#include "session/VeskserverComm.h"

class Assignee;
class Message;
class SmartManager;
class SmartObject;
class XString;

class VedureraZeraruvInbox;

class ResourceCentreAPI : public VeskserverComm
{
public:
  // The expert and vendor code of every request.
  static char const* const kServerSystem;
  static char const* const kVendor;
  // The resource manager skill set's name.
  static char const* const kSkillSet;
  // Kind words of a department, a group (the task summary's word) and a single member.
  static char const* const kDepartment;
  static char const* const kGroup;
  static char const* const kIndividual;

  ResourceCentreAPI(SmartManager& db, char const* member, char const* password);
  // With the inbox's database session, member name and password.
  explicit ResourceCentreAPI(VedureraZeraruvInbox& inbox);
  ~ResourceCentreAPI() override;

  // Status requests.
  void addResourceToGroup(char const* department, bool isDept, char const* group, char const* member);
  void changeManager(char const* department, char const* manager);
  // The priority goes out as "%2.8f" in the C locale: 2.5 is "2.50000000" whatever the
  // process's locale.
  void changeTasksPriority(char const* taskID, double priority);
  void copyGroupToOfficeWide(char const* group, char const* fromDepartment);
  void moveGroupToOfficeWide(char const* group, char const* fromDepartment);
  void deleteDepartment(char const* department);
  // An empty department (an office-wide group) sends no "&department=".
  void deleteGroup(char const* group, char const* department);
  void deleteResource(char const* resource);
  void moveResource(char const* member, char const* fromDepartment, char const* toDepartment);
  void newDepartment(char const* department);
  void newGroup(char const* group, char const* department);
  void newResource(char const* resource, char const* department);
  void removeResourceFromGroup(char const* group, char const* member, char const* department);
  void shareResourceInGroup(char const* resource, char const* toGroup, bool officeWide);

  // Object requests: the root of the answer's tree, read into the member's database linked
  // under no parent.
  xcptref<SmartObject> getAvailableResources();
  xcptref<SmartObject> getDepartmentsResources(char const* department);
  xcptref<SmartObject> getOfficeWideGroups(bool recursive);
  xcptref<SmartObject> getYourDepartments(bool recursive);

  // Queues the transfer of every task of member to the assignee `to` in the outbox, as the
  // bulk message "transferAllMemberTasksTo"; the outbox worker sends it later. The message's
  // name in the outbox, and in queued (when given) the message itself, by which its delivery is
  // followed: read back from the outbox, it could be under the worker's lock already.
  XString transferAllMemberTasksTo(char const* member, xcptref<Assignee> to, xcptref<Message>* queued = nullptr);

protected:
  void groupToOfficeWide(char const* function, char const* group, char const* fromDepartment);

private:
  // Sends the query and verifies that the answer holds "200 OK".
  void callAndVerify(XString const& query);
};
