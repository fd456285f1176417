// The group list: the firm's departments and office-wide groups from jo's resource cache, filled
// through the real round trip with the stand-in post office; the paths its OK emits (never a top
// row's, which names no holder), and Cancel and closing, which emit nothing. The padlock list's
// contact tip answers from the same cache without asking the contact centre.
#include "workflowdata/client/tests/ResourceCacheTestSupport.h"

#include "documents/contactdialogs/StickyLabelEditorDlg.h"
#include "documents/window/GroupListDlg.h"
#include "documents/window/GroupListView.h"
#include "documents/window/PadlockListToolTip.h"
#include "documents/window/PadlockListView.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/contacts/ContactSummary.h"
#include "session/tests/SessionTestSupport.h"
#include "skillsdk/tests/SkillSetTestSupport.h"
#include "tests/support/WidgetTestSupport.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The password callback is a plain function pointer that captures nothing, so its count lives at
// file scope; a test that reads it sets it back to zero first.
int prompts = 0;
void countPrompt(void const*)
{
  ++prompts;
}

class GroupListTest : public ResourceCacheTest
{
protected:
  GroupListTest() { ensureWidgetApplication(); }

  void SetUp() override
  {
    ResourceCacheTest::SetUp();
    ProgramDatabase::use(&session);
  }

  void TearDown() override
  {
    // The dialog goes first, while the database and the base fixture it was opened under are still
    // in place; the other steps then undo SetUp in reverse.
    dialog.reset();
    ProgramDatabase::use(nullptr);
    MemberProfileState::reset();
    ResourceCacheTest::TearDown();
  }

  // jo's cache filled with the office of Tax and Estates, Everyone and Partners.
  void fillCache()
  {
    // The answer has to be in place before the cache starts and asks for it. The assertion below
    // ends this helper only, not the test that called it.
    answer(office());
    startCache();
    deliverWatch();
    ASSERT_TRUE(ResourceCache::Get().hasData());
  }

  // A second call in one test replaces the dialog, so row pointers taken from the earlier one must
  // not be used afterwards.
  GroupListDlg& open()
  {
    dialog = std::make_unique<GroupListDlg>();
    dialog->show();
    dialog->mListView->openAllItems();
    return *dialog;
  }

  LegacyListViewItem* row(char const* path) const
  {
    // The walk covers the whole tree, children after their parent, and compares full paths such as
    // "Departments: Tax", so equal names under different parents stay apart. No match gives null.
    for (LegacyListViewItem* each = dialog->mListView->firstChild(); each; each = SmartListViewItem::NextInTree(each))
      if (GroupListView::GetFullPath(each) == QString::fromUtf8(path))
        return each;
    return nullptr;
  }

  // The paths OK emits with these rows selected; the dialog has closed.
  using Paths = std::vector<std::vector<std::string>>;

  // From now on, emitted holds the paths of each groupSelected of the dialog.
  void recordEmissions()
  {
    // Without this, a second okWith in the same test would also return the paths of the first.
    // Each signal adds one inner list, so no signal (Paths{}) differs from a signal with an empty
    // list (Paths{{}}).
    emitted.clear();
    QObject::connect(dialog.get(), &GroupListDlg::groupSelected, [this](QStringList const& paths) {
      std::vector<std::string> one;
      for (QString const& path : paths)
        one.push_back(path.toStdString());
      emitted.push_back(one);
    });
  }

  Paths okWith(std::vector<char const*> const& selected)
  {
    open();
    for (char const* path : selected)
      dialog->mListView->setSelected(row(path), true);
    // Recording starts after the selection, so what is returned comes from the click on OK.
    recordEmissions();
    dialog->mOKPushButton->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    return emitted;
  }

  std::unique_ptr<GroupListDlg> dialog;
  Paths emitted;
};

} // namespace

TEST_F(GroupListTest, TheListShowsDepartmentsAndOfficeWideGroupsUnderTheirTopRows)
{
  fillCache();
  open();
  // The column grows to its texts once the event loop runs.
  for (int round = 0; round < 5; ++round)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  saveScreenshot(*dialog, "group-list");
  EXPECT_EQ(dialog->objectName().toStdString(), "GroupListDlg");
  EXPECT_EQ(dialog->windowTitle().toStdString(), "Departments, Groups and Office Wide Groups");
  EXPECT_GE(dialog->width(), 576);
  EXPECT_GE(dialog->height(), 419);
  EXPECT_EQ(dialog->mListView->selectionMode(), LegacyListView::Extended);

  std::vector<std::string> paths;
  for (LegacyListViewItem* each = dialog->mListView->firstChild(); each; each = SmartListViewItem::NextInTree(each))
    paths.push_back(GroupListView::GetFullPath(each).toStdString());
  // The whole sequence is compared: a missing, extra or misplaced row fails, and so does a wrong
  // order among siblings, such as Tax before Estates.
  EXPECT_EQ(paths, (std::vector<std::string>{"Departments", "Departments: Estates", "Departments: Tax", "Groups",
                                             "Groups: Everyone", "Groups: Partners"}));
  EXPECT_EQ(row("Departments")->pixmap(0), nullptr) << "top rows have no image";
  // Equal cache keys mean that both are the same pixmap, which is stricter than two images that
  // merely look alike.
  EXPECT_EQ(row("Departments: Tax")->pixmap(0)->cacheKey(), GroupListView::GetDepartmentPixmap().cacheKey());
  EXPECT_EQ(row("Groups: Partners")->pixmap(0)->cacheKey(), GroupListView::GetGroupPixmap().cacheKey());
  EXPECT_TRUE(dynamic_cast<SmartListViewItem*>(row("Departments: Tax"))->getObjectRef());
  EXPECT_TRUE(GroupListView::GetFullPath(nullptr).isNull());
}

TEST_F(GroupListTest, OkEmitsThePathsOfTheSelectedHoldersInTreeOrder)
{
  fillCache();
  // The rows are selected in the reverse of their tree order, so the expected result shows that
  // the order of selection does not count.
  EXPECT_EQ(okWith({"Groups: Partners", "Departments: Tax"}),
            (Paths{{"Departments: Tax", "Groups: Partners"}}));
  // The top rows name no holder: the editor would read them back as an empty one.
  EXPECT_EQ(okWith({"Departments", "Departments: Estates"}), (Paths{{"Departments: Estates"}}));
  EXPECT_EQ(okWith({"Departments"}), Paths{});
  EXPECT_EQ(okWith({}), Paths{}) << "nothing selected: nothing emitted, the dialog closes all the same";

  open();
  dialog->mListView->setSelected(row("Groups: Everyone"), true);
  // The parent is closed after its child was selected; the path must still be found although the
  // row is no longer shown.
  dialog->mListView->setOpen(row("Groups"), false);
  EXPECT_EQ(dialog->selectedPaths(), (QStringList{"Groups: Everyone"})) << "under a closed parent";
}

TEST_F(GroupListTest, CancelAndClosingNeverEmit)
{
  fillCache();
  for (bool cancel : {true, false}) {
    open();
    dialog->mListView->setSelected(row("Departments: Tax"), true);
    recordEmissions();
    if (cancel)
      dialog->mCancelPushButton->click();
    else
      dialog->close();
    // Closing the window has to end like Cancel, because a caller tells the outcome by the result
    // code.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(emitted.empty()) << (cancel ? "Cancel" : "close");
  }
}

TEST_F(GroupListTest, WithoutTheCacheTheListIsEmpty)
{
  // fillCache is left out on purpose: the dialog must open without data, and OK must cope with a
  // tree that has no rows.
  open();
  EXPECT_EQ(dialog->mListView->firstChild(), nullptr);
  recordEmissions();
  dialog->mOKPushButton->click();
  EXPECT_TRUE(emitted.empty());
}

TEST_F(GroupListTest, AContactTipComesFromTheCacheOrNotAtAllWithoutAPassword)
{
  fillCache();
  MemberProfile::McollectPasswordCB.setCallBack(&countPrompt, nullptr);
  prompts = 0;
  // The format decides the expected tip: the two placeholders, filled for contact c1, give "Jo
  // Smith".
  StickyLabelEditorDlg::SetOption(StickyLabelEditorDlg::kTooltipFormat, QStringLiteral("#FirstName# #LastName#"));
  PadlockListView view;
  view.addColumn(QStringLiteral("Name"));
  auto* const padlock = new SmartListViewItem(&view);
  auto* const key = new SmartListViewItem(padlock);
  auto holder = [&](char const* contactID) {
    auto* const row = new SmartListViewItem(key);
    xcptref<SmartObject> const summary(new ContactSummary());
    // The summary gets an ID but no name, so a name in the tip can only have been looked up by
    // that ID.
    modify(summary)->setValue(ContactSummary::kContactID, contactID);
    row->setObjectRef(summary);
    return row;
  };
  SmartListViewItem* const held = holder("c1");
  SmartListViewItem* const elsewhere = holder("c77");
  PadlockListToolTip tip(&view);
  EXPECT_EQ(tip.tipFor(held).toStdString(), "Jo Smith");
  EXPECT_TRUE(tip.tipFor(elsewhere).isNull()) << "the contact centre would need a password";
  EXPECT_EQ(prompts, 0) << "a hover never prompts";
  // The missing tip for c77 must not come from a failed request: the post office has seen none for
  // a contact.
  EXPECT_EQ(postOffice.service().requestsFor("getContact").size(), 0u);
  for (SmartListViewItem* row : {held, elsewhere})
    modify(row->getObjectRef())->shatter();
}
