// The project's document view over the real round trip to the stand-in store: the chooser's
// select button in item and folder modes, double clicks, relative paths, forms, the related
// contacts, and where the files of templates and projects live.
#include "workflow/projects/tests/ProjectsTestSupport.h"

#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/Contact.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Puts a chooser in a plain host widget beside an accept button, so the tests can drive the view's
// lists and tree and read whether a choice is valid from the button's enabled state. Documents
// have to be in the store before open() loads a path, because the view shows what that load
// brought in. The selection tests then pick rows or folders, while the last test calls a static
// path function and needs no view.
class ProjectDigitalFileDlgTest : public ProjectsTest
{
protected:
  void TearDown() override
  {
    // The view was built on inbox() from the base fixture, so the widgets go before the base tears
    // down. In a test that never called open() the host is null and this does nothing.
    host.reset();
    ProjectsTest::TearDown();
  }

  // A chooser of Audit's files in a host with an accept button, shown once its folders are in.
  void open(bool allowForms, bool itemSelect, char const* rootPath = "Projects~Audit", bool waitForFolders = true)
  {
    // Replacing the host also deletes the frame, button and view of an earlier call, so a test may
    // call open() repeatedly. Both raw pointers are set again below.
    host = std::make_unique<QWidget>();
    host->resize(760, 420);
    auto* const frame = new QWidget(host.get());
    frame->setGeometry(0, 0, 760, 380);
    button = new QPushButton(QStringLiteral("OK"), host.get());
    button->setGeometry(680, 390, 70, 25);
    view = ProjectDigitalFileDlg::AddProjectDigitalFileDlg(inbox(), QString(), frame, QString(), true, button,
                                                           allowForms, true, "AssociatedContactsDlgBase");
    // The mode is set before the load starts, so the first folders arrive in a view that already
    // has its final rules.
    view->setItemSelect(itemSelect);
    view->enableSelectOnlyWidgets();
    host->show();
    // Without the wait the caller gets control back straight after the load is requested, and can
    // connect its own handler before running events.
    if (waitForFolders)
      ASSERT_TRUE(loaded(view, [&] { view->loadDigitalFiles(QString::fromUtf8(rootPath), QStringLiteral("c1")); }));
    else
      view->loadDigitalFiles(QString::fromUtf8(rootPath), QStringLiteral("c1"));
  }

  // The answer covers the selection as a whole: one unsuitable row among good ones is enough for
  // false.
  bool choiceAccepted(QStringList const& rows)
  {
    selectRows(view->getFileListView(), rows);
    return button->isEnabled();
  }

  // Owns the button and the view through Qt parentage, so the two pointers below are valid only
  // while this host lives.
  std::unique_ptr<QWidget> host;
  QPushButton* button = nullptr;
  ProjectDigitalFileDlg* view = nullptr;
};

TEST_F(ProjectDigitalFileDlgTest, TheEmbeddedViewHasNoStatusBarNorTheActionsOutsideAProject)
{
  fileAudit();
  open(true, true);
  EXPECT_EQ(view->parentWidget()->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
  // isVisible() is also false under a hidden parent, so this check means something only because
  // open() has shown the host.
  EXPECT_FALSE(view->statusBar()->isVisible());
  EXPECT_FALSE(view->getToolBar()->actions().contains(view->mNewEmailAction));
  EXPECT_FALSE(view->getToolBar()->actions().contains(view->mStartProjectAction));
  EXPECT_TRUE(view->isSelectOnly());
  // Only item-selection mode lets the member choose from the list.
  EXPECT_TRUE(view->getFileListView()->isEnabled());
  view->setItemSelect(false);
  EXPECT_FALSE(view->getFileListView()->isEnabled());
  // Switching back checks the other direction too, and leaves the list enabled for the selection
  // below.
  view->setItemSelect(true);
  EXPECT_TRUE(view->getFileListView()->isEnabled());
  selectRows(view->getFileListView(), {"Plan.doc"});
  saveScreenshot(*host, "SelectOnlyView");
}

TEST_F(ProjectDigitalFileDlgTest, InItemModeOnlyDocumentsAndAllowedFormsMakeAValidChoice)
{
  fileAudit();
  for (bool allowForms : {false, true}) {
    SCOPED_TRACE(allowForms ? "forms allowed" : "no forms");
    open(allowForms, true);
    EXPECT_FALSE(button->isEnabled()) << "nothing selected";
    // Docs is a folder, so it spoils the choice although Plan.doc alone would pass.
    EXPECT_FALSE(choiceAccepted({"Plan.doc", "Docs"}));
    EXPECT_FALSE(choiceAccepted({"Card"}));
    EXPECT_FALSE(choiceAccepted({"Card", "Plan.doc"}));
    // Cleared first, so that the isDefault() check below proves the valid choice made the button
    // the default.
    button->setDefault(false);
    EXPECT_TRUE(choiceAccepted({"Plan.doc", "Notes.txt"}));
    EXPECT_TRUE(button->isDefault());
    ASSERT_TRUE(openFolder(view, QStringLiteral("Forms")));
    // Comparing with the flag makes the first pass check that forms are refused and the second
    // that they are accepted.
    EXPECT_EQ(choiceAccepted({"Intake.htmlf"}), allowForms);
    EXPECT_EQ(choiceAccepted({"Guide.pdf"}), allowForms) << "any file under Forms is a form";
  }
}

TEST_F(ProjectDigitalFileDlgTest, InFolderModeOnlyARelatedContactsFolderIsAValidChoice)
{
  fileAudit();
  open(true, false, "Projects~Audit~Contacts");
  DigitalFileTreeView* const tree = view->getFileTreeView();
  LegacyListViewItem* const contactsRow = rowNamed(tree, QStringLiteral("Contacts"));
  ASSERT_NE(contactsRow, nullptr);
  EXPECT_EQ(contactsRow->parent(), nullptr) << "the contacts folder is the root";
  struct Case
  {
    char const* folder;
    bool valid;
  };
  // Only direct children of the contacts folder count: Contacts is the root itself and Sub lies
  // one level too deep, inside Smith.
  for (Case const& each : {Case{"Contacts", false}, Case{"Smith", true}, Case{"Sub", false},
                           Case{"AssignedTo", true}}) {
    SCOPED_TRACE(each.folder);
    LegacyListViewItem* const row = rowNamed(tree, QString::fromUtf8(each.folder));
    if (!row) {
      // The sub-folder shows once its contact's folder is open.
      tree->setOpen(rowNamed(tree, QStringLiteral("Smith")), true);
      ASSERT_TRUE(runEventsUntil([&] { return rowNamed(tree, QString::fromUtf8(each.folder)) != nullptr; }));
    }
    // Looked up again because row is still null for a folder that appeared only after Smith was
    // opened.
    tree->setCurrentItem(rowNamed(tree, QString::fromUtf8(each.folder)));
    EXPECT_EQ(button->isEnabled(), each.valid);
  }
  XStringList contacts;
  view->getRelatedContactList(contacts);
  EXPECT_EQ(contacts.getLength(), 0u) << "the tree's root is the contacts folder itself";
}

TEST_F(ProjectDigitalFileDlgTest, TheRelatedContactsAreTheFoldersUnderTheProjectsContacts)
{
  fileAudit();
  open(true, true);
  XStringList contacts;
  view->getRelatedContactList(contacts);
  QStringList names;
  for (uint32_t i = 0; i < contacts.getLength(); ++i)
    names << QString::fromUtf8(contacts.getAtIndex(i));
  // Sorted so that the check doesn't depend on the order in which the view lists the folders.
  names.sort();
  EXPECT_EQ(names, (QStringList{"AssignedTo", "Assigner", "Smith"}));
}

TEST_F(ProjectDigitalFileDlgTest, ADoubleClickSelectsADocumentAndOpensAFolder)
{
  fileAudit();
  open(true, true);
  QList<LegacyListViewItem*> selected;
  QObject::connect(view, &ProjectDigitalFileDlg::itemSelected, [&](LegacyListViewItem* row) { selected << row; });
  LegacyListViewItem* const plan = rowNamed(view->getFileListView(), QStringLiteral("Plan.doc"));
  ASSERT_NE(plan, nullptr);
  // A baseline count: selecting a document must emit itemSelected without sending another
  // getDigitalItem request.
  size_t const fetches = postOffice.service().requestsFor("getDigitalItem").size();
  // A double click makes its row current first.
  view->getFileListView()->setCurrentItem(plan);
  view->onListViewDoubleClicked(plan);
  EXPECT_EQ(selected, QList<LegacyListViewItem*>{plan});
  EXPECT_EQ(postOffice.service().requestsFor("getDigitalItem").size(), fetches) << "nothing was opened";
  view->onListViewDoubleClicked(nullptr);
  EXPECT_EQ(selected.size(), 1);

  LegacyListViewItem* const docs = rowNamed(view->getFileListView(), QStringLiteral("Docs"));
  ASSERT_NE(docs, nullptr);
  view->getFileListView()->setCurrentItem(docs);
  // Opening a folder starts a load, so the list is read only once that has finished. The count of
  // selected rows stays at 1, since a folder is opened and not reported.
  ASSERT_TRUE(loaded(view, [&] { view->onListViewDoubleClicked(docs); }));
  EXPECT_EQ(view->getFileTreeView()->currentItem()->text(0), "Docs");
  EXPECT_EQ(texts(view->getFileListView()), QStringList{"Memo.doc"});
  EXPECT_EQ(selected.size(), 1);
}

TEST_F(ProjectDigitalFileDlgTest, RelativePathsDropTheProjectsBranchesAndFormsAreToldByNameOrFolder)
{
  fileAudit();
  putDocuments("c1", {"PendingProjects~jo~Audit~Draft.htmlf"});
  open(true, true);
  // The project's own branches are cut from the front: Projects~Audit~Forms~Guide.pdf gives
  // Forms~Guide.pdf. A name without a row passes a null row on and gives an empty path.
  auto relative = [&](QString const& name) {
    SmartPath path;
    view->getRelativePath(SmartListView::AsSmartRow(rowNamed(view->getFileListView(), name)), path);
    return std::string(path.getConst());
  };
  EXPECT_EQ(relative("Plan.doc"), "Plan.doc");
  EXPECT_EQ(relative("no such row"), "");
  XString name;
  // The name is filled in even when the answer is false, and a null row clears what an earlier
  // call left there.
  EXPECT_FALSE(view->isForm(SmartListView::AsSmartRow(rowNamed(view->getFileListView(), "Plan.doc")), name));
  EXPECT_EQ(name, "Plan.doc");
  EXPECT_FALSE(view->isForm(nullptr, name));
  EXPECT_EQ(name, "");
  ASSERT_TRUE(openFolder(view, QStringLiteral("Forms")));
  EXPECT_EQ(relative("Guide.pdf"), "Forms~Guide.pdf");
  EXPECT_TRUE(view->isForm(SmartListView::AsSmartRow(rowNamed(view->getFileListView(), "Guide.pdf")), name));
  EXPECT_EQ(name, "Guide.pdf");

  // A pending project drops three branches.
  ASSERT_TRUE(loaded(view, [&] { view->loadDigitalFiles(QStringLiteral("PendingProjects~jo~Audit"), "c1"); }));
  EXPECT_EQ(relative("Draft.htmlf"), "Draft.htmlf");
  // Draft.htmlf lies outside any Forms folder, so here the file name alone makes it a form,
  // whereas Guide.pdf counted because of its folder.
  EXPECT_TRUE(view->isForm(SmartListView::AsSmartRow(rowNamed(view->getFileListView(), "Draft.htmlf")), name));
  EXPECT_EQ(name, "Draft.htmlf");
}

TEST_F(ProjectDigitalFileDlgTest, AFileThatCannotBeLoadedLeavesTheViewEmpty)
{
  int loads = 0;
  open(true, true, "Projects~Missing", false);
  QObject::connect(view, &DigitalFileDlg::foldersLoaded, [&loads] { ++loads; });
  // Either a foldersLoaded signal or an entry in asked ends the wait, so the test holds whichever
  // way the failed load reports itself.
  ASSERT_TRUE(runEventsUntil([&] { return loads > 0 || !asked.empty(); }));
  EXPECT_EQ(view->getFileListView()->firstChild(), nullptr);
  EXPECT_FALSE(button->isEnabled());
  XStringList contacts;
  view->getRelatedContactList(contacts);
  EXPECT_EQ(contacts.getLength(), 0u);
}

TEST_F(ProjectDigitalFileDlgTest, TheFilesOfTemplatesPendingAndStartedProjectsLiveWhereTheirKindSays)
{
  xcptref<WorkflowProject> const audit = project("Audit", "c7, ,");
  xcptref<WorkflowProject> const unnamed = project("");
  xcptref<WorkflowProject> const orphan = project("Audit");
  // These two settings feed different template paths: the department gives Templates~Sales, and
  // the address gives VendorTemplates~Acme, without its first branch.
  VedureraZeraruv::SaveDepartment(session, "jo", "Sales", true);
  VedureraZeraruv::SaveTemplateAddress(session, "jo", "All Vendors~Acme");
  struct Case
  {
    xcptref<WorkflowProject> project;
    char const* contactIn;
    bool isTemplate, isStarted, isPending;
    char const* path;
    char const* contactOut;
  };
  // A template's started flag picks the department over the address. For a project, pending wins
  // over started, and one not started counts as pending too. Only a started project replaces the
  // caller's contact: c1 becomes c7 from the list "c7, ,", or DefaultContact when the project has
  // none. A missing or unnamed project gives an empty path and leaves the contact alone.
  Case const cases[] = {
    {nullptr, "c1", false, true, false, "", "c1"},
    {unnamed, "c1", false, true, false, "", "c1"},
    {audit, "c1", true, false, false, "VendorTemplates~Acme~Audit", "c1"},
    {audit, "", true, false, false, "VendorTemplates~Acme~Audit", "DefaultContact"},
    {audit, "c1", true, true, false, "Templates~Sales~Audit", "c1"},
    {audit, "c1", false, false, false, "PendingProjects~jo~Audit", "c1"},
    {audit, "c1", false, true, true, "PendingProjects~jo~Audit", "c1"},
    {audit, "c1", false, true, false, "Projects~Audit", "c7"},
    {orphan, "c1", false, true, false, "Projects~P-1", "DefaultContact"},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(std::string(each.path) + " " + each.contactIn);
    // A fresh copy for each case, because the call may rewrite the contact.
    XString contact(each.contactIn);
    SmartPath const path =
      ProjectDigitalFileDlg::GetDigitalFilePath(inbox(), contact, each.project, each.isTemplate, each.isStarted,
                                                each.isPending);
    EXPECT_EQ(std::string(path.getConst()), each.path);
    EXPECT_EQ(std::string(contact.getConst()), each.contactOut);
  }

  // Without the member's department or template location a template has no place.
  VedureraZeraruv::SaveTemplateAddress(session, "jo", "All Departments");
  VedureraZeraruv::SaveDepartment(session, "jo", "", true);
  // Each pass meets one missing setting: not started uses the address, which has no branch after
  // "All Departments", and started uses the empty department.
  for (bool started : {false, true}) {
    XString contact("c1");
    EXPECT_EQ(std::string(ProjectDigitalFileDlg::GetDigitalFilePath(inbox(), contact, audit, true, started, false)
                            .getConst()),
              "");
  }
}

} // namespace
