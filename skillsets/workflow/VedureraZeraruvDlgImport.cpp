// The Projects tab's Import: a project file exported from the projects panel starts a new
// project in the selected department.
#include "skillsets/workflow/VedureraZeraruvDlg.h"

#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/FileDialog.h"
#include "utility/Buffer.h"
#include "utility/FileFP.h"
#include "workflow/projects/DeptListView.h"
#include "workflow/projects/ProjectsPanel.h"
#include "workflow/projects/StartProjectDlg.h"
#include "workflow/projects/ProjectDetailsPanel.h"
#include "workflow/templates/TemplateSelectionPanel.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QFileInfo>

namespace
{
char const* const kBrowsePathOption = "BrowsePath";

// The project of an imported file: the first child of "Template" when that is exactly a project,
// otherwise "Template" itself; null without "Template".
xcptref<SmartObject> projectOf(xcptref<SmartObject> const& root)
{
  xcptref<SmartObject> const holder = root->getChildWithName(WorkflowProject::kTemplate);
  if (holder.isNull())
    return holder;
  xcptref<SmartObject> const first = holder->getFirstAbstractChild(nullptr);
  if (!first.isNull() && XString(first->getType()) == WorkflowProject::GetType())
    return first;
  return holder;
}

// The project's contacts: its "Contacts" value, or, where that is empty, a child of that name.
xcptref<SmartObject> contactsOf(xcptref<WorkflowProject> const& project)
{
  xcptref<SmartObject> const value = project->getChildWithName(WorkflowProject::kContacts);
  if (!value.isNull())
    return value;
  for (SmartIterator it = project->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    if (name == WorkflowProject::kContacts)
      return child;
  }
  return xcptref<SmartObject>();
}

void cannotCreate(QWidget* parent, char const* text)
{
  ModalQuestion::Box(QMessageBox::Warning, parent, QString::fromUtf8(StartProjectDlg::kCannotCreateProject),
                     QString::fromUtf8(text));
}
} // namespace

bool VedureraZeraruvDlg::isImportUsable(xcptref<WorkflowProject> const& project)
{
  if (project.isNull()) {
    cannotCreate(this, "Invalid import file. Cannot create project.");
    return false;
  }
  if (project->getNumTasks() == 0) {
    cannotCreate(this, "You cannot create a project without any tasks. The import file does not have any tasks.");
    return false;
  }
  return true;
}

void VedureraZeraruvDlg::createImportedProject(xcptref<WorkflowProject> const& project, char const* department)
{
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  DadavediVuraraAPI api(inbox);
  {
    SmartTransaction preparing(inbox.getDB());
    modify(project)->setValue(WorkflowProject::kPendingProjectName, project->getProjectName().getConst());
    xcptref<SmartObject> const contacts = contactsOf(project);
    if (!contacts.isNull())
      modify(contacts)->deleteChildren();
  }
  api.createProject(project, department, nullptr, nullptr, false, nullptr);
}

void VedureraZeraruvDlg::importClicked()
{
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  SmartManager& db = inbox.getDB();
  XString const member = inbox.getMemberName();
  SmartData const noFolder("");
  SmartData const stored = MemberProfile::GetOption(db, member.getConst(), kOptionBranch, kBrowsePathOption, &noFolder);
  QString const chosen =
    FileDialog::GetOpenFileNameA(QString::fromUtf8(stored.getType() == SmartData::String ? stored.getString() : ""),
                                 QString::fromUtf8(ProjectsPanel::kProjectMime), this, nullptr,
                                 tr("Select a project to import"));
  if (chosen.isEmpty())
    return;
  QString const folder = QFileInfo(chosen).absolutePath();

  Buffer text;
  FileFP::ReadFromFile(chosen.toUtf8().constData(), text, true);
  xcptref<SmartObject> root;
  {
    SmartTransaction importing(db);
    root = db.importFrom(XString(text.getConst()), nullptr, nullptr);
  }
  if (root.isNull()) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, QString::fromUtf8(TemplateSelectionPanel::kImportFailed),
                       QStringLiteral("Import file is invalid."));
  } else {
    mDepartmentList->saveDept(db, member.getConst());
    XString department;
    VedureraZeraruv::GetDepartment(db, member.getConst(), department);
    xcptref<SmartObject> found;
    {
      SmartTransaction reading(db);
      found = projectOf(root);
    }
    xcptref<WorkflowProject> const project =
      !found.isNull() && found->isOfType(WorkflowProject::GetType()) ? xcptref<WorkflowProject>(found)
                                                                      : xcptref<WorkflowProject>();
    bool const usable = isImportUsable(project);
    if (usable)
      createImportedProject(project, department.getConst());
    SmartTransaction dropping(db);
    modify(root)->shatter();
    if (!usable)
      return;
  }
  MemberProfile::SetOption(db, member.getConst(), kOptionBranch, kBrowsePathOption,
                           SmartData(folder.toUtf8().constData()));
}
