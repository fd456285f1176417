// The bug report assistant over jo's office and the stand-in workflow centre: the product table,
// the naming and section rules, the three pages and their checks, and the filing through the real
// outbox (template, related files, start) with each answer and each failure.
#include "assistants/developer/BugReportWizard.h"
#include "assistants/developer/ProductRequestFiling.h"
#include "assistants/developer/tests/DeveloperTestSupport.h"

#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "workflow/requests/RelatedFilesMessages.h"
#include "workflow/requests/TemplateLibraryMessages.h"

#include <QComboBox>
#include <QLineEdit>

#include <gmock/gmock.h>

#include <algorithm>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace
{
// Opens the protected steps of the wizard to the tests.
class OpenBugReportWizard : public BugReportWizard
{
public:
  using BugReportWizard::BugReportWizard;
  using BugReportWizard::mDescriptionEditor;
  using BugReportWizard::mImpactOnCompanyEditor;
  using BugReportWizard::mImpactOnCustomerEditor;
  using BugReportWizard::mStepsToReproduceEditor;
  using BugReportWizard::mStepsToWorkaroundEditor;
};

// Gives each test a wizard that is already shown and a template that is already served, so a test
// can fill the form and press Finish without further setup.
class BugReportWizardTest : public DeveloperTest
{
protected:
  void SetUp() override
  {
    DeveloperTest::SetUp();
    // The task to be closed stands in the middle on purpose: closing simply the first or the last
    // task would then show up in the filing test.
    serveTemplate({"00) intake", BugReportWizard::kFirstTaskName, "02) fix it"});
    wizard = keep(new OpenBugReportWizard(DeveloperSettings::kDefaultDepartment, "jo",
                                          DeveloperSettings::kDefaultParentProjectID));
    // The tests check keyboard focus and visibility, for which the window has to be shown.
    wizard->show();
  }

  // The filing test looks for these entries word for word in the project's description and name,
  // so a change here needs one there.
  void fillPage1(char const* name = "Crash on save")
  {
    wizard->mProductComboBox->setCurrentText("Vesk VedureraZeraruv");
    wizard->mOperatingSystemComboBox->setCurrentText("Windows XP pro");
    wizard->mProjectName->setText(name);
    write(wizard->mDescriptionEditor, "<p>It crashes.</p>");
  }

  // Ends on the last page, the one whose Finish the tests press. It goes there directly instead of
  // pressing Next twice, so a test of the page checks cannot use it as a substitute.
  void fillAll()
  {
    fillPage1();
    write(wizard->mStepsToReproduceEditor, "<p>Save twice.</p>");
    write(wizard->mStepsToWorkaroundEditor, "<p>Save once.</p>");
    write(wizard->mImpactOnCustomerEditor, "<p>Lost work.</p>");
    write(wizard->mImpactOnCompanyEditor, "<p>Support calls.</p>");
    wizard->showPage(wizard->mImpactsPage);
  }

  // This flag also marks a filing under way: accept() clears it at the start, returns at once
  // while it is cleared, and a failed check or answer sets it again.
  bool finishEnabled() { return wizard->finishEnabled(wizard->mImpactsPage); }

  OpenBugReportWizard* wizard = nullptr;
};
} // namespace

TEST(ProductTableTest, EveryEntryNamesItsTemplateAndTheListIsInByteOrder)
{
  // These tests have no fixture, and a combo box cannot be created before the application object.
  ensureWidgetApplication();
  struct Case
  {
    char const* name;
    std::span<ProductRequestFiling::Product const> products;
    size_t rows;
    char const* first;
  };
  // The spans in the cases below point into this vector, so it has to outlive them. In byte order
  // capitals come before small letters, which gives Beta, Zeta, alpha; an order that ignores case
  // would put alpha first.
  std::vector<ProductRequestFiling::Product> const withSmallLetter = {
    {"Zeta", "Z: z"}, {"alpha", "A: a"}, {"Beta", "B: b"}};
  std::vector<Case> const cases = {
    {"bug report", BugReportWizard::Products(), 17, "Billing Utility"},
    {"small letters after capitals", withSmallLetter, 3, "Beta"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    QComboBox combo;
    // The combo box merely stands in as the target of answers, as no request is sent here. It is
    // declared first, so the filing is destroyed while its target still exists.
    ProductRequestFiling filing(&combo, "Dept", "jo", "1");
    filing.loadProducts(c.products, &combo);
    ASSERT_EQ(size_t(combo.count()), c.rows);
    EXPECT_EQ(combo.currentText(), c.first);
    std::vector<std::string> shown;
    for (int i = 0; i < combo.count(); ++i)
      shown.push_back(combo.itemText(i).toStdString());
    // Comparing std::string goes byte by byte, without regard to the locale, which is the order
    // promised for the list.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    for (ProductRequestFiling::Product const& product : c.products)
      EXPECT_EQ(std::string(filing.templateFor(product.entry).getConst()), product.templateName) << product.entry;
    EXPECT_EQ(filing.templateFor("Nothing of ours"), "");
  }
  QComboBox combo;
  ProductRequestFiling filing(&combo, "Dept", "jo", "1");
  filing.loadProducts(BugReportWizard::Products(), &combo);
  EXPECT_LT(combo.findText("PCS"), combo.findText("ReBug Vesk RuzizorEdezivu"));
}

TEST(ProductRequestTextsTest, NamesAndSectionHeaders)
{
  struct NameCase
  {
    char const* templateName;
    char const* entered;
    char const* name;
  };
  // The cut is at the first colon, even when the template name has a second one, and what follows
  // it is dropped. The entered name is not trimmed: two blanks after the two added ones make four.
  for (NameCase const& c : std::vector<NameCase>{
         {"BUG-_ - Trelo: Bug fix", "Crash on save", "BUG-_ - Trelo:  Crash on save"},
         {"BUG-_ - Trelo: Bad Xaction", "Crash on save", "BUG-_ - Trelo:  Crash on save"},
         {"REBUG - Msgr: Bug fix for bug caused by bugfix: again", "x", "REBUG - Msgr:  x"},
         {"No colon", "x", "No colon  x"},
         {"BUG-_ - Trelo: Bug fix", "  ", "BUG-_ - Trelo:    "},
       })
    EXPECT_EQ(std::string(ProductRequestFiling::ProjectName(c.templateName, c.entered).getConst()), c.name);

  struct HeaderCase
  {
    char const* html;
    char const* result;
  };
  // A start tag with attributes is kept whole and the header goes behind its closing bracket. With
  // "<body" alone there is no bracket to look for: the header lands at the end, and no second body
  // is wrapped around the text.
  for (HeaderCase const& c : std::vector<HeaderCase>{
         {"<html><body style=\"x\"><p>a</p></body></html>", "<html><body style=\"x\"><b>H</b><p>a</p></body></html>"},
         {"<p>no body</p>", "<html><body><b>H</b><p>no body</p></body></html>"},
         {"", "<html><body><b>H</b></body></html>"},
         {"<body", "<body<b>H</b>"},
       })
    EXPECT_EQ(std::string(ProductRequestFiling::InsertSectionHeader("<b>H</b>", c.html).getConst()), c.result) << c.html;
}

TEST_F(BugReportWizardTest, TheFormItsPagesAndTheirButtons)
{
  EXPECT_EQ(wizard->windowTitle(), "Report a Bug Assistant");
  EXPECT_EQ(wizard->pageCount(), 3);
  EXPECT_EQ(wizard->title(wizard->mNameAndDescriptionPage), "Step 1 of 3");
  EXPECT_EQ(wizard->title(wizard->mImpactsPage), "Step 3 of 3");
  // Lower bounds, as the layout or the platform may make the window larger than asked.
  EXPECT_GE(wizard->width(), 624);
  EXPECT_GE(wizard->height(), 565);
  EXPECT_EQ(wizard->mOperatingSystemComboBox->count(), 9);
  EXPECT_EQ(wizard->mOperatingSystemComboBox->itemText(0), "Linux/Unix");
  EXPECT_EQ(wizard->mProjectName->maxLength(), 80);
  EXPECT_FALSE(wizard->finishEnabled(wizard->mNameAndDescriptionPage));
  EXPECT_TRUE(finishEnabled());
  EXPECT_EQ(wizard->focusWidget(), wizard->mProductComboBox);
  // The pictures are set by SetButtonIcons in the wizard's constructor; one that cannot be loaded
  // leaves a null icon.
  for (QPushButton* button : {wizard->backButton(), wizard->cancelButton(), wizard->finishButton(),
                              wizard->helpButton(), wizard->nextButton()})
    EXPECT_FALSE(button->icon().isNull()) << button->text().toStdString();
  // Everything is filled in first, so that the checks behind Next let the pages turn. As fillAll
  // ends on the last page, the test then returns to the first.
  fillAll();
  wizard->showPage(wizard->mNameAndDescriptionPage);
  screenshot(*wizard, "bug-report-page1");
  wizard->nextButton()->click();
  EXPECT_EQ(wizard->currentPage(), wizard->mStepsReproduceAndWorkaroundPage);
  EXPECT_EQ(wizard->focusWidget(), wizard->mStepsToReproduceEditor->getTextField());
  screenshot(*wizard, "bug-report-page2");
  wizard->nextButton()->click();
  EXPECT_EQ(wizard->currentPage(), wizard->mImpactsPage);
  EXPECT_EQ(wizard->focusWidget(), wizard->mImpactOnCustomerEditor->getTextField());
  screenshot(*wizard, "bug-report-page3");
  // Going back puts the focus on the page's first editor again, just as going forward does.
  wizard->backButton()->click();
  EXPECT_EQ(wizard->focusWidget(), wizard->mStepsToReproduceEditor->getTextField());
}

TEST_F(BugReportWizardTest, EachPageNamesItsFirstMissingEntryAndFocusesIt)
{
  char const* const caption = "Additional Information Required: ";
  auto const pressNext = [&] {
    wizard->nextButton()->click();
    return takeAsked();
  };
  // An untouched editor counts as empty, the numbered lists of page 2 too.
  EXPECT_THAT(pressNext(), ElementsAre(std::string(caption) + "Please give the project a name."));
  EXPECT_EQ(wizard->focusWidget(), wizard->mProjectName);
  // Two blanks are enough for the name, so the next complaint is about the description. The
  // editors are stricter.
  wizard->mProjectName->setText("  ");
  EXPECT_THAT(pressNext(), ElementsAre(std::string(caption) + "Please describe the bug."));
  EXPECT_EQ(wizard->focusWidget(), wizard->mDescriptionEditor->getTextField());
  write(wizard->mDescriptionEditor, "<p>It crashes.</p>");
  // No question means that the page has turned; the next press is already checked by page 2.
  EXPECT_THAT(pressNext(), IsEmpty());
  EXPECT_THAT(pressNext(), ElementsAre(std::string(caption) + "Please enter the steps to reproduce the bug."));
  write(wizard->mStepsToReproduceEditor, "<p>Save twice.</p>");
  EXPECT_THAT(pressNext(), ElementsAre(std::string(caption) + "Please enter the steps to workaround the bug."));
  EXPECT_EQ(wizard->focusWidget(), wizard->mStepsToWorkaroundEditor->getTextField());
  write(wizard->mStepsToWorkaroundEditor, "<p>Save once.</p>");
  EXPECT_THAT(pressNext(), IsEmpty());
  EXPECT_EQ(wizard->currentPage(), wizard->mImpactsPage);

  // With the outbox held, a request that slipped past the checks would stay in the queue, where
  // the loop at the end of this test can find it.
  holdOutbox();
  wizard->finishButton()->click();
  EXPECT_THAT(takeAsked(), ElementsAre(std::string(caption) + "Please provide the impact the bug has on the customer."));
  write(wizard->mImpactOnCustomerEditor, "<p>Lost work.</p>");
  // This second click can work only because the failed check before it enabled Finish again.
  wizard->finishButton()->click();
  EXPECT_THAT(takeAsked(), ElementsAre(std::string(caption) + "Please provide the impact the bug has on the company."));
  EXPECT_EQ(wizard->focusWidget(), wizard->mImpactOnCompanyEditor->getTextField());
  EXPECT_TRUE(finishEnabled());
  SmartTransaction reading(session);
  // Looks for template requests instead of an empty queue, so that other messages waiting there do
  // not matter.
  for (xcptref<SmartObject> const& message : queued())
    EXPECT_FALSE(message->isOfType(LoadTemplateMessage::GetType()));
}

TEST_F(BugReportWizardTest, FinishFilesTheTemplateAsASubProjectOfTheParentAndCloses)
{
  fillAll();
  // A QPointer becomes null by itself when its object is deleted, but the fixture's plain pointer
  // does not. After the wait below the wizard must not be touched, which is why Finish is checked
  // before it.
  QPointer<QWidget> const watched(wizard);
  wizard->finishButton()->click();
  EXPECT_FALSE(finishEnabled()) << "disabled at once";
  ASSERT_TRUE(gone(watched));
  EXPECT_THAT(takeAsked(), IsEmpty());

  std::vector<std::string> const templates = centre.queriesFor("getProjectTemplate");
  ASSERT_EQ(templates.size(), 1u);
  // In the encoded query a plus is a blank, %0A a line feed and %3A a colon: the location is the
  // department, a new line and the full template name.
  EXPECT_THAT(templates[0], HasSubstr("&location=Vesk+Initiatives%0ABUG-_+-+Trelo%3A+Bug+fix&pending=1"));
  EXPECT_THAT(templates[0], Not(HasSubstr("vendorTemplate")));
  std::vector<ServiceStandIn::Request> const copies = centre.service().requestsFor("copyDigitalItem");
  ASSERT_EQ(copies.size(), 1u);
  // The copy still goes under the full template name, as it is made before the member's entries
  // are written. The shortened name with the entered title appears only in the started project,
  // checked further down.
  EXPECT_EQ(copies[0].param("srcPath"), "Templates~Vesk Initiatives~BUG-_ - Trelo: Bug fix");
  EXPECT_EQ(copies[0].param("destPath"), "PendingProjects~jo~BUG-_ - Trelo: Bug fix");
  EXPECT_THAT(centre.queriesFor("addProject"), ElementsAre("&function=addProject&department=Vesk+Initiatives"));

  std::vector<xcptref<WorkflowProject>> const projects = started();
  ASSERT_EQ(projects.size(), 1u);
  xcptref<WorkflowProject> const project = projects[0];
  EXPECT_EQ(project->getProjectName(), "BUG-_ - Trelo:  Crash on save");
  EXPECT_EQ(project->getXString(WorkflowProject::kSubProjectOf, ""), "119875");
  std::string const description = project->getDescription().getConst();
  std::vector<std::string> const order = {"DESCRIPTION OF BUG:", "It crashes.", "OPERATING SYSTEM:", "Windows XP pro",
                                          "STEPS TO REPRODUCE:", "Save twice.", "DESCRIPTION OF WORK-AROUND:",
                                          "Save once.", "IMPACT ON CUSTOMER:", "Lost work.", "IMPACT ON COMPANY:",
                                          "Support calls."};
  // Each search starts where the previous part was found, so a part that stands too early is not
  // found and fails the test. "It crashes." for example has to come after "DESCRIPTION OF BUG:".
  size_t at = 0;
  for (std::string const& part : order) {
    size_t const found = description.find(part, at);
    ASSERT_NE(found, std::string::npos) << part << " in order in " << description;
    at = found;
  }
  EXPECT_THAT(description, HasSubstr("<body"));
  std::vector<bool> closed;
  for (xcptref<WorkflowTask> const& task : tasksOf(project))
    closed.push_back(task->isClosed());
  // Three tasks were served and just the second bears the name to be closed, so the others must
  // stay open.
  EXPECT_THAT(closed, ElementsAre(false, true, false));
}

TEST_F(BugReportWizardTest, EveryFailureIsShownAndFinishIsEnabledAgain)
{
  struct Case
  {
    char const* name;
    std::function<void()> arrange;
    std::string shown;
    // How many start requests reach the service. The first two failures come before the start,
    // hence 0; in the third the request is sent and then refused, hence 1.
    size_t starts;
  };
  std::vector<Case> const cases = {
    {"template refused", [&] { centre.refuse("getProjectTemplate", "No such template"); },
     "Error: No such template", 0},
    {"template view on another department", [&] { showTemplatesOf("Estates"); },
     std::string("Error: ") + CreateRelatedFilesMessage::kOtherViewError, 0},
    {"start refused", [&] { centre.refuse("addProject", "Department closed"); }, "Error: Department closed", 1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one wizard and one service, so what the previous case arranged is undone
    // first. The new failure has to be arranged after this, or it would be undone as well.
    centre.service().clearRequests();
    serveTemplate({BugReportWizard::kFirstTaskName});
    showTemplatesOf(DeveloperSettings::kDefaultDepartment);
    centre.forget("addProject");
    c.arrange();
    fillAll();
    wizard->finishButton()->click();
    // The failure comes back as an event after the click has returned, so the test has to wait for
    // the message box.
    ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
    EXPECT_THAT(takeAsked(), ElementsAre(c.shown));
    EXPECT_TRUE(finishEnabled());
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(centre.queriesFor("addProject").size(), c.starts);
    started();
  }
  // Finish again goes the whole road from the template.
  centre.forget("addProject");
  centre.service().clearRequests();
  QPointer<QWidget> const watched(wizard);
  // The form still holds the entries of the last case, so Finish can be pressed without filling it
  // in again.
  wizard->finishButton()->click();
  ASSERT_TRUE(gone(watched));
  EXPECT_EQ(centre.queriesFor("getProjectTemplate").size(), 1u);
  ASSERT_EQ(started().size(), 1u);
}

TEST_F(BugReportWizardTest, ATemplateWithoutTheFirstTaskOrWithoutTasksStartsAsItIs)
{
  for (auto const& tasks : {std::initializer_list<char const*>{"01) Rename this project"},
                            std::initializer_list<char const*>{}}) {
    // The first pass serves a task under another name, the second none. Closing goes by the exact
    // name, so in both the project has to start unchanged and without an error.
    centre.service().clearRequests();
    serveTemplate(tasks);
    // A successful filing closes its wizard, so each pass needs a new one; the fixture's own is
    // left alone.
    auto* const another = keep(new OpenBugReportWizard(DeveloperSettings::kDefaultDepartment, "jo", "119875"));
    another->show();
    // The two combo boxes are not touched: the wizard has to accept the entries they start with.
    another->mProjectName->setText("Crash");
    for (QtRichTextEditorPanel* editor :
         {another->mDescriptionEditor, another->mStepsToReproduceEditor, another->mStepsToWorkaroundEditor,
          another->mImpactOnCustomerEditor, another->mImpactOnCompanyEditor})
      write(editor, "<p>x</p>");
    another->showPage(another->mImpactsPage);
    QPointer<QWidget> const watched(another);
    another->finishButton()->click();
    ASSERT_TRUE(gone(watched));
    std::vector<xcptref<WorkflowProject>> const projects = started();
    ASSERT_EQ(projects.size(), 1u);
    for (xcptref<WorkflowTask> const& task : tasksOf(projects[0]))
      EXPECT_FALSE(task->isClosed());
    // Without tasks the loop above checks nothing, so the count is what covers the second pass.
    EXPECT_EQ(tasksOf(projects[0]).size(), tasks.size());
  }
  EXPECT_THAT(takeAsked(), IsEmpty());
}

TEST_F(BugReportWizardTest, ASecondFinishWhileTheFilingIsUnderWayDoesNothing)
{
  fillAll();
  // Held back, the first request gets no answer, and the filing stays under way for the second
  // attempt.
  holdOutbox();
  wizard->finishButton()->click();
  // Called directly, because a click on a disabled button does nothing and would not reach the
  // guard in accept(). Without that guard a second template request would be queued and the count
  // below would be 2.
  wizard->accept();
  SmartTransaction reading(session);
  size_t loads = 0;
  for (xcptref<SmartObject> const& message : queued())
    loads += message->isOfType(LoadTemplateMessage::GetType()) ? 1 : 0;
  EXPECT_EQ(loads, 1u);
  EXPECT_THAT(takeAsked(), IsEmpty());
}

TEST_F(BugReportWizardTest, AnAnswerAfterTheWizardClosedReachesNobody)
{
  fillAll();
  holdOutbox();
  wizard->finishButton()->click();
  QPointer<QWidget> const watched(wizard);
  // Closing destroys the filing while its template request still waits in the outbox; its
  // destructor withdraws the wizard from that request.
  wizard->cancelButton()->click();
  ASSERT_TRUE(gone(watched));
  // Sending resumes only after the wizard has gone. The request still reaches the service once,
  // but nobody takes the answer, so no copy of the related files is asked for.
  Outbox::Get().setInternetConnection(true);
  Outbox::Get().queueMessages();
  ASSERT_TRUE(runEventsUntil(&DeveloperTest::outboxEmpty));
  // Delivers events that are still waiting, so that a late answer would have its effect before the
  // checks.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(centre.queriesFor("getProjectTemplate").size(), 1u);
  EXPECT_THAT(centre.service().requestsFor("copyDigitalItem"), IsEmpty());
  EXPECT_THAT(takeAsked(), IsEmpty());
}
