#pragma once
// The requests about the related files of projects and templates, kept in the member's own
// digital file (the contact "DefaultContact"):
//
//   CreateRelatedFilesMessage       makes the related-files folder of a new template or of a
//                                   project being prepared by copying its source's folder on the
//                                   service ("New Template" for a template or a project from
//                                   scratch, the template's folder for a project from a
//                                   template); the template or pending-projects folder is made
//                                   first. Answers "PendingProjectName" while the template view
//                                   still shows that department of that kind; a window that asked
//                                   for it (reportOtherView) hears kOtherViewError otherwise, and
//                                   every other window nothing. An existing
//                                   project ("Active") has no folder to copy: nothing is sent.
//   GetRelatedItemsLocationMessage  answers "Location", the digital path of a task's or
//                                   project's related items, its last folder as the item name.
//
// A failure reaches the window as an error event (1000).
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"
#include "utility/XString.h"
#include "workflowdata/model/ProgressNote.h"

#include <cstdint>

class CreateRelatedFilesMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(CreateRelatedFilesMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(CreateRelatedFilesMessage)

public:
  static constexpr char const* kActive = "Active";
  static constexpr char const* kDepartment = "Department";
  static constexpr char const* kFromScratch = "FromScratch";
  static constexpr char const* kNew = "New";
  static constexpr char const* kProjectName = "ProjectName";
  static constexpr char const* kTemplate = "Template";
  static constexpr char const* kWithinDept = "WithinDept";
  static constexpr char const* kPendingProjectName = "PendingProjectName";
  static constexpr char const* kOtherViewError = "The project files could not be prepared for this department.";

  void setActive(bool on) { active = on; }
  bool isActive() const { return active != 0; }
  void setDepartment(char const* department) { this->department.set(department); }
  XString getDepartment() const;
  void setFromScratch(bool on) { fromScratch = on; }
  bool isFromScratch() const { return fromScratch != 0; }
  void setNew(bool on) { isNewFolder = on; }
  bool isNew() const { return isNewFolder != 0; }
  void setProjectName(char const* name) { projectName.set(name); }
  XString getProjectName() const;
  void setTemplate(bool on) { forTemplate = on; }
  bool isTemplate() const { return forTemplate != 0; }
  void setWithinDept(bool on) { withinDept = on; }
  bool isWithinDept() const { return withinDept != 0; }
  // A template view that shows another department is answered with an error (event 1000). Kept
  // in this process only, like the window it answers.
  void reportOtherView(bool on) { otherViewReported = on; }

  void performRequest() override;

private:
  bool otherViewReported = false;
  uint8_t active = 0;
  SmartString department;
  uint8_t fromScratch = 0;
  uint8_t isNewFolder = 0;
  SmartString projectName;
  uint8_t forTemplate = 0;
  uint8_t withinDept = 1;
};

class GetRelatedItemsLocationMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(GetRelatedItemsLocationMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(GetRelatedItemsLocationMessage)

public:
  static constexpr char const* kID = "ID";
  static constexpr char const* kWorkflowType = "WorkflowType";
  static constexpr char const* kLocation = "Location";

  void setID(char const* id) { this->id.set(id); }
  XString getID() const;
  void setWorkflowType(ProgressNote::Type type) { workflowType = type; }
  ProgressNote::Type getWorkflowType() const { return static_cast<ProgressNote::Type>(workflowType); }

  void performRequest() override;

private:
  SmartString id;
  uint8_t workflowType = ProgressNote::kTaskType;
};
