// The resource manager tab and its commands against jo's office: the tab's place and its tree, the
// access rule, the actions by kind, the selection rules, a member's tasks, and each command's
// requests to the resource centre with its answers (409, 404, 500).
#include "skillsets/resources/tests/ResourceManagerTestSupport.h"

#include "resources/GroupPanel.h"
#include "resources/IndividualPanel.h"
#include "resources/NewResourceDlg.h"
#include "resources/QtResourceDrag.h"
#include "resources/TransferTasksDlg.h"
#include "resources/TransferableTaskListView.h"

#include "contacts/GeneralInfoPanel.h"
#include "controls/LegacyCustomEvent.h"
#include "officedata/contacts/ContactSummary.h"
#include "objectwidgets/SmartListView.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/nembry/IConnect.h"
#include "session/MemberProfile.h"
#include "tests/support/WidgetTestSupport.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace resource_manager_test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{
// Names come out in the order of the list below, not in the order on the toolbar, so an expected
// vector has to follow it: Cut before Copy, Delete before Promote to Manager. The names are the
// icon texts, which is why the new-group action reads as "Group". The help action is left out and
// has to be checked by itself.
std::vector<std::string> enabledActions(ResourceManagerDlg* page)
{
  std::vector<std::string> names;
  for (QAction* action : {page->mCutAction, page->mCopyAction, page->mPasteAction, page->mNewDepartmentAction,
                          page->mNewGroupAction, page->mNewResourceAction, page->mCopyAsSharedAction,
                          page->mDeleteAction, page->mPromoteToManagerAction})
    if (action->isEnabled())
      names.push_back(action->iconText().toStdString());
  return names;
}

// Finds the column by its heading, so a list whose columns are arranged differently still gives
// its task names. The result is empty for a list without rows and also for one without a "Task
// Name" column.
std::vector<std::string> rowNames(TaskListView* list)
{
  std::vector<std::string> names;
  for (LegacyListViewItem* item = list->firstChild(); item; item = item->itemBelow())
    for (int column = 0; column < list->columns(); ++column)
      if (list->columnText(column) == QStringLiteral("Task Name"))
        names.push_back(item->text(column).toStdString());
  return names;
}

TEST_F(ResourceManagerTest, TheTabComesBetweenTheWorkflowTabAndTheComposerAndItsActionsFollowTheKindOfRow)
{
  start();
  EXPECT_THAT(tabLabels(tabs), ElementsAre("RuzizorEdezivu", "VedureraZeraruv", "ResourceManager", "Composer"));
  EXPECT_TRUE(page->isAccessAllowed());
  EXPECT_TRUE(page->getWidgetStack()->isVisible());
  EXPECT_FALSE(page->mDummyPanel->isVisible());
  // The tab is there before its content: the tree is enabled only later, through events, and the
  // rows selected below need it loaded.
  ASSERT_TRUE(runEventsUntil([&] { return page->mResourceTreeView->isEnabled(); }));

  // Other tab sets.
  struct Placement
  {
    // The labels are the tabs already present and expected is the full row afterwards. Messenger
    // is a tab to come after and Marketplace one to come before, so the new tab lands at index 1;
    // Calendar is in neither list, so the new tab goes to the end.
    std::vector<char const*> labels;
    std::vector<std::string> expected;
  } const placements[] = {
    {{"Composer"}, {"ResourceManager", "Composer"}},
    {{"Messenger", "Marketplace"}, {"Messenger", "ResourceManager", "Marketplace"}},
    {{"Calendar"}, {"Calendar", "ResourceManager"}},
  };
  for (Placement const& placement : placements) {
    QTabWidget others;
    for (char const* label : placement.labels)
      others.addTab(new QWidget(&others), QString::fromUtf8(label));
    // placeTab is called directly with a bare widget, so only the position is tested and no second
    // page or service is started.
    skill->placeTab(&others, new QWidget());
    EXPECT_EQ(tabLabels(&others), placement.expected);
  }

  struct Kind
  {
    // The path leads to the row to select, and its place in the tree decides the actions as much
    // as its kind. Ann under Estates can be cut, shared, deleted or promoted, while the same Ann
    // under Lettings can only be deleted. Likewise a department's group can be cut and copied, an
    // office-wide one cannot.
    std::vector<char const*> path;
    std::vector<std::string> enabled;
  } const kinds[] = {
    {{"Your Departments", "Estates", "Lee, Ann"}, {"Cut", "CopyAsShared", "Delete", "Promote to Manager"}},
    {{"Your Departments", "Estates", "Lettings", "Lee, Ann"}, {"Delete"}},
    {{"Office Wide Groups", "Front Desk", "Ray, Bob"}, {"Delete"}},
    {{"Your Departments", "Estates", "Lettings"}, {"Cut", "Copy", "Resource", "Delete"}},
    {{"Office Wide Groups", "Front Desk"}, {"Delete"}},
    {{"Your Departments", "Estates"}, {"Group", "Resource", "Delete"}},
    {{"Your Departments"}, {"Department"}},
    {{"Office Wide Groups"}, {"Group"}},
  };
  for (Kind const& kind : kinds) {
    SCOPED_TRACE(kind.path.back());
    page->mResourceTreeView->openAllItems();
    select(kind.path);
    EXPECT_EQ(enabledActions(page), kind.enabled);
  }
  // A department's member on the clipboard may be pasted on the other department.
  select({"Your Departments", "Estates", "Lee, Ann"});
  page->mCutAction->trigger();
  // Ann is still the selected row here, so having something on the clipboard is not enough: the
  // selected row must also be able to take it.
  EXPECT_FALSE(page->mPasteAction->isEnabled());
  select({"Your Departments", "Tax"});
  EXPECT_TRUE(page->mPasteAction->isEnabled());
  EXPECT_TRUE(page->mHelpAction->isEnabled());

  // Groups show their members on the group panel, members their contact on the member panel.
  select({"Your Departments", "Estates"});
  EXPECT_EQ(page->getWidgetStack()->currentWidget(), page->getGroupPanel());
  // Either of the first two columns may hold the first name, so the check does not depend on their
  // order.
  EXPECT_TRUE(page->getGroupPanel()->mResourceListView->findItem(QStringLiteral("Ann"), 1) ||
              page->getGroupPanel()->mResourceListView->findItem(QStringLiteral("Ann"), 0));
  saveScreenshot(window, "resource-manager-department");
  select({"Your Departments", "Estates", "Ray, Bob"});
  EXPECT_EQ(page->getWidgetStack()->currentWidget(), page->getIndividualPanel());
  ASSERT_TRUE(page->getIndividualPanel()->getGeneralInfoPanel()->getContactRef());
  EXPECT_EQ(page->getIndividualPanel()->getGeneralInfoPanel()->getContactRef()->getMember(), "bob");
  saveScreenshot(window, "resource-manager-member");
}

TEST_F(ResourceManagerTest, AccessStartsDeniedAndOpensOnlyForAManagerOrAnAdministrator)
{
  // In this first office jo manages nothing. It is set before the start so that the first answer
  // the page receives already denies access.
  resources.answer(office("c2", "c2"));
  start(false);
  // Before any check nothing is offered.
  EXPECT_FALSE(page->isAccessAllowed());
  EXPECT_FALSE(page->isEnabled());
  // Denied means exactly one top-level row, carrying the disabled text. Testing for a missing
  // sibling catches a tree that shows the notice but still lists departments.
  auto denied = [&] {
    LegacyListViewItem* const first = page->mResourceTreeView->firstChild();
    return first && !first->nextSibling() && first->text(0) == QString::fromUtf8(ResourceManagerDlg::kDisabledText);
  };
  ASSERT_TRUE(runEventsUntil(denied));
  EXPECT_FALSE(page->isEnabled());
  EXPECT_FALSE(page->getWidgetStack()->isVisible());
  saveScreenshot(window, "resource-manager-denied");

  // Denied, the name format, the date format and the connection are not acted on.
  for (int type : {ResourceManagerDlg::kNameFormatChanged, ResourceManagerDlg::kDateFormatChanged,
                   ResourceManagerDlg::kConnectionChanged, ResourceManagerDlg::kAssignedTasksUpdated}) {
    // sendEvent handles the event before it returns, so the event can live on the stack and the
    // check after the loop sees the effect of all four.
    LegacyCustomEvent change(type);
    QCoreApplication::sendEvent(page, &change);
  }
  EXPECT_TRUE(denied());
  EXPECT_FALSE(page->mResourceTreeView->isEnabled());

  // jo becomes a manager: the next change of the office lets jo in.
  changeOffice(office("c2", "c1"));
  ASSERT_TRUE(waitForTree());
  EXPECT_TRUE(page->isEnabled());
  EXPECT_TRUE(page->isAccessAllowed());
  EXPECT_TRUE(page->getWidgetStack()->isVisible());
}

TEST_F(ResourceManagerTest, TheSameMemberElsewhereIsNotReloadedAndAClearedSelectionComesBack)
{
  // The task is stored under ann's key before the start, so the first fetch for her already finds
  // it.
  masters->putTask(BundleMasters::keyOf("getAssignedTaskSummaries", "", "", "ann"), 71, "Let the flat");
  start();
  page->mResourceTreeView->openAllItems();
  select({"Your Departments", "Estates", "Lee, Ann"});
  TransferableTaskListView* const inbox = page->getIndividualPanel()->mYourTasksListView;
  ASSERT_TRUE(runEventsUntil([&] { return rowNames(inbox) == std::vector<std::string>{"Let the flat"}; }));
  GeneralInfoPanel* const form = page->getIndividualPanel()->getGeneralInfoPanel();
  // Kept from before the move, so that the comparison further down can tell whether the form still
  // shows the very contact it had.
  xcptref<Contact> const shown = form->getContactRef();
  ASSERT_TRUE(shown);

  // Ann in her group: the same person, nothing is loaded again, but a change on her contact tab
  // is offered for saving.
  ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
    asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    // No drops the edit. The second value is the index of the button for questions that bring
    // their own button texts, where 1 is the refusal.
    return ModalQuestion::Answer{QMessageBox::No, 1, {}};
  });
  // The edit is made with the contact's tab in front, and the first tab is brought back before the
  // task list is read.
  page->getIndividualPanel()->getTabWidget()->setCurrentIndex(2);
  form->mFirstNameLineEdit->setText(QStringLiteral("Anne"));
  select({"Your Departments", "Estates", "Lettings", "Lee, Ann"});
  EXPECT_TRUE(form->getContactRef() == shown);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Contact's Info Changed");
  EXPECT_EQ(asked[0].text, "You have just changed Lee, Ann's information. Would you like to save it?");
  page->getIndividualPanel()->getTabWidget()->setCurrentIndex(0);
  EXPECT_EQ(rowNames(inbox), std::vector<std::string>{"Let the flat"});

  // Clearing the selection selects the row again.
  page->mResourceTreeView->clearSelection();
  // Events are run first, so that a reselection which is queued has happened by the time the
  // selected row is read.
  QApplication::processEvents();
  ASSERT_NE(page->mResourceTreeView->selectedItem(), nullptr);
  EXPECT_EQ(page->mResourceTreeView->selectedItem()->text(0), QStringLiteral("Lee, Ann"));

  // A task changed through the panel's status dialog fetches the lists again.
  emit page->getIndividualPanel()->taskChanged();
  // The syncing flag is checked before the wait because the list already shows the expected row:
  // without this check the wait could succeed on the old content and prove no new fetch.
  EXPECT_TRUE(inbox->isSyncingWithServer());
  ASSERT_TRUE(runEventsUntil([&] { return rowNames(inbox) == std::vector<std::string>{"Let the flat"}; }));

  // F5 rebuilds the tree and fetches the tasks again.
  QTest::keyClick(page, Qt::Key_F5);
  ASSERT_TRUE(runEventsUntil([&] { return rowNames(inbox) == std::vector<std::string>{"Let the flat"}; }));
  EXPECT_EQ(page->mResourceTreeView->selectedItem()->text(0), QStringLiteral("Lee, Ann"));
}

TEST_F(ResourceManagerTest, NewGroupsAreNamedInPlaceAndATakenNameOpensTheEditorAgain)
{
  start();
  select({"Your Departments", "Estates"});
  // The answer is scripted before the name is given, since the request goes out from within the
  // rename call.
  answerCentre("newGroup", "409 Conflict");
  forgetCalls();
  page->mNewGroupAction->trigger();
  EXPECT_TRUE(page->isNewItemPending());
  ResourceTreeViewItem* const made = row({"Your Departments", "Estates", "New Group"});
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getType(), ResourceTreeViewItem::kGroup);
  // The slot is called directly with the typed name, in place of driving the in-place editor. The
  // row pointer stays usable after the refusal, and the second attempt below renames the same row.
  page->onResourceTreeViewItemRenamed(made, 0, QStringLiteral("Lettings"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Error Renaming Digital File");
  EXPECT_THAT(asked[0].text, HasSubstr("\nPlease specify a different name."));
  // The refused name is taken back from the row and the naming stays pending; without the pending
  // state the next rename would send nothing.
  EXPECT_EQ(made->text(0), QStringLiteral("New Group"));
  EXPECT_TRUE(page->isNewItemPending());

  answerCentre("newGroup", "200 OK");
  page->onResourceTreeViewItemRenamed(made, 0, QStringLiteral("Sales"));
  EXPECT_FALSE(page->isNewItemPending());
  // Both attempts are listed: the refused Lettings first, then the accepted Sales. Triggering the
  // action itself sent nothing, as the group is only requested once it has a name.
  EXPECT_THAT(calls(), ElementsAre("newGroup&group=Lettings&department=Estates", "newGroup&group=Sales&department=Estates"));

  // A department gone meanwhile is told and the row stays until the office is fetched again.
  answerCentre("newGroup", "404 Not Found");
  page->mNewGroupAction->setEnabled(true);
  select({"Your Departments", "Tax"});
  page->mNewGroupAction->trigger();
  ResourceTreeViewItem* const gone = row({"Your Departments", "Tax", "New Group"});
  ASSERT_NE(gone, nullptr);
  page->onResourceTreeViewItemRenamed(gone, 0, QStringLiteral("Audit"));
  EXPECT_EQ(asked.back().caption, "Item NOT Found");
  EXPECT_NE(row({"Your Departments", "Tax", "New Group"}), nullptr);

  // A failure other than a taken name removes the new row; a rename without a pending row sends nothing.
  select({"Your Departments"});
  answerCentre("newDepartment", "500 Internal Server Error");
  page->mNewDepartmentAction->trigger();
  ResourceTreeViewItem* department = row({"Your Departments", "New Department"});
  ASSERT_NE(department, nullptr);
  page->onResourceTreeViewItemRenamed(department, 0, QStringLiteral("Audit"));
  EXPECT_EQ(row({"Your Departments", "New Department"}), nullptr);
  EXPECT_EQ(asked.back().caption, "Error");
  // From here on the recorded requests are not cleared, so the total is remembered and compared.
  // The same number serves the pending-row case at the end.
  size_t const sent = calls().size();
  page->onResourceTreeViewItemRenamed(row({"Your Departments", "Tax"}), 0, QStringLiteral("Tax"));
  EXPECT_EQ(calls().size(), sent);

  // A naming left pending: Delete only clears it and selects the parent.
  select({"Office Wide Groups"});
  page->mNewGroupAction->trigger();
  ASSERT_NE(row({"Office Wide Groups", "New Group"}), nullptr);
  // The same action makes a different type of row depending on the parent: kGroup under a
  // department, kOfficeWideGroup here.
  EXPECT_EQ(row({"Office Wide Groups", "New Group"})->getType(), ResourceTreeViewItem::kOfficeWideGroup);
  page->mDeleteAction->setEnabled(true);
  page->mDeleteAction->trigger();
  EXPECT_FALSE(page->isNewItemPending());
  EXPECT_EQ(page->mResourceTreeView->selectedItem()->text(0), QStringLiteral("Office Wide Groups"));
  // The centre was never told of the pending group, so removing its row needs no request.
  EXPECT_EQ(calls().size(), sent);
}

TEST_F(ResourceManagerTest, DeletingAsksByKindAndAMemberWithOpenTasksGoesThroughTheTransferDialog)
{
  start();
  page->mResourceTreeView->openAllItems();
  forgetCalls();
  // A group's member is only taken out of the group, without a question.
  select({"Your Departments", "Estates", "Lettings", "Lee, Ann"});
  page->mDeleteAction->trigger();
  EXPECT_THAT(asked, IsEmpty());
  select({"Office Wide Groups", "Front Desk", "Ray, Bob"});
  page->mDeleteAction->trigger();
  // The department is sent only for a group that belongs to one; the office-wide request leaves it
  // out. A space in a name is encoded as a plus sign, so Front Desk travels as Front+Desk.
  EXPECT_THAT(calls(), ElementsAre("removeResourceFromGroup&group=Lettings&member=ann&department=Estates",
                                   "removeResourceFromGroup&group=Front+Desk&member=bob"));

  // A member with open tasks: the transfer dialog; cancelled, the member stays selected.
  forgetCalls();
  answerCentre("deleteResource", "409 Conflict");
  std::vector<std::string> dialogs;
  // Dialogs are answered separately from plain questions. This one notes the dialog's object name
  // and cancels it, which shows both that the right dialog opened and what a cancelled hand-over
  // leaves behind.
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    dialogs.push_back(dialog.objectName().toStdString());
    dialog.reject();
  });
  select({"Your Departments", "Estates", "Ray, Bob"});
  page->mDeleteAction->trigger();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Confirm Resource Delete");
  EXPECT_EQ(asked[0].text, "Are you sure you want to delete the resource 'Ray, Bob' ?");
  EXPECT_THAT(dialogs, ElementsAre("TransferTasksDlg"));
  // Only the first, refused request is on record: cancelling the transfer neither repeats the
  // deletion nor moves a task.
  EXPECT_THAT(calls(), ElementsAre("deleteResource&resource=bob"));
  EXPECT_EQ(page->mResourceTreeView->selectedItem()->text(0), QStringLiteral("Ray, Bob"));

  // Answered No, nothing is sent; a department's question warns of its projects; 404 and 500 are told.
  struct Case
  {
    // A choice of 0 confirms and 1 declines. A null caption means that no error box is expected,
    // and a null sent means that no request may go out. The first row would be answered 200 OK,
    // but the question is declined, so nothing is sent and Lettings is still there for the second
    // row.
    std::vector<char const*> path;
    char const* function;
    char const* answer;
    int choice;
    char const* caption;
    char const* sent;
  } const cases[] = {
    {{"Your Departments", "Estates", "Lettings"}, "deleteGroup", "200 OK", 1, nullptr, nullptr},
    {{"Your Departments", "Estates", "Lettings"}, "deleteGroup", "404 Not Found", 0, "Item NOT Found",
     "deleteGroup&group=Lettings&department=Estates"},
    {{"Office Wide Groups", "Front Desk"}, "deleteGroup", "500 Internal Server Error", 0, "Error",
     "deleteGroup&group=Front+Desk"},
    {{"Your Departments", "Tax"}, "deleteDepartment", "200 OK", 0, nullptr, "deleteDepartment&department=Tax"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.path.back());
    forgetCalls();
    answerCentre(c.function, c.answer);
    // Installed anew for each case. Boxes without button texts of their own, such as the error
    // messages, get index 0 whatever the case chose; only the confirmation question receives
    // c.choice.
    ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
      asked.push_back({question.caption.toStdString(), question.text.toStdString()});
      return ModalQuestion::Answer{QMessageBox::Ok, question.buttonTexts.isEmpty() ? 0 : c.choice, {}};
    });
    select(c.path);
    page->mDeleteAction->trigger();
    ASSERT_FALSE(asked.empty());
    // Comparing with a std::string compares the characters; two char pointers would compare
    // addresses.
    if (c.function == std::string("deleteDepartment")) {
      EXPECT_EQ(asked[0].caption, "Confirm Department Delete");
      EXPECT_THAT(asked[0].text, HasSubstr("Deleting the department will also delete active projects and tasks"));
      // Done, the parent is selected.
      EXPECT_EQ(page->mResourceTreeView->selectedItem()->text(0), QStringLiteral("Your Departments"));
    }
    if (c.caption) {
      // The error comes after the confirmation question, so it is the last box recorded, while the
      // confirmation is the first.
      EXPECT_EQ(asked.back().caption, c.caption);
    }
    EXPECT_EQ(calls(), c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
  }
}

TEST_F(ResourceManagerTest, PromotingAsksFirstAndTheManagerOnlyGetsTheNote)
{
  start();
  page->mResourceTreeView->openAllItems();
  forgetCalls();
  select({"Your Departments", "Estates", "Smith, Jo"});
  page->mPromoteToManagerAction->trigger();
  // The single box is the note itself: for someone who already manages the department there is no
  // confirmation and no request.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Promoting to Manager");
  EXPECT_EQ(asked[0].text, " 'Smith, Jo' is the manager of their department.");
  EXPECT_THAT(calls(), IsEmpty());

  // Clears the recorded boxes as well as the requests, so the count below starts from nothing and
  // the single box is the new question.
  forgetCalls();
  select({"Your Departments", "Estates", "Lee, Ann"});
  page->mPromoteToManagerAction->trigger();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Confirm Promoting to Manager");
  EXPECT_EQ(asked[0].text, "Are you sure you want to promote this resource 'Lee, Ann' to manager of their department?");
  EXPECT_THAT(calls(), ElementsAre("changeManager&department=Estates&manager=ann"));
}

TEST_F(ResourceManagerTest, DropsAndPastesFollowTheDepartmentRule)
{
  start();
  page->mResourceTreeView->openAllItems();
  // Builds the same drag that a mouse or the clipboard would carry and returns its entries as
  // text. The drag belongs to the caller, hence the unique_ptr; a row that gives no drag yields an
  // empty list, which the size check in the loop then reports.
  auto entriesOf = [&](std::vector<char const*> const& path, ResourceTreeView::ClipboardType kind) {
    std::unique_ptr<QtResourceDrag> const drag(page->mResourceTreeView->createResourceDrag(row(path), kind));
    QStringList entries;
    if (drag)
      QtResourceDrag::decodeToUnicodeUris(drag.get(), entries);
    return entries;
  };
  std::vector<char const*> const ann = {"Your Departments", "Estates", "Lee, Ann"};
  std::vector<char const*> const lettings = {"Your Departments", "Estates", "Lettings"};
  struct Case
  {
    // Copying ann to Tax would put her in two departments and is refused, while cutting her moves
    // her with one request. Copying her onto her own department is neither refused nor sent. In a
    // group she is shared instead, and an office-wide target adds officeWideGroup=1. A group goes
    // to the office-wide list by moveGroupToOfficeWide when cut and by copyGroupToOfficeWide when
    // copied.
    std::vector<char const*> source;
    ResourceTreeView::ClipboardType kind;
    std::vector<char const*> target;
    std::vector<std::string> sent;
    bool refused;
  } const cases[] = {
    {ann, ResourceTreeView::kCopy, {"Your Departments", "Tax"}, {}, true},
    {ann, ResourceTreeView::kCut, {"Your Departments", "Tax"}, {"moveResource&fromDepartment=Estates&member=ann&toDepartment=Tax"}, false},
    {ann, ResourceTreeView::kCopy, {"Your Departments", "Estates"}, {}, false},
    {ann, ResourceTreeView::kCopy, lettings, {"shareResourceInGroup&toGroup=Lettings&resource=ann"}, false},
    {ann, ResourceTreeView::kCopy, {"Office Wide Groups", "Front Desk"},
     {"shareResourceInGroup&toGroup=Front+Desk&resource=ann&officeWideGroup=1"}, false},
    {lettings, ResourceTreeView::kCut, {"Office Wide Groups"}, {"moveGroupToOfficeWide&fromDepartment=Estates&group=Lettings"}, false},
    {lettings, ResourceTreeView::kCopy, {"Office Wide Groups"}, {"copyGroupToOfficeWide&fromDepartment=Estates&group=Lettings"}, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.source.back()) + " to " + c.target.back());
    forgetCalls();
    QStringList const entries = entriesOf(c.source, c.kind);
    ASSERT_EQ(entries.size(), 2);
    // The last argument is false because the entries describe resources; the test for dropped
    // tasks passes true with task ids instead.
    page->onDropped(row(c.target), entries, false);
    EXPECT_EQ(calls(), c.sent);
    if (c.refused) {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].text, "A resource cannot be a member of more than one department.");
    } else {
      EXPECT_THAT(asked, IsEmpty());
    }
  }

  // Cut and paste go the same way; a refused request is told.
  forgetCalls();
  select(ann);
  page->mCutAction->trigger();
  select({"Your Departments", "Tax"});
  // Set only now, because the cases above need the move to succeed. The paste still sends its
  // request once, and the failure shows up as a single error box.
  answerCentre("moveResource", "500 Internal Server Error");
  page->mPasteAction->trigger();
  EXPECT_THAT(calls(), ElementsAre("moveResource&fromDepartment=Estates&member=ann&toDepartment=Tax"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Error");
}

TEST_F(ResourceManagerTest, DroppedTasksAreHandedToTheMemberOrTheGroupTheyLandOn)
{
  start();
  page->mResourceTreeView->openAllItems();
  struct Case
  {
    std::vector<char const*> target;
    char const* assignee;
  } const cases[] = {
    {{"Your Departments", "Estates", "Lee, Ann"}, "ann"},
    {{"Your Departments", "Estates", "Lettings"}, "Lettings"},
    {{"Office Wide Groups", "Front Desk"}, "Front Desk"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.assignee);
    // The service keeps the requests of earlier cases, so the wait is for growth and not for a
    // first request. If one hand-over has been recorded, before is 1 and the wait ends at the
    // second.
    size_t const before = postOffice.service().requestsFor("transferTasks").size();
    page->onDropped(row(c.target), QStringList{QStringLiteral("T601"), QStringLiteral("T602")}, true);
    EXPECT_THAT(asked, IsEmpty());
    // The outbox sends the queued hand-over.
    ASSERT_TRUE(runEventsUntil([&] { return postOffice.service().requestsFor("transferTasks").size() > before; }));
    std::string const sent = postOffice.service().requestsFor("transferTasks").back().body;
    // The assignee and both task ids must appear in the body, but its layout is left open, so a
    // change of format does not break the test.
    for (char const* part : {c.assignee, "T601", "T602"})
      EXPECT_THAT(sent, HasSubstr(part));
  }
}

TEST_F(ResourceManagerTest, NewResourcesJoinTheDepartmentOrAreSharedInTheGroup)
{
  // A static setting shared by the whole process. It makes the dialog's result independent of the
  // machine's own network state, and the last line puts it back for the tests that follow.
  IConnect::Msource = IConnect::kAlwaysConnected;
  // Builds the centre's answer in its own format: an object with one unclaimed contact, kim,
  // exported to text. Her being the only entry is what lets the dialog below take the first row.
  xcptref<SmartObject> const unclaimed(new SmartObject());
  modify(unclaimed)->addChild("c7", ContactSummary::CreateSummaryFor(ResourceCentreTrees::contact("Kim", "Lane", "kim"), nullptr));
  XString text;
  unclaimed->exportTo(text);
  answerCentre("getAvailableResources", text.getConst());
  start();
  page->mResourceTreeView->openAllItems();
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) {
    // The cast to a reference throws if another dialog opens, so a wrong dialog cannot pass
    // unnoticed.
    auto& newResource = dynamic_cast<NewResourceDlg&>(dialog);
    newResource.mSelectMemberRadioButton->click();
    newResource.mMemberListView->setSelected(newResource.mMemberListView->firstChild(), true);
    saveScreenshot(dialog, "new-resource-from-window");
    newResource.mOKPushButton->click();
  });
  for (auto const& [path, sent] : std::vector<std::pair<std::vector<char const*>, char const*>>{
         {{"Your Departments", "Estates"}, "newResource&department=Estates&resource=kim"},
         {{"Your Departments", "Estates", "Lettings"}, "shareResourceInGroup&toGroup=Lettings&resource=kim"}}) {
    SCOPED_TRACE(sent);
    select(path);
    forgetCalls();
    page->mNewResourceAction->trigger();
    // Each use of the action first asks for the available people and then sends one request. The
    // selected row decides which: newResource for a department, shareResourceInGroup for a group.
    EXPECT_THAT(calls(), ElementsAre("getAvailableResources", sent));
  }
  // Anything else is not offered.
  select({"Office Wide Groups", "Front Desk"});
  forgetCalls();
  // The slot is called directly because the new-resource action is disabled on an office-wide
  // group.
  page->onMembersSelected(QStringList(QStringLiteral("kim")));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "Not implemented");
  EXPECT_THAT(calls(), IsEmpty());
  IConnect::Msource = IConnect::kSystemState;
}

TEST_F(ResourceManagerTest, AChangeReportedWhileTheCentreAnswersIsShownOnceTheCommandEnds)
{
  start();
  // The office changes while jo's new resource is on its way: the change reaches the window
  // before the centre's answer, while the command still holds the department's row.
  QObject arrived;
  // Written by the window's thread and read by the service's handler while it waits, hence atomic.
  std::atomic<bool> shown{false};
  postOffice.service().on(ResourceCentreAPI::kServerSystem, "newResource", [&](Request const&) {
    // postEvent may be called from another thread and takes ownership of the event, so it is
    // allocated here and never deleted here. The call queued next goes to an object of the
    // window's thread, where events of equal priority are delivered in posting order: once shown
    // is true, the change has already been delivered to the page.
    QCoreApplication::postEvent(page, new LegacyCustomEvent(ResourceManagerDlg::kResourcesChanged));
    QMetaObject::invokeMethod(&arrived, [&] { shown = true; }, Qt::QueuedConnection);
    // Holds the answer back until the window has handled the change. The limit, 1000 rounds of 10
    // ms, is about ten seconds, so a window that never handles events fails the test instead of
    // hanging it.
    for (int waited = 0; !shown && waited < 10000; waited += 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Answer::text("200 OK");
  });
  select({"Your Departments", "Estates"});
  // Closed beforehand, so that finding it open afterwards is the command's doing.
  row({"Your Departments", "Estates"})->setOpen(false);
  page->onMembersSelected(QStringList(QStringLiteral("kim")));
  EXPECT_TRUE(shown);
  // The row is looked up again because a pointer taken before the command may not outlive a
  // rebuild of the tree.
  ASSERT_NE(row({"Your Departments", "Estates"}), nullptr);
  EXPECT_TRUE(row({"Your Departments", "Estates"})->isOpen());
  EXPECT_TRUE(asked.empty());
}

TEST_F(ResourceManagerTest, NewCredentialsReachTheWindowsResourceServer)
{
  start();
  postOffice.addMember("jo", "n3w");
  // The service must know the new password before the session switches to it, or requests made
  // with it would be turned down. The page's server takes it over through events, hence the wait.
  MemberProfile::SetMemberPassword(session, "jo", "n3w", false);
  ASSERT_TRUE(runEventsUntil([&] { return std::string(page->getResourceServer()->getMemberPassword()) == "n3w"; }));
  select({"Your Departments", "Estates"});
  page->mNewGroupAction->trigger();
  page->onResourceTreeViewItemRenamed(row({"Your Departments", "Estates", "New Group"}), 0, QStringLiteral("Sales"));
  ASSERT_FALSE(postOffice.service().requestsFor("newGroup").empty());
  // Shows that the page really sends the new password with its next command, not only that it
  // stores it.
  EXPECT_EQ(postOffice.service().requestsFor("newGroup").back().param("password"), "n3w");
}

TEST_F(ResourceManagerTest, TheSkillSetTakesFindOnlyOnItsTabAndBrandsWithoutAComposer)
{
  // The service refuses the sessions: the lists start greyed.
  postOffice.refuseEvery(1);
  start(false);
  EXPECT_FALSE(page->mResourceTreeView->isEnabled());
  EXPECT_FALSE(page->getGroupPanel()->mYourTasksListView->isEnabled());
  skill->setActiveTab(false);
  // A null dialog is enough here: on another tab the action returns before its data is looked at.
  EXPECT_FALSE(skill->processAction(SkillSet::kFind, nullptr));
  skill->setActiveTab(true);
  EXPECT_TRUE(skill->processAction(SkillSet::kFind, nullptr));
  EXPECT_TRUE(skill->processAction(SkillSet::kGettingStarted, nullptr));
  // Emptied so that the names checked below can only come from the branding action.
  SkillSet::MappName = "";
  // The title follows the tab shown: branding from another tab's start leaves that tab's title.
  skill->setActiveTab(false);
  window.setWindowTitle(QStringLiteral("ZorbelDazizuzo (powered by Vesk Office) [jo] "));
  EXPECT_TRUE(skill->processAction(SkillSet::kBrandApplication, nullptr));
  EXPECT_EQ(window.windowTitle(), "ZorbelDazizuzo (powered by Vesk Office) [jo] ");
  skill->setActiveTab(true);
  EXPECT_TRUE(skill->processAction(SkillSet::kBrandApplication, nullptr));
  EXPECT_TRUE(window.windowTitle().startsWith("ResourceManager (powered by Vesk Office) [")) << window.windowTitle().toStdString();
  EXPECT_EQ(SkillSet::MappName, "ResourceManager (powered by Vesk Office)");
  EXPECT_EQ(SkillSet::MappNameAsHTML, "<b>ResourceManager</b>");
  // An action without a case of its own falls to the default and is reported as not handled.
  EXPECT_FALSE(skill->processAction(SkillSet::kQueryExit, nullptr));
  // With a composer loaded the branding is the composer's.
  struct Composer : SkillSet
  {
    // The name is all that matters, since the branding looks the other skill set up by name.
    Composer() { mName = "Composer"; }
  };
  manager.addLast(static_cast<PLibrary*>(new Composer()));
  SkillSet::MappName = "";
  EXPECT_FALSE(skill->processAction(SkillSet::kBrandApplication, nullptr));
  // Still empty: the action gave up before it set either name.
  EXPECT_EQ(SkillSet::MappName, "");
  // Both names are static and would otherwise carry over into the next test.
  SkillSet::MappName = "";
  SkillSet::MappNameAsHTML = "";
  // With the refusals ended, the page has to recover by itself: no key is pressed and no command
  // given before the tree is enabled.
  postOffice.refuseEvery(0);
  EXPECT_TRUE(runEventsUntil([&] { return page->mResourceTreeView->isEnabled(); }));
}
} // namespace
