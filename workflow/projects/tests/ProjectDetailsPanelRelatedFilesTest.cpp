// The project details panel's related-files folder: when it is asked for, the refusal of a taken
// template name, the answer that names the project and loads the folder, the request withdrawn on
// closing, and the check of a template's folder against its place in the template tree.
#include "workflow/projects/ProjectDetailsPanel.h"
#include "workflow/projects/tests/ProjectsTestSupport.h"

#include "controls/QtAVevent.h"
#include "controls/QtObjectFinder.h"
#include "documents/transfer/DigitalFilePrinter.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "workflow/requests/RelatedFilesMessages.h"
#include "workflow/requests/tests/HeldAnswer.h"
#include "tests/support/WorkflowCentreStandIn.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

// Tests make a panel in template or project mode with make() and drive it through its tab pages or
// its methods. The panel is owned here and goes before the base fixture is torn down.
class ProjectDetailsPanelRelatedFilesTest : public ProjectsTest
{
protected:
  void TearDown() override
  {
    panel.reset();
    ProjectsTest::TearDown();
  }

  // Each call replaces the panel of the call before, so a test that loops over cases must fetch
  // the reference anew. Rights of 0 are the default, which leaves the General page editable.
  ProjectDetailsPanel& make(bool templateMode, bool existing, unsigned char rights = 0)
  {
    panel = std::make_unique<ProjectDetailsPanel>(nullptr, nullptr, inbox(), templateMode, false, nullptr, existing,
                                                  rights, false);
    return *panel;
  }

  std::unique_ptr<ProjectDetailsPanel> panel;
};

TEST_F(ProjectDetailsPanelRelatedFilesTest, ATemplatesFolderMustShareTheFirstAndLastBranchOfItsLocation)
{
  ProjectDetailsPanel& details = make(true, false);
  struct Case
  {
    char const* location;
    char const* path;
    bool valid;
  };
  // Locations separate branches by line breaks, paths by tildes. For Sales, Letters, Offer the
  // path Templates~Sales~Offer passes: after the tree's own branch comes Sales, the last branch is
  // Offer, and the middle one is not compared. Templates~Sales~Letter fails on its last branch. A
  // location without any branch accepts every path tried here, even null.
  for (Case const& one : {
         Case{"Sales\nLetters\nOffer", "Templates~Sales~Offer", true},
         Case{"Sales\nLetters\nOffer", "VendorTemplates~Sales~Letters~Offer", true},
         Case{"Sales\nLetters\nOffer", "Templates~Support~Offer", false},
         Case{"Sales\nLetters\nOffer", "Templates~Sales~Letter", false},
         Case{"Sales\nLetters\nOffer\n\n", "Templates~Sales~Offer", true}, // trailing lines are no branches
         Case{"Offer", "Templates~Offer", true},
         Case{"Sales\nOffer", "", false},
         Case{"Sales\nOffer", nullptr, false},
         Case{"Sales\nOffer", "Sales~Offer", false}, // the tree's own branch goes first
         Case{"", "Templates~Anything~At~All", true},
         Case{"\n\n", nullptr, true},
       }) {
    details.setLocation(one.location);
    // The failure text replaces a null path by "(null)", because streaming a null character
    // pointer is undefined.
    EXPECT_EQ(details.validateDigTemplateInfo(one.path), one.valid)
      << '"' << one.location << "\" against " << (one.path ? one.path : "(null)");
  }
}

using Request = ServiceStandIn::Request;
using Answer = ServiceStandIn::Answer;

// The department the template view shows, and the centre's answers to the folder request: the
// template name is free unless taken says otherwise.
class ProjectFolderRequestTest : public ProjectDetailsPanelRelatedFilesTest
{
protected:
  void SetUp() override
  {
    ProjectDetailsPanelRelatedFilesTest::SetUp();
    // The department Tax saved for jo is where the Tax branch in the expected template folders
    // comes from, as in Templates~Tax~Audit 2.
    VedureraZeraruv::SaveTemplateAddress(session, "jo", SmartPath(VedureraZeraruv::kAllDepartments, "Tax"));
    // The handler reads taken at each request, so a test can refuse a name and free it later
    // without registering a new handler.
    postOffice.service().on(WorkflowCentreStandIn::kExpert, "doesTemplateExist", [this](Request const&) {
      return Answer::text(taken ? "200 OK\nTemplateExists" : "200 OK\nTemplateDoesNotExist");
    });
    for (char const* function : {"addTemplatesFolder", "addPendingProjectsFolder"})
      postOffice.service().on(WorkflowCentreStandIn::kExpert, function,
                              [](Request const&) { return Answer::text("200 OK"); });
    // The service copies the folder every new template and project starts from, which holds a
    // checklist.
    std::string const checklist = exportOf([] { return documentNamed("Checklist.doc", "jo", 10, 1700000000); });
    // The handler is kept in a member so that a test can wrap it and delay its answer. It files
    // the checklist below the requested destination and returns that destination on the second
    // line of the answer.
    copyFolder = [this, checklist](Request const& request) {
      store.putItem(request.param("destContactID"), request.param("destPath") + "~Checklist.doc", checklist);
      return Answer::text("200 OK\n" + request.param("destPath"));
    };
    postOffice.service().on(DigitalFileStandIn::kExpert, "copyDigitalItem", copyFolder);
  }

  // A held copy is let go before the service stops, whatever the test's outcome.
  void TearDown() override
  {
    heldCopy.release();
    ProjectDetailsPanelRelatedFilesTest::TearDown();
  }

  // A new template (or project from scratch) named Audit 2 in a new panel.
  ProjectDetailsPanel& newOne(bool templateMode)
  {
    // The project is still called New Template while the name field says Audit 2 with blanks
    // around it. Tests can thus tell whether the name was trimmed and whether the project has
    // taken it over.
    ProjectDetailsPanel& shown = make(templateMode, false);
    shown.setNew(true);
    shown.mFromScratch = !templateMode;
    shown.setProject(project("New Template"));
    shown.mProjectName->setText(QStringLiteral(" Audit 2 "));
    return shown;
  }

  // The copies the service was asked to make, as "source > destination".
  std::vector<std::string> copies()
  {
    // Built from the requests the service recorded, so it also counts copies from earlier in the
    // same test unless clearRequests() was called.
    std::vector<std::string> made;
    for (Request const& request : postOffice.service().requestsFor("copyDigitalItem"))
      made.push_back(request.param("srcPath") + " > " + request.param("destPath"));
    return made;
  }

  // Reads the name stored in the project, which can differ from the text in the name field until
  // the folder request is answered.
  static std::string shownName(ProjectDetailsPanel& shown) { return shown.getProject()->getProjectName().getConst(); }

  // The folder requests waiting in the outbox.
  static size_t queued()
  {
    // In a transaction of its own: the outbox's worker takes requests out meanwhile.
    SmartTransaction reading(Outbox::Get().getVFS().getSession());
    xcptref<SmartObject> const outbox = Outbox::Get().getOutboxRef();
    size_t requests = 0;
    for (uint32_t index = 0; index < outbox->getNumChildren(); ++index) {
      xcptref<SmartObject> const message = outbox->getChildWithName(outbox->getChildName(index).getConst());
      // The lookup by name may give null, which counts as no request. Messages of other types in
      // the outbox are passed over.
      requests += message && message->isDerivedFrom(CreateRelatedFilesMessage::GetType());
    }
    return requests;
  }

  static constexpr int kDocuments = ProjectDetailsPanel::kDocumentsTab;
  // Read on the service's thread.
  std::atomic<bool> taken{false};
  ServiceStandIn::Handler copyFolder;
  HeldAnswer heldCopy;
};

TEST_F(ProjectFolderRequestTest, LeavingTheGeneralPageTwiceAsksForTheFolderOnceAndShowsItWhenAnswered)
{
  struct Case
  {
    bool templateMode;
    char const* centreFolder;
    char const* destination;
  };
  // A template's folder goes below its department, a project's below the member's name in
  // PendingProjects. Both are copied from Templates~New Template.
  for (Case const& one : {Case{true, "addTemplatesFolder", "Templates~Tax~Audit 2"},
                          Case{false, "addPendingProjectsFolder", "PendingProjects~jo~Audit 2"}}) {
    SCOPED_TRACE(one.destination);
    // The counts of one below are per case, so the requests of the first case must not be left
    // over in the second.
    postOffice.service().clearRequests();
    ProjectDetailsPanel& shown = newOne(one.templateMode);
    // Changing the page is what sends the request. The change runs inside loaded() so that the
    // wait covers the folder load it sets off.
    ASSERT_TRUE(loaded(shown.mDocuments, [&] { shown.Project_Details_Tab->setCurrentIndex(kDocuments); }));
    EXPECT_EQ(shown.Project_Details_Tab->currentIndex(), kDocuments);
    EXPECT_EQ(copies(), std::vector<std::string>{"Templates~New Template > " + std::string(one.destination)});
    EXPECT_EQ(postOffice.service().requestsFor(one.centreFolder).size(), 1u);
    // Only a template's name is checked with the centre; a project's folder is requested without
    // that check.
    EXPECT_EQ(postOffice.service().requestsFor("doesTemplateExist").size(), one.templateMode ? 1u : 0u);
    // The trimmed name is the one the folder was made for.
    EXPECT_EQ(std::string(shown.mPendingProjectName.getConst()), "Audit 2");
    EXPECT_EQ(shownName(shown), "Audit 2");
    EXPECT_TRUE(shown.mRelatedFilesRequest.isEmpty());
    EXPECT_NE(rowNamed(shown.mDocuments->getFileListView(), QStringLiteral("Checklist.doc")), nullptr);
    shown.resize(720, 520);
    saveScreenshot(shown, one.templateMode ? "ProjectDetailsPanel-templateFolder" : "ProjectDetailsPanel-projectFolder");

    // Goes to another page and back, which must not send a second request now that the folder
    // exists.
    shown.Project_Details_Tab->setCurrentIndex(ProjectDetailsPanel::kActionsTab);
    shown.Project_Details_Tab->setCurrentIndex(kDocuments);
    ASSERT_TRUE(sync());
    EXPECT_EQ(copies().size(), 1u) << "asked once";
    EXPECT_EQ(queued(), 0u);
    EXPECT_TRUE(asked.empty());
  }
}

TEST_F(ProjectFolderRequestTest, ATakenTemplateNameKeepsTheMemberOnTheGeneralPageUntilItIsChanged)
{
  ProjectDetailsPanel& shown = newOne(true);
  taken = true;
  // A refusal leaves mNeedsRelatedFiles set, so the second try asks the centre again and is
  // refused with a second box.
  for (int attempt = 0; attempt < 2; ++attempt) {
    shown.Project_Details_Tab->setCurrentIndex(ProjectDetailsPanel::kBudgetTab);
    EXPECT_EQ(shown.Project_Details_Tab->currentIndex(), ProjectDetailsPanel::kGeneralTab);
    EXPECT_TRUE(shown.mNeedsRelatedFiles);
  }
  ASSERT_EQ(asked.size(), 2u) << "refused on every try";
  EXPECT_EQ(asked[0].caption, "Project Already Exists");
  EXPECT_EQ(asked[0].text, "A project with this name already exists for this department.\nPlease choose a different name.");
  // The centre is asked about the trimmed name, not about the text with blanks around it.
  EXPECT_EQ(postOffice.service().requestsFor("doesTemplateExist").at(0).param("name"), "Audit 2");
  EXPECT_EQ(queued(), 0u);
  EXPECT_EQ(shownName(shown), "New Template");
  EXPECT_TRUE(shown.mPendingProjectName.isEmpty());

  // The name field is not touched; the same name now passes because the centre calls it free. The
  // single copy shows that the refused tries sent nothing to the service.
  taken = false;
  ASSERT_TRUE(loaded(shown.mDocuments, [&] { shown.Project_Details_Tab->setCurrentIndex(kDocuments); }));
  EXPECT_EQ(shown.Project_Details_Tab->currentIndex(), kDocuments);
  EXPECT_EQ(copies(), std::vector<std::string>{"Templates~New Template > Templates~Tax~Audit 2"});
}

TEST_F(ProjectFolderRequestTest, AnUncheckableTemplateNameIsReportedAndTheFolderStaysNeeded)
{
  // Replaces the handler from SetUp(). An error answer counts neither as free nor as taken: the
  // page stays, and the box has a caption of its own.
  postOffice.service().on(WorkflowCentreStandIn::kExpert, "doesTemplateExist",
                          [](Request const&) { return Answer::text("500 Internal Server Error"); });
  ProjectDetailsPanel& shown = newOne(true);
  shown.Project_Details_Tab->setCurrentIndex(kDocuments);
  EXPECT_EQ(shown.Project_Details_Tab->currentIndex(), ProjectDetailsPanel::kGeneralTab);
  EXPECT_TRUE(shown.mNeedsRelatedFiles);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Cannot Check Template Name");
  EXPECT_EQ(queued(), 0u);
}

TEST_F(ProjectFolderRequestTest, AnInvalidNameKeepsTheGeneralPageAndWarnsOnlyANewProject)
{
  // Ten cases: five names, each for a new and a not new project. The page is kept in all of them,
  // and isNew decides only whether a box appears. " New Template " shows that the comparison is
  // made after trimming.
  for (bool isNew : {true, false}) {
    for (char const* name : {"", "   ", "Audit~2", "New Template", " New Template "}) {
      SCOPED_TRACE(std::string(isNew ? "new, \"" : "not new, \"") + name + '"');
      asked.clear();
      ProjectDetailsPanel& shown = newOne(true);
      // Overrides the setNew(true) made in newOne().
      shown.setNew(isNew);
      shown.mProjectName->setText(QString::fromUtf8(name));
      shown.Project_Details_Tab->setCurrentIndex(ProjectDetailsPanel::kNotesTab);
      EXPECT_EQ(shown.Project_Details_Tab->currentIndex(), ProjectDetailsPanel::kGeneralTab);
      EXPECT_TRUE(shown.mNeedsRelatedFiles) << "nothing asked for";
      ASSERT_EQ(asked.size(), isNew ? 1u : 0u);
      if (isNew) {
        EXPECT_EQ(asked[0].caption, "Project must have a valid name");
      }
    }
  }
  // The name's form is checked before the centre is asked, so none of the ten cases sent a
  // request.
  EXPECT_TRUE(postOffice.service().requestsFor("doesTemplateExist").empty());
  EXPECT_EQ(queued(), 0u);
}

TEST_F(ProjectFolderRequestTest, AnExistingProjectIsSentNoRequestAndShowsItsOwnFolder)
{
  fileAudit();
  ProjectDetailsPanel& shown = make(false, true);
  shown.setProject(project("Audit", "c1"));
  shown.mProjectName->setText(QStringLiteral("Audit"));
  shown.Project_Details_Tab->setCurrentIndex(kDocuments);
  EXPECT_EQ(shown.Project_Details_Tab->currentIndex(), kDocuments);
  // For an existing project nothing is needed from the start, so leaving the General page goes
  // through without a request or a name check.
  EXPECT_FALSE(shown.mNeedsRelatedFiles);
  EXPECT_EQ(queued(), 0u);
  ASSERT_TRUE(loaded(shown.mDocuments, [&] { shown.setDigitalFiles(shown.getProject(), false); }));
  EXPECT_NE(rowNamed(shown.mDocuments->getFileListView(), QStringLiteral("Plan.doc")), nullptr);
  ASSERT_TRUE(sync());
  EXPECT_TRUE(copies().empty());
  EXPECT_TRUE(asked.empty());
}

TEST_F(ProjectFolderRequestTest, ATemplateFolderElsewhereThanItsLocationIsNotShown)
{
  putDocuments(Contact::kDefaultContact, {"Templates~Tax~Audit 2~Letter.doc"});
  ProjectDetailsPanel& shown = make(true, false);
  shown.setProject(project("Audit 2"));
  shown.mProjectName->setText(QStringLiteral("Audit 2"));
  int loads = 0;
  // Counts finished loads, so that a refused folder can be told from one that loaded empty.
  QObject::connect(shown.mDocuments, &DigitalFileDlg::foldersLoaded, [&loads] { ++loads; });
  // The project's folder lies under Tax, but this location starts with Sales. The first branches
  // differ, so nothing may load; with Tax in the location the same call loads the folder.
  shown.setLocation("Sales\nAudit 2");
  shown.setDigitalFiles(shown.getProject(), false);
  ASSERT_TRUE(sync());
  EXPECT_EQ(loads, 0);
  shown.setLocation("Tax\nAudit 2");
  ASSERT_TRUE(loaded(shown.mDocuments, [&] { shown.setDigitalFiles(shown.getProject(), false); }));
  EXPECT_NE(rowNamed(shown.mDocuments->getFileListView(), QStringLiteral("Letter.doc")), nullptr);
}

TEST_F(ProjectFolderRequestTest, ClosingWhileTheRequestWaitsRemovesItFromTheOutbox)
{
  // Without a connection the request stays in the outbox, which gives the test time to close the
  // panel before it is sent.
  Outbox::Get().setInternetConnection(false);
  newOne(true).Project_Details_Tab->setCurrentIndex(kDocuments);
  EXPECT_EQ(panel->Project_Details_Tab->currentIndex(), kDocuments);
  EXPECT_FALSE(panel->mRelatedFilesRequest.isEmpty());
  EXPECT_EQ(queued(), 1u);
  // Destroying the panel withdraws its request. The connection comes back only afterwards, so a
  // request left behind would be sent and show up in copies().
  panel.reset();
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(runEventsUntil([] { return queued() == 0; }));
  ASSERT_TRUE(sync());
  EXPECT_TRUE(copies().empty());
}

TEST_F(ProjectFolderRequestTest, AnAnswerForAPanelGoneOrClosingChangesNothing)
{
  // Gone while the service makes the folder: the answer finds nobody.
  postOffice.service().on(DigitalFileStandIn::kExpert, "copyDigitalItem", heldCopy.handler(copyFolder));
  newOne(true).Project_Details_Tab->setCurrentIndex(kDocuments);
  // Waits until the service has the copy request in hand. From then on, taking the message out of
  // the outbox can no longer prevent the answer.
  ASSERT_TRUE(runEventsUntil([&] { return heldCopy.hasArrived(); }));
  // The panel has to go before the answer is released, otherwise the answer would still find it.
  panel.reset();
  heldCopy.release();
  ASSERT_TRUE(runEventsUntil([] { return queued() == 0; }));
  ASSERT_TRUE(sync());
  // Delivers whatever is still posted, so that an event aimed at the destroyed panel would show
  // here and not in a later test.
  QCoreApplication::sendPostedEvents();

  // Closing: the late answer is ignored.
  ProjectDetailsPanel& closing = newOne(true);
  // Sets the flag by hand and passes the event straight to event(), so the late answer arrives at
  // a known moment. The answer carries Audit 3, yet the project keeps New Template.
  closing.mClosing = true;
  QtAVevent answer(ProjectDetailsPanel::kRelatedFilesEvent);
  answer.setAttributeValue("PendingProjectName", "Audit 3");
  EXPECT_FALSE(closing.event(&answer));
  EXPECT_EQ(shownName(closing), "New Template");
  EXPECT_TRUE(closing.mPendingProjectName.isEmpty());
}

TEST_F(ProjectFolderRequestTest, AnAnswerWithoutANameKeepsTheProjectsName)
{
  putDocuments(Contact::kDefaultContact, {"Templates~Tax~Audit 2~Letter.doc"});
  ProjectDetailsPanel& shown = make(true, false);
  shown.setProject(project("Audit 2"));
  shown.mProjectName->setText(QStringLiteral("Audit 2"));
  // Any text that is not empty marks a request as open; it is set by hand so that its clearing by
  // the answer can be seen.
  shown.mRelatedFilesRequest = "20261219120000";
  QtAVevent answer(ProjectDetailsPanel::kRelatedFilesEvent);
  // event() returns false here too, so its result does not tell a handled answer from an ignored
  // one. The folder load and the cleared request do.
  ASSERT_TRUE(loaded(shown.mDocuments, [&] { EXPECT_FALSE(shown.event(&answer)); }));
  EXPECT_EQ(shownName(shown), "Audit 2");
  EXPECT_TRUE(shown.mRelatedFilesRequest.isEmpty());
  EXPECT_TRUE(shown.mPendingProjectName.isEmpty());
}

TEST_F(ProjectFolderRequestTest, TwoTokenPressesBeforeTheFoldersLoadOpenOneDialogOnceTheyAre)
{
  ProjectDetailsPanel& shown = newOne(true);
  int dialogs = 0;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    ++dialogs;
    dialog.reject();
  });
  // A taken name leaves nothing pending.
  taken = true;
  // The button needs the folder as well and goes through the same name check as a change of page.
  // After a refusal no dialog may stay pending, or it would open later without a press.
  shown.ProjectDetailsInsertButton->click();
  EXPECT_FALSE(shown.mInsertTokenPending);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Project Already Exists");
  taken = false;
  shown.ProjectDetailsInsertButton->click();
  // The second press finds the request under way and the dialog pending. It must add neither
  // another copy nor another dialog.
  shown.ProjectDetailsInsertButton->click();
  EXPECT_EQ(dialogs, 0) << "the folders are not loaded yet";
  ASSERT_TRUE(runEventsUntil([&] { return dialogs > 0; }));
  // Lets remaining work finish before counting again, since a second dialog could otherwise open
  // after the check.
  ASSERT_TRUE(sync());
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(copies().size(), 1u);
  EXPECT_FALSE(shown.mInsertTokenPending);
  // The folder is there now: the next press opens the dialog at once.
  shown.ProjectDetailsInsertButton->click();
  EXPECT_EQ(dialogs, 2);
  // The answerer refers to the local counter, so it is removed before the test returns.
  ModalQuestion::SetDialogAnswerer(nullptr);
}

TEST_F(ProjectFolderRequestTest, OnlyTheShownDocumentsPageReceivesScansAndPrints)
{
  ProjectDetailsPanel& shown = make(false, true);
  shown.mProjectName->setText(QStringLiteral("Audit"));
  EXPECT_FALSE(shown.mDocumentsShown);
  // Goes to the documents page, away, back, and away again. The printer's focus must follow each
  // change and be null on the other pages.
  for (int page : {kDocuments, int(ProjectDetailsPanel::kNotesTab), kDocuments, int(ProjectDetailsPanel::kGeneralTab)}) {
    shown.Project_Details_Tab->setCurrentIndex(page);
    EXPECT_EQ(DigitalFilePrinter::Get().getFocus(), page == kDocuments ? shown.mDocuments : nullptr) << page;
  }
  // The last page is General, so this flag does not tell which page is current; it stays set once
  // the documents page has been shown.
  EXPECT_TRUE(shown.mDocumentsShown);
}

TEST_F(ProjectDetailsPanelRelatedFilesTest, TheMenusAndCommandsGoButTheTaskListKeysStay)
{
  ProjectDetailsPanel& shown = make(false, false);
  // A QPointer turns null when its object is deleted, so the deletion can be checked without
  // touching freed memory.
  QPointer<QMenu> const menu = new QMenu(&shown);
  QPointer<QAction> const command = new QAction(&shown);
  shown.deleteMenus();
  EXPECT_TRUE(menu.isNull());
  EXPECT_TRUE(command.isNull());
  // The three key actions are children of the panel like the command above, so deleteMenus() has
  // to spare them explicitly.
  for (QAction* key : {shown.mCopyTaskShortcut, shown.mCutTaskShortcut, shown.mPasteTaskShortcut})
    EXPECT_EQ(key->parent(), &shown);
}

} // namespace

namespace {

TEST_F(ProjectFolderRequestTest, ATakenTemplateNameOpensNoTaskWindow)
{
  ProjectDetailsPanel& shown = newOne(true);
  taken = true;
  EXPECT_FALSE(shown.createNewTask(false));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Project Already Exists");
  // The refusal must come before any window is made: neither a top-level window nor an entry in
  // the panel's own list may exist.
  EXPECT_EQ(QtObjectFinder::FindTopLevelWidget(QStringLiteral("TaskAdvancedDlg")), nullptr);
  EXPECT_TRUE(shown.mTaskDetailsWindows.isEmpty());
  // A free name lets the task be made; the folder is asked for once.
  taken = false;
  long due = -1;
  EXPECT_TRUE(shown.canCreateNewTask(due));
  EXPECT_FALSE(shown.mNeedsRelatedFiles);
  // The second call finds the folder already asked for and skips the check. That makes two checks
  // in all: one for the refused try and one for the free name.
  EXPECT_TRUE(shown.canCreateNewTask(due));
  EXPECT_EQ(postOffice.service().requestsFor("doesTemplateExist").size(), 2u);
}

} // namespace
