#pragma once
// Starts a workflow project on the service: the window puts a copy of the project, its
// department, primary contacts and related files into the message and queues it; the outbox
// worker sends the project (one per primary contact when there are any) and answers the window
// with "NumProjects" and "ProjectID", or an error event (1000) that carries the "Continue" flag.
// Both answers take the checked road of every request (the outbox's cancel check, a live
// window), so a window that is gone or has cancelled hears nothing.
//
// Named values: "Primaries" (one identifier per line), "ContactParameterType",
// "StartInUsersDept" (present only when true), "ProjectID" (set once the project is started).
// The child "RelatedItems" holds a DigitalItem per related file, named by its file name; it
// exists only while it has one, and goes into the project when the request is carried out.
#include "skillsdk/QtRequestMessage.h"

#include "workflow/requests/ContinueErrorEvent.h"
#include "objects/model/SmartString.h"
#include "utility/XString.h"

#include <cstdint>

class XStringList;

class StartProjectMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(StartProjectMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(StartProjectMessage)

public:
  static constexpr char const* kContinue = "Continue";
  static constexpr char const* kDepartment = "Department";
  static constexpr char const* kProject = "Project";
  static constexpr char const* kPrimaries = "Primaries";
  static constexpr char const* kContactParameterType = "ContactParameterType";
  static constexpr char const* kStartInUsersDept = "StartInUsersDept";
  static constexpr char const* kProjectID = "ProjectID";
  static constexpr char const* kRelatedItems = "RelatedItems";
  static constexpr char const* kNumProjects = "NumProjects";
  static constexpr char const* kSameFileNameError = "You cannot add two files with the same name to a project.";
  static constexpr char const* kInvalidFileNameCaption = "Invalid File Name";
  static constexpr char const* kUnreadableFilesCaption = "Related Files Not Added";
  static constexpr char const* kNoProjectIDError =
    "The service did not say which project it started; look for it in the projects before starting it again.";

  // The error answer, which carries "Continue".
  using ErrorEvent = ContinueErrorEvent;

  // Keeps a deep copy: later changes of the caller's project do not reach the message.
  void setProject(xcptref<SmartObject> project);
  xcptref<SmartObject> getProject() const { return project; }
  void setDepartment(char const* department) { this->department.set(department); }
  XString getDepartment() const;
  void setContinue(bool on) { goOn = on; }
  bool shouldContinue() const { return goOn != 0; }
  void setPrimaries(XStringList const& primaries);
  // Clears the list first.
  void getPrimaries(XStringList& out) const;
  uint32_t getNumPrimaries() const;
  void setContactParameterType(char const* type);
  // False removes the value.
  void startInUsersDept(bool on);

  // On the GUI thread, before queuing: a DigitalItem per file, its content read (encrypted) unless
  // it is empty, with "Size", "MIMEtype" and, for the script paths, "ContainsScript". Throws
  // XException kSameFileNameError, adding nothing, when two paths end in the same file name. A
  // file name holding "~" is refused in an "Invalid File Name" box; the files that cannot be
  // opened (missing, unreadable, folders) are named together in one warning box; the other files
  // are added.
  void addRelatedItems(XStringList const& paths, XStringList const* scriptPaths);
  xcptref<SmartObject> getRelatedItems() const;

  void performRequest() override;

private:
  void answerStarted(char const* projectID);
  void answerFailure(char const* message);

  uint8_t goOn = 0;
  SmartString department;
  xcptref<SmartObject> project;
};
