#pragma once
// The requests of the task inbox and the task editors:
//
//   LoadTaskMessage                fetches task "ID" in the member's name format, named by its
//                                  number, and answers with it, "Assigned" and "ReadOnly" ("1" or
//                                  empty), "ProjectID" and the member's "Rights" on it; a missing
//                                  task, or one the member may not view, is an error
//   LaunchActionsMessage           has the centre run the actions of task "ID" that a double click
//                                  starts; no answer on success
//   GetResourcesForProjectMessage  fetches the resources of project "ProjectID" and answers with
//                                  them
//   OpenProjectsPrimaryMessage     fetches the primary contact of project "ProjectID" and answers
//                                  with it, under the name the centre gave it
//
// A failure is an error event (1000). An answer nobody takes (the window gone or cancelled)
// leaves nothing of what was fetched behind.
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"
#include "utility/XString.h"

#include <cstdint>

class LoadTaskMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(LoadTaskMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(LoadTaskMessage)

public:
  static constexpr char const* kAssigned = "Assigned";
  static constexpr char const* kID = "ID";
  static constexpr char const* kProjectID = "ProjectID";
  static constexpr char const* kReadOnly = "ReadOnly";
  static constexpr char const* kRights = "Rights";
  static constexpr char const* kNoRights = "You do not have rights to view this task";
  // The rights value of a task the member may not view.
  static constexpr int8_t kCannotView = 1;

  void setAssigned(bool on) { assigned = on; }
  bool isAssigned() const { return assigned != 0; }
  void setID(unsigned long taskID) { id = uint32_t(taskID); }
  unsigned long getID() const { return id; }
  void setProjectID(char const* projectID) { this->projectID.set(projectID); }
  XString getProjectID() const;
  void setReadOnly(bool on) { readOnly = on; }
  bool isReadOnly() const { return readOnly != 0; }

  void performRequest() override;

private:
  uint8_t assigned = 1;
  uint32_t id = 0;
  SmartString projectID;
  uint8_t readOnly = 0;
};

class LaunchActionsMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(LaunchActionsMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(LaunchActionsMessage)

public:
  static constexpr char const* kID = "ID";

  void setID(unsigned long taskID) { id = uint32_t(taskID); }
  unsigned long getID() const { return id; }

  void performRequest() override;

private:
  uint32_t id = 0;
};

class GetResourcesForProjectMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(GetResourcesForProjectMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(GetResourcesForProjectMessage)

public:
  static constexpr char const* kProjectID = "ProjectID";

  void setProjectID(char const* projectID) { this->projectID.set(projectID); }
  XString getProjectID() const;

  void performRequest() override;

private:
  SmartString projectID;
};

class OpenProjectsPrimaryMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(OpenProjectsPrimaryMessage, QtRequestMessage)

public:
  static constexpr char const* kProjectID = "ProjectID";

  OpenProjectsPrimaryMessage() : QtRequestMessage(self_class) {}
  explicit OpenProjectsPrimaryMessage(class_descriptor& descriptor) : QtRequestMessage(descriptor) {}
  OpenProjectsPrimaryMessage(unsigned long projectID, QObject* target, int eventNumber)
      : QtRequestMessage(self_class, target, eventNumber), projectID(uint32_t(projectID))
  {
  }
  OpenProjectsPrimaryMessage(object_handle* handle, class_descriptor& descriptor, size_t n)
      : QtRequestMessage(handle, descriptor, n)
  {
  }

  unsigned long getProjectID() const { return projectID; }

  void performRequest() override;

private:
  uint32_t projectID = 0;
};
