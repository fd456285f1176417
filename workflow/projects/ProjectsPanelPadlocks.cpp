// The Projects panel's padlocks: the rights tests, the padlock drop-down, applying and removing
// padlocks on the selected projects, and the padlock editor for the definitions or one project.
#include "workflow/projects/ProjectsPanel.h"

#include "workflow/projects/ProjectDetailsDlg.h"
#include "workflow/projects/ProjectListToolTip.h"
#include "workflow/projects/ProjectListView.h"
#include "workflow/projects/ProjectListViewItem.h"
#include "workflow/requests/ProjectMaintenanceMessages.h"

#include "controls/LegacyListViewItem.h"
#include "documents/window/DigitalFileDlg.h"
#include "documents/window/PadlockAction.h"
#include "documents/window/PadlockEditorDlg.h"
#include "documents/window/PadlockListView.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/documents/CompiledPadlocksCollection.h"
#include "officedata/documents/DFileManager.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProjectSummary.h"

#include <QActionGroup>
#include <QColor>
#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>

namespace
{
// Decides from a project's padlocks what the member may do with it, and turns padlock choices into
// queued requests. The rights tests on rows, id lists and the selection all end in grants, which
// reads the compiled rights in mPadlockRights. updatePadlockOptions loads those rights together
// with mPadlocks and mCurrentPadlock, the padlock that the drop-down shows and
// onApplyPadlockClicked applies. The two editor methods refill mAvailablePadlocks, from which
// rebuildProjectSummaries takes its padlock ids when an editor reports a change.
QPixmap projectPadlockImage(xcptref<SmartObject> const& padlock)
{
  XString const colour = padlock->getXString(Padlock::kColor, "");
  return PadlockListView::GetPadlockPixmap(colour.isEmpty() ? QColor() : QColor(QString::fromUtf8(colour.getConst())));
}

QString projectPadlockLabel(xcptref<SmartObject> const& padlock)
{
  return QString::fromUtf8(padlock->getXString(Padlock::kLabel, "").getConst());
}

// The padlocks a rights test looked at are the member's own: only the collection's links go.
void dropPadlockLinks(xcptref<SmartObject> const& collection)
{
  // Null is accepted, because onEditPadlocks has no collection when the project carries no
  // padlocks.
  if (!collection)
    return;
  SmartTransaction dropping;
  modify(collection)->deleteChildren();
}
} // namespace

// ---- Rights ----

xcptref<ProjectSummary> ProjectsPanel::SummaryOf(LegacyListViewItem* row)
{
  // Returns an empty reference for a null row, a row not bound to an object, and an object that is
  // not a project summary. Callers can therefore pass getFirstSelectedItem() straight in and test
  // just the result.
  auto* const bound = dynamic_cast<SmartListViewItem*>(row);
  xcptref<SmartObject> const object = bound ? bound->getObjectRef() : xcptref<SmartObject>();
  if (!object || !object->isDerivedFrom(ProjectSummary::GetType()))
    return {};
  return xcptref<ProjectSummary>(object);
}

bool ProjectsPanel::IsDigitalFilesContact(xcptref<ProjectSummary> summary)
{
  if (!summary)
    return false;
  XString const primary = summary->getPrimaryMemberName();
  SmartManager& db = SkillSetManager::GetDB();
  // An empty primary name never matches, so a project without a primary contact gives nobody the
  // contact's standing, even if the member's own name were empty.
  return !primary.isEmpty() && primary == MemberProfile::GetMemberName(db, false).getConst();
}

bool ProjectsPanel::grants(xcptref<ProjectSummary> summary, Padlock::RightType right)
{
  xcptref<SmartObject> const padlocks = ProjectDetailsDlg::GetPadlockCollectionFromSummary(summary);
  // A project without padlocks is open to everyone, whatever the right asked for.
  if (!padlocks || padlocks->getNumChildren() == 0)
    return true;
  // A padlock the member holds no rights entry for refuses: the service stays the judge.
  bool const granted =
    DigitalFileDlg::HasRight(right, padlocks, mPadlockRights.get(), IsDigitalFilesContact(summary));
  // The collection was fetched for this one test, so its links are dropped before returning.
  dropPadlockLinks(padlocks);
  return granted;
}

bool ProjectsPanel::hasRight(ProjectListViewItem* row, Padlock::RightType right)
{
  xcptref<ProjectSummary> const summary = SummaryOf(row);
  // A row without a summary has no right at all, unlike in enableWidgets, where such a row is
  // passed over.
  return summary && grants(summary, right);
}

bool ProjectsPanel::hasRight(XStringList& projectIDs, Padlock::RightType right)
{
  // An empty list grants nothing; without this test the loop would be skipped and the answer would
  // be yes.
  if (projectIDs.getLength() == 0)
    return false;
  for (uint32_t index = 0; index < projectIDs.getLength(); ++index) {
    // The ids are looked up in the first list, also when they were picked in the second. An id
    // without a summary there refuses the whole list.
    xcptref<ProjectSummary> const summary = SummaryOf(mProjectList->getItemWithID(projectIDs.getAtIndex(index)));
    if (!summary || !grants(summary, right))
      return false;
  }
  return true;
}

bool ProjectsPanel::selectionGrants(Padlock::RightType right)
{
  QList<ProjectListViewItem*> const rows = SelectedRows(mProjectList);
  // No selection means no right, for the same reason as with an empty id list.
  if (rows.isEmpty())
    return false;
  for (ProjectListViewItem* row : rows)
    if (!hasRight(row, right))
      return false;
  return true;
}

// Asks for the administrative right on every selected project and shows the refusal itself, so
// callers just return on false.
bool ProjectsPanel::mayChangePadlocks()
{
  if (selectionGrants(Padlock::RightAdministrative))
    return true;
  Refuse(tr("Cannot Change Padlocks"), tr("You do not have sufficient rights to change this project's padlocks."));
  return false;
}

// ---- The drop-down ----

void ProjectsPanel::updatePadlockOptions()
{
  // The old entries go first; deleting a QAction also takes it out of the menu, so the loop below
  // does not add a second set beside them.
  qDeleteAll(mPadlockActions);
  mPadlockActions.clear();
  mPadlocks = DFileManager::Get().getPadlocks();
  mPadlockRights.reset(DFileManager::Get().getCompiledPadlocks());
  QMenu* const dropDown = mPadlockButton->menu();
  if (mPadlocks && mPadlocks->getNumChildren() > 0) {
    SmartTransaction reading(mInbox.getDB());
    // The first padlock becomes the current one only when none was chosen before, so a reload
    // keeps the user's choice.
    if (!mCurrentPadlock) {
      SmartIterator first = mPadlocks->getIterToFirstAbstractChild();
      mCurrentPadlock = first.next(nullptr);
    }
    // The separator is not among the deleted actions and survives a reload, so it is added only if
    // the menu has none yet.
    bool separated = false;
    for (QAction* action : dropDown->actions())
      separated = separated || action->isSeparator();
    if (!separated)
      dropDown->addSeparator();
    QString const current = QString::number(mCurrentPadlock->getUint32(Padlock::kID, 0));
    for (SmartIterator it = mPadlocks->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<SmartObject> const padlock = it.next(nullptr);
      QString const label = projectPadlockLabel(padlock);
      QString const id = QString::number(padlock->getUint32(Padlock::kID, 0));
      // The loaded set has new objects, so the current padlock is matched by id and pointed at its
      // object in that set. If the current id is 7, the padlock with id 7 in mPadlocks takes its
      // place.
      if (id == current)
        mCurrentPadlock = padlock;
      auto* const action = new PadlockAction(label, QIcon(projectPadlockImage(padlock)), label, QKeySequence(),
                                             mPadlockOptions, id.toUtf8().constData(), true);
      dropDown->addAction(action);
      connect(action, &PadlockAction::padlockActionToggled, this, &ProjectsPanel::onPadlockActionToggled);
      mPadlockActions.append(action);
    }
  } else {
    // Without any padlock the button falls back to the look of the edit action.
    mCurrentPadlock = xcptref<SmartObject>();
  }
  updatePadlockButtonUI();
  // The tool tip takes a raw pointer from mPadlockRights, so it has to be handed the new one after
  // each reset above.
  mProjectListTip->setCompiledPadlocks(mPadlockRights.get());
}

void ProjectsPanel::updatePadlockButtonUI()
{
  if (mCurrentPadlock) {
    SmartTransaction reading(mInbox.getDB());
    mPadlockButton->setIcon(QIcon(projectPadlockImage(mCurrentPadlock)));
    mPadlockButton->setToolTip(projectPadlockLabel(mCurrentPadlock));
  } else {
    mPadlockButton->setIcon(mEditPadlockAction->icon());
    mPadlockButton->setToolTip(mEditPadlockAction->text());
  }
}

void ProjectsPanel::onPadlockActionToggled(PadlockAction* action, bool)
{
  if (!mPadlocks)
    return;
  SmartTransaction reading(mInbox.getDB());
  // The action's object name serves as the child name in mPadlocks. When it is not found, the
  // current padlock and the button stay as they are.
  xcptref<SmartObject> const chosen = mPadlocks->getChildWithName(action->objectName().toUtf8().constData());
  if (!chosen)
    return;
  mCurrentPadlock = chosen;
  mPadlockButton->setToolTip(projectPadlockLabel(chosen));
  mPadlockButton->setIcon(action->icon());
}

void ProjectsPanel::updateGUIonPadlocksChanged(void const*)
{
  // Only posts an event and leaves the reload to its handler, so no list or menu changes while the
  // caller is still running.
  mAnswerTarget.post(new QEvent(QEvent::Type(kPadlocksChangedEvent)));
}

// ---- Applying and removing ----

void ProjectsPanel::queuePadlockChange(uint8_t type, char const* padlockID)
{
  // Sends the change for the selected rows of the first list; the answer comes back as
  // kPadlockChangeAnswer.
  XStringList ids;
  mProjectList->getSelectedNames(ids);
  xcptref<ChangePadlocksOnProjectsMessage> request;
  {
    SmartTransaction making(mInbox.getDB());
    request = new ChangePadlocksOnProjectsMessage(this, kPadlockChangeAnswer);
    modify(request)->addressToSelf();
    modify(request)->setProjectIDs(ids);
    modify(request)->setTypeChange(ChangePadlocksOnProjectsMessage::PadlockChangeTypes(type));
    // Null when all padlocks are to go, as the change type then says enough.
    if (padlockID)
      modify(request)->setPadlockID(padlockID);
  }
  // Saved after the transaction has closed, with all fields of the request set.
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
}

void ProjectsPanel::onApplyPadlockClicked()
{
  // onEditPadlockActionToggled clears this flag, so the next click that arrives here is swallowed:
  // it sets the flag again and applies nothing. The click after that one applies.
  if (!mApplyPadlockEnabled) {
    mApplyPadlockEnabled = true;
    return;
  }
  if (!mCurrentPadlock) {
    onEditPadlockActionToggled(true);
    // Opening the editor has just cleared the flag. Here the click is already used up, so the flag
    // is set again, or the user's next click would be lost.
    mApplyPadlockEnabled = true;
    return;
  }
  mApplyPadlockEnabled = true;
  if (!mayChangePadlocks())
    return;
  QString id;
  {
    // The id is copied as text inside a short transaction, so none is open while the question
    // below waits for an answer.
    SmartTransaction reading(mInbox.getDB());
    id = QString::number(mCurrentPadlock->getUint32(Padlock::kID, 0));
  }
  // Asked only when the member's key to this padlock lacks the administrative right: the member
  // may change the project now but could not undo this afterwards. Anything but button 0, Proceed,
  // leaves the project as it is.
  if (!PadlockListView::HasAdminRight(id, mPadlockRights.get()) &&
      ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Apply padlock"),
                         tr("Your key to the selected padlock does not grant you administrative rights.\n"
                            "Once applied, you will not be able to remove the padlock from this folder.\n"
                            "Do you wish to proceed?"),
                         tr("&Proceed"), tr("&Cancel"), QString(), 0, 1) != 0)
    return;
  queuePadlockChange(ChangePadlocksOnProjectsMessage::kApplyPadlock, id.toUtf8().constData());
}

void ProjectsPanel::onRemoveAllPadlocks()
{
  if (!mayChangePadlocks())
    return;
  // The rights are tested before this question, so it appears only when the removal may go ahead.
  if (ModalQuestion::Box(QMessageBox::Information, this, tr("Confirm Remove All Padlocks"),
                         tr("Are you sure you want to remove all of the padlocks applied to the selected project(s)?"),
                         tr("&OK"), tr("&Cancel"), QString(), 0, 1) != 0)
    return;
  queuePadlockChange(ChangePadlocksOnProjectsMessage::kRemovePadlocks, nullptr);
}

// ---- The padlock editor ----

void ProjectsPanel::onEditPadlockActionToggled(bool)
{
  // Makes onApplyPadlockClicked ignore one click.
  mApplyPadlockEnabled = false;
  mAvailablePadlocks = DFileManager::Get().listAvailablePadlocks(mPadlockContacts);
  // It deletes itself when it closes; the panel hears of changes through the padlock callback.
  ModalQuestion::Run(new PadlockEditorDlg(mAvailablePadlocks, mDigitalFileApi.get(), mPadlockContacts, QString(),
                                          xcptref<SmartObject>(), QString(), this, nullptr, nullptr, false));
}

void ProjectsPanel::onEditPadlocks()
{
  // Fetched afresh for the editor and kept in the field, because rebuildProjectSummaries reads it
  // when onAppliedPadlocksChanged reports a change.
  mAvailablePadlocks = DFileManager::Get().listAvailablePadlocks(mPadlockContacts);
  // Edits the first selected project only, though mayChangePadlocks tests them all. value(0) gives
  // a null row for an empty selection, which SummaryOf turns into an empty summary and the test
  // below into a return.
  ProjectListViewItem* const row = SelectedRows(mProjectList).value(0);
  xcptref<ProjectSummary> const summary = SummaryOf(row);
  if (!summary || !mayChangePadlocks())
    return;
  XString projectID;
  XString name;
  XStringList padlockIDs;
  SmartPath folder(DigitalItem::kProjects);
  xcptref<SmartObject> applied;
  {
    SmartTransaction reading(mInbox.getDB());
    projectID = XString(summary->getProjectID(), false);
    name = summary->getProjectName();
    summary->getPadlockIDlist(padlockIDs);
    // A name the path cannot hold throws before any editor opens.
    folder.addBranch(name.getConst());
    // applied stays null for a project without padlocks.
    if (padlockIDs.getLength() > 0) {
      applied = xcptref<SmartObject>(new SmartObject());
      for (uint32_t index = 0; index < padlockIDs.getLength(); ++index) {
        char const* const id = padlockIDs.getAtIndex(index);
        // Padlocks on the project that are not in the available list are left out. With ids 3 and
        // 8 on the project and only 3 available, applied holds 3 alone.
        if (xcptref<SmartObject> const padlock = mAvailablePadlocks ? mAvailablePadlocks->getChildWithName(id)
                                                                     : xcptref<SmartObject>())
          modify(applied)->addChild(id, padlock);
      }
    }
  }
  auto* const editor =
    new PadlockEditorDlg(mAvailablePadlocks, mDigitalFileApi.get(), mPadlockContacts,
                         QString::fromUtf8(folder.getConst()), applied, QString(), this, projectID.getConst(), nullptr,
                         false);
  editor->setWindowTitle(tr("Edit Padlocks on ") + QStringLiteral("Projects/") + QString::fromUtf8(name.getConst()));
  // Connected before the editor runs, so a change made while it is open already reaches
  // onAppliedPadlocksChanged.
  connect(editor, &PadlockEditorDlg::appliedPadlocksChanged, this, &ProjectsPanel::onAppliedPadlocksChanged);
  ModalQuestion::Run(editor);
  // Waits until the editor has returned, since it was given this collection. Only links go; the
  // padlocks still belong to mAvailablePadlocks.
  dropPadlockLinks(applied);
}

void ProjectsPanel::onAppliedPadlocksChanged(QString const& projectID)
{
  XStringList ids;
  // An empty id leaves the list empty, and rebuildProjectSummaries then sends a request that names
  // no projects.
  if (!projectID.isEmpty())
    ids.addLast(projectID.toUtf8().constData());
  rebuildProjectSummaries(&ids);
}
