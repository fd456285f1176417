#include "workflow/requests/RelatedFilesMessages.h"

#include "workflow/requests/WorkflowRequest.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartPath.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactText.h"
#include "officedata/documents/DefaultContact.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalFilePath.h"
#include "utility/XException.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"

SMART_REGISTER_CLASS(CreateRelatedFilesMessage)
SMART_REGISTER_CLASS(GetRelatedItemsLocationMessage)

// CreateRelatedFilesMessage ------------------------------------------------------------------------

bool CreateRelatedFilesMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kActive, active) && out.write(kDepartment, department) && out.write(kFromScratch, fromScratch) &&
         out.write(kNew, isNewFolder) && out.write(kProjectName, projectName) && out.write(kTemplate, forTemplate) &&
         out.write(kWithinDept, withinDept);
}

XString CreateRelatedFilesMessage::getDepartment() const
{
  return ContactText::Of(department);
}

XString CreateRelatedFilesMessage::getProjectName() const
{
  return ContactText::Of(projectName);
}

void CreateRelatedFilesMessage::performRequest()
{
  XString const dept = getDepartment();
  XString const name = getProjectName();
  bool const ownDepartment = isWithinDept();
  // An existing project has no source folder: a copy between empty paths is not sent.
  if (!isNew() || (isActive() && !isTemplate() && !isFromScratch()))
    return;
  try {
    VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
    DadavediVuraraAPI centre(inbox);
    char const* const templates = ownDepartment ? DefaultContact::kTemplates : DefaultContact::kVendorTemplates;
    XString const member = inbox.getMemberName();
    if (isTemplate())
      centre.addTemplatesFolder(dept, !ownDepartment);
    else if (isFromScratch())
      centre.addPendingProjectsFolder();
    SmartPath const source = isTemplate() || isFromScratch()
                               ? SmartPath(DefaultContact::kTemplates, WorkflowProject::kNewTemplate)
                               : SmartPath(templates, dept, name);
    SmartPath const destination =
      isTemplate() ? SmartPath(templates, dept, name) : SmartPath(DefaultContact::kPendingProjects, member, name);
    DigitalFileAPI(inbox.getDB(), member, inbox.getMemberPassword())
      .copyDigitalItem(Contact::kDefaultContact, source, Contact::kDefaultContact, destination, true);
    XString shownDepartment;
    bool const shownOwn = VedureraZeraruv::GetTemplateDepartment(inbox.getDB(), member, shownDepartment);
    if (shownDepartment == dept && shownOwn == ownDepartment)
      notifyTarget(kPendingProjectName, name);
    else if (otherViewReported)
      reportError(kOtherViewError, nullptr, -1);
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

// GetRelatedItemsLocationMessage -------------------------------------------------------------------

bool GetRelatedItemsLocationMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kID, id) && out.write(kWorkflowType, workflowType);
}

XString GetRelatedItemsLocationMessage::getID() const
{
  return ContactText::Of(id);
}

void GetRelatedItemsLocationMessage::performRequest()
{
  try {
    XString const location =
      DadavediVuraraAPI(VedureraZeraruvInbox::Get()).getRelatedItemsLocation(getWorkflowType(), getID());
    DigitalFilePath path;
    path.setDigitalPath(location);
    // The service names a folder, most often without the trailing "~": its last branch has then
    // been read as the item name already.
    DigitalFilePath const named = path.hasItemName() ? path : path.shiftToItemName();
    notifyTarget(kLocation, named.getDigitalPath(true));
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}
