/*
 * Requests the folder for a project's documents and shows it once it is there.
 * createDigitalFileForProject, called while the editor is saved, puts a message in the outbox and
 * returns without waiting. The answer comes back later as an event to relatedFilesCreated, which
 * takes over the final name and has setDigitalFiles load the folder. The id of the open request
 * links these steps and lets cancelRelatedFilesRequest withdraw it.
 */
#include "workflow/projects/ProjectDetailsPanel.h"

#include "workflow/projects/ProjectDigitalFileDlg.h"
#include "workflow/requests/RelatedFilesMessages.h"

#include "controls/QtAVevent.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/XException.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QLineEdit>

// False stops the save in copyTo. True means only that nothing stands in the way: the folder may
// be requested, not needed, or already asked for.
bool ProjectDetailsPanel::createDigitalFileForProject(bool fromScratch)
{
  if (!mNeedsRelatedFiles)
    return true;
  // Cleared before the work so that a second save sends no second request; the failing paths below
  // set it again so that the member can retry.
  mNeedsRelatedFiles = false;
  if (!mNew && !fromScratch)
    return true;
  SmartManager& db = mInbox.getDB();
  XString const member = mInbox.getMemberName();
  // Templates and projects still to be made are filed under the department the template view
  // shows; true for the member's own departments, false for the vendors'.
  XString department;
  // The whole chain of || is the condition, so any one of the three picks the template department.
  // Either call also fills in the department name.
  bool const withinDept = mTemplateMode || mFromScratch || !mExistingProject
                            ? VedureraZeraruv::GetTemplateDepartment(db, member, department)
                            : VedureraZeraruv::GetDepartment(db, member, department);
  XString const name(mProjectName->text().trimmed().toUtf8().constData());
  if (mTemplateMode) {
    bool taken = false;
    try {
      taken = DadavediVuraraAPI(mInbox).doesTemplateExist(department, name, !withinDept);
    } catch (XException const& failure) {
      // Unchecked, the name may still be taken: the folder stays needed.
      ModalQuestion::Box(QMessageBox::Warning, this, tr("Cannot Check Template Name"),
                         QString::fromUtf8(failure.what()));
      mNeedsRelatedFiles = true;
      return false;
    }
    if (taken) {
      ModalQuestion::Box(QMessageBox::Warning, this, tr("Project Already Exists"),
                         tr("A project with this name already exists for this department.\nPlease choose a "
                            "different name."));
      mNeedsRelatedFiles = true;
      return false;
    }
  }
  xcptref<CreateRelatedFilesMessage> request;
  {
    SmartTransaction making(db);
    // These names are final already, so they are set at once. A project started from a template
    // gets its name from the answer instead.
    if (mTemplateMode || mFromScratch) {
      mPendingProjectName = name;
      if (mProject)
        modify(mProject)->setProjectName(name);
    }
    // The panel and the event id tell the message where its answer is to go.
    request = new CreateRelatedFilesMessage(this, kRelatedFilesEvent);
    modify(request)->setRecipient(member);
    modify(request)->setSender(member);
    modify(request)->setNew(true);
    modify(request)->setProjectName(name);
    modify(request)->setDepartment(department);
    modify(request)->setTemplate(mTemplateMode);
    modify(request)->setFromScratch(mFromScratch);
    modify(request)->setActive(mExistingProject);
    modify(request)->setWithinDept(withinDept);
  }
  // The id is kept so that the request can still be cancelled while it is open.
  mRelatedFilesRequest = Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  return true;
}

void ProjectDetailsPanel::relatedFilesCreated(QtAVevent const& answer)
{
  // Forgotten first, so that a later cancel does not reach for a request that has been answered.
  mRelatedFilesRequest = "";
  // An answer without a name keeps the one the project has.
  QString const name = answer.getValueFor(CreateRelatedFilesMessage::kPendingProjectName);
  if (!name.isEmpty()) {
    // Besides renaming the project now, this is the value copyTo stores as the pending project
    // name.
    mPendingProjectName = name.toUtf8().constData();
    if (mProject) {
      SmartTransaction renaming(mInbox.getDB());
      modify(mProject)->setProjectName(mPendingProjectName);
    }
  }
  setDigitalFiles(mProject, false);
}

void ProjectDetailsPanel::setDigitalFiles(xcptref<WorkflowProject> project, bool asTemplate)
{
  // Template mode always wins, so the false passed by relatedFilesCreated still counts as true for
  // a template.
  asTemplate = asTemplate || mTemplateMode;
  XString contact;
  SmartPath const path = ProjectDigitalFileDlg::GetDigitalFilePath(mInbox, contact, project, asTemplate,
                                                                   mExistingProject, mFromScratch);
  // Returning here leaves the view untouched; the extra check applies to template folders only.
  if (path.isEmpty() || (asTemplate && !validateDigTemplateInfo(path.getConst())))
    return;
  // The view keeps what it showed when the folder cannot be loaded.
  try {
    mDocuments->setRootItemName(mProjectName->text());
    // Works on a copy because the full path is still needed below. The root is the parent folder:
    // a path of three branches gives a root of two.
    SmartPath root(path);
    root.removeLastBranch(nullptr);
    mDocuments->setProjectRootPath(QString::fromUtf8(root.getConst()));
    mDocuments->loadDigitalFiles(QString::fromUtf8(path.getConst()), QString::fromUtf8(contact.getConst()));
    // Comes after the load, so a folder that cannot be loaded leaves the description's root as it
    // was.
    mDescription->setProjectsRootPath(contact.getConst(), path.getConst());
  } catch (XException const&) {
  }
}

void ProjectDetailsPanel::cancelRelatedFilesRequest()
{
  // An empty id means no request is open. The outbox is asked for only if it exists at that
  // moment.
  if (!mRelatedFilesRequest.isEmpty() && Outbox::IsInstantiated())
    Outbox::Get().cancelMessage(mRelatedFilesRequest);
}
