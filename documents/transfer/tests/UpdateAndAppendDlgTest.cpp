// The three dialogs built on the transfer dialog, against the real outbox worker and the store's
// stand-in: the check-in of changed copies, the append of scanned pages to a PDF item, and the
// append of a printed PDF joined on the PC with the real driver library.
#include "documents/transfer/tests/TransferTestSupport.h"

#include "documents/transfer/AppendScanAccessDlg.h"
#include "documents/transfer/DigitalItemUpdateDlg.h"
#include "documents/transfer/PDFdigitalItemAccessDlg.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "services/digitalfile/PagesPdf.h"
#include "tests/support/ScannedPage.h"
#include "tests/support/WidgetTestSupport.h"
#include "windows/AmyuniPDF.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>

#include <gmock/gmock.h>

#include <memory>
#include <regex>

namespace
{
// The widths, in points, of the pages of a PDF file in the order its page objects are written;
// the driver writes them in page order, each with its own media box.
std::vector<int> pageWidths(std::string const& pdf)
{
  // The search runs over the raw bytes, so it sees a box only where the file holds it as plain
  // text. The first two numbers, the lower left corner, are matched but not kept. The third is the
  // right edge, which equals the width because the boxes here start at 0: "/MediaBox [0 0 300
  // 400]" gives 300.
  std::regex const box("/MediaBox\\s*\\[\\s*[-0-9.]+\\s+[-0-9.]+\\s+([0-9.]+)");
  std::vector<int> widths;
  // Adding 0.5 before the cut to int rounds to the nearest point, so a box written as 339.84 still
  // counts as 340.
  for (auto found = std::sregex_iterator(pdf.begin(), pdf.end(), box); found != std::sregex_iterator(); ++found)
    widths.push_back(int(std::stod((*found)[1].str()) + 0.5));
  return widths;
}

// Runs each dialog as the program does: a dialog is made with new, shown, and left to delete
// itself when its work ends. The tests therefore hold it in a QPointer and wait for gone(), then
// look at what the store holds and at the boxes collected in asked.
class UpdateAndAppendDlgTest : public TransferTest
{
protected:
  // Both steps come before the base class's teardown, so that no dialog is still alive when that
  // runs. Deletes already posted are carried out first, which leaves only the dialogs that never
  // finished.
  void TearDown() override
  {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A test that stops at a failed ASSERT leaves its dialog open. The cast picks out the transfer
    // dialogs and their subclasses and spares other top-level windows.
    for (QWidget* const left : QApplication::topLevelWidgets())
      if (dynamic_cast<DigitalItemAccessDlg*>(left))
        delete left;
    TransferTest::TearDown();
  }

  // The condition for runEventsUntil(): true once the dialog has been destroyed, not merely
  // hidden. The QPointer becomes null by itself at that moment.
  static bool gone(QPointer<QWidget> const& dialog)
  {
    // A delete posted by deleteLater() can be held back when events are processed without a
    // running exec() loop, so it is delivered here explicitly. Without this the wait might never
    // see the dialog go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
  }

  // A PDF file of one page per width (points, 400 high).
  std::string pdfOf(std::string const& name, std::vector<int> const& widths)
  {
    std::string const path = files + "/" + name;
    QPdfWriter writer(QString::fromStdString(path));
    // The first page takes the size that is set before the painter begins, so widths must hold at
    // least one entry.
    writer.setPageSize(QPageSize(QSizeF(widths[0], 400), QPageSize::Point));
    QPainter painter(&writer);
    for (size_t i = 0; i < widths.size(); ++i) {
      if (i > 0) {
        // A new size applies from the next page on, so it has to be set before newPage(). In the
        // other order each page would get the width of the one before it.
        writer.setPageSize(QPageSize(QSizeF(widths[i], 400), QPageSize::Point));
        writer.newPage();
      }
      painter.drawText(40, 40, QString::number(i + 1));
    }
    // Ending the painter finishes the file. Callers read it or pass it on as soon as the path is
    // returned.
    painter.end();
    return path;
  }

  void putItem(char const* path, std::string const& content)
  {
    store.putItem("c1", path, itemText(content));
  }

  std::string stored(char const* path)
  {
    DigitalFileAPI api(session, "jo", "s3cret");
    xcptref<SmartObject> const item = api.getDigitalItem("c1", path, false, false);
    SmartTransaction reading(session);
    return contentOf(item);
  }

  size_t requestsOf(char const* function)
  {
    // Counts from the start of the test or from the last service.clearRequests(), whichever is
    // later.
    std::vector<std::string> const functions = storeFunctions();
    return size_t(std::count(functions.begin(), functions.end(), function));
  }

  // The append of the printed file to the item at path, as the virtual printer starts it.
  QPointer<QWidget> appendPrint(char const* path, std::string const& printed, std::weak_ptr<AmyuniPDF> printer)
  {
    DigitalFilePath item = DigitalFilePath::FromPath("c1", path);
    SmartTransaction making(session);
    // The summary carries no data, only the MIME type; the pages to append to come from the item
    // in the store.
    xcptref<SmartObject> const summary(new DigitalItem());
    modify(summary)->setValue(DigitalItem::kMIMEtype, "application/pdf");
    auto* const dialog = new PDFdigitalItemAccessDlg(nullptr, summary, item, result, false, true, "", nullptr, nullptr);
    EXPECT_TRUE(dialog->initialize(DigitalItemAccessDlg::kOpenItem));
    dialog->setFileToAppend(printed.c_str());
    // The dialog gets two local paths: the printed file, which must exist already, and the place
    // for its copy of the item, which it is expected to remove again.
    dialog->setFileToAppendTo(itemCopy.c_str());
    // Only a weak pointer is handed over, so the caller must keep the shared one until the dialog
    // is gone. Dropping it earlier is how a test takes the printer away.
    dialog->setPDFprinter(printer);
    dialog->show();
    return dialog;
  }

  std::shared_ptr<AmyuniPDF> driver()
  {
    // ASSERT cannot be used in a function that returns a value, so a driver that fails to start is
    // reported here and the printer is returned all the same.
    auto printer = std::make_shared<AmyuniPDF>();
    printer->setDriverName("Vesk Digital File");
    EXPECT_EQ(printer->initAmyuni(), 1);
    return printer;
  }

  void SetUp() override
  {
    TransferTest::SetUp();
    // In the test's own folder, which exists only from here on.
    itemCopy = files + "/item.pdf";
  }

  QString result;
  // Where the append dialog puts its copy of the item. The tests also look for a second file, the
  // same path with "-" added, and expect both to be gone at the end.
  std::string itemCopy;
};

TEST_F(UpdateAndAppendDlgTest, OneChangedCopyReplacesItsItemAndSeveralGoIntoItsFolder)
{
  start();
  putItem("Audit~a.doc", "old");
  std::vector<std::string> completions;
  auto checkIn = [&](DigitalFilePath const& path, QStringList const& locals) {
    // The local files travel as one string with a line for each path, so two files become
    // "first\nsecond".
    auto* const dialog = new DigitalItemUpdateDlg(path, locals.join('\n').toUtf8().constData(), result, nullptr);
    // The signal is overloaded, and qOverload picks the form that carries only the path. Each
    // completion is recorded with its cabinet in front, as in "c1:Audit~a.doc".
    QObject::connect(dialog, qOverload<const DigitalFilePath&>(&DigitalItemUpdateDlg::importComplete),
                     [&](DigitalFilePath const& done) { completions.push_back(done.getDigitalPath(true).getConst()); });
    QPointer<QWidget> const guard(dialog);
    EXPECT_TRUE(dialog->initialize(DigitalItemAccessDlg::kImportItems));
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), "Importing Item(s)...");
    return guard;
  };

  // One file: the item itself, whatever the local name.
  QPointer<QWidget> dialog = checkIn(DigitalFilePath("c1", "Audit", "a.doc"), {QString::fromStdString(writeFile("copy.doc", "new"))});
  saveScreenshot(*dialog, "DigitalItemUpdateDlg");
  ASSERT_TRUE(runEventsUntil([&] { return gone(dialog); }));
  // The local name copy.doc appears nowhere: the item keeps its own name and only its content
  // changes.
  EXPECT_EQ(completions, std::vector<std::string>{"c1:Audit~a.doc"});
  EXPECT_EQ(stored("Audit~a.doc"), "new");
  EXPECT_EQ(store.lockOwner("c1", "Audit~a.doc"), "");
  EXPECT_EQ(requestsOf("unlockDigitalItem"), 1u);

  // Two large files of a master item's folder: their own names in the item's folder, each
  // unlocked twice after its last part (by the upload and once more by the update), and the
  // signal once with the path given.
  service.clearRequests();
  // At these sizes each file goes up in two parts, which the chunk counts at the end confirm.
  // Different seeds give the two files different contents.
  std::string const big1 = bytesOf(300000, 1), big2 = bytesOf(260000, 2);
  putItem("Audit~Master~one.bin", "x");
  putItem("Audit~Master~two.bin", "y");
  dialog = checkIn(DigitalFilePath("c1", "Audit~Master", "one.bin"),
                   {QString::fromStdString(writeFile("one.bin", big1)), QString::fromStdString(writeFile("two.bin", big2))});
  ASSERT_TRUE(runEventsUntil([&] { return gone(dialog); }));
  // The list is not cleared between the check-ins, so the first entry is still the one from above.
  // The second check-in adds a single entry although it sent two files.
  EXPECT_EQ(completions, (std::vector<std::string>{"c1:Audit~a.doc", "c1:Audit~Master~one.bin"}));
  // Two files with two unlocks each make 4; the unlock of the first check-in was dropped with
  // clearRequests().
  EXPECT_EQ(requestsOf("unlockDigitalItem"), 4u);
  EXPECT_EQ(store.chunks("c1", "Audit~Master~one.bin").size(), 2u);
  EXPECT_EQ(store.chunks("c1", "Audit~Master~two.bin").size(), 2u);
}

TEST_F(UpdateAndAppendDlgTest, ScannedPagesAreAppendedOnceAllAreUpAndTheDialogCloses)
{
  start();
  // The item starts as a PDF without pictures, so the pictures read back at the end can only be
  // the appended ones.
  putItem("Audit~scan.pdf", PagesPdf::Append("", {}));
  XString pages;
  std::vector<QImage> pictures;
  for (char const* page : {"p1.png", "p2.png", "p3.png"}) {
    // The argument is worked out before the picture is added, giving 0, 50 and 100. The three
    // pages differ, so a wrong order would show.
    pictures.push_back(scannedpage::picture(int(pictures.size()) * 50));
    pages << writeFile(page, scannedpage::png(pictures.back())).c_str() << "\n";
  }
  // Two places are involved: the pages are uploaded into the folder "Scans", and the target set
  // below is the PDF they are then appended to.
  auto* const dialog = new AppendScanAccessDlg(DigitalFilePath::FromPath("c1", "Scans~"), pages);
  QPointer<QWidget> const guard(dialog);
  dialog->setTargetDigitalItem(DigitalFilePath("c1", "Audit", "scan.pdf"));
  dialog->show();
  ASSERT_TRUE(dialog->isVisible());
  saveScreenshot(*dialog, "AppendScanAccessDlg");
  ASSERT_TRUE(runEventsUntil([&] { return gone(guard); }));
  EXPECT_EQ(store.pdfPages("c1", "Audit~scan.pdf"),
            (std::vector<std::string>{"c1:Scans~p1.png", "c1:Scans~p2.png", "c1:Scans~p3.png"}));
  // Taken before stored() below adds a fetch to the list. One append in all, standing last after
  // three uploads, shows that it waited for every page.
  std::vector<std::string> const functions = storeFunctions();
  ASSERT_FALSE(functions.empty());
  EXPECT_EQ(functions.back(), "appendPNGsToPDF");
  EXPECT_EQ(requestsOf("appendPNGsToPDF"), 1u);
  EXPECT_EQ(requestsOf("addDigitalItem"), 3u);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(PagesPdf::Pictures(stored("Audit~scan.pdf")), pictures);
}

// A failure of the filing, in its upload or its append, closes the box and says what failed.
TEST_F(UpdateAndAppendDlgTest, AFailedScanFilingClosesItsBoxAndSaysWhatFailed)
{
  start();
  struct Case
  {
    char const* what;
    // With an item name the pages go to that document; with a null name they are filed in the
    // folder itself, and the message names the folder.
    DigitalFilePath target;
    std::string page;
    std::string shown;
  };
  std::vector<Case> const cases = {
    {"no such document", DigitalFilePath("c1", "Audit", "missing.pdf"), scannedpage::png(scannedpage::picture()),
     "The scanned pages could not be added to \"missing.pdf\": 404 Not Found"},
    {"no such folder", DigitalFilePath("c1", "Gone", nullptr), scannedpage::png(scannedpage::picture()),
     "The scanned pages could not be filed in \"Gone\": 404 Not Found"},
    {"no picture", DigitalFilePath("c1", "Audit", nullptr), "png",
     "The scanned pages could not be filed in \"Audit\": 422 Unprocessable Entity: picture 1 is no image that can be read"},
  };
  // Gives the folder "Audit" an item, so that the first case fails on the document and the third
  // on the picture. Nothing is ever put in "Gone".
  store.putItem("c1", "Audit~kept.txt", itemText("kept"));
  for (Case const& test : cases) {
    SCOPED_TRACE(test.what);
    asked.clear();
    std::string const page = writeFile(std::string(test.what) + ".png", test.page);
    auto* const dialog = new AppendScanAccessDlg(DigitalFilePath::FromPath("c1", "Scans~"), XString(page.c_str()));
    QPointer<QWidget> const guard(dialog);
    dialog->setTargetDigitalItem(test.target);
    dialog->show();
    ASSERT_TRUE(runEventsUntil([&] { return gone(guard); }));
    // Has to stop the test when no box came, because the next lines index the first entry.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Scan Not Filed");
    EXPECT_EQ(asked[0].text, test.shown);
  }
  // The requests are not cleared between the cases, so 3 means that each case got as far as asking
  // for the append.
  EXPECT_EQ(requestsOf("appendPNGsToPDF"), cases.size());
}

TEST_F(UpdateAndAppendDlgTest, APrintedPdfIsJoinedAfterTheItemsPagesAndTheItemIsUnlocked)
{
  start();
  std::shared_ptr<AmyuniPDF> const printer = driver();
  // Every page has a width of its own, so the widths read back tell both which pages are there and
  // in which order.
  putItem("Audit~report.pdf", TestFolder::readFile(pdfOf("two.pdf", {300, 320})));
  std::string const printed = pdfOf("printed.pdf", {340});
  QPointer<QWidget> const dialog = appendPrint("Audit~report.pdf", printed, printer);
  saveScreenshot(*dialog, "PDFdigitalItemAccessDlg");
  ASSERT_TRUE(runEventsUntil([&] { return gone(dialog); }));
  // The streamed text is evaluated only when the check fails, so asked[0] is not touched while the
  // list is empty.
  EXPECT_TRUE(asked.empty()) << asked[0].caption << ": " << asked[0].text;
  EXPECT_EQ(pageWidths(stored("Audit~report.pdf")), (std::vector<int>{300, 320, 340}));
  EXPECT_EQ(store.lockOwner("c1", "Audit~report.pdf"), "");
  EXPECT_FALSE(TestFolder::exists(itemCopy));
  EXPECT_FALSE(TestFolder::exists(itemCopy + "-"));

  // An item without data takes the printed PDF alone.
  putItem("Audit~empty.pdf", "");
  // Read before the dialog gets the file, so the comparison does not depend on the printed file
  // still being there afterwards.
  std::string const alone = TestFolder::readFile(pdfOf("alone.pdf", {360}));
  QPointer<QWidget> const second = appendPrint("Audit~empty.pdf", files + "/alone.pdf", printer);
  ASSERT_TRUE(runEventsUntil([&] { return gone(second); }));
  // Equal byte for byte: with no pages to join, the printed file is stored as it is.
  EXPECT_EQ(stored("Audit~empty.pdf"), alone);
  EXPECT_EQ(store.lockOwner("c1", "Audit~empty.pdf"), "");
}

TEST_F(UpdateAndAppendDlgTest, AnAppendThatCannotJoinUnlocksTheItemAndLeavesNoCopies)
{
  start();
  std::string const original = TestFolder::readFile(pdfOf("two.pdf", {300, 320}));
  putItem("Audit~report.pdf", original);
  // Not const, unlike in the test above, because this test gives up the only shared pointer while
  // the dialog is waiting.
  std::shared_ptr<AmyuniPDF> printer = driver();
  QPointer<QWidget> const dialog = appendPrint("Audit~report.pdf", pdfOf("printed.pdf", {340}), printer);
  // The printer goes before the item arrives.
  printer.reset();
  ASSERT_TRUE(runEventsUntil([&] { return gone(dialog); }));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Failed while appending a PDF");
  EXPECT_THAT(asked[0].text, testing::HasSubstr("PDF printer"));
  // The failure comes before anything is written back, so the item still has its old bytes.
  EXPECT_EQ(stored("Audit~report.pdf"), original);
  EXPECT_EQ(store.lockOwner("c1", "Audit~report.pdf"), "");
  EXPECT_FALSE(TestFolder::exists(itemCopy));
  EXPECT_FALSE(TestFolder::exists(itemCopy + "-"));

  // A store that refuses the joined item: the same box, the lock released, nothing left.
  asked.clear();
  // Only this function is made to fail. Fetching and unlocking still work, which the dialog needs
  // to release the item and stored() needs to read it.
  store.answer("changeDigitalItem",
               [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("", "500 Internal Server Error"); });
  printer = driver();
  QPointer<QWidget> const refused = appendPrint("Audit~report.pdf", pdfOf("printed.pdf", {340}), printer);
  ASSERT_TRUE(runEventsUntil([&] { return gone(refused); }));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Failed while appending a PDF");
  EXPECT_EQ(stored("Audit~report.pdf"), original);
  EXPECT_EQ(store.lockOwner("c1", "Audit~report.pdf"), "");
  EXPECT_FALSE(TestFolder::exists(itemCopy));
  EXPECT_FALSE(TestFolder::exists(itemCopy + "-"));
}
}  // namespace
