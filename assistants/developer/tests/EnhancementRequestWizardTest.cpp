// The enhancement request assistant over jo's office and the stand-in workflow centre: its one page
// and its checks, the shared template of two products, the filed description (the summary under its
// header, then the four sections in order, added once however often Finish is pressed), and the
// failures.
#include "assistants/developer/EnhancementRequestWizard.h"
#include "assistants/developer/tests/DeveloperTestSupport.h"

#include <QComboBox>
#include <QLineEdit>

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class OpenEnhancementRequestWizard : public EnhancementRequestWizard
{
public:
  using EnhancementRequestWizard::EnhancementRequestWizard;
  using EnhancementRequestWizard::mSummaryEditor;
};

class EnhancementRequestWizardTest : public DeveloperTest
{
protected:
  void SetUp() override
  {
    DeveloperTest::SetUp();
    serveTemplate({EnhancementRequestWizard::kFirstTaskName, "02) design"});
  }

  OpenEnhancementRequestWizard* open()
  {
    auto* const made = keep(new OpenEnhancementRequestWizard(DeveloperSettings::kDefaultDepartment, "jo",
                                                             DeveloperSettings::kDefaultParentProjectID));
    made->show();
    return made;
  }

  static void fill(OpenEnhancementRequestWizard* wizard, char const* product, char const* name)
  {
    wizard->mProductComboBox->setCurrentText(product);
    wizard->mProjectName->setText(name);
    write(wizard->mSummaryEditor, "<p>Faster saving.</p>");
  }
};

// Where each part stands in the text; npos when missing.
std::vector<size_t> positions(std::string const& text, std::vector<std::string> const& parts)
{
  std::vector<size_t> found;
  for (std::string const& part : parts)
    found.push_back(text.find(part));
  return found;
}

size_t count(std::string const& text, std::string const& part)
{
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}
} // namespace

TEST_F(EnhancementRequestWizardTest, OnePageWithoutBackAndItsChecks)
{
  OpenEnhancementRequestWizard* const wizard = open();
  EXPECT_EQ(wizard->windowTitle(), "Request an Enhancement Assistant");
  EXPECT_EQ(wizard->pageCount(), 1);
  EXPECT_FALSE(wizard->backButton()->isVisible());
  EXPECT_FALSE(wizard->nextButton()->isVisible());
  EXPECT_TRUE(wizard->finishButton()->isVisible());
  EXPECT_EQ(wizard->mProductComboBox->count(), 8);
  EXPECT_EQ(wizard->mProductComboBox->currentText(), "Automated Tester");
  EXPECT_EQ(wizard->focusWidget(), wizard->mProductComboBox);
  screenshot(*wizard, "enhancement-request");

  holdOutbox();
  write(wizard->mSummaryEditor, "<p>Faster saving.</p>");
  wizard->finishButton()->click();
  EXPECT_THAT(takeAsked(), ElementsAre("Additional Information Required: Please give the project a name."));
  EXPECT_EQ(wizard->focusWidget(), wizard->mProjectName);
  wizard->mProjectName->setText("Speed");
  write(wizard->mSummaryEditor, "");
  wizard->finishButton()->click();
  EXPECT_THAT(takeAsked(), ElementsAre("Additional Information Required: Please describe the enhancement."));
  EXPECT_EQ(wizard->focusWidget(), wizard->mSummaryEditor->getTextField());
  EXPECT_TRUE(wizard->finishEnabled(wizard->mNameAndSummaryPage));
  EXPECT_FALSE(wizard->backButton()->isVisible());
}

TEST_F(EnhancementRequestWizardTest, TwoProductsShareATemplateAndTheSectionsFollowTheSummaryOnce)
{
  for (char const* product : {"Vesk VedureraZeraruv", "Vesk Server Installer"}) {
    SCOPED_TRACE(product);
    centre.service().clearRequests();
    // The first Finish meets a refused start: the second one files the request.
    centre.refuse("addProject", "Busy");
    OpenEnhancementRequestWizard* const wizard = open();
    fill(wizard, product, "Speed");
    wizard->finishButton()->click();
    ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
    EXPECT_THAT(takeAsked(), ElementsAre("Error: Busy"));
    EXPECT_TRUE(wizard->finishEnabled(wizard->mNameAndSummaryPage));
    EXPECT_EQ(count(wizard->mSummaryEditor->getTextField()->toPlainText().toStdString(), "REQUIREMENTS:"), 0u);
    started();
    centre.forget("addProject");
    QPointer<QWidget> const watched(wizard);
    wizard->finishButton()->click();
    ASSERT_TRUE(gone(watched));

    std::vector<std::string> const templates = centre.queriesFor("getProjectTemplate");
    ASSERT_EQ(templates.size(), 2u);
    EXPECT_THAT(templates[1], ::testing::HasSubstr("NEW-_+-+Trelo%3A+Product+Change"));
    std::vector<xcptref<WorkflowProject>> const projects = started();
    ASSERT_EQ(projects.size(), 1u);
    EXPECT_EQ(projects[0]->getProjectName(), "NEW-_ - Trelo:  Speed");
    EXPECT_EQ(projects[0]->getXString(WorkflowProject::kSubProjectOf, ""), "119875");
    std::string const description = projects[0]->getDescription().getConst();
    std::vector<size_t> const at =
      positions(description, {"<body", "<b>SUMMARY:</b>", "Faster saving.", "REQUIREMENTS:", "HIGH-LEVEL DESIGN:",
                              "LOW-LEVEL DESIGN:", "AREAS TO TEST:"});
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << description;
    EXPECT_EQ(std::count(at.begin(), at.end(), std::string::npos), 0);
    EXPECT_EQ(count(description, "REQUIREMENTS:"), 1u);
    std::vector<bool> closed;
    for (xcptref<WorkflowTask> const& task : tasksOf(projects[0]))
      closed.push_back(task->isClosed());
    EXPECT_THAT(closed, ElementsAre(true, false));
  }
  EXPECT_THAT(takeAsked(), IsEmpty());
}

TEST_F(EnhancementRequestWizardTest, AnotherDepartmentInTheTemplateViewIsReportedAtOnce)
{
  showTemplatesOf("Estates");
  OpenEnhancementRequestWizard* const wizard = open();
  fill(wizard, "PCS", "Speed");
  wizard->finishButton()->click();
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_THAT(takeAsked(),
              ElementsAre("Error: The project files could not be prepared for this department."));
  EXPECT_TRUE(wizard->finishEnabled(wizard->mNameAndSummaryPage));
  EXPECT_THAT(centre.queriesFor("addProject"), IsEmpty());
}
