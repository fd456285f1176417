// The virtual PDF printer over the real round trip: the real driver library takes a job from the
// member's print spool folder (where the system's print queue writes it) or draws one in process,
// announces it to the printer's hidden window, and the printer files it through the transfer
// dialog into the stand-in store of the document manager window the member activated.
#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"
#include "documents/window/tests/RowTestSupport.h"

#include "documents/transfer/AppendScanAccessDlg.h"
#include "documents/transfer/DigitalFilePrinter.h"
#include "documents/transfer/DigitalItemAccessDlg.h"
#include "documents/transfer/ImageFileException.h"
#include "windows/RegisterWindowMessage.h"
#include "documents/transfer/PrintDigitalItemMessage.h"
#include "documents/transfer/SelectPrintDestinationDlg.h"
#include "documents/transfer/SelectPrintTargetDlg.h"
#include "documents/window/DigitalFileDlg.h"
#include "documents/window/DigitalFileTreeView.h"
#include "objects/model/SmartData.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "session/SharedText.h"
#include "tests/support/TestFolder.h"
#include "tests/support/ContactCentreStandIn.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/UntouchedFiles.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "windows/HiddenWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>

#include <gmock/gmock.h>

#include <cstdlib>
#include <unistd.h>
#include <memory>
#include <regex>

namespace {

// 5 July 2007, midday in every time zone's day.
constexpr int64_t kJobDay = 1183636800;
// The name the printer gives a job on kJobDay. The tests look for it in the store and in the
// numbered print folders, so it has to change together with the day.
constexpr char const* kJobName = "July 05, 2007.pdf";

// The media boxes of a PDF's pages, as "width x height" in points.
std::vector<std::string> pageSizes(std::string const& pdf)
{
  // The first two numbers, the lower left corner, are matched but not captured; the other two are
  // the size because the boxes start at zero. "/MediaBox [0 0 612 792]" gives "612x792".
  std::regex const box("/MediaBox\\s*\\[\\s*[-0-9.]+\\s+[-0-9.]+\\s+([0-9.]+)\\s+([0-9.]+)");
  std::vector<std::string> sizes;
  // Adding 0.5 before the cut to int rounds to the nearest point: 611.9 becomes 612. The sizes
  // come in the order in which the boxes stand in the file.
  for (auto found = std::sregex_iterator(pdf.begin(), pdf.end(), box); found != std::sregex_iterator(); ++found)
    sizes.push_back(std::to_string(int(std::stod((*found)[1].str()) + 0.5)) + "x" +
                    std::to_string(int(std::stod((*found)[2].str()) + 0.5)));
  return sizes;
}

// What the print handler received.
std::string handedJob;

// A print handler that copies the job's content while it is called and leaves the file in place.
// The copy lets a test check the job later, whatever has happened to the file since.
void keepHandedJob(void const* path)
{
  handedJob = TestFolder::readFile(static_cast<char const*>(path));
}


class DigitalFilePrinterTest : public DispatchedOfficeTest
{
protected:
  void SetUp() override
  {
    DispatchedOfficeTest::SetUp();
    // Without the fixed clock the filed jobs would carry today's date and kJobName would never be
    // found.
    PTime::SetClockOverride(kJobDay);
    MemberProfile::McommandLine = "";
    // A global that outlives the test: a job left from an earlier one would end the waits for a
    // new job at once.
    handedJob.clear();
    files = TestFolder::make("printer");
  }

  void TearDown() override
  {
    DigitalFilePrinter::Destroy();
    // Deletions put off with deleteLater need an event loop, which no longer runs here, so they
    // are carried out by hand. Dialogs still open after that are deleted in the loop below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* const left : QApplication::topLevelWidgets())
      if (dynamic_cast<DigitalItemAccessDlg*>(left) || dynamic_cast<SelectPrintTargetDlg*>(left))
        delete left;
    window.reset();
    // Static lists and settings would otherwise pass from this test to the next.
    DigitalFileDlg::MopeningContacts.clear();
    PTime::ClearClockOverride();
    MemberProfile::McommandLine = "";
    DispatchedOfficeTest::TearDown();
  }

  // Off, the printer files a job without asking as long as it knows a window; on, it runs the
  // destination dialog first.
  void showDestinationDialog(bool on)
  {
    MemberProfile::SetOption(session, "jo", nullptr, MemberProfile::kShowSelectDestination, SmartData(on));
  }

  xcptref<Contact> contact(char const* id)
  {
    SmartTransaction making(session);
    xcptref<Contact> const made(new Contact());
    modify(made)->setName(id);
    return made;
  }

  void putDocument(char const* contactID, char const* path)
  {
    store.putItem(contactID, path, exportOf([] { return documentNamed("item", "jo", 10, 1700000000); }));
  }

  void putItems(std::initializer_list<char const*> paths)
  {
    for (char const* path : paths)
      putDocument("c1", path);
  }

  // A document manager window on c1's file, filled and activated.
  void openWindow()
  {
    startOffice(true);
    window = std::make_unique<DigitalFileDlg>(QString(), contact("c1"));
    bool loaded = false;
    // Connected before the window is shown, so the signal cannot be missed. It is disconnected
    // before the ASSERT, which may leave the function: the lambda writes to a local variable, and
    // a later signal would reach it after its end.
    QMetaObject::Connection const heard =
      QObject::connect(window.get(), &DigitalFileDlg::foldersLoaded, [&loaded] { loaded = true; });
    window->resize(800, 420);
    window->show();
    bool const done = runEventsUntil([&] { return loaded; });
    QObject::disconnect(heard);
    ASSERT_TRUE(done);
    // Named by hand, so the tests do not depend on the window system activating the window.
    DigitalFilePrinter::Get().setFocus(window.get());
  }

  // Walks the rows from top to bottom and compares the first column exactly, letter case included.
  // Returns null when no row has the name.
  LegacyListViewItem* listRow(QString const& name)
  {
    DigitalFileTreeView* const list = window->getFileListView();
    for (LegacyListViewItem* row = list->firstChild(); row; row = row->itemBelow())
      if (row->text(0) == name)
        return row;
    return nullptr;
  }

  // Makes the row both current and selected, since the printer needs both to append to a PDF item.
  // A missing row ends this helper only; the calling test runs on with the failure recorded.
  void selectInList(QString const& name)
  {
    LegacyListViewItem* const row = listRow(name);
    ASSERT_NE(row, nullptr) << name.toStdString();
    window->getFileListView()->setCurrentItem(row);
    window->getFileListView()->setSelected(row, true);
  }

  // A complete PDF of one page per size (points).
  std::string pdfOf(std::string const& path, std::vector<QSizeF> const& sizes)
  {
    QPdfWriter writer(QString::fromStdString(path));
    // The first page's size has to be set before the painter starts, and a later page's before
    // newPage, because a size applies to the page begun after it. The list must hold at least one
    // size.
    writer.setPageSize(QPageSize(sizes[0], QPageSize::Point));
    QPainter painter(&writer);
    for (size_t i = 0; i < sizes.size(); ++i) {
      if (i > 0) {
        writer.setPageSize(QPageSize(sizes[i], QPageSize::Point));
        writer.newPage();
      }
      painter.drawText(40, 40, QString::number(i + 1));
    }
    // Ending the painter completes the file; read earlier, it would lack its closing part.
    painter.end();
    return TestFolder::readFile(path);
  }

  // Where the print queue writes the member's jobs.
  static std::string spoolFolder() { return std::string(std::getenv("HOME")) + "/.local/share/Vesk/print-spool"; }

  // Puts a file into the spool folder whole, as the print queue's backend finishes a job.
  void spool(std::string const& name, std::string const& content)
  {
    // Written elsewhere first and then renamed, so the printer never meets a job that is still
    // growing. The rename fails when the name is already in the spool folder, so a test needs a
    // new name for each file.
    std::string const partial = files + "/partial";
    TestFolder::writeFile(partial, content);
    ASSERT_TRUE(QDir().rename(QString::fromStdString(partial), QString::fromStdString(spoolFolder() + "/" + name)));
  }

  std::string image(char const* name, int width, int height, char const* format)
  {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    std::string const path = files + "/" + name;
    // EXPECT, because ASSERT cannot be used in a function that returns a value. The path comes
    // back even when saving failed.
    EXPECT_TRUE(picture.save(QString::fromStdString(path), format));
    return path;
  }

  // Owned by the fixture and released in TearDown after the printer; a test may reset it earlier
  // to see what the printer does without it.
  std::unique_ptr<DigitalFileDlg> window;
  std::string files;
};

// Walks through three printers in turn: an ordinary one, one whose command line merely contains
// the switch inside a file name, and a real secondary copy. Destroy stands between them because
// Get returns the printer already made, which would not look at the new command line.
TEST_F(DigitalFilePrinterTest, SetUpMakesTheManagerWindowAndThePrintFileButNotInASecondCopy)
{
  DigitalFilePrinter& printer = DigitalFilePrinter::Get();
  ASSERT_NE(printer.getManagerWindow(), nullptr);
  EXPECT_EQ(printer.getManagerWindow()->className(), "DigitalFilePrinterVarsket");
  EXPECT_EQ(printer.getManagerWindow()->title(), "DigitalFilePrinterWindowVarsket");
  std::string const printFile = printer.getPrintFile().getConst();
  ASSERT_FALSE(printFile.empty());
  EXPECT_TRUE(TestFolder::exists(printFile));
  EXPECT_EQ(TestFolder::readFile(printFile), "");
  // The print folder is the member's own.
  QFileInfo const folder(QString::fromUtf8(printer.getPrintFolder().getConst()));
  EXPECT_TRUE(folder.isDir());
  EXPECT_EQ(folder.fileName(), "DigitalFilePrints");
  QFileInfo const temporary(folder.absolutePath());
  EXPECT_EQ(temporary.ownerId(), geteuid());
  // Nobody else may read the folder that holds the prints, and users outside the group may not
  // write to it either.
  EXPECT_EQ(int(temporary.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther)), 0);
  // So is the spool folder, made when the printer is set up.
  QFileInfo const spooled(QString::fromStdString(spoolFolder()));
  EXPECT_TRUE(spooled.isDir());
  EXPECT_EQ(int(spooled.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther)), 0);
  DigitalFilePrinter::Destroy();
  // A file named with the switch makes no secondary copy.
  MemberProfile::McommandLine = "-m jo notes--secondary.pdf ";
  EXPECT_NE(DigitalFilePrinter::Get().getManagerWindow(), nullptr);
  DigitalFilePrinter::Destroy();

  MemberProfile::McommandLine = "-m jo --secondary ";
  DigitalFilePrinter& secondary = DigitalFilePrinter::Get();
  EXPECT_EQ(secondary.getManagerWindow(), nullptr);
  EXPECT_TRUE(secondary.getPrintFile().isEmpty());
  // Joining needs no printer; printing images prints nothing.
  std::string const first = files + "/a.pdf";
  pdfOf(first, {{300, 400}});
  // The same one-page file joined with itself gives two pages of equal size, which shows that both
  // inputs were copied.
  secondary.concatenateFiles(first.c_str(), first.c_str(), (files + "/joined.pdf").c_str());
  EXPECT_EQ(pageSizes(TestFolder::readFile(files + "/joined.pdf")), (std::vector<std::string>{"300x400", "300x400"}));
  // No window, no box and no error are expected here: a secondary copy takes the call and does
  // nothing.
  secondary.printImageToPDF(image("a.png", 10, 10, "PNG").c_str(), 100, 100, QPrinter::Color);
  EXPECT_TRUE(asked.empty());
}

// The driver's "job begins" comes with every job, a print job's (filed at once or waiting for its
// destination) and a scan's pages printed in process: the status bar says which began.
TEST_F(DigitalFilePrinterTest, AJobsBeginningIsToldAsPrintingOrScanning)
{
  QMainWindow main;
  // The status bar that shows the messages belongs to this local window. The former main window is
  // put back at the end, before the local one is destroyed, so no later code meets a dead pointer.
  QMainWindow* const before = std::exchange(SkillSetManager::MagentDlg, &main);
  DigitalFilePrinter& printer = DigitalFilePrinter::Get();
  uint32_t const driverEvent = RegisterWindowMessage("PDF Driver Event");
  DigitalFilePrinter::WndProc(nullptr, driverEvent, 5, 0);
  EXPECT_EQ(main.statusBar()->currentMessage().toStdString(), "printing to digital file has begun");
  // Printing an image marks the next beginning as a scan's, and that beginning uses the mark up.
  // The three announcements therefore read printing, scanning, printing.
  printer.printImageToPDF(image("scanned.png", 10, 10, "PNG").c_str(), 100, 100, QPrinter::Color);
  DigitalFilePrinter::WndProc(nullptr, driverEvent, 5, 0);
  EXPECT_EQ(main.statusBar()->currentMessage().toStdString(), "scanning to digital file has begun");
  DigitalFilePrinter::WndProc(nullptr, driverEvent, 5, 0);
  EXPECT_EQ(main.statusBar()->currentMessage().toStdString(), "printing to digital file has begun");
  SkillSetManager::MagentDlg = before;
}

TEST_F(DigitalFilePrinterTest, ASpooledJobIsFiledAsANewItemOfTheActivatedWindowsFolder)
{
  showDestinationDialog(false);
  putItems({"a.doc"});
  openWindow();
  // Two pages, so that the copy cut in half below still begins like a PDF and is refused for its
  // missing end alone.
  std::string const job = pdfOf(files + "/job.pdf", {{612, 792}, {612, 792}});
  // Files that are never handed on: no PDF, empty, half written, a name with a control character.
  spool("notes.pdf", "just some text, no PDF at all");
  spool("empty.pdf", "");
  spool("half.pdf", job.substr(0, job.size() / 2));
  spool("odd\x01name.pdf", job);
  // Nor a link to a complete job, nor a FIFO: neither is ever opened.
  std::string const elsewhere = files + "/elsewhere.pdf";
  TestFolder::writeFile(elsewhere, job);
  ASSERT_EQ(symlink(elsewhere.c_str(), (spoolFolder() + "/linked.pdf").c_str()), 0);
  // Records every opening of the link's target and of the FIFO. Checking that the files are still
  // there would not be enough, since opening a FIFO without a writer can block the program.
  UntouchedFiles untouched;
  untouched.watchFile(elsewhere);
  untouched.makeFifo(spoolFolder() + "/wait.pdf");
  // The good job comes last: once it has been filed, the refused files have been lying in the
  // folder all along.
  spool("job_7-report.pdf", job);

  // The wait also ends when a box is asked, so a failure shows its text at once instead of running
  // into the time limit.
  ASSERT_TRUE(runEventsUntil([&] { return !store.item("c1", kJobName).empty() || !asked.empty(); }));
  // The texts after the check are evaluated only when it fails, so asked[0] is never read from an
  // empty list.
  EXPECT_TRUE(asked.empty()) << asked[0].caption << ": " << asked[0].text;
  // The job file stays in its numbered folder; the spool keeps what it refused.
  std::string const printFolder = DigitalFilePrinter::Get().getPrintFolder().getConst();
  // The first job of a printer goes to folder "0". The content must equal the spooled file byte
  // for byte, so the job is moved and not printed anew.
  EXPECT_EQ(TestFolder::readFile(printFolder + "/0/" + kJobName), job);
  EXPECT_FALSE(TestFolder::exists(spoolFolder() + "/job_7-report.pdf"));
  for (char const* kept : {"notes.pdf", "empty.pdf", "half.pdf", "odd\x01name.pdf", "linked.pdf", "wait.pdf"})
    EXPECT_TRUE(TestFolder::exists(spoolFolder() + "/" + kept)) << kept;
  EXPECT_EQ(TestFolder::readFile(DigitalFilePrinter::Get().getWaitingJobFile().getConst()), "");
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

TEST_F(DigitalFilePrinterTest, APageItsHandlerLeftInThePrintFileKeepsNoLaterJobOfThePrintQueueWaiting)
{
  showDestinationDialog(false);
  putItems({"a.doc"});
  openWindow();
  DigitalFilePrinter& printer = DigitalFilePrinter::Get();
  // A bind's page taken by a handler that reads it and leaves the file where it is.
  printer.overridePrintHandler(CallBack(&keepHandedJob, nullptr));
  printer.printImageToPDF(image("page.png", 850, 1100, "PNG").c_str(), 100, 100, QPrinter::GrayScale);
  // Hands over the announced page at once, without running the event loop. The handler has now
  // served its one job, and its page still lies in the print file.
  printer.deliverAnnouncedJobs();
  ASSERT_FALSE(handedJob.empty());
  std::string const job = pdfOf(files + "/job.pdf", {{300, 400}});
  spool("job_4.pdf", job);
  ASSERT_TRUE(runEventsUntil([&] { return !store.item("c1", kJobName).empty() || !asked.empty(); }));
  EXPECT_TRUE(asked.empty()) << asked[0].caption << ": " << asked[0].text;
  // Compares with the spooled job, whose page is 300 by 400, so the handler's page filed by
  // mistake would be noticed.
  EXPECT_EQ(TestFolder::readFile(printer.getPrintFolder().getConst() + std::string("/0/") + kJobName), job);
  EXPECT_FALSE(TestFolder::exists(spoolFolder() + "/job_4.pdf"));
}

TEST_F(DigitalFilePrinterTest, WithItsOwnDataFolderTheMemberStillHasTheJobsThePrintQueueWritesBelowHisHome)
{
  QByteArray const dataHome = qgetenv("XDG_DATA_HOME");
  // Set before openWindow makes the printer, so that the printer sets itself up with the changed
  // environment.
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(TestFolder::make("data-elsewhere")));
  showDestinationDialog(false);
  putItems({"a.doc"});
  openWindow();
  std::string const job = pdfOf(files + "/job.pdf", {{612, 792}});
  // Where the queue writes: it knows the home, never the member's environment.
  spool("job_5.pdf", job);
  bool const filed = runEventsUntil([&] { return !store.item("c1", kJobName).empty() || !asked.empty(); });
  // Restored before the ASSERT: a failure there leaves the test, and the changed data folder would
  // stay for the tests after it.
  qputenv("XDG_DATA_HOME", dataHome);
  ASSERT_TRUE(filed);
  EXPECT_TRUE(asked.empty()) << asked[0].caption << ": " << asked[0].text;
  EXPECT_EQ(TestFolder::readFile(DigitalFilePrinter::Get().getPrintFolder().getConst() + std::string("/0/") + kJobName), job);
}

TEST_F(DigitalFilePrinterTest, JobsOfOtherProgramsAndOfThePrintCommandComeThroughThePrintQueue)
{
  showDestinationDialog(false);
  putItems({"a.doc"});
  openWindow();
  // The queue's part needs an installed scheduler. Without one the test is skipped, not failed,
  // after the printer itself has been set up.
  if (!QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd")))
    GTEST_SKIP() << "no CUPS scheduler is installed here; the spooled job's test covers the printer's side";
  PrivateCups cups(TestFolder::make("cups"));
  // A scheduler of the test's own, whose queue writes into the folder the printer watches; the
  // system's print queues are not touched.
  ASSERT_TRUE(cups.start(spoolFolder())) << cups.errorLog();
  std::string const job = pdfOf(files + "/letter.pdf", {{612, 792}});
  ASSERT_EQ(PrivateCups::run(PrivateCups::kLp, {"-d", "Vesk_Digital_File", QString::fromStdString(files + "/letter.pdf")}), 0);
  ASSERT_TRUE(runEventsUntil([&] { return !store.item("c1", kJobName).empty() || !asked.empty(); })) << cups.errorLog();
  EXPECT_TRUE(asked.empty()) << asked[0].caption << ": " << asked[0].text;
  EXPECT_EQ(TestFolder::readFile(DigitalFilePrinter::Get().getPrintFolder().getConst() + std::string("/0/") + kJobName), job);

  // An item of the store printed from the program goes the same way, to the default queue.
  std::string const stored = pdfOf(files + "/stored.pdf", {{300, 400}});
  {
    SmartTransaction making(session);
    store.putItem("c1", "Audit~stored.pdf", DigitalFileStandIn::ItemExport(stored));
  }
  xcptref<PrintDigitalItemMessage> request;
  {
    SmartTransaction making(session);
    request = xcptref<PrintDigitalItemMessage>(new PrintDigitalItemMessage(window.get(), 0));
    modify(request)->setContactID("c1");
    modify(request)->setDigitalItem("Audit~stored.pdf");
  }
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  std::string const printFolder = DigitalFilePrinter::Get().getPrintFolder().getConst();
  // The store cannot tell when this second job is done, since the first one already left an item
  // of the same name. The printer's next numbered folder, "1", can.
  ASSERT_TRUE(runEventsUntil([&] { return TestFolder::exists(printFolder + "/1/" + kJobName) || !asked.empty(); }))
    << cups.errorLog();
  EXPECT_EQ(TestFolder::readFile(printFolder + "/1/" + kJobName), stored);
}

TEST_F(DigitalFilePrinterTest, AJobThatCannotBeHandedOverStaysInItsNumberedFolderAndTheBoxSaysWhere)
{
  showDestinationDialog(false);
  putItems({"Report.pdf"});
  openWindow();
  // A PDF item selected while the list has no current row: nothing to append to.
  LegacyListViewItem* const row = listRow(QStringLiteral("Report.pdf"));
  ASSERT_NE(row, nullptr);
  window->getFileListView()->setSelected(row, true);
  // NoUpdate takes the current row away and leaves the selection as it is. The printer then sees a
  // selected PDF item but no row it could append to.
  window->getFileListView()->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  ASSERT_EQ(window->getFileListView()->currentItem(), nullptr);
  std::string const job = pdfOf(files + "/job.pdf", {{612, 792}});
  spool("job_9.pdf", job);
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  std::string const kept = DigitalFilePrinter::Get().getPrintFolder().getConst() + std::string("/0/") + kJobName;
  EXPECT_EQ(asked[0].caption, "Failed to post scanned document");
  EXPECT_EQ(asked[0].text, "Can only append to a .PDF file.\n\nThe printed document was kept as \"" + kept + "\".");
  // The box promises that the document was kept, so the file it names must hold the complete job.
  EXPECT_EQ(TestFolder::readFile(kept), job);
}

TEST_F(DigitalFilePrinterTest, ImagesPrintInProcessOneAPageOnTheBestPaperAndGoToThePrintHandlerOnce)
{
  DigitalFilePrinter& printer = DigitalFilePrinter::Get();
  printer.overridePrintHandler(CallBack(&keepHandedJob, nullptr));
  XStringList images;
  // 850 by 1100 pixels at 100 dots per inch are 8.5 by 11 inches, which is 612 by 792 points. Each
  // of the three images should therefore fill one page of that size.
  for (char const* name : {"p1.png", "p2.png", "p3.png"})
    images.addLast(image(name, 850, 1100, "PNG").c_str());
  printer.printImagesToPDF(images, 100, 100, QPrinter::GrayScale);
  ASSERT_TRUE(runEventsUntil([] { return !handedJob.empty(); }));
  EXPECT_EQ(pageSizes(handedJob), (std::vector<std::string>{"612x792", "612x792", "612x792"}));
  EXPECT_TRUE(asked.empty());

  // An unreadable image: the exact error, and no job at all.
  handedJob.clear();
  // The list now holds three good images and a missing one at its end. The error must come before
  // anything is announced, so the three good pages do not go out as a job of their own.
  images.addLast((files + "/missing.png").c_str());
  try {
    printer.printImagesToPDF(images, 100, 100, QPrinter::Color);
    ADD_FAILURE() << "no error";
  } catch (ImageFileException const& failure) {
    EXPECT_EQ(std::string(failure.what()),
              "printImagesToPDF() failed: Image file \"" + files + "/missing.png\" cannot be loaded into QPixmap.");
    EXPECT_EQ(std::string(failure.getPath().getConst()), files + "/missing.png");
  }
  // The handler served one job only: the next one waits in the print file for a destination.
  showDestinationDialog(false);
  printer.printImageToPDF(images.getAtIndex(0), 100, 100, QPrinter::Color);
  // No window was ever opened in this test, so the printer has no target and shows the box that
  // asks for one. Its appearance tells that the job was announced.
  ASSERT_TRUE(runEventsUntil([] {
    for (QWidget* const shown : QApplication::topLevelWidgets())
      if (dynamic_cast<SelectPrintTargetDlg*>(shown))
        return true;
    return false;
  }));
  EXPECT_TRUE(handedJob.empty());
  EXPECT_EQ(pageSizes(TestFolder::readFile(printer.getWaitingJobFile().getConst())), std::vector<std::string>{"612x792"});
}

TEST_F(DigitalFilePrinterTest, TheTargetFollowsTheSelectedPdfItemAndTheScanCacheTheMember)
{
  putItems({"Letter.PDF", "Report.pdf", "a.doc"});
  openWindow();
  DigitalFilePrinter& printer = DigitalFilePrinter::Get();
  // The window's top folder with nothing selected: the contact, the separator and an empty item
  // name.
  EXPECT_EQ(std::string(printer.getSelectedTarget().getDigitalPath(true).getConst()), "c1:~");
  selectInList("Report.pdf");
  EXPECT_EQ(std::string(printer.getSelectedTarget().getItemName().getConst()), "Report.pdf");
  DigitalFilePath const cache = printer.getScanCacheDir();
  EXPECT_EQ(std::string(cache.getContactID().getConst()), "DefaultContact");
  // The selected item's name becomes a folder below the member's, so pages scanned for one item
  // stay apart from those for another. Without an item the cache ends at the member's folder, as
  // checked below.
  EXPECT_EQ(std::string(cache.getDigitalPath(false).getConst()), "DigitalFilePrints~jo~Report.pdf~");
  // Selecting another row does not have to unselect this one, so the old selection is cleared
  // first.
  window->getFileListView()->clearSelection();
  // An upper-case extension is a new document.
  selectInList("Letter.PDF");
  EXPECT_TRUE(printer.getSelectedTarget().getItemName().isEmpty());
  EXPECT_EQ(std::string(printer.getScanCacheDir().getDigitalPath(false).getConst()), "DigitalFilePrints~jo~");

  // A destroyed window is no focus any more.
  window.reset();
  // The printer holds the window only as long as it lives. The target then has no contact instead
  // of pointing at a window that is gone.
  EXPECT_EQ(printer.getFocus(), nullptr);
  EXPECT_TRUE(printer.getSelectedTarget().getContactID().isEmpty());
}

TEST_F(DigitalFilePrinterTest, ScannedBmpPagesBecomePngImagesAndBadOnesStopWithTheExactErrors)
{
  openWindow();
  DigitalFilePrinter& printer = DigitalFilePrinter::Get();
  // Runs one scan into the open window and returns the error's text, or an empty text when there
  // was none, so success and failure are compared the same way.
  auto scan = [&](std::vector<std::string> const& pages) -> std::string {
    XStringList list;
    for (std::string const& page : pages)
      list.addLast(page.c_str());
    printer.overrideScanTarget(window.get());
    try {
      printer.appendBMPsToPDF(nullptr, list);
    } catch (XException const& failure) {
      return failure.what();
    }
    return {};
  };

  std::vector<std::string> pages = {image("s1.bmp", 40, 50, "BMP"), image("s2.bmp", 40, 50, "BMP"),
                                    image("s3.bmp", 40, 50, "BMP")};
  EXPECT_EQ(scan(pages), "");
  for (char const* name : {"s1", "s2", "s3"}) {
    EXPECT_FALSE(TestFolder::exists(files + "/" + name + ".bmp")) << name;
    // The size read back proves that the PNG is a whole image of the same page and not just a file
    // with the right name.
    EXPECT_EQ(QImage(QString::fromStdString(files + "/" + name + ".png")).size(), QSize(40, 50)) << name;
  }
  bool scanning = false;
  for (QWidget* const shown : QApplication::topLevelWidgets())
    scanning = scanning || (dynamic_cast<AppendScanAccessDlg*>(shown) && shown->isVisible());
  EXPECT_TRUE(scanning);

  // An unreadable page is dropped with the error; the pages after it keep their BMP files.
  std::string const garbage = files + "/u2.bmp";
  TestFolder::writeFile(garbage, "not an image");
  // Three pages with the bad one in the middle show where the work stops: the first is converted
  // already, the second is deleted, and the third is not reached.
  pages = {image("u1.bmp", 8, 8, "BMP"), garbage, image("u3.bmp", 8, 8, "BMP")};
  EXPECT_EQ(scan(pages), "Error while scanning: the image data provided by the scanner is in an unrecognized format.");
  EXPECT_TRUE(TestFolder::exists(files + "/u1.png"));
  EXPECT_FALSE(TestFolder::exists(garbage));
  EXPECT_TRUE(TestFolder::exists(files + "/u3.bmp"));
  EXPECT_FALSE(TestFolder::exists(files + "/u3.png"));

  // A page that cannot be written keeps its scan.
  QDir().mkpath(QString::fromStdString(files + "/w1.png"));
  std::string const page = image("w1.bmp", 8, 8, "BMP");
  EXPECT_EQ(scan({page}), "Error while scanning: failed while converting image.  Is the disk full?");
  EXPECT_TRUE(TestFolder::exists(page));
}

TEST_F(DigitalFilePrinterTest, AnEncryptedAccountsScanDeletesOnlyThePageWhoseImageDidNotLoad)
{
  openWindow();
  // The setting is static and so outlives the test. It is switched back before the checks, and the
  // error of the scan is caught in between, so the switch back is reached.
  DigitalFileAPI::AccountHasEncryptionKey(true);
  std::string const other = files + "/notes";
  TestFolder::writeFile(other, "kept");
  // A name whose quote cuts the message's quoted name short at another file.
  std::string const broken = other + "\" scan.png";
  TestFolder::writeFile(broken, "not an image");
  std::string const good = image("p1.png", 8, 8, "PNG");
  XStringList pages;
  pages.addLast(good.c_str());
  pages.addLast(broken.c_str());
  std::string error;
  try {
    window->storeScan(pages);
  } catch (XException const& failure) {
    error = failure.what();
  }
  DigitalFileAPI::AccountHasEncryptionKey(false);
  EXPECT_EQ(error, "printImagesToPDF() failed: Image file \"" + broken + "\" cannot be loaded into QPixmap.");
  EXPECT_FALSE(TestFolder::exists(broken));
  EXPECT_EQ(TestFolder::readFile(other), "kept");
  // The good page stays on disk although the scan as a whole failed, so the member does not lose
  // it with the bad one.
  EXPECT_TRUE(TestFolder::exists(good));
  EXPECT_TRUE(handedJob.empty());
}

TEST_F(DigitalFilePrinterTest, WithoutAWindowTheTargetDialogWaitsAndOkFilesTheJobIntoTheWindowActivatedMeanwhile)
{
  showDestinationDialog(false);
  putItems({"a.doc"});
  startOffice(true);
  DigitalFilePrinter& printer = DigitalFilePrinter::Get();
  // The scan target override is watched too: its window gone, nobody is asked about it.
  {
    // Destroyed at the end of the block while still named as the scan target. The printer must
    // have let go of it by the time the job arrives.
    DigitalFileDlg gone(QString(), QString::fromLatin1("c1"));
    printer.overrideScanTarget(&gone);
  }
  std::string const job = pdfOf(files + "/job.pdf", {{612, 792}});
  spool("job_8.pdf", job);
  SelectPrintTargetDlg* target = nullptr;
  ASSERT_TRUE(runEventsUntil([&] {
    for (QWidget* const shown : QApplication::topLevelWidgets())
      if ((target = dynamic_cast<SelectPrintTargetDlg*>(shown)))
        return true;
    return false;
  }));
  EXPECT_EQ(target->windowTitle(), "Select where the item should be stored ...");
  EXPECT_THAT(target->textLabel2->text().toStdString(), testing::StartsWith("Vesk is receiving a scanned"));
  EXPECT_TRUE(target->testAttribute(Qt::WA_DeleteOnClose));
  saveScreenshot(*target, "SelectPrintTargetDlg");
  // Cancel leaves the job in the print file.
  QPointer<QWidget> guard(target);
  target->mCancelButton->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
  EXPECT_EQ(TestFolder::readFile(printer.getWaitingJobFile().getConst()), job);

  openWindow();
  // The first box is gone, so a new one stands in for it. Its OK has the printer take the job
  // still waiting in the print file and, with a window known by now, file it without any new
  // announcement.
  auto* const again = new SelectPrintTargetDlg();
  again->show();
  again->mOKbutton->click();
  ASSERT_TRUE(runEventsUntil([&] { return !store.item("c1", kJobName).empty() || !asked.empty(); }));
  EXPECT_TRUE(asked.empty()) << asked[0].caption << ": " << asked[0].text;
  // The job was moved out of the print file, so a later OK would not file it a second time.
  EXPECT_FALSE(TestFolder::exists(printer.getWaitingJobFile().getConst()));
}

TEST_F(DigitalFilePrinterTest, APageBroughtUpInTheActiveWindowIsTheWindowActivatedLast)
{
  startOffice(true);
  DigitalFilePrinter& printer = DigitalFilePrinter::Get();
  // The main window's tabs, active while the document manager's page is still hidden.
  QTabWidget pages;
  pages.addTab(new QWidget(), QStringLiteral("Calendar"));
  auto* const documents = new DigitalFileDlg(QString(), QString::fromLatin1("c1"));
  // A dialog is a window of its own by default; as a plain widget it becomes a page of the tabs,
  // and activation then concerns the main window instead.
  documents->setWindowFlags(Qt::Widget);
  pages.addTab(documents, QStringLiteral("Documents"));
  pages.show();
  pages.activateWindow();
  ASSERT_TRUE(runEventsUntil([&] { return pages.isActiveWindow(); }));
  // The tabs' window is active, but the page in front is the calendar. A hidden document page must
  // not count as activated.
  EXPECT_EQ(printer.getFocus(), nullptr);
  pages.setCurrentIndex(1);
  EXPECT_EQ(printer.getFocus(), documents);
  // Shown in a window not active, it waits for the window's activation.
  pages.setCurrentIndex(0);
  // Forgets the page first, so the last check cannot pass or fail because of the earlier
  // activation.
  printer.setFocus(nullptr);
  QWidget other;
  other.show();
  other.activateWindow();
  // Both conditions are awaited, since the tabs' window may learn of its deactivation later than
  // the other window of its activation.
  ASSERT_TRUE(runEventsUntil([&] { return other.isActiveWindow() && !pages.isActiveWindow(); }));
  pages.setCurrentIndex(1);
  EXPECT_EQ(printer.getFocus(), nullptr);
}

// Adds the contact service and the member's own contact, without which the destination dialog has
// no store to open on. It also clears what the dialog remembers in static members, so no test
// starts from an earlier choice.
class SelectPrintDestinationDlgTest : public DigitalFilePrinterTest
{
protected:
  void SetUp() override
  {
    DigitalFilePrinterTest::SetUp();
    putContact("DefaultContact", nullptr);
  }

  // A null lastName leaves the contact without that value.
  void putContact(char const* id, char const* lastName)
  {
    centre.putContact(id, exportOf([id, lastName] {
      xcptref<Contact> const made(new Contact());
      modify(made)->setName(id);
      if (lastName)
        modify(made)->setValue("LastName", lastName);
      return xcptref<SmartObject>(made);
    }));
  }

  void TearDown() override
  {
    SelectPrintDestinationDlg::McontactID.clear();
    SelectPrintDestinationDlg::MprojectName.clear();
    SelectPrintDestinationDlg::MdigitalFilePath.clear();
    DigitalFileDlg::MopeningProjects.clear();
    DigitalFilePrinterTest::TearDown();
  }

  // The dialog, once its embedded window shows the member's own store.
  std::unique_ptr<SelectPrintDestinationDlg> dialog()
  {
    auto made = std::make_unique<SelectPrintDestinationDlg>();
    bool loaded = false;
    // The embedded window exists as soon as the dialog is made, so its signal can be connected
    // before the dialog is shown and starts loading.
    QMetaObject::Connection const heard =
      QObject::connect(made->getDigitalFileDlg(), &DigitalFileDlg::foldersLoaded, [&loaded] { loaded = true; });
    made->show();
    EXPECT_TRUE(runEventsUntil([&] { return loaded || !asked.empty(); }));
    QObject::disconnect(heard);
    // A box ends the wait as well, so whatever was asked is reported here as a failure with its
    // text. The dialog is still returned, since a function with a result cannot use ASSERT.
    for (AskedQuestion const& question : asked)
      ADD_FAILURE() << question.caption << ": " << question.text;
    return made;
  }

  // Makes the tree row of that text current; true once the item list shows its folder.
  bool openFolder(SelectPrintDestinationDlg& shown, QString const& row, QString const& smartPath)
  {
    return openFolder(*shown.getDigitalFileDlg(), row, smartPath);
  }
  bool openFolder(DigitalFileDlg& window, QString const& row, QString const& smartPath)
  {
    DigitalFileTreeView* const tree = window.getFileTreeView();
    LegacyListViewItem* found = tree->firstChild();
    // Searches down the rows of the tree and returns false when none has the text, so the caller's
    // ASSERT tells a missing folder at once and not after a long wait.
    while (found && found->text(0) != row)
      found = found->itemBelow();
    if (!found)
      return false;
    tree->setCurrentItem(found);
    return runEventsUntil([&] { return window.getFileListView()->getParentSmartPath() == smartPath; });
  }

  // Built on the service of the base fixture, which is constructed earlier and destroyed later
  // than this member.
  ContactCentreStandIn centre{postOffice.service()};

  bool showOption()
  {
    // The default for a member who never stored the option: the dialog is shown.
    SmartData const yes(true);
    return MemberProfile::GetOption(session, "jo", nullptr, MemberProfile::kShowSelectDestination, &yes).getBoolean();
  }
};

TEST_F(SelectPrintDestinationDlgTest, OpensOnTheMembersOwnStoreWithNothingElseToChoose)
{
  putDocument("DefaultContact", "Remote File Vorrelin~Scans~old.pdf");
  startOffice(true);
  std::unique_ptr<SelectPrintDestinationDlg> const shown = dialog();
  EXPECT_EQ(shown->objectName(), "SelectPrintDestinationDlgBase");
  EXPECT_EQ(shown->windowTitle(), "Select Print/Scan Destination");
  EXPECT_TRUE(shown->isModal());
  EXPECT_TRUE(shown->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(shown->mRemoteFileVorrelinradioButton->isChecked());
  EXPECT_FALSE(shown->mContactRadioButton->isEnabled());
  EXPECT_FALSE(shown->mProjectRadioButton->isEnabled());
  EXPECT_EQ(shown->mComboBox->count(), 1);
  EXPECT_EQ(shown->mComboBox->currentText(), "Remote File Vorrelin");
  // With neither contacts nor projects open there is just the one entry, so the list is shown but
  // cannot be used.
  EXPECT_FALSE(shown->mComboBox->isEnabled());
  EXPECT_TRUE(shown->mShowCheckBox->isChecked());
  DigitalFileDlg* const embedded = shown->getDigitalFileDlg();
  EXPECT_EQ(embedded->objectName(), "SelectPrintDigFileDlg");
  EXPECT_EQ(embedded->getContactID(), "DefaultContact");
  EXPECT_FALSE(embedded->statusBar()->isVisible());
  EXPECT_TRUE(embedded->isVisible());
  saveScreenshot(*shown, "SelectPrintDestinationDlg");
}

TEST_F(SelectPrintDestinationDlgTest, ItOpensOnTheFolderOfTheWindowTheMemberActivatedLastWithNoItemChosen)
{
  putDocument("DefaultContact", "Remote File Vorrelin~Scans~old.pdf");
  putDocument("DefaultContact", "Remote File Vorrelin~Letters~a.doc");
  startOffice(true);
  showDestinationDialog(true);
  // The member's own file open in a page of the main window, with a document of a folder selected.
  QWidget page;
  page.resize(800, 420);
  DigitalFileDlg* const open =
    SelectPrintDestinationDlg::AddDigitalFileDlg(QStringLiteral("DefaultContact"), QStringLiteral("Remote File Vorrelin"), &page);
  bool loaded = false;
  QObject::connect(open, &DigitalFileDlg::foldersLoaded, [&loaded] { loaded = true; });
  page.show();
  ASSERT_TRUE(runEventsUntil([&] { return loaded; }));
  // The folder must be open before the document is selected, as the dialog is expected to take
  // over this folder but not the selection in it.
  ASSERT_TRUE(openFolder(*open, "Scans", "Remote File Vorrelin~Scans"));
  DigitalFileTreeView* const documents = open->getFileListView();
  ASSERT_TRUE(runEventsUntil([&] { return documents->firstChild() && documents->firstChild()->text(0) == "old.pdf"; }));
  documents->setCurrentItem(documents->firstChild());
  documents->setSelected(documents->firstChild(), true);
  DigitalFilePrinter& printer = DigitalFilePrinter::Get();
  printer.setFocus(open);

  QString offeredFolder;
  QString offeredItem;
  // Installed beforehand, because selectTargetDigitalItem runs the dialog modally and returns only
  // after it has been answered. An ASSERT inside leaves just this function, not the test.
  ModalQuestion::SetDialogAnswerer([&](QDialog& running) {
    auto* const destination = dynamic_cast<SelectPrintDestinationDlg*>(&running);
    ASSERT_NE(destination, nullptr);
    DigitalFileTreeView* const list = destination->getDigitalFileDlg()->getFileListView();
    runEventsUntil([&] {
      return !list->isSyncingWithServer() && list->firstChild() && list->firstChild()->text(0) == "old.pdf";
    });
    // Read while the dialog is still open and before the click on OK; the checks on them follow
    // after the run.
    offeredFolder = list->getParentSmartPath();
    offeredItem = QString::fromUtf8(list->getSelectedPath(10).getConst()).trimmed();
    saveScreenshot(running, "SelectPrintDestinationDlg-preselected");
    destination->mOKButton->click();
  });
  SelectPrintDestinationDlgPtr holder;
  ASSERT_TRUE(printer.selectTargetDigitalItem(holder));
  EXPECT_EQ(offeredFolder.toStdString(), "Remote File Vorrelin~Scans");
  // The window's selected PDF is not taken for the member: OK files a new document there.
  EXPECT_EQ(offeredItem.toStdString(), "");
  EXPECT_TRUE(printer.getSelectedTarget().getItemName().isEmpty());
}

TEST_F(SelectPrintDestinationDlgTest, OkNamesTheSelectedItemAndTheTrashIsRefused)
{
  putDocument("DefaultContact", "Remote File Vorrelin~Report.pdf");
  startOffice(true);
  std::unique_ptr<SelectPrintDestinationDlg> shown = dialog();
  ASSERT_TRUE(openFolder(*shown, "Remote File Vorrelin", "Remote File Vorrelin"));
  DigitalFileTreeView* const list = shown->getDigitalFileDlg()->getFileListView();
  LegacyListViewItem* row = nullptr;
  ASSERT_TRUE(runEventsUntil([&] {
    // The loop has no step of its own: the body moves to the next row, and row ends as null when
    // the item has not arrived yet. The wait then tries again.
    for (row = list->firstChild(); row && row->text(0) != "Report.pdf";)
      row = row->itemBelow();
    return row != nullptr;
  }));
  list->setCurrentItem(row);
  list->setSelected(row, true);
  shown->mOKButton->click();
  EXPECT_EQ(shown->result(), QDialog::Accepted);
  EXPECT_THAT(shown->getChosenPath().toStdString(), testing::EndsWith("Report.pdf"));

  // The trash: the box, and the dialog stays.
  shown = dialog();
  ASSERT_TRUE(openFolder(*shown, "Trash", "Trash"));
  shown->mOKButton->click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Invalid Target");
  EXPECT_EQ(asked[0].text, "You cannot scan or print to the Trash.");
  // The refusal leaves the dialog open, so the member can choose another folder.
  EXPECT_TRUE(shown->isVisible());
}

TEST_F(SelectPrintDestinationDlgTest, UncheckingAlwaysShowIsStoredEvenOnCancelAndThePrinterStopsAsking)
{
  startOffice(true);
  std::unique_ptr<SelectPrintDestinationDlg> shown = dialog();
  EXPECT_TRUE(showOption());
  shown->mShowCheckBox->setChecked(false);
  // Cancel refuses the destination but not the changed check box: the option is read back as off
  // once the dialog is gone.
  shown->mCancelButton->click();
  EXPECT_EQ(shown->result(), QDialog::Rejected);
  shown.reset();
  EXPECT_FALSE(showOption());

  // Asked again, the member's answer through the modal run: the destination of GetDestination.
  showDestinationDialog(true);
  ModalQuestion::SetDialogAnswerer([](QDialog& running) {
    auto* const destination = dynamic_cast<SelectPrintDestinationDlg*>(&running);
    ASSERT_NE(destination, nullptr);
    destination->mOKButton->click();
  });
  QString contactID, path;
  SelectPrintDestinationDlg::GetDestination(contactID, path);
  EXPECT_EQ(contactID, "DefaultContact");
  EXPECT_TRUE(showOption());
}

TEST_F(SelectPrintDestinationDlgTest, OpenContactsAreOfferedAndTheLastChoiceComesBack)
{
  putContact("c1", "Byron");
  putDocument("c1", "a.doc");
  startOffice(true);
  // Both are set before the dialog is made, because it takes its offers and the last choice from
  // them while it is set up.
  DigitalFileDlg::MopeningContacts = {QStringLiteral("c1")};
  SelectPrintDestinationDlg::McontactID = QStringLiteral("c1");
  std::unique_ptr<SelectPrintDestinationDlg> const shown = dialog();
  EXPECT_TRUE(shown->mContactRadioButton->isEnabled());
  EXPECT_FALSE(shown->mProjectRadioButton->isEnabled());
  shown->mContactRadioButton->setChecked(true);
  EXPECT_TRUE(shown->mComboBox->isEnabled());
  ASSERT_EQ(shown->mComboBox->count(), 1);
  EXPECT_THAT(shown->mComboBox->itemText(0).toStdString(), testing::HasSubstr("Byron"));
  EXPECT_EQ(shown->getDigitalFileDlg()->getContactID(), "c1");
  EXPECT_TRUE(shown->mOKButton->isEnabled());
  // Going back to the member's own store must also change the embedded window's contact and lock
  // the list again, not just move the radio button.
  shown->mRemoteFileVorrelinradioButton->setChecked(true);
  EXPECT_EQ(shown->getDigitalFileDlg()->getContactID(), "DefaultContact");
  EXPECT_FALSE(shown->mComboBox->isEnabled());
}

} // namespace

TEST_F(SelectPrintDestinationDlgTest, APageDrawnWhileASpooledJobWaitsForItsDestinationGoesToItsHandlerAndTheJobIsFiled)
{
  showDestinationDialog(true);
  // The dialog offers the member's own file.
  putDocument("DefaultContact", "Remote File Vorrelin~Scans~old.pdf");
  startOffice(true);
  DigitalFilePrinter& printer = DigitalFilePrinter::Get();
  // The spooled job has two pages and the image drawn below gives one, so the page counts tell the
  // two apart if they were exchanged.
  std::string const job = pdfOf(files + "/price list.pdf", {{612, 792}, {612, 792}});
  std::string const page = image("page.png", 850, 1100, "PNG");
  int asks = 0;
  ModalQuestion::SetDialogAnswerer([&](QDialog& running) {
    auto* const destination = dynamic_cast<SelectPrintDestinationDlg*>(&running);
    ASSERT_NE(destination, nullptr);
    ++asks;
    // The binder prints its page meanwhile, as it does, and takes it back at once.
    printer.overridePrintHandler(CallBack(&keepHandedJob, nullptr));
    printer.printImageToPDF(page.c_str(), 100, 100, QPrinter::GrayScale);
    printer.deliverAnnouncedJobs();
    DigitalFileTreeView* const list = destination->getDigitalFileDlg()->getFileListView();
    runEventsUntil([&] { return !list->isSyncingWithServer(); });
    destination->mOKButton->click();
  });
  spool("job_3.pdf", job);
  ASSERT_TRUE(runEventsUntil([&] { return TestFolder::exists(printer.getPrintFolder().getConst() + std::string("/0/") + kJobName) || !asked.empty(); }));
  // The answerer refers to local variables of this test, so it is taken away before they go.
  ModalQuestion::SetDialogAnswerer({});
  EXPECT_TRUE(asked.empty()) << asked[0].caption << ": " << asked[0].text;
  // Only the spooled job asks for a destination; a second dialog would mean that the drawn page
  // had been treated as a job to file.
  EXPECT_EQ(asks, 1);
  EXPECT_EQ(pageSizes(handedJob), std::vector<std::string>{"612x792"});
  // What the member printed is what is filed.
  EXPECT_EQ(TestFolder::readFile(printer.getPrintFolder().getConst() + std::string("/0/") + kJobName), job);
}
