// PDFcreator on the real PDF document control: documents the tests write are edited page by page and
// read back (page order by text, rotation, outline), pages are printed back through the virtual
// printer's one-shot handler, a scanned page's image is read, and the preview shows the page.
#include "binder/window/PDFcreator.h"
#include "documents/transfer/DigitalFilePrinter.h"
#include "platform/activex/AxObject.h"
#include "platform/activex/AxWidget.h"
#include "platform/pdfcontrol/tests/PdfTestFiles.h"
#include "session/MemberProfile.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/CallBack.h"
#include "utility/XException.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <gmock/gmock.h>

namespace {

// Each test gets a folder of its own and a fresh wrapper. Tests judge a change by reading saved
// files back, so what counts is what reached the disk and not what the control reports.
class PDFcreatorTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The wrapper is a widget, and Qt refuses to build a widget without an application object, so
    // this comes before the wrapper is made.
    ensureWidgetApplication();
    MemberProfile::McommandLine = "";
    folder = TestFolder::make("creator");
    creator = std::make_unique<PDFcreator>();
  }

  void TearDown() override
  {
    // The wrapper goes before the printer, because its destructor may still have to withdraw a
    // handler waiting there.
    creator.reset();
    DigitalFilePrinter::Destroy();
  }

  // A document of pages with these texts.
  std::string document(char const* name, QStringList const& texts)
  {
    std::string const path = folder + "/" + name;
    PdfTestFiles::WriteTextPages(path, texts);
    return path;
  }

  // Saves the open document and reads the page texts back. Calls within a test overwrite the same
  // file, while the wrapper keeps its document open for further edits.
  QStringList savedTexts()
  {
    std::string const path = folder + "/saved.pdf";
    creator->save(path.c_str());
    return PdfTestFiles::PageTexts(path);
  }

  std::string folder;
  std::unique_ptr<PDFcreator> creator;
};

TEST_F(PDFcreatorTest, PagesAreAppendedInsertedReplacedMovedAndDeletedInTheirPlaces)
{
  creator->open(document("base.pdf", {"A", "B", "C"}).c_str());
  std::string const two = document("two.pdf", {"X", "Y"});
  creator->append(two.c_str());
  EXPECT_EQ(savedTexts(), (QStringList{"A", "B", "C", "X", "Y"}));

  // Opening again replaces the edited document, so this group starts from A, B, C and not from the
  // five pages above.
  creator->open(document("base.pdf", {"A", "B", "C"}).c_str());
  creator->insertBefore(1, two.c_str());
  EXPECT_EQ(savedTexts(), (QStringList{"X", "Y", "A", "B", "C"}));
  // Position 9 lies beyond the five pages: the insertion lands at the end instead of failing.
  creator->insertBefore(9, two.c_str());
  EXPECT_EQ(savedTexts(), (QStringList{"X", "Y", "A", "B", "C", "X", "Y"}));

  creator->open(document("base.pdf", {"A", "B", "C"}).c_str());
  // One page may give way to several: B makes room for both X and Y, and C moves from page 3 to
  // page 4.
  creator->replacePage(2, two.c_str());
  EXPECT_EQ(savedTexts(), (QStringList{"A", "X", "Y", "C"}));
  // There is no page 7 among the four, so nothing is removed and both pages are added at the end.
  creator->replacePage(7, two.c_str());
  EXPECT_EQ(savedTexts(), (QStringList{"A", "X", "Y", "C", "X", "Y"}));

  // Traced from A X Y C X Y: moving page 4 to the front gives C A X Y X Y, deleting page 6 gives C
  // A X Y X, and the last call makes the pairs A X and Y X change places, giving C Y X A X.
  creator->movePage(4, 1);
  creator->deletePage(6);
  creator->movePages(2, 4, 2);
  EXPECT_EQ(savedTexts(), (QStringList{"C", "Y", "X", "A", "X"}));
  EXPECT_EQ(creator->pageCount(), 5);
}

TEST_F(PDFcreatorTest, PagesTurnAndTheOutlineIsWrittenWithTitlesAndTargetsWhenSavedPageByPage)
{
  creator->open(document("book.pdf", {"one", "two", "three"}).c_str());
  creator->rotatePage(2, 270);
  // Turns add up: two turns of 90 on page 3 must be read back as 180.
  creator->rotatePage(3, 90);
  creator->rotatePage(3, 90);
  AxObject* const root = creator->rootBookmark();
  ASSERT_NE(root, nullptr);
  // The arguments are the parent, the place among its children, the title and the target page.
  AxObject* const part = creator->insertBookmark(root, 0, "Part", 1);
  ASSERT_NE(part, nullptr);
  creator->insertBookmark(part, 0, "Third", 3);
  // Page -1 in the next call stands for the current page, so page 2 is made current first.
  // "Second" goes in at place 0 and pushes "Third", inserted earlier, behind it.
  creator->setCurrentPage(2, false);
  creator->insertBookmark(part, 0, "Second", -1);
  creator->insertBookmark(root, 1, "Über", 2);
  std::string const path = folder + "/book-out.pdf";
  creator->savePageByPage(path.c_str());
  // Saving page by page moves the current page along: it was 2 before the call and is the last
  // page, 3, afterwards.
  EXPECT_EQ(creator->getCurrentPage(), 3);
  EXPECT_EQ(PdfTestFiles::PageTexts(path), (QStringList{"one", "two", "three"}));
  EXPECT_EQ(PdfTestFiles::PageRotations(path), (std::vector<int>{0, 270, 180}));
  EXPECT_EQ(PdfTestFiles::Outline(path), (QStringList{"Part -> 1", "  Second -> 2", "  Third -> 3", "Über -> 2"}));
  // The outline follows its pages when they move.
  creator->movePage(3, 1);
  creator->save(path.c_str());
  // With page 3 moved to the front, old pages 1, 2 and 3 are now 2, 3 and 1, and each target
  // number changes accordingly while titles and nesting stay.
  EXPECT_EQ(PdfTestFiles::Outline(path), (QStringList{"Part -> 2", "  Second -> 3", "  Third -> 1", "Über -> 3"}));
}

TEST_F(PDFcreatorTest, APagePrintedThroughTheVirtualPrinterArrivesLosslesslyAtItsOwnPath)
{
  // Two different images, stored with a lossless encoding, so that a mixed-up page shows and the
  // samples can be compared byte for byte.
  std::vector<QImage> const scans{PdfTestFiles::Bands(64, 48, 1), PdfTestFiles::Bands(64, 48, 2)};
  std::string const scanned = folder + "/scan.pdf";
  PdfTestFiles::WriteScannedPages(scanned, scans, PdfTestFiles::Encoding::Flate);
  creator->open(scanned.c_str());
  std::string const first = folder + "/page-2.pdf";
  std::string const second = folder + "/page-1.pdf";
  // The first target already exists. Were the old text left in place, the reader below could not
  // open it as a one-page document.
  TestFolder::writeFile(first, "an older file");
  // Page 2 is printed before page 1, so a page number or path carried over from the previous job
  // would put the wrong scan in a file.
  creator->savePageAs(2, first.c_str());
  creator->savePageAs(1, second.c_str());
  for (auto const& [path, scan] : {std::pair{first, scans[1]}, std::pair{second, scans[0]}}) {
    SCOPED_TRACE(path);
    PDFcreator reader;
    reader.open(path.c_str());
    ASSERT_EQ(reader.pageCount(), 1);
    reader.selectAllObjects();
    int bits = 0, height = 0, width = 0;
    QByteArray data;
    // The results come back in the order bits, data, height, width; the comparison below lists
    // width before height.
    PDFcreator::GetImageData(reader.getSelectedObject(), bits, data, height, width);
    EXPECT_EQ(std::vector<int>({bits, width, height}), std::vector<int>({8, 64, 48}));
    EXPECT_EQ(data, QByteArray(reinterpret_cast<char const*>(scan.constBits()), scan.sizeInBytes()));
  }
}

TEST_F(PDFcreatorTest, APrintHandlerLeftWaitingByAFailedPageIsWithdrawnWhenTheWrapperGoes)
{
  // The handler below is a lambda without captures, so it can reach this string only because it is
  // static. It is cleared because a static keeps its value when the test is repeated in one
  // process.
  static std::string delivered;
  delivered.clear();
  creator->open(document("one.pdf", {"one"}).c_str());
  std::string const target = folder + "/never.pdf";
  // The page does not exist: no file is printed and the handler is left waiting.
  EXPECT_THROW(creator->savePageAs(2, target.c_str()), XException);
  // Destroying the wrapper must take its waiting handler out of the printer, which outlives it.
  creator.reset();
  // A later job goes to whatever handler is installed then, never to the wrapper that is gone.
  DigitalFilePrinter& printer = DigitalFilePrinter::Get();
  printer.overridePrintHandler(CallBack([](void const* path) { delivered = static_cast<char const*>(path); }, nullptr));
  // The job is staged by hand: the file is put where the printer expects its output, and the
  // arrival is then reported directly.
  TestFolder::writeFile(printer.getPrintFile().getConst(), "%PDF-1.4 a job");
  printer.handleIncomingPrint();
  EXPECT_EQ(delivered, printer.getPrintFile().getConst());
  // A file at this path would mean that the handler of the destroyed wrapper had still run.
  EXPECT_FALSE(TestFolder::exists(target));
}

TEST_F(PDFcreatorTest, AScannedJpegPagesImageIsReadAsItsDecodedSamples)
{
  QImage const scan = PdfTestFiles::Bands(96, 64, 3);
  std::string const path = folder + "/jpeg.pdf";
  PdfTestFiles::WriteScannedPages(path, {scan, scan}, PdfTestFiles::Encoding::Jpeg);
  creator->open(path.c_str());
  // Both pages carry the same scan; working on page 2 shows that the selection follows the current
  // page, and the count of 1 that it does not take in the other page's image.
  creator->setCurrentPage(2, true);
  creator->selectAllObjects();
  ASSERT_EQ(creator->getNumSelectedObjects(), 1);
  AxObject* const object = creator->getSelectedObject();
  ASSERT_TRUE(PDFcreator::IsObjectAnImage(object));
  int bits = 0, height = 0, width = 0;
  QByteArray data;
  PDFcreator::GetImageData(object, bits, data, height, width);
  EXPECT_EQ(std::vector<int>({bits, width, height}), std::vector<int>({8, 96, 64}));
  // The same JPEG decoded by Qt: equal samples, up to the decoders' rounding.
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  // The scan is encoded a second time here, so format and quality have to agree with what
  // WriteScannedPages stores, or the samples could differ by more than rounding.
  scan.save(&buffer, "JPG", 90);
  QImage const decoded = QImage::fromData(jpeg, "JPG").convertToFormat(QImage::Format_RGB888);
  // Qt aligns image rows to 4 bytes. A row of 96 pixels takes 288 bytes, a multiple of 4, so there
  // is no padding and both sides hold 288 * 64 = 18432 bytes. Another width could break this
  // comparison.
  ASSERT_EQ(data.size(), decoded.sizeInBytes());
  int worst = 0;
  // The cast to uchar matters where char is signed: a sample of 200 would otherwise count as -56.
  for (qsizetype i = 0; i < data.size(); ++i)
    worst = std::max(worst, std::abs(int(uchar(data[i])) - int(decoded.constBits()[i])));
  EXPECT_LE(worst, 2);
}

TEST_F(PDFcreatorTest, BadFilesAndPagesFailWithTheWrappersExceptionAndTheDocumentStays)
{
  creator->open(document("two.pdf", {"one", "two"}).c_str());
  std::string const text = folder + "/letter.pdf";
  TestFolder::writeFile(text, "Dear member, this is no PDF.");
  // Turns an operation into its error text. An operation that does not throw yields "no
  // exception", so the mismatch is readable in the test's output.
  auto failure = [](auto operation) {
    try {
      operation();
    } catch (XException const& thrown) {
      return std::string(thrown.what());
    }
    return std::string("no exception");
  };
  EXPECT_THAT(failure([&] { creator->open(text.c_str()); }),
              ::testing::StartsWith("PDFcreator error(2)\nsrc=VeskPdfControl\ndesc=The file is no readable PDF document"));
  EXPECT_THAT(failure([&] { creator->append(text.c_str()); }),
              ::testing::StartsWith("PDFcreator could not join"));
  EXPECT_EQ(failure([&] { creator->deletePage(3); }),
            "PDFcreator error(1)\nsrc=VeskPdfControl\ndesc=Page 3 does not exist: the document has 2 page(s).\nhelp=");
  // Pages count from 1, so page 0 is refused with the same code as page 3. The 20 characters
  // compared are exactly the first line with its line break.
  EXPECT_EQ(failure([&] { creator->rotatePage(0, 90); }).substr(0, 20), "PDFcreator error(1)\n");
  // The refused open, append, delete and rotate must have left the two pages as they were.
  EXPECT_EQ(savedTexts(), (QStringList{"one", "two"}));
}

TEST_F(PDFcreatorTest, ThePreviewShowsTheCurrentPage)
{
  creator->open(document("preview.pdf", {"Preview", "Second"}).c_str());
  creator->show();
  EXPECT_EQ(creator->size(), QSize(324, 199));
  EXPECT_EQ(creator->getView()->objectName(), QStringLiteral("mPDFview"));
  QImage const shot(QString::fromStdString(saveScreenshot(*creator, "preview")));
  ASSERT_FALSE(shot.isNull());
  // The page is drawn: white paper fitted to the height, with dark text on it.
  EXPECT_EQ(shot.pixel(shot.width() / 2, 4), qRgb(255, 255, 255));
  // Fitting the page to the height leaves a margin at the side, so near the left edge the colour
  // must not be that of the paper.
  EXPECT_NE(shot.pixel(2, 4), qRgb(255, 255, 255));
  // Counts dark pixels over the whole picture. The text's exact shape depends on fonts and
  // smoothing, so a low threshold is used instead of a stored image.
  int inked = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      inked += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
  EXPECT_GT(inked, 20);
}

} // namespace
