/*
 * Drives the report window through its actions and calls and checks what it leaves behind:
 * rendered text, status bar note, title, files and log lines. An answerer registered beforehand
 * plays the user in modal dialogs, so it must be set before the action that opens one. The paths
 * `folder` and `printed` come from the shared fixture, and saved or printed output is read back
 * from there. Links are tested twice, through the real openLink() and through a subclass that
 * records them.
 */
#include "performance/tests/ReportWindowsTestSupport.h"

#include "platform/plenmor/HTMLpage.h"
#include "skillsdk/FindDlg.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/UntouchedFiles.h"
#include "tests/support/TestFolder.h"

#include <QAction>
#include "controls/QtComboBox.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace
{
// Opens the remembered file name and records the links handed to the window.
class ReportWindow : public ReportDisplayDlg
{
public:
  explicit ReportWindow(char const* report) : ReportDisplayDlg(report, nullptr, nullptr, Qt::Window) {}
  using ReportDisplayDlg::fileName;

  QString note() const { return statusBar()->currentMessage(); }
};

class LinkRecorder : public ReportWindow
{
public:
  using ReportWindow::ReportWindow;
  void openLink(QString const& iURL) override { links << iURL; }
  QStringList links;
};

// Expected result of getPrintableReport(): the style sheet directly followed by the report, with
// no separator. An empty report still yields the style sheet.
std::string printable(char const* report)
{
  return std::string(HTMLpage::kPageBreakStyleSheet) + report;
}

// A file that cannot be opened gives the text (missing), which keeps it apart from an empty file,
// whose text is the empty string.
std::string fileText(std::string const& path)
{
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(missing)");
}

class ReportDisplayDlgTest : public ReportWindowsTest
{
protected:
  // The file dialog answers with `path`, or is cancelled for an empty one; counts its runs.
  void answerFileDialog(std::string const& path)
  {
    // The lambda runs later, when a dialog opens, so it copies `path`; through `this` it counts in
    // the fixture.
    ModalQuestion::SetDialogAnswerer([this, path](QDialog& dialog) {
      ++fileDialogs;
      if (path.empty()) {
        dialog.reject();
        return;
      }
      // The reference cast throws std::bad_cast for another kind of dialog, so an unexpected one
      // cannot pass as a file dialog.
      dynamic_cast<QFileDialog&>(dialog).selectFile(QString::fromStdString(path));
      dialog.accept();
    });
  }

  int fileDialogs = 0;
};
} // namespace

TEST_F(ReportDisplayDlgTest, TheFormHasItsToolBarActionsTextsAndKeys)
{
  ReportWindow window("<h1>Quarterly</h1><p>Cash is fine.</p>");
  EXPECT_EQ(window.objectName(), QStringLiteral("ReportDisplayDlg"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Report"));
  EXPECT_EQ(window.whatsThis(), QStringLiteral("Click this button to display On-Line help."));
  EXPECT_TRUE(window.testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_GE(window.width(), 549);
  EXPECT_GE(window.height(), 563);
  EXPECT_EQ(window.centralWidget()->objectName(), QStringLiteral("qt_central_widget"));
  auto* layout = window.centralWidget()->findChild<QVBoxLayout*>(QStringLiteral("ReportDisplayDlgBaseLayout"));
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->contentsMargins(), QMargins(11, 11, 11, 11));
  EXPECT_EQ(layout->spacing(), 6);
  EXPECT_EQ(window.mToolBar->windowTitle(), QStringLiteral("Tools"));
  EXPECT_TRUE(window.mTextBrowser->toPlainText().contains(QStringLiteral("Cash is fine.")));

  struct Row
  {
    QAction* action;
    char const* text;
    char const* key;
    char const* whatsThis;
  } const rows[] = {
    {window.mSaveAsAction, "&Save As...", "Ctrl+S", "Click this button to save the report."},
    {window.mPrintAction, "&Print...", "Ctrl+P", "Click this button to print the report."},
    {window.mWhatsThisAction, "Action", "",
     "Click here to put the cursor in \"What's This\" help mode.  You will be given specific help on the next "
     "item you click on."},
    {window.mHelpAction, "Action", "", "Click here to view on-line help for this screen."},
    {window.mFindAction, "&Find...", "Ctrl+F", ""},
    {window.mFindAgainAction, "Find &Again", "F3", ""},
    {window.mFindAgainReverseAction, "Find Again &Reverse", "Shift+F3", ""},
  };
  // An empty key builds an empty QKeySequence, so those rows check that the action has no
  // shortcut.
  for (Row const& row : rows) {
    EXPECT_EQ(row.action->text(), QString::fromLatin1(row.text));
    EXPECT_EQ(row.action->shortcut(), QKeySequence(QString::fromLatin1(row.key))) << row.text;
    EXPECT_EQ(row.action->whatsThis(), QString::fromLatin1(row.whatsThis)) << row.text;
  }
  EXPECT_EQ(window.mWhatsThisAction->statusTip(), QStringLiteral("Context Sensitive Help"));
  EXPECT_EQ(window.mHelpAction->toolTip(), QStringLiteral("On-Line Help"));
  QList<QAction*> const tools = window.mToolBar->actions();
  ASSERT_EQ(tools.size(), 8);
  // A null entry stands for a separator: places 2 and 5 divide output, search and help.
  QList<QAction*> const expected = {window.mPrintAction, window.mSaveAsAction,     nullptr,
                                    window.mFindAction,  window.mFindAgainAction, nullptr,
                                    window.mWhatsThisAction, window.mHelpAction};
  for (qsizetype i = 0; i < tools.size(); ++i)
    if (expected[i])
      EXPECT_EQ(tools[i], expected[i]) << i;
    else
      EXPECT_TRUE(tools[i]->isSeparator()) << i;
  window.show();
  saveScreenshot(window, "report");
}

TEST_F(ReportDisplayDlgTest, AReportReadsNoFileThatItsBackgroundsName)
{
  UntouchedFiles untouched;
  std::string const report = untouched.backgroundsPage(TestFolder::make("named"));
  ReportWindow window(report.c_str());
  window.show();
  saveScreenshot(window, "backgrounds");
  // Finding the page's text shows that it was really rendered; without this, an empty list of
  // opened files could come from a blank window.
  EXPECT_TRUE(window.mTextBrowser->toPlainText().contains(QStringLiteral("cell")));
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

TEST_F(ReportDisplayDlgTest, OnlyMarkersAloneOnTheirLinesBecomePrintablePageBreaks)
{
  std::string const marker = HTMLpage::kPageBreak;
  std::string const forPrint = HTMLpage::kPageBreakForPrint;
  struct Row
  {
    std::string report;
    std::string expected;
  } const rows[] = {
    {"<p>one page</p>", "<p>one page</p>"},
    {"", ""},
    {"<p>a</p>\n" + marker + "\n<p>b</p>\n" + marker + "\n<p>c</p>",
     "<p>a</p>" + forPrint + "<p>b</p>" + forPrint + "<p>c</p>"},
    {"<p>a</p>" + marker + "\n<p>b</p>", "<p>a</p>" + marker + "\n<p>b</p>"},
    {"<p>a</p>\n" + marker + "<p>b</p>", "<p>a</p>\n" + marker + "<p>b</p>"},
  };
  // A replaced marker takes the line breaks on both sides with it: a, newline, marker, newline, b
  // becomes a, print marker, b. With text touching the marker on either side the report stays as
  // it was, newlines included.
  for (Row const& row : rows) {
    ReportWindow window(row.report.c_str());
    EXPECT_EQ(window.getPrintableReport().getConst(), printable(row.expected.c_str())) << row.report;
  }
}

TEST_F(ReportDisplayDlgTest, SaveAsWritesThePrintableReportAndLaterSavesNeedNoQuestion)
{
  char const* const report = "<p>first</p>\n<hr class=\"pagebreak\">\n<p>second</p>";
  ReportWindow window(report);
  window.show();

  answerFileDialog("");
  window.onSaveAsActionActivated();
  EXPECT_EQ(window.note(), QStringLiteral("Saving aborted"));
  EXPECT_TRUE(window.fileName.isNull());

  std::string const path = folder + "/report.html";
  answerFileDialog(path);
  // Set by hand, since a freshly loaded document would be unmodified anyway and the later check
  // would prove nothing.
  window.mTextBrowser->document()->setModified(true);
  window.mSaveAsAction->trigger();
  EXPECT_EQ(fileText(path), window.getPrintableReport().getConst());
  EXPECT_EQ(window.fileName, QString::fromStdString(path));
  EXPECT_EQ(window.windowTitle(), QString::fromStdString(path));
  EXPECT_EQ(window.note(), QStringLiteral("File %1 saved").arg(QString::fromStdString(path)));
  EXPECT_FALSE(window.mTextBrowser->document()->isModified());
  saveScreenshot(window, "saved");

  // Other text is put in the file so that finding the report there again proves a second write.
  // The dialog count stays at 2, one cancelled and one accepted run, because save() uses the
  // remembered name.
  TestFolder::writeFile(path, "changed");
  window.save();
  EXPECT_EQ(fileDialogs, 2);
  EXPECT_EQ(fileText(path), window.getPrintableReport().getConst());
}

TEST_F(ReportDisplayDlgTest, AFailedSaveSaysSoAndLeavesTheOldFileWhole)
{
  ReportWindow window("<p>report</p>");
  window.show();
  // A name as long as a name may be: the file exists, but nothing can be written beside it.
  std::string const longest = folder + "/" + std::string(255, 'r');
  TestFolder::writeFile(longest, "old report");
  for (std::string const& path : {folder + "/missing/report.html", longest}) {
    window.fileName = QString::fromStdString(path);
    // A successful save puts the path in the title, so this text staying there shows that the
    // failure stopped before that step.
    window.setWindowTitle(QStringLiteral("before"));
    window.save();
    EXPECT_EQ(window.note(), QStringLiteral("Could not write to %1").arg(QString::fromStdString(path)));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("before"));
  }
  // The old text must survive, so a save may not truncate the target before the new content is
  // complete.
  EXPECT_EQ(fileText(longest), "old report");
  EXPECT_EQ(fileText(folder + "/missing/report.html"), "(missing)");
}

TEST_F(ReportDisplayDlgTest, PrintingGoesToThePrinterAndItsErrorToTheStatusBar)
{
  ReportWindow window("<p>to print</p>");
  window.show();
  window.mPrintAction->trigger();
  // With start position 0, rfind can match at the very beginning only, so this tests that the file
  // starts with the PDF signature.
  EXPECT_EQ(fileText(printed).rfind("%PDF", 0), 0u);
  EXPECT_TRUE(window.note().isEmpty());

  MshtmlLibrary::MdefaultOutputFile = (folder + "/missing/printed.pdf").c_str();
  window.onPrintActionActivated();
  EXPECT_EQ(window.note(), QStringLiteral("The document could not be printed."));
}

TEST_F(ReportDisplayDlgTest, FindSearchesTheReportForwardAndBack)
{
  ReportWindow window("<p>alpha beta alpha gamma alpha</p>");
  window.show();
  // Runs while the find dialog is open: it enters the text, searches once and closes the dialog.
  // The search text must outlast that dialog, since the Find Again actions below do not ask for
  // it.
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) {
    auto& find = dynamic_cast<FindDlg&>(dialog);
    saveScreenshot(find, "find");
    find.mSearchComboBox->setEditText(QStringLiteral("alpha"));
    find.next();
    find.reject();
  });
  auto start = [&] { return window.mTextBrowser->textCursor().selectionStart(); };
  window.mFindAction->trigger();
  EXPECT_EQ(window.mTextBrowser->textCursor().selectedText(), QStringLiteral("alpha"));
  EXPECT_EQ(start(), 0);
  // In the plain text alpha starts at 0, 11 and 23: alpha, space, beta, space make 11 characters,
  // and alpha, space, gamma, space add 12. Forward steps walk 0, 11, 23, and the reverse step
  // returns from 23 to 11.
  window.mFindAgainAction->trigger();
  EXPECT_EQ(start(), 11);
  window.mFindAgainAction->trigger();
  EXPECT_EQ(start(), 23);
  window.mFindAgainReverseAction->trigger();
  EXPECT_EQ(start(), 11);
}

TEST_F(ReportDisplayDlgTest, LinksGoThroughTheCheckedOpenerAndTheReportStaysShown)
{
  ReportWindow window("<p>the report</p><a href=\"https://example.com\">site</a>");
  window.show();
  CapturedLog log;
  for (char const* refused : {"file:///etc/passwd", "javascript:alert(1)", "Vesk://--skillset/X?--run&%22rm%22"}) {
    // Replaces the report, as following a link would; the check after openLink() then proves that
    // the window put the report back, not merely that it never left.
    window.mTextBrowser->setPlainText(QStringLiteral("a link's target"));
    window.openLink(QString::fromLatin1(refused));
    EXPECT_TRUE(window.mTextBrowser->toPlainText().contains(QStringLiteral("the report"))) << refused;
  }
  EXPECT_NE(log.text().find("file:///etc/passwd"), std::string::npos);
  EXPECT_NE(log.text().find("javascript:alert(1)"), std::string::npos);
  EXPECT_NE(log.text().find("Refused to open the item link"), std::string::npos);

  // A clicked link reaches the window as it was written, suite links with their scheme's capitals.
  LinkRecorder recorder("<p><a href=\"Vesk://--skillset/VedureraZeraruv?--openProject&amp;P%201\">project</a></p>"
                        "<p>text</p>");
  recorder.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&recorder));
  QTextCursor onLink(recorder.mTextBrowser->document());
  // Position 2 lies inside the word project, the link's text. cursorRect() gives viewport
  // coordinates, which is why the click goes to the viewport and not to the browser itself.
  onLink.setPosition(2);
  QPoint const where = recorder.mTextBrowser->cursorRect(onLink).center();
  QTest::mouseClick(recorder.mTextBrowser->viewport(), Qt::LeftButton, {}, where);
  // Off the link, nothing.
  QTest::mouseClick(recorder.mTextBrowser->viewport(), Qt::LeftButton, {},
                    QPoint(5, recorder.mTextBrowser->viewport()->height() - 5));
  // One entry means the second click added nothing. The HTML entity for the ampersand is decoded,
  // while %20 stays encoded and Vesk keeps its capital, which a round trip through QUrl would
  // lose.
  EXPECT_EQ(recorder.links, QStringList{QStringLiteral("Vesk://--skillset/VedureraZeraruv?--openProject&P%201")});
}
