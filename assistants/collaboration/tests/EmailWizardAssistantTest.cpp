// The Email assistant walked offscreen over jo's office: a mail's subject, text and attachments
// become the project's name, description and documents, the attachment copies stay in a private
// folder under safe names and go when the assistant closes, and Finish queues one start.
#include "assistants/collaboration/tests/AssistantWalkTestSupport.h"

#include "assistants/collaboration/pages/InsertDocumentsPanel.h"
#include "assistants/collaboration/wizards/EmailWizard.h"
#include "controls/LegacyListBox.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "session/Message.h"
#include "utility/FileFP.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gmock/gmock.h>

#include <filesystem>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

namespace
{
class EmailWizardAssistantTest : public AssistantWalkTest
{
protected:
  void TearDown() override
  {
    delete wizard.data();
    if (message) {
      SmartTransaction dismantling(session);
      modify(message)->shatter();
    }
    AssistantWalkTest::TearDown();
  }

  // "Lease" with a text body, "<script>" in it, and the attachments given as (name, base64 content).
  void mail(std::vector<std::pair<char const*, char const*>> const& attachments)
  {
    SmartTransaction making(session);
    message = xcptref<Message>(new Message());
    modify(message)->setSubject("Lease renewal");
    modify(message)->setBody(0, "Please renew <script>alert(1)</script> the lease.", "text/plain", nullptr, nullptr);
    uint32_t index = 1;
    for (auto const& [name, content] : attachments)
      modify(message)->setBody(index++, content, "application/octet-stream", name, "base64");
  }

  void open()
  {
    wizard = new EmailWizard(xcptref<SmartObject>(message));
    wizard->show();
  }

  bool closed()
  {
    return runEventsUntil([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return wizard.isNull();
    });
  }

  std::vector<std::string> copies() const
  {
    std::vector<std::string> paths;
    XStringList const& files = wizard->temporaryFiles();
    for (MeatIter it = files.getFirstHook(); !it.isNull();)
      paths.emplace_back(files.getNext(it));
    return paths;
  }

  xcptref<Message> message;
  QPointer<EmailWizard> wizard;
};
} // namespace

TEST_F(EmailWizardAssistantTest, AMailNamesDescribesAndFurnishesTheProject)
{
  // "one", "two", "evil" in base64; the last attachment does not decode.
  mail({{"../../notes.txt", "b25l"}, {"notes.txt", "dHdv"}, {"/etc/~cron", "ZXZpbA=="}, {"broken.bin", "@@@"}});
  open();
  EXPECT_EQ(wizard->mSummary->text(), "Lease renewal");
  QString const description = wizard->findChild<QtRichTextEditorPanel*>()->getTextField()->text();
  EXPECT_THAT(description.toStdString(), HasSubstr("Please renew"));
  EXPECT_THAT(description.toStdString(), Not(HasSubstr("<script>")));

  std::vector<std::string> const paths = copies();
  ASSERT_EQ(paths.size(), 3u);
  std::string const folder = std::filesystem::path(paths[0]).parent_path().string();
  EXPECT_THAT(folder, StartsWith(FileFP::GetTempDirName().getConst()));
  EXPECT_EQ(paths[0], folder + "/notes.txt");
  EXPECT_EQ(paths[1], folder + "/notes (2).txt");
  EXPECT_EQ(paths[2], folder + "/cron");
  EXPECT_EQ(TestFolder::readFile(paths[0]), "one");
  EXPECT_EQ(TestFolder::readFile(paths[1]), "two");
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  EXPECT_THAT(takeBoxes(), ElementsAre(HasSubstr("\"broken.bin\" is damaged")));
  // The documents page lists the copies in the mail's order.
  XStringList const listed = wizard->findChild<InsertDocumentsPanel*>()->getFileList();
  EXPECT_EQ(textsOf(listed), paths);

  int number = 1;
  for (int i = 0; i < wizard->pageCount(); ++i) {
    wizard->showPage(wizard->page(i));
    saveScreenshot(*wizard, "email-assistant-page" + std::to_string(number++));
  }

  // Finish: one start with the copies as related items; the answer closes the assistant and the
  // copies go with it.
  wizard->showPage(wizard->mCollaboratorPage);
  wizard->findChild<ParticipantsTaskPanel*>()->updateTaskList(taskItem("Read", {ann()}));
  wizard->showPage(wizard->mNotificationsPage);
  wizard->nextButton()->click();
  ASSERT_EQ(wizard->currentPage(), wizard->mSummaryPage);
  holdOutbox();
  wizard->finishButton()->click();
  std::vector<xcptref<StartProjectMessage>> const queued = queuedStarts();
  ASSERT_EQ(queued.size(), 1u);
  {
    SmartTransaction reading(session);
    xcptref<SmartObject> const related = queued[0]->getRelatedItems();
    ASSERT_TRUE(related);
    EXPECT_EQ(related->getNumChildren(), 3u);
    EXPECT_TRUE(related->getChildWithName("notes (2).txt"));
  }
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(closed());
  for (std::string const& path : paths)
    EXPECT_FALSE(std::filesystem::exists(path)) << path;
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(EmailWizardAssistantTest, WithoutAMailThePagesStayEmptyAndNoFileIsMade)
{
  open();
  EXPECT_TRUE(wizard->mSummary->text().isEmpty());
  EXPECT_TRUE(wizard->temporaryFiles().isEmpty());
  EXPECT_TRUE(wizard->findChild<InsertDocumentsPanel*>()->getFileList().isEmpty());
  EXPECT_EQ(wizard->windowTitle(), "Email Assistant");
  EXPECT_FALSE(wizard->helpButton()->isVisible());
  EXPECT_TRUE(wizard->finishEnabled(wizard->mSummaryPage));
  EXPECT_FALSE(wizard->finishEnabled(wizard->mDocumentPage));
  // The name check on the description page, the second page here.
  wizard->nextButton()->click();
  ASSERT_EQ(wizard->currentPage(), wizard->mDescriptionPage);
  wizard->mSummary->setText("  ");
  wizard->nextButton()->click();
  EXPECT_EQ(wizard->currentPage(), wizard->mDescriptionPage);
  EXPECT_THAT(takeBoxes(), ElementsAre(HasSubstr("You have not entered a project name.")));
}

TEST_F(EmailWizardAssistantTest, CancelRemovesTheCopies)
{
  mail({{"a.txt", "b25l"}, {"b.txt", "dHdv"}});
  open();
  std::vector<std::string> const paths = copies();
  ASSERT_EQ(paths.size(), 2u);
  wizard->cancelButton()->click();
  ASSERT_TRUE(closed());
  for (std::string const& path : paths)
    EXPECT_FALSE(std::filesystem::exists(path)) << path;
}

TEST_F(EmailWizardAssistantTest, AfterAnErrorTheCopiesStayForTheNextFinish)
{
  for (char const* function : {"addProject", "addProjects"})
    centre.refuse(function, "Project limit reached");
  mail({{"a.txt", "b25l"}, {"b.txt", "dHdv"}});
  open();
  std::vector<std::string> const paths = copies();
  wizard->showPage(wizard->mCollaboratorPage);
  wizard->findChild<ParticipantsTaskPanel*>()->updateTaskList(taskItem("Read", {ann()}));
  wizard->showPage(wizard->mSummaryPage);
  wizard->finishButton()->click();
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_THAT(takeBoxes(), ElementsAre("Error: Project limit reached"));
  ASSERT_FALSE(wizard.isNull());
  for (std::string const& path : paths)
    EXPECT_TRUE(std::filesystem::exists(path)) << path;

  holdOutbox();
  wizard->finishButton()->click();
  EXPECT_THAT(takeBoxes(), IsEmpty()) << "every document is still there to read";
  std::vector<xcptref<StartProjectMessage>> const queued = queuedStarts();
  ASSERT_FALSE(queued.empty());
  SmartTransaction reading(session);
  ASSERT_TRUE(queued.back()->getRelatedItems());
  EXPECT_EQ(queued.back()->getRelatedItems()->getNumChildren(), 2u);
}
