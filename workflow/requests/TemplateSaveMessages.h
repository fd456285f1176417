#pragma once
// The requests with which the template selection panel saves a template from the designer. Each
// carries its own deep copy of the template project ("Project"), names it after "ObjectName",
// stores it on the workflow centre, gives the template's related-files folder the template's new
// project name, removes the copy and answers with a done event:
//
//   NewTemplateMessage     adds the template at "Destination" (the folders, one per line, the
//                          department first); a template made from scratch ("New Template")
//                          has no folder to rename
//   ModifyTemplateMessage  stores a changed template ("Destination" ends with its stored name),
//                          refusing a new project name that another template of the department
//                          already has
//
// A failure is an error event (1000) that carries "Continue"; ModifyTemplateMessage puts the
// template's place in front of the text. "CheckName" is kept for the sender only.
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "officedata/contacts/ContactText.h"
#include "utility/XString.h"

#include <cstdint>

class VedureraZeraruvInbox;

// The members both saves carry: the sender's flags, the template's place and names, and the
// message's own deep copy of the template (replacing an earlier one).
#define TEMPLATE_SAVE_MEMBERS                                                                      \
public:                                                                                            \
  static constexpr char const* kCheckName = "CheckName";                                           \
  static constexpr char const* kContinue = "Continue";                                             \
  static constexpr char const* kDestination = "Destination";                                       \
  static constexpr char const* kObjectName = "ObjectName";                                         \
  static constexpr char const* kOrigProjectName = "OrigProjectName";                               \
  static constexpr char const* kProject = "Project";                                               \
  static constexpr char const* kWithinDept = "WithinDept";                                         \
                                                                                                   \
  void setCheckName(bool on) { checkName = on; }                                                   \
  bool shouldCheckName() const { return checkName != 0; }                                          \
  void setContinue(bool on) { goOn = on; }                                                         \
  bool shouldContinue() const { return goOn != 0; }                                                \
  void setDestination(char const* place) { destination.set(place); }                               \
  XString getDestination() const { return ContactText::Of(destination); }                          \
  void setObjectName(char const* name) { objectName.set(name); }                                   \
  XString getObjectName() const { return ContactText::Of(objectName); }                            \
  void setOrigProjectName(char const* name) { origProjectName.set(name); }                         \
  XString getOrigProjectName() const { return ContactText::Of(origProjectName); }                  \
  void setProject(xcptref<SmartObject> original)                                                   \
  {                                                                                                \
    project = original ? original->deepClone(true) : xcptref<SmartObject>();                       \
  }                                                                                                \
  xcptref<SmartObject> getProject() const { return project; }                                      \
  void setWithinDept(bool on) { withinDept = on; }                                                 \
  bool isWithinDept() const { return withinDept != 0; }                                            \
                                                                                                   \
private:                                                                                           \
  uint8_t checkName = 0;                                                                           \
  uint8_t goOn = 0;                                                                                \
  SmartString destination;                                                                         \
  SmartString objectName;                                                                          \
  SmartString origProjectName;                                                                     \
  xcptref<SmartObject> project;                                                                    \
  uint8_t withinDept = 1;

class NewTemplateMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(NewTemplateMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(NewTemplateMessage)
  TEMPLATE_SAVE_MEMBERS

public:
  void performRequest() override;

protected:
  virtual void reportError(char const* message);
};

class ModifyTemplateMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(ModifyTemplateMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(ModifyTemplateMessage)
  TEMPLATE_SAVE_MEMBERS

public:
  static constexpr char const* kDepartment = "Department";
  static constexpr char const* kProjectName = "ProjectName";
  static constexpr char const* kNameTaken =
    "A project with this name already exists for this department.\nPlease choose a different name.";

  void setDepartment(char const* department) { this->department.set(department); }
  XString getDepartment() const { return ContactText::Of(department); }
  void setProjectName(char const* name) { projectName.set(name); }
  XString getProjectName() const { return ContactText::Of(projectName); }

  // Gives the related-files folder of the template at destination (the department first, one
  // folder per line) the new name, in the member's own digital file. Names equal once trimmed,
  // or an empty destination, change nothing; a failure of the renaming is ignored, as a template
  // need not have such a folder.
  static void CheckForNameChange(VedureraZeraruvInbox& inbox, char const* oldName, char const* newName,
                                 char const* destination, bool withinDept);

  void performRequest() override;

protected:
  virtual void reportError(char const* message);

private:
  SmartString department;
  SmartString projectName;
};
