/*
 * Stores a template on the workflow centre from the message's own copy, either as a new one or
 * over an existing one. Both requests name the copy, send it, let CheckForNameChange rename the
 * related-files folder, remove the copy and only then answer the target. The order matters: an
 * exception from the centre skips the renaming and the removal and ends in reportError, which
 * posts a ContinueErrorEvent.
 */
#include "workflow/requests/TemplateSaveMessages.h"

#include "workflow/requests/ContinueErrorEvent.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartPath.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DefaultContact.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"

SMART_REGISTER_CLASS(NewTemplateMessage)
SMART_REGISTER_CLASS(ModifyTemplateMessage)

namespace
{
// The copy goes once the template is stored; the message forgets it.
void removeCopy(xcptref<SmartObject>& project)
{
  // The reference is the message's own member, so emptying it keeps the message from pointing at a
  // shattered object, and a second call does nothing.
  if (!project)
    return;
  modify(project)->shatter();
  project = xcptref<SmartObject>();
}
} // namespace

// NewTemplateMessage -------------------------------------------------------------------------------

bool NewTemplateMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kCheckName, checkName) && out.write(kContinue, goOn) && out.write(kDestination, destination) &&
         out.write(kObjectName, objectName) && out.write(kOrigProjectName, origProjectName) &&
         out.write(kProject, project) && out.write(kWithinDept, withinDept);
}

void NewTemplateMessage::performRequest()
{
  try {
    VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
    // Read as a department flag here; the centre takes the opposite, a vendor flag, hence the
    // negation in the call below.
    XString const place = getDestination();
    bool const ownDepartment = isWithinDept();
    xcptref<WorkflowProject> const copy(project);
    if (copy)
      modify(copy)->setName(getObjectName());
    DadavediVuraraAPI(inbox).addProjectTemplate(copy, place, !ownDepartment);
    // The folder is renamed only after the centre has accepted the template, so a refused one
    // leaves the member's files untouched.
    XString const origName = getOrigProjectName();
    if (!(origName == WorkflowProject::kNewTemplate))
      ModifyTemplateMessage::CheckForNameChange(inbox, origName, copy->getProjectName(), place, ownDepartment);
    removeCopy(project);
    notifyTarget();
  } catch (XException const& error) {
    reportError(error.what());
  }
}

void NewTemplateMessage::reportError(char const* message)
{
  // The sender's Continue flag travels with the failure, so the receiver of the event can read it
  // there.
  post(new ContinueErrorEvent(message, kErrorEvent, shouldContinue()));
}

// ModifyTemplateMessage ----------------------------------------------------------------------------

bool ModifyTemplateMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kCheckName, checkName) && out.write(kContinue, goOn) && out.write(kDepartment, department) &&
         out.write(kDestination, destination) && out.write(kObjectName, objectName) &&
         out.write(kOrigProjectName, origProjectName) && out.write(kProject, project) &&
         out.write(kProjectName, projectName) && out.write(kWithinDept, withinDept);
}

void ModifyTemplateMessage::CheckForNameChange(VedureraZeraruvInbox& inbox, char const* oldName,
                                               char const* newName, char const* destination, bool withinDept)
{
  // Only the first folder of the destination is used. "Sales\nQ1\nPlan" becomes "Sales~Q1~Plan"
  // and yields the department "Sales"; with the old name "Plan" and the new name "Plan B", the
  // folder Sales, Plan under the templates root becomes Sales, Plan B.
  XString place(destination ? destination : "");
  place.replace("\n", "~");
  // A line feed at the end has just become a separator, which is taken off before the path is
  // built.
  place.trimTrailing(SmartPath::GetSeparator());
  SmartPath const path(place.getConst());
  if (path.getDepth() == 0)
    return;
  SmartPath department;
  path.getFirstBranch(department);
  XString oldTrimmed(oldName ? oldName : "");
  XString newTrimmed(newName ? newName : "");
  oldTrimmed.trim();
  newTrimmed.trim();
  if (oldTrimmed == newTrimmed.getConst())
    return;
  // Department and vendor templates keep their related files under different roots.
  char const* const templates = withinDept ? DefaultContact::kTemplates : DefaultContact::kVendorTemplates;
  SmartPath const oldFolder(templates, department, oldTrimmed);
  // The new path starts as a copy of the old one and differs in its last branch only, so the
  // folder stays under the same department.
  SmartPath newFolder(oldFolder);
  newFolder.replaceLastBranch(newTrimmed);
  try {
    // Both sides name the same contact: the item is renamed within one digital file, opened with
    // the inbox member's name and password.
    DigitalFileAPI(inbox.getDB(), inbox.getMemberName(), inbox.getMemberPassword())
      .renameDigitalItem(Contact::kDefaultContact, oldFolder, Contact::kDefaultContact, newFolder, false);
  } catch (XException const&) {
    // A template without a related-files folder is saved all the same.
  }
}

void ModifyTemplateMessage::performRequest()
{
  try {
    VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
    DadavediVuraraAPI centre(inbox);
    XString const place = getDestination();
    XString const storedName = getObjectName();
    XString const newName = getProjectName();
    bool const ownDepartment = isWithinDept();
    // The names are compared first: a template that keeps its name would otherwise be found on the
    // centre and refused as its own duplicate. The throw comes before anything is stored and is
    // reported by the catch below.
    if (!(storedName == newName.getConst()) && centre.doesTemplateExist(getDepartment(), newName, !ownDepartment))
      throw XException(kNameTaken);
    xcptref<WorkflowProject> const copy(project);
    // The copy is given the stored name, not the new one; in this method the new project name
    // serves the duplicate check and the renaming of the folder.
    if (copy)
      modify(copy)->setName(storedName);
    centre.modifyTemplate(copy, place, !ownDepartment);
    CheckForNameChange(inbox, getOrigProjectName(), newName, place, ownDepartment);
    removeCopy(project);
    notifyTarget();
  } catch (XException const& error) {
    reportError(error.what());
  }
}

// The text follows the template's place: its folders from the root of the template tree.
void ModifyTemplateMessage::reportError(char const* message)
{
  // With "Sales\nPlan" as the destination, the template's own name "Plan" is dropped and the root
  // put in front, so the text reads as root and Sales, a colon and the message. An empty list has
  // nothing to drop and leaves the root alone.
  XStringList folders;
  folders.split(getDestination(), '\n');
  if (folders.getLength() > 0)
    folders.removeLast();
  folders.addFirst(isWithinDept() ? VedureraZeraruv::kAllDepartments : VedureraZeraruv::kAllVendors);
  SmartPath location;
  location.buildPathFromList(folders);
  XString text(location.getConst());
  text << ":" << (message ? message : "");
  post(new ContinueErrorEvent(text, kErrorEvent, shouldContinue()));
}
