// The PDF binder's journeys: a PDF put into the demonstration member's "in" folder is bound into the
// "out" folder with the organizer's sections and bookmarks.
#include "tests/journeys/support/Journey.h"

#include "platform/pdfcontrol/tests/PdfTestFiles.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <QMainWindow>
#include <QTabWidget>
#include <QTextBrowser>

// Both journeys move a four-page PDF into the binder's "in" folder while the program runs, then
// wait for what comes of it. The first judges the result on disk once the program has ended:
// pages, bookmarks and the kept original. The second follows the log page by page and checks the
// progress widget over the preview.
TEST_F(Journey, APdfPutIntoTheInFolderIsBoundIntoTheOutFolderWithItsBookmarks)
{
  std::string const binder = demoDataFolder() + "/PDF Binder";
  runProgram([&](QMainWindow& main) {
    chooseTab(named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main), QStringLiteral("PDF Binder"));
    step("binder-tab");
    // The member saves a return elsewhere and moves it into the folder, as a file manager does.
    std::string const staged = TestFolder::make("staged") + "/return.pdf";
    PdfTestFiles::WriteTextPages(staged, {"A", "B", "C", "D"});
    // A failed ASSERT leaves only this lambda, so the expectations after runProgram still run.
    ASSERT_TRUE(QFile::rename(QString::fromStdString(staged), QString::fromStdString(binder + "/in/return.pdf")));
    // The output alone is not enough: the wait also lasts until the source has left "in".
    waitFor([&] { return TestFolder::exists(binder + "/out/return.pdf") && !TestFolder::exists(binder + "/in/return.pdf"); },
            "the bound return in the out folder");
    step("bound");
  });
  std::string const bound = binder + "/out/return.pdf";
  EXPECT_EQ(PdfTestFiles::PageTexts(bound).size(), 4);
  // The leading spaces are compared too, so an entry at the wrong depth fails.
  EXPECT_EQ(PdfTestFiles::Outline(bound), (QStringList{"Income -> 1", "  W2 -> 1", "Deductions -> 3", "  Receipt -> 3"}));
  EXPECT_TRUE(TestFolder::exists(binder + "/out/Originals/return.pdf"));
}

TEST_F(Journey, TheBindersPreviewShowsEachPageBeingRecognisedWithTheProgressOverIt)
{
  std::string const binder = demoDataFolder() + "/PDF Binder";
  runProgram([&](QMainWindow& main) {
    chooseTab(named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main), QStringLiteral("PDF Binder"));
    auto& log = named<QTextBrowser>(QStringLiteral("mLog"), &main);
    QWidget& preview = named<QWidget>(QStringLiteral("mPreviewGroup"), &main);
    std::string const staged = TestFolder::make("staged") + "/return.pdf";
    PdfTestFiles::WriteTextPages(staged, {"A", "B", "C", "D"});
    ASSERT_TRUE(QFile::rename(QString::fromStdString(staged), QString::fromStdString(binder + "/in/return.pdf")));
    for (int page = 1; page <= 4; ++page) {
      // The trailing space ends the number: "page 1 " does not match "page 10 ".
      QString const recognised = QStringLiteral("Recognized page %1 ").arg(page);
      // The whole log is searched, so a page recognised before this wait began still counts.
      waitFor([&] { return log.toPlainText().contains(recognised); }, "page " + std::to_string(page) + " recognised");
      QWidget& progress = named<QWidget>(QStringLiteral("Progress"), &preview);
      step("page-" + std::to_string(page));
      // Over the document's view, which fills the pane.
      EXPECT_TRUE(progress.isVisible());
      ASSERT_NE(progress.parentWidget(), nullptr);
      EXPECT_TRUE(progress.parentWidget()->isVisible());
      // For a pane 600 high, the parent must be at least 301.
      EXPECT_GT(progress.parentWidget()->height(), preview.height() / 2);
    }
    waitFor([&] { return TestFolder::exists(binder + "/out/return.pdf"); }, "the bound return in the out folder");
    step("bound");
  });
}
