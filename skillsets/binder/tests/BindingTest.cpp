// The binder window's binding pipeline: a file of the "in" folder taken apart, uploaded and sent to the
// organizer; the organizer's instructions turned into the bound PDF of the "out" folder; and every
// failure ending the binding cleanly.
#include "skillsets/binder/tests/LanvierTestSupport.h"

#include "controls/QtErrorEvent.h"
#include "documents/transfer/DigitalItemAccessDlg.h"
#include "tests/support/UntouchedFiles.h"

#include <QCheckBox>
#include <QProcess>

#include <poppler-qt6.h>

#include <QTimerEvent>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

class BindingTest : public BinderWindowTest
{
protected:
  std::string originals() const { return out + "/Originals"; }
};

TEST_F(BindingTest, IntakePassesOnOtherFilesAndTakesAPdfApartForTheOrganizer)
{
  TestFolder::writeFile(in + "/notes.txt", "notes");
  // The markup characters and the missing extension are deliberate: the name must reach the output
  // folder and the log unaltered.
  TestFolder::writeFile(in + "/odd<b>&x", "no extension");
  // Two text pages and one scanned page, so the document separates into three page files, the last
  // of them an image.
  source(in + "/scan.PDF", {"A", "B"}, 1);
  QDir().mkpath(QString::fromStdString(originals()));
  // With this name taken, the new source has to become scan(2).PDF. The number then carries on
  // into the work folder and the cache path, which keeps the two documents apart.
  TestFolder::writeFile(originals() + "/scan.PDF", "an earlier source");
  window->mAutoRotatePages->setChecked(true);

  // The same name in both folders with different contents shows which of the two survives.
  TestFolder::writeFile(in + "/taken.txt", "new");
  TestFolder::writeFile(out + "/taken.txt", "old");

  window->processInFile("notes.txt");
  window->processInFile("taken.txt");
  window->processInFile("odd<b>&x");
  takeIn("scan.PDF");
  saveScreenshot(*window, "VAZerazavDlg-intake");

  EXPECT_EQ(TestFolder::readFile(out + "/notes.txt"), "notes");
  EXPECT_EQ(TestFolder::readFile(out + "/taken.txt"), "old") << "a file of the \"out\" folder is never replaced";
  EXPECT_EQ(TestFolder::readFile(in + "/taken.txt"), "new") << "it waits for the next look, without a log line";
  EXPECT_TRUE(TestFolder::exists(out + "/odd<b>&x"));
  EXPECT_FALSE(TestFolder::exists(in + "/scan.PDF"));
  EXPECT_TRUE(TestFolder::exists(originals() + "/scan(2).PDF")) << "a taken name is numbered";
  EXPECT_EQ(TestFolder::readFile(originals() + "/scan.PDF"), "an earlier source");
  std::string const work = originals() + "/scan(2)";
  EXPECT_TRUE(TestFolder::exists(work + "/00000001.pdf"));
  EXPECT_TRUE(TestFolder::exists(work + "/00000002.pdf"));
  EXPECT_TRUE(TestFolder::exists(work + "/00000003.png")) << "a scanned page is kept as its image";
  EXPECT_FALSE(TestFolder::exists(work + "/00000003.pdf"));
  EXPECT_EQ(PdfTestFiles::PageTexts(work + "/00000002.pdf"), QStringList{"B"});
  // The size is that of the scanned image itself, so the page was extracted at its own resolution
  // and not rendered anew.
  QImage const page3(QString::fromStdString(work + "/00000003.png"));
  EXPECT_EQ(page3.size(), QSize(64, 48));

  for (char const* page : {"00000001.pdf", "00000002.pdf", "00000003.png"})
    EXPECT_FALSE(store.item("DefaultContact", std::string("VAZerazavCache~jo~scan(2)~") + page).empty()) << page;
  // Exactly one request is expected for the whole document, although three page files were
  // uploaded.
  std::vector<ServiceStandIn::Request> const organize = postOffice.service().requestsFor("organizePDF");
  ASSERT_EQ(organize.size(), 1u);
  EXPECT_EQ(organize[0].param("organizer"), "Loans");
  EXPECT_THAT(organize[0].param("path"), HasSubstr("VAZerazavCache~jo~scan(2)"));
  EXPECT_EQ(organize[0].param("autoRotate"), "1") << "the box is read when the request is made";
  EXPECT_EQ(organize[0].param("filterBlanks"), "");

  // The whole log is compared, not parts of it, so an extra line, such as one about taken.txt,
  // would fail here.
  EXPECT_EQ(logText(), "notes.txt is not a PDF file. Moving to output folder.\n"
                       "odd<b>&x is not a PDF file. Moving to output folder.\n"
                       "Moving scan(2).PDF to \"Originals\" folder...\n"
                       "Separating document...\n"
                       " Detaching page 1...\n"
                       " Detaching page 2...\n"
                       " Detaching page 3...\n"
                       "Transmitting to server...\n"
                       "Running recognition engine...");
  EXPECT_TRUE(window->mBusy);

  // One document at a time: the next one waits in its folder.
  source(in + "/later.pdf", {"L"});
  // The first document still waits for its instructions, so `mBusy` is set and this call must
  // leave the file untouched.
  window->processInFile("later.pdf");
  EXPECT_TRUE(TestFolder::exists(in + "/later.pdf"));
}

TEST_F(BindingTest, InstructionsTurnOrderFilterAndBookmarkThePagesIntoTheOutFile)
{
  // Four text pages and one scan: A to D become 00000001.pdf to 00000004.pdf, and the scan becomes
  // 00000005.png.
  source(in + "/scan.pdf", {"A", "B", "C", "D"}, 1);
  takeIn("scan.pdf");
  // Both names are occupied, so the bound file has to go on to scan(3).pdf. The source in
  // "Originals" has no such clash and keeps its plain name.
  TestFolder::writeFile(out + "/scan.pdf", "taken");
  TestFolder::writeFile(out + "/scan(2).pdf", "taken");

  xcptref<AssemblerMsg> const instructions = newInstructions();
  {
    // The inner block ends the transaction before the instructions are used below.
    SmartTransaction making(session);
    // An item may hold several page names, separated by line breaks. Read in order, the three
    // items give C, A, the scan and D; 00000002.pdf is named nowhere, which is what drops page B.
    AddSection(instructions, "01", false,
               {{"CoverSheet", "00000003.pdf"}, {"W2", "00000001.pdf\n00000005.png"}, {"W2_0", "00000004.pdf"}},
               "Income");
    // Sections 02 and 03 are both empty and differ in the flag: the optional one is passed over,
    // the other gets a placeholder page.
    AddSection(instructions, "02", true, {}, "Deed");
    AddSection(instructions, "03", false, {}, "<R&D>");
    modify(instructions)->addPlaceholderPages();
  }
  // The scan is 64 by 48, so a quarter turn must make it taller than wide.
  addRotation(instructions, "00000005.png", 90);
  // A name with a path in it is refused with a log line, while the well-formed name of a page that
  // does not exist, as in the next entry, is dropped without one.
  addRotation(instructions, "../x.png", 90);
  addRotation(instructions, "00000009.png", 180);
  assemble(instructions);
  saveScreenshot(*window, "VAZerazavDlg-bound");

  std::string const bound = out + "/scan(3).pdf";
  ASSERT_TRUE(TestFolder::exists(bound)) << logText();
  QStringList const texts = PdfTestFiles::PageTexts(bound);
  ASSERT_EQ(texts.size(), 5) << "page B was filtered out and the placeholder page added";
  // The empty text at index 2 is the scan, which holds only an image.
  EXPECT_EQ(texts.mid(0, 4), (QStringList{"C", "A", "", "D"}));
  EXPECT_THAT(texts[4].toStdString(), HasSubstr("<R&D>")) << "the section name shows as written";
  EXPECT_THAT(texts[4].simplified().toStdString(),
              HasSubstr("No matching documents were found during orginal binding for this section."));
  // The targets count from 1 in the bound order: C is 1, A is 2, the scan is 3, D is 4 and the
  // placeholder is 5. The scan belongs to the W2 item that begins at page 2, so it has no entry of
  // its own, and neither has CoverSheet.
  EXPECT_EQ(PdfTestFiles::Outline(bound), (QStringList{"Income -> 1", "  W2 -> 2", "  W2(2) -> 4", "<R&D> -> 5"}))
    << "the optional section without pages takes no place";
  std::unique_ptr<Poppler::Document> const document = Poppler::Document::load(QString::fromStdString(bound));
  ASSERT_TRUE(document);
  // Poppler counts pages from 0, so this is the third page, the scan.
  QSizeF const turned = document->page(2)->pageSizeF();
  EXPECT_GT(turned.height(), turned.width()) << "the landscape scan was turned by 90 degrees";
  // Poppler's page size already takes a page's rotation entry into account, so the size alone
  // would not tell how the page was turned. Zeros throughout show that the turn is in the page
  // itself.
  EXPECT_EQ(PdfTestFiles::PageRotations(bound), (std::vector<int>{0, 0, 0, 0, 0}));

  std::string const log = logText();
  // Each line is searched for on its own; their order in the log is not checked.
  for (std::string const& line : std::vector<std::string>
       {"Assembly instructions received...", "Rotating page 5 90 degress clockwise.",
        "Rotation entry ../x.png names no page file; it is dropped.",
        "Inserting placeholder page for empty section <R&D>", "Sorting pages...", "Bookmarking pages...",
        "Cleaning up temporary files ...", "Binding complete! \"Out\" file: " + out + "/scan(3).pdf."})
    EXPECT_THAT(log, HasSubstr(line));
  EXPECT_THAT(log, Not(HasSubstr("Rotating page 9"))) << "a missing page file is dropped quietly";
  EXPECT_FALSE(TestFolder::exists(originals() + "/scan")) << "the work folder is removed";
  EXPECT_TRUE(TestFolder::exists(originals() + "/scan.pdf")) << "the source is kept";
  EXPECT_TRUE(store.item("DefaultContact", "VAZerazavCache~jo~scan~00000001.pdf").empty()) << "the cache is emptied";
  EXPECT_FALSE(window->mBusy);
}

TEST_F(BindingTest, InstructionsWithoutTurnsGoStraightToTheBoundFile)
{
  // Both rounds use the same window, so the second can begin only because the first binding ended
  // and cleared `mBusy`.
  for (bool const emptyBranch : {false, true}) {
    SCOPED_TRACE(emptyBranch ? "an empty \"Rotations\"" : "no \"Rotations\"");
    std::string const name = emptyBranch ? "second.pdf" : "first.pdf";
    source(in + "/" + name, {"A", "B"});
    window->processInFile(name.c_str());
    // The upload runs through the event loop, so the instructions must wait until the request is
    // recorded. Requests add up over the rounds, hence 1 and then 2.
    ASSERT_TRUE(runEventsUntil([&] {
      return postOffice.service().requestsFor("organizePDF").size() == (emptyBranch ? 2u : 1u);
    }));
    xcptref<AssemblerMsg> const instructions = newInstructions();
    {
      SmartTransaction making(session);
      // The pages are named in reverse, so B, A in the result proves that sorting took place even
      // though no page was turned.
      AddSection(instructions, "01", false, {{"CoverSheet", "00000002.pdf\n00000001.pdf"}}, "All");
      if (emptyBranch)
        modify(instructions)->getChildWithNameNoFail(AssemblerMsg::kRotations, nullptr);
    }
    assemble(instructions);
    EXPECT_EQ(PdfTestFiles::PageTexts(out + "/" + name), (QStringList{"B", "A"})) << logText();
    EXPECT_EQ(PdfTestFiles::Outline(out + "/" + name), QStringList{"All -> 1"});
    EXPECT_THAT(logText(), Not(HasSubstr("Rotating")));
  }
}

// One row of the sorting test: `itemNames` is the list of page names, one per line, or null for
// instructions without a section; `texts` holds the page texts expected afterwards, in order;
// `skipped` tells whether the log must report a name that is not in the document.
struct SortCase
{
  char const* name;
  char const* itemNames;
  QStringList texts;
  bool skipped;
};

TEST_F(BindingTest, TheGoalListDecidesWhichPagesStayAndInWhatOrder)
{
  // The document lies outside the "in" folder because this test opens it directly and calls
  // `sortPages` without a binding.
  std::string const document = source(folder + "/four.pdf", {"A", "B", "C", "D"});
  // Names match by page number, with any extension or none: "00000002.png" still finds page B. In
  // the last row the first name gives C, its repetition adds no second copy, "../x" and "OneBased"
  // match no page, and 00000001 gives A.
  std::vector<SortCase> const cases{
    {"equal", "00000001\n00000002\n00000003\n00000004", {"A", "B", "C", "D"}, false},
    {"shorter", "00000004.pdf\n00000002.png", {"D", "B"}, false},
    {"empty", nullptr, {}, false},
    {"twice, unknown and the list's own head", "00000003\n00000003\n../x\nOneBased\n00000001", {"C", "A"}, true},
  };
  for (SortCase const& each : cases) {
    SCOPED_TRACE(each.name);
    // The log would otherwise carry a skip message over into the next row's check.
    window->mLog->clear();
    xcptref<AssemblerMsg> const instructions = newInstructions();
    if (each.itemNames) {
      SmartTransaction making(session);
      AddSection(instructions, "01", false, {{"Pages", each.itemNames}}, "All");
    }
    // Sorting changes the open document, so each row starts again from the four pages on disk.
    window->mPDFcreator->open(document.c_str());
    {
      SmartTransaction reading(session);
      window->sortPages(xcptref<SmartObject>(instructions));
    }
    // An empty goal list leaves no pages at all rather than the original ones; with nothing to
    // save, the text comparison is left out for that row.
    ASSERT_EQ(window->mPDFcreator->pageCount(), each.texts.size());
    if (!each.texts.isEmpty()) {
      std::string const sorted = folder + "/sorted.pdf";
      window->mPDFcreator->save(sorted.c_str());
      EXPECT_EQ(PdfTestFiles::PageTexts(sorted), each.texts);
    }
    // The comparison works in both directions: the message must appear in the last row and be
    // absent from the others.
    EXPECT_EQ(logText().find("is not in the document; it is skipped.") != std::string::npos, each.skipped);
  }
}

TEST_F(BindingTest, BookmarkTitlesNumberRepeatedNames)
{
  // The name without a suffix counts as the first, so a suffix n becomes n + 2: Deed_0 is the
  // second and Invoice_1 the third. Only digits after the last underscore count, which leaves W_x
  // and Form_ as they are.
  std::vector<std::pair<char const*, char const*>> const cases{
    {"Deed", "Deed"}, {"Deed_0", "Deed(2)"}, {"Invoice_1", "Invoice(3)"}, {"Tax_Form_2", "Tax_Form(4)"},
    {"W_x", "W_x"},   {"Form_", "Form_"},
  };
  for (auto const& [name, title] : cases)
    EXPECT_STREQ(VAZerazavDlg::getBookmarkTitle(name).getConst(), title) << name;
}

TEST_F(BindingTest, FailedStepsEndTheBindingAndKeepTheSource)
{
  // The organize request fails.
  source(in + "/scan.pdf", {"A"});
  takeIn("scan.pdf");
  // The failure is posted as the event the window handles for errors. `postEvent` takes ownership,
  // so the event must come from the heap.
  QCoreApplication::postEvent(window.get(), new QtErrorEvent("Organizer <Loans> is down", VAZerazavDlg::kErrorEvent));
  ASSERT_TRUE(runEventsUntil([&] { return !window->mBusy; }));
  EXPECT_THAT(logText(), HasSubstr("Binding failed: Organizer <Loans> is down"));
  EXPECT_FALSE(TestFolder::exists(originals() + "/scan"));
  EXPECT_TRUE(TestFolder::exists(originals() + "/scan.pdf"));

  // The member cancels the upload: nothing goes to the organizer.
  source(in + "/second.pdf", {"B"});
  window->processInFile("second.pdf");
  // The window opens the upload dialog itself, so the test has to find it among the application's
  // top-level widgets.
  DigitalItemAccessDlg* upload = nullptr;
  for (QWidget* each : QApplication::topLevelWidgets())
    if (auto* const dialog = qobject_cast<DigitalItemAccessDlg*>(each))
      upload = dialog;
  ASSERT_NE(upload, nullptr);
  upload->cancelPushButtonClicked();
  // The end of the binding arrives through the event loop, not within the cancelling call.
  ASSERT_TRUE(runEventsUntil([&] { return !window->mBusy; })) << logText();
  EXPECT_THAT(logText(), HasSubstr("Binding failed: The page files did not reach the server."));
  // The one request is that of the first document; the cancelled one added none.
  EXPECT_EQ(postOffice.service().requestsFor("organizePDF").size(), 1u);
  EXPECT_FALSE(TestFolder::exists(originals() + "/second"));
  EXPECT_TRUE(TestFolder::exists(originals() + "/second.pdf"));

  // Instructions with no binding under way change nothing.
  xcptref<AssemblerMsg> const stray = newInstructions();
  // Both bindings have ended by now, so these instructions meet an idle window.
  assemble(stray);
  EXPECT_THAT(logText(), HasSubstr("No document is being bound: the instructions are ignored."));
  EXPECT_TRUE(TestFolder::exists(originals() + "/second.pdf"));
}

TEST_F(BindingTest, OnlyRegularFilesOfTheMemberAreTakenAndTheRestStaysWithOneLogLine)
{
  std::string const elsewhere = source(folder + "/elsewhere.pdf", {"S"});
  TestFolder::writeFile(folder + "/elsewhere.txt", "text");
  // The links point at ordinary, readable files, so a check that followed them would accept both.
  ASSERT_EQ(symlink(elsewhere.c_str(), (in + "/scan.pdf").c_str()), 0);
  ASSERT_EQ(symlink((folder + "/elsewhere.txt").c_str(), (in + "/notes.txt").c_str()), 0);
  UntouchedFiles untouched;
  untouched.watchFile(elsewhere);
  // Opening a FIFO for reading blocks until a writer appears, so a window that opened this one to
  // inspect it would hang.
  untouched.makeFifo(in + "/wait.pdf");
  // The second look must neither take the files nor repeat the messages; the exact log comparison
  // at the end allows one line per file.
  for (int look = 0; look < 2; ++look)
    for (char const* name : {"scan.pdf", "notes.txt", "wait.pdf"}) {
      window->processInFile(name);
      EXPECT_FALSE(window->mBusy) << name;
    }

  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
  EXPECT_TRUE(postOffice.service().requestsFor("organizePDF").empty());
  struct stat status {};
  // `lstat` reports on the link itself, where `stat` would follow it to the regular file behind
  // it.
  ASSERT_EQ(lstat((in + "/scan.pdf").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  ASSERT_EQ(lstat((in + "/notes.txt").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  ASSERT_EQ(lstat((in + "/wait.pdf").c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  // `QDir::System` is needed for the listing to include special files such as FIFOs, which would
  // otherwise go unnoticed here.
  EXPECT_TRUE(QDir(QString::fromStdString(out)).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty());
  EXPECT_EQ(logText(), "scan.pdf is not a regular file; it is left where it is.\n"
                       "notes.txt is not a regular file; it is left where it is.\n"
                       "wait.pdf is not a regular file; it is left where it is.");
}

// Beside the bound results such a file would pass for one: it stays in the "Originals" folder, and
// the log says in words why.
TEST_F(BindingTest, FilesThatAreNoReadablePdfAreKeptInTheOriginalsFolderAndTheLogSaysWhy)
{
  std::string const good = source(folder + "/good.pdf", {"A", "B"});
  std::string const whole = TestFolder::readFile(good);
  TestFolder::writeFile(in + "/empty.pdf", "");
  // A PDF keeps its cross-reference data and trailer at the end, so the first half still begins
  // like a PDF but lacks them.
  TestFolder::writeFile(in + "/truncated.pdf", whole.substr(0, whole.size() / 2));
  TestFolder::writeFile(in + "/x.pdf", "plain text, no PDF");
  // This file is a sound PDF that cannot be opened without its user password. The test needs the
  // `qpdf` program; if it cannot be started, the result is not 0 and the test stops here.
  ASSERT_EQ(QProcess::execute("qpdf", {"--encrypt", "user", "owner", "256", "--", QString::fromStdString(good),
                                       QString::fromStdString(in + "/locked.pdf")}),
            0);
  std::string const locked = TestFolder::readFile(in + "/locked.pdf");
  for (char const* name : {"empty.pdf", "truncated.pdf", "x.pdf", "locked.pdf"}) {
    SCOPED_TRACE(name);
    // The bytes are read beforehand because the call moves the file out of the folder.
    std::string const before = TestFolder::readFile(in + "/" + name);
    window->processInFile(name);
    // No events have run since the call, so the refusal is complete when `processInFile` returns
    // and the next file can follow at once.
    EXPECT_FALSE(window->mBusy);
    EXPECT_FALSE(TestFolder::exists(out + "/" + name));
    EXPECT_EQ(TestFolder::readFile(originals() + "/" + name), before);
    EXPECT_THAT(logText(),
                HasSubstr(std::string(name) + " cannot be read as a PDF file; it is kept in the \"Originals\" folder."));
  }
  EXPECT_THAT(logText(), HasSubstr("Binding failed: The file is no readable PDF document"));
  // These are fragments of the technical error text, which must not reach the log the user reads.
  for (char const* developers : {"PDFcreator error", "src=", "desc=", "help="})
    EXPECT_THAT(logText(), Not(HasSubstr(developers))) << logText();
  EXPECT_TRUE(postOffice.service().requestsFor("organizePDF").empty());
  // Only folders are listed, since the four kept files are expected to be there.
  EXPECT_TRUE(QDir(QString::fromStdString(originals())).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
    << "no work folder is left";
}

// A PDF that a slow copy writes in pieces is taken only once it has stopped changing between two
// looks, and not while a writer still holds it open; then it is bound whole.
TEST_F(BindingTest, APdfStillBeingWrittenIsTakenOnlyOnceItHasStoppedChanging)
{
  // With the window's own timer stopped, it looks at the folder only when the test sends a tick,
  // so the number of looks is exact.
  window->killTimer(window->getTimerId());
  // The tick carries the window's timer id, and `sendEvent` delivers it before returning, so the
  // effect can be checked right after the call.
  auto const look = [&] {
    QTimerEvent tick(window->getTimerId());
    QCoreApplication::sendEvent(window.get(), &tick);
  };
  std::string const whole = TestFolder::readFile(source(folder + "/whole.pdf", {"A", "B", "C", "D"}));
  std::string const path = in + "/slow.pdf";
  // Rounding up gives at most four pieces: 1000 bytes are written as 251, 251, 251 and 247.
  size_t const piece = whole.size() / 4 + 1;
  for (size_t written = 0; written < whole.size(); written += piece) {
    // The temporary stream closes at the end of this statement, so no writer is open during the
    // look. Only the growth since the previous look can hold the window back here.
    std::ofstream(path, std::ios::binary | std::ios::app).write(whole.data() + written,
                                                                std::streamsize(std::min(piece, whole.size() - written)));
    look();
    ASSERT_TRUE(TestFolder::exists(path)) << "taken after " << written << " bytes";
  }
  // Nothing is written through this descriptor. The file stays unchanged, so the open writer alone
  // must keep it from being taken, however often the window looks.
  int const writer = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  look();
  look();
  EXPECT_TRUE(TestFolder::exists(path)) << "taken while a writer holds it open";
  close(writer);
  // One look suffices after the close, because the file has not changed since the looks before it.
  look();
  EXPECT_FALSE(TestFolder::exists(path));
  ASSERT_TRUE(runEventsUntil([&] { return !postOffice.service().requestsFor("organizePDF").empty(); })) << logText();
  // The kept source must equal all the pieces together, which shows that no partial file was
  // taken.
  EXPECT_EQ(TestFolder::readFile(originals() + "/slow.pdf"), whole);
  EXPECT_THAT(logText(), Not(HasSubstr("Binding failed")));
  EXPECT_THAT(logText(), HasSubstr(" Detaching page 4..."));
}

} // namespace
