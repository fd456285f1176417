/*
 * Lets the member choose a related contact, choose files to attach, or browse a project's items,
 * in one modal dialog whose two mode flags pick the behaviour. The static entry points build the
 * dialog on the stack and run it; construction restores the position, embeds the browser and loads
 * the folders. The OK button, the browser's itemSelected signal and the custom event all lead to
 * RelatedFilesOKclicked, which checks the choice for the mode before accepting. A chosen contact
 * travels back through mSelectedName into a button's text, while chosen files are written to
 * mAttachTo before the dialog closes.
 */
#include "workflow/projects/AssociatedContactsDlg.h"

#include "workflow/projects/ProjectDigitalFileDlg.h"
#include "workflow/projects/VedureraZeraruvHelp.h"

#include "controls/LegacyListViewItem.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "utility/FileFP.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QEvent>
#include <QPushButton>

#include <exception>

namespace {

// The first selected row of a view, from the top; null when none is.
LegacyListViewItem* firstSelectedRow(LegacyListView* view)
{
  LegacyListViewItem* row = view->firstChild();
  while (row && !row->isSelected())
    row = row->itemBelow();
  return row;
}

bool isFormPath(char const* path)
{
  return SmartPath(path).hasFirstBranch(DigitalItem::kForms);
}

// Takes the project fetched for one choice out of the local database again when it goes,
// whichever way the choice ends.
class FetchedProject
{
public:
  FetchedProject(SmartManager& db, xcptref<SmartObject> object) : mDB(db), mObject(std::move(object)) {}
  ~FetchedProject()
  {
    if (!mObject)
      return;
    // A destructor is noexcept by default, so an exception leaving it would end the program; a
    // failed removal is logged instead.
    try {
      SmartTransaction breaking(mDB);
      modify(mObject)->shatter();
    } catch (std::exception const& failure) {
      qWarning("The fetched project could not be removed: %s", failure.what());
    }
  }
  // A copy would shatter the same object a second time when it goes.
  FetchedProject(FetchedProject const&) = delete;
  FetchedProject& operator=(FetchedProject const&) = delete;

  xcptref<WorkflowProject> project() const
  {
    // An object of another type gives null too, so one test in the caller covers both a missing
    // project and a wrong one.
    if (mObject && mObject->isDerivedFrom(WorkflowProject::GetType()))
      return xcptref<WorkflowProject>(mObject);
    return nullptr;
  }

private:
  SmartManager& mDB;
  xcptref<SmartObject> mObject;
};

} // namespace

AssociatedContactsDlg::AssociatedContactsDlg(VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project,
                                             char const* current, bool contactMode, bool fileMode,
                                             bool allowTaskContacts, char const* startPath, char const* contactID,
                                             bool allowForms, bool replace)
  : AssociatedContactsDlg(inbox, std::move(project), current, nullptr, contactMode, fileMode, allowTaskContacts,
                          startPath, contactID, allowForms, replace)
{
}

// Serves the attaching and browsing modes. Task contacts are disallowed here, which matters in
// contact mode alone.
AssociatedContactsDlg::AssociatedContactsDlg(VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project,
                                             xcptref<SmartObject>& attachTo, bool contactMode, bool fileMode,
                                             char const* startPath, char const* contactID, bool allowForms,
                                             bool replace)
  : AssociatedContactsDlg(inbox, std::move(project), nullptr, attachTo, contactMode, fileMode, false, startPath,
                          contactID, allowForms, replace)
{
}

// Both public constructors end here. Null strings become empty ones, so the later code need not
// test for null. The inbox is kept as a pointer and must outlive the dialog.
AssociatedContactsDlg::AssociatedContactsDlg(VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project,
                                             char const* current, xcptref<SmartObject> attachTo, bool contactMode,
                                             bool fileMode, bool allowTaskContacts, char const* startPath,
                                             char const* contactID, bool allowForms, bool replace)
  : AssociatedContactsDlgBase()
  , mAllowTaskContacts(allowTaskContacts)
  , mAttachTo(std::move(attachTo))
  , mSelectedName(current ? current : "")
  , mContactMode(contactMode)
  , mFileMode(fileMode)
  , mContactID(contactID ? contactID : "")
  , mProject(std::move(project))
  , mStartPath(startPath ? startPath : "")
  , mAllowForms(allowForms)
  , mInbox(&inbox)
  , mReplaceAttachments(replace)
{
  Positioner::Restore(this);
  initialize();
}

AssociatedContactsDlg::~AssociatedContactsDlg()
{
  Positioner::Save(this);
}

// Signals are connected before the load, so a foldersLoaded sent during it is not missed. The
// closing call to onFoldersLoaded covers a load that fails or sends no signal; running it twice
// just repeats the same selection.
void AssociatedContactsDlg::initialize()
{
  mBrowser = ProjectDigitalFileDlg::AddProjectDigitalFileDlg(*mInbox, QString(), mDigitalFileFrame, QString(),
                                                             mContactMode || mFileMode, mRelatedFilesOK, mAllowForms,
                                                             !mContactMode, "AssociatedContactsDlgBase");
  if (!mContactMode && mProject)
    mBrowser->setRootItemName(QString::fromUtf8(mProject->getProjectName().getConst()));
  // Choosing an item in the browser goes through the same checks as pressing OK.
  QObject::connect(mBrowser, &ProjectDigitalFileDlg::itemSelected, this, [this] { RelatedFilesOKclicked(); });
  QObject::connect(mBrowser, &DigitalFileDlg::foldersLoaded, this, [this] { onFoldersLoaded(); });
  if (mContactMode)
    mStartPath.addBranch(WorkflowProject::kContacts);
  try {
    mBrowser->loadDigitalFiles(QString::fromUtf8(mStartPath.getConst()), QString::fromUtf8(mContactID.getConst()));
  } catch (std::exception const&) {
    // A file that cannot be loaded leaves the browser empty; the dialog opens anyway.
  }
  if (mFileMode) {
    setWindowTitle(tr("Select Files"));
    mBrowser->setItemSelect(true);
  } else if (!mContactMode) {
    setWindowTitle(tr("Related Files"));
    mBrowser->setItemSelect(true);
  }
  onFoldersLoaded();
}

// The row is selected before the widgets are updated, because in select-only mode the OK button
// depends on the selection.
void AssociatedContactsDlg::onFoldersLoaded()
{
  if (mContactMode)
    selectCurrentContact();
  // Browsing the items chooses nothing: OK stays available there, since the selection does not
  // steer it outside select-only mode.
  if (mBrowser->isSelectOnly())
    mBrowser->enableSelectOnlyWidgets();
}

void AssociatedContactsDlg::selectCurrentContact()
{
  if (mSelectedName.isEmpty())
    return;
  QString const wanted = QString::fromUtf8(mSelectedName.getConst());
  DigitalFileTreeView* const tree = mBrowser->getFileTreeView();
  // Compares the whole text of the first column, case included, and stops at the first match from
  // the top. Without a match the selection stays as it was.
  for (LegacyListViewItem* row = tree->firstChild(); row; row = row->itemBelow()) {
    if (row->text(0) != wanted)
      continue;
    // Cleared first so that the wanted row is the one firstSelectedRow finds when OK is pressed;
    // an older selection higher up would win otherwise.
    tree->clearSelection();
    tree->setCurrentItem(row);
    tree->setSelected(row, true);
    tree->ensureItemVisible(row);
    return;
  }
}

bool AssociatedContactsDlg::event(QEvent* event)
{
  // The number lies in the range Qt leaves to user events, from QEvent::User (1000) up. A disabled
  // OK button blocks this path as well, and the event still goes on to the base class.
  if (event->type() == QEvent::Type(kSelectEventType) && mContactMode && mRelatedFilesOK->isEnabled())
    RelatedFilesOKclicked();
  return AssociatedContactsDlgBase::event(event);
}

// A refused choice returns without closing, so the member can choose again. Item mode has no check
// and closes at once.
void AssociatedContactsDlg::RelatedFilesOKclicked()
{
  if (mContactMode && !contactChoiceAccepted())
    return;
  if (mFileMode && !fileChoiceAccepted())
    return;
  accept();
}

bool AssociatedContactsDlg::contactChoiceAccepted()
{
  LegacyListViewItem* const row = firstSelectedRow(mBrowser->getFileTreeView());
  if (!row)
    return false;
  // Set even when the choice is refused just below; SelectContact reads it after an accepted run,
  // by which time an allowed name has replaced it.
  mSelectedName = row->text(0).toUtf8().constData();
  if (!mAllowTaskContacts && (mSelectedName == TaskSummary::kAssignedTo || mSelectedName == TaskSummary::kAssigner)) {
    showInformation("Invalid Item Selection",
                    "You may only select the 'AssignedTo' or 'Assigner' related contacts, if this action if for a "
                    "task, and you're not selecting the initial assignee.");
    return false;
  }
  return true;
}

bool AssociatedContactsDlg::fileChoiceAccepted()
{
  // A related contact's own folder: its parent is the project's "Contacts" folder, a top-level
  // folder of the project (the root row, or a folder right under it).
  LegacyListViewItem* const row = firstSelectedRow(mBrowser->getFileTreeView());
  // The test looks at the tree, while the files to attach are read from the list view. A row under
  // a Contacts folder at depth 0 or 1 is refused; under a folder of that name at depth 2 it
  // passes. The root row has no parent and passes too.
  LegacyListViewItem* const parent = row ? row->parent() : nullptr;
  if (parent && parent->depth() <= 1 && parent->text(0) == QString::fromUtf8(DigitalItem::kContacts)) {
    showInformation("Invalid Item Selection", "You cannot select a related contact.");
    return false;
  }
  if (!mAttachTo)
    return true;
  // Emptied before adding, so a form among the old attachments does not count against the new
  // selection. Confirming with no files selected therefore leaves attachTo without children.
  if (mReplaceAttachments) {
    SmartTransaction clearing(mInbox->getDB());
    modify(mAttachTo)->deleteChildren();
  }
  addSelectedAttachments(mAttachTo);
  return true;
}

void AssociatedContactsDlg::addSelectedAttachments(xcptref<SmartObject> attachTo)
{
  if (!attachTo)
    return;
  // Forms attached in earlier calls count towards the limit of one, so the stored paths are
  // searched before the selection is read.
  bool formAttached = false;
  {
    XStringList names;
    attachTo->getChildNames(names);
    for (uint32_t i = 0; i < names.getLength() && !formAttached; ++i)
      formAttached = isFormPath(attachTo->getXString(names.getAtIndex(i), ""));
  }
  bool refusedForm = false;
  LegacyListViewItem* const first = firstSelectedRow(mBrowser->getFileListView());
  for (LegacyListViewItem* row = first; row; row = row->nextSibling()) {
    if (!row->isSelected())
      continue;
    SmartListViewItem* const smartRow = SmartListView::AsSmartRow(row);
    SmartPath path;
    mBrowser->getRelativePath(smartRow, path);
    XString name;
    // isForm also supplies the name, which nothing else here fills in; a row that leaves it or the
    // path empty is skipped below.
    if (mBrowser->isForm(smartRow, name)) {
      if (formAttached) {
        // The message appears once per call: with three forms selected and none attached before,
        // the first is taken, the second brings the message and the third is passed over silently.
        // Other selected files are still attached.
        if (!refusedForm)
          showInformation("Cannot Attach More Than One Form",
                          "You can only attach one form to a Delivery. The first form selected is currently "
                          "attached.");
        refusedForm = true;
        continue;
      }
      formAttached = true;
    }
    if (path.isEmpty() || name.isEmpty())
      continue;
    SmartTransaction attaching(mInbox->getDB());
    modify(attachTo)->setValue(name, path.getConst());
  }
}

// A null form returns before name is touched. The new item has no parent yet, so the caller has to
// attach it.
xcptref<SmartObject> AssociatedContactsDlg::makeURLfileFrom(xcptref<DigitalItem> form, XString& name)
{
  if (!form)
    return nullptr;
  XString content("[InternetShortcut]\nURL=");
  content << WorkflowTask::kFormLinkToken << "\nModified=";
  XString const member = mInbox->getMemberName();
  auto const now = static_cast<uint32_t>(PTime::Now());
  SmartTransaction making(mInbox->getDB());
  xcptref<DigitalItem> const shortcut(new DigitalItem());
  modify(shortcut)->setItem(content, true, 0);
  modify(shortcut)->setEditor(member);
  modify(shortcut)->setFiler(member);
  modify(shortcut)->setCreatedDate(now);
  modify(shortcut)->setModifiedDate(now);
  modify(shortcut)->setValue(DigitalItem::kMIMEtype, "text/plain");
  FileFP::SetExtension(name, "url");
  return shortcut;
}

void AssociatedContactsDlg::RelatedFilesCancelClicked()
{
  reject();
}

void AssociatedContactsDlg::associatedContactsHelpClicked()
{
  SkillSet::DisplayHelpTopic(VedureraZeraruvHelp::kSkillSetVendor, VedureraZeraruvHelp::kSkillSetName,
                             "relatedItems.html");
}

void AssociatedContactsDlg::showInformation(char const* caption, char const* text)
{
  ModalQuestion::Box(QMessageBox::Information, this, tr(caption), tr(text));
}

void AssociatedContactsDlg::SelectContact(VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project,
                                          QPushButton* button, bool allowTaskContacts, char const* startPath,
                                          char const* contactID)
{
  QString current = button->text().trimmed();
  // A button showing "(AssignedTo)" gives "AssignedTo" as the current name; an accepted choice is
  // written back in the same brackets, so the next call can read it again.
  current.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
  AssociatedContactsDlg dialog(inbox, std::move(project), current.toUtf8().constData(), true, false,
                               allowTaskContacts, startPath, contactID, true, false);
  if (ModalQuestion::Run(&dialog) == QDialog::Accepted)
    button->setText(QStringLiteral("(%1)").arg(QString::fromUtf8(dialog.mSelectedName.getConst())));
}

void AssociatedContactsDlg::SelectContact(VedureraZeraruvInbox& inbox, char const* projectID, QPushButton* button,
                                          bool allowTaskContacts, bool useProjectID)
{
  xcptref<SmartObject> fetched;
  try {
    DadavediVuraraAPI centre(inbox);
    fetched = centre.getProject(projectID, nullptr);
  } catch (std::exception const&) {
    // An identifier the centre does not know is answered as a missing project below.
  }
  // Lives until this function returns, so the project is removed after the modal dialog has
  // finished with it.
  FetchedProject const guard(inbox.getDB(), fetched);
  xcptref<WorkflowProject> const project = guard.project();
  if (!project) {
    ModalQuestion::Box(QMessageBox::Warning, button, tr("Cannot Select Contact"),
                       tr("The project associated with this selection cannot be found."));
    return;
  }
  // A primary contact stored as "Client," becomes "Client"; one that is empty, or just a comma,
  // becomes kDefaultContact.
  XString contact = project->getPrimary();
  contact.trimTrailing(',');
  if (contact.isEmpty())
    contact = Contact::kDefaultContact;
  // The identifier names the folder when both conditions hold: useProjectID is set and the contact
  // is the default one. In the other cases the project's name does.
  XString const folder = useProjectID && contact == Contact::kDefaultContact ? XString(projectID)
                                                                              : project->getProjectName();
  SmartPath startPath(DigitalItem::kProjects);
  startPath.addBranch(folder);
  SelectContact(inbox, project, button, allowTaskContacts, startPath.getConst(), contact.getConst());
}

bool AssociatedContactsDlg::SelectFile(VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project,
                                       xcptref<Action>, xcptref<SmartObject> attachTo, char const* startPath,
                                       char const* contactID, bool allowForms, bool replace)
{
  // By the time Run returns Accepted, the OK handler has already written the files to attachTo.
  // Cancelling leaves attachTo unchanged.
  AssociatedContactsDlg dialog(inbox, std::move(project), attachTo, false, true, startPath, contactID, allowForms,
                               replace);
  return ModalQuestion::Run(&dialog) == QDialog::Accepted;
}

bool AssociatedContactsDlg::SelectItem(VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project,
                                       xcptref<Action>, xcptref<SmartObject> attachTo, char const* startPath,
                                       char const* contactID, bool allowForms)
{
  // The constructor takes the target by non-const reference, so the null one must be a variable.
  // With both modes off, OK accepts without reaching the attachment code.
  xcptref<SmartObject> unused;
  AssociatedContactsDlg dialog(inbox, std::move(project), unused, false, false, startPath, contactID, allowForms,
                               false);
  return ModalQuestion::Run(&dialog) == QDialog::Accepted;
}
