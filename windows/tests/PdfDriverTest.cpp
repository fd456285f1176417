#include "windows/AmyuniPDF.h"

#include "platform/modal/ModalQuestion.h"
#include "tests/support/TestFolder.h"
#include "windows/HiddenWindow.h"
#include "windows/RegisterWindowMessage.h"
#include "windows/WindowHandle.h"
#include "windows/tests/GorstanTestSupport.h"

#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace
{

// The pages of a PDF file written without object streams (as the driver writes them).
long pageCount(std::string const& pdf)
{
  std::regex const page("/Type\\s*/Page[^s]");
  return std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator());
}

class PdfDriverTest : public testing::Test
{
protected:
  void SetUp() override
  {
    ensureApplication();
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      shown.push_back(question.caption.toStdString() + ": " + question.text.toStdString());
      EXPECT_EQ(question.icon, QMessageBox::Warning);
      return ModalQuestion::Answer{};
    });
  }

  void TearDown() override
  {
    ModalQuestion::SetAnswerer(nullptr);
    AmyuniPDF::MinterfaceLibrary = "cdintf210.dll";
  }

  // Prints one page per text to the printer.
  void print(AmyuniPDF& pdf, std::vector<char const*> const& texts)
  {
    QPagedPaintDevice* printer = pdf.getPrinter();
    ASSERT_NE(printer, nullptr);
    {
      QPainter painter(printer);
      for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
          printer->newPage();
        painter.drawText(100, 100, QString::fromUtf8(texts[i]));
      }
    }
    delete printer;
  }

  // A driver set up as the document manager sets its printer up.
  void setUp(AmyuniPDF& pdf)
  {
    pdf.setDriverName("Vesk Digital File");
    ASSERT_EQ(pdf.initAmyuni(), 1);
    pdf.setFontEmbedding(true);
    pdf.setJPEGcompression(true, 3);
    pdf.setMargins(0);
  }

  std::string folder = TestFolder::make("pdf");
  std::vector<std::string> shown;
};

TEST_F(PdfDriverTest, PrintedPagesBecomeAPdfFileWhenTheJobEnds)
{
  AmyuniPDF pdf;
  setUp(pdf);
  EXPECT_EQ(pdf.getPDFdrvActive(), 1);
  EXPECT_TRUE(pdf.getJPEGcompression());
  EXPECT_EQ(pdf.getJPEGlevel(), 3);
  EXPECT_EQ(pdf.getHorizontalMargin(), 0);
  EXPECT_EQ(pdf.getVerticalMargin(), 0);
  std::string const file = folder + "/job.pdf";
  ASSERT_TRUE(pdf.setDefaultFileName(file.c_str()));

  QPagedPaintDevice* printer = pdf.getPrinter();
  ASSERT_NE(printer, nullptr);
  {
    QPainter painter(printer);
    painter.drawText(100, 100, "first page");
    printer->newPage();
    painter.drawText(100, 100, "second page");
  }
  // Complete only once the job is deleted.
  EXPECT_EQ(TestFolder::readFile(file), "");
  delete printer;
  std::string const written = TestFolder::readFile(file);
  EXPECT_EQ(written.substr(0, 4), "%PDF");
  EXPECT_EQ(pageCount(written), 2);
  EXPECT_TRUE(shown.empty());
}

TEST_F(PdfDriverTest, AJobThatPrintsNothingLeavesNoFile)
{
  AmyuniPDF pdf;
  setUp(pdf);
  std::string const file = folder + "/empty.pdf";
  pdf.setDefaultFileName(file.c_str());
  delete pdf.getPrinter();
  EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
}

TEST_F(PdfDriverTest, JoinsTwoFilesPageByPage)
{
  AmyuniPDF pdf;
  setUp(pdf);
  std::string const first = folder + "/first.pdf";
  std::string const second = folder + "/second.pdf";
  pdf.setDefaultFileName(first.c_str());
  print(pdf, {"a", "b"});
  pdf.setDefaultFileName(second.c_str());
  print(pdf, {"c", "d", "e"});
  std::string const joined = folder + "/joined.pdf";
  pdf.concatenateFiles(first.c_str(), second.c_str(), joined.c_str());
  std::string const written = TestFolder::readFile(joined);
  EXPECT_EQ(written.substr(0, 4), "%PDF");
  EXPECT_EQ(pageCount(written), 5);

  // A damaged file joins nothing, and the output keeps what it held.
  TestFolder::writeFile(folder + "/damaged.pdf", "%PDF-1.4 and then nothing of use");
  pdf.concatenateFiles((folder + "/damaged.pdf").c_str(), second.c_str(), joined.c_str());
  EXPECT_EQ(TestFolder::readFile(joined), written);
  pdf.concatenateFiles(first.c_str(), (folder + "/missing.pdf").c_str(), joined.c_str());
  EXPECT_EQ(TestFolder::readFile(joined), written);
}

TEST_F(PdfDriverTest, EachFailureShowsItsCode)
{
  struct Case
  {
    char const* library;
    char const* printer;
    int result;
    char const* shown;
  };
  Case const cases[] = {
    {"cdintf210Missing.dll", "Vesk Digital File", 0, "PDF_EM_FAILED_CDINTF: Oops"},
    {"cdintf210WithoutSetVerticalMargin.dll", "Vesk Digital File", 0, "PDF_EM_FAILED_INIT_PDFPROC: Oops"},
    // Joining files is not needed to print.
    {"cdintf210WithoutConcatenateFiles.dll", "Vesk Digital File", 1, nullptr},
    {"cdintf210.dll", "", 0, "PDF_EM_FAILED_INIT_PRINTER: Oops"},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.library);
    shown.clear();
    AmyuniPDF::MinterfaceLibrary = each.library;
    AmyuniPDF pdf;
    pdf.setDriverName(each.printer);
    EXPECT_EQ(pdf.initAmyuni(), each.result);
    EXPECT_EQ(pdf.getPDFdrvActive(), each.result);
    EXPECT_EQ(shown, each.shown ? std::vector<std::string>{each.shown} : std::vector<std::string>{});
    pdf.concatenateFiles("a.pdf", "b.pdf", (folder + "/never.pdf").c_str());
  }
}

TEST_F(PdfDriverTest, AReleasedDriverIsNotCalledAgain)
{
  AmyuniPDF pdf;
  setUp(pdf);
  pdf.releaseDriver();
  EXPECT_EQ(pdf.getPDFdrvActive(), 0);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(pdf.getPrinter(), nullptr);
  EXPECT_FALSE(pdf.setDefaultFileName((folder + "/x.pdf").c_str()));
  pdf.setMargins(4);
  EXPECT_EQ(pdf.getVerticalMargin(), 0);
  pdf.releaseDriver();
  EXPECT_EQ(shown, (std::vector<std::string>{"PDF_EM_FAILED_DC: Oops", "Failed to FreeLibrary for PDF printer driver: Oops"}));
  // Set up again, the driver works as before.
  ASSERT_EQ(pdf.initAmyuni(), 1);
  pdf.setMargins(4);
  EXPECT_EQ(pdf.getVerticalMargin(), 4);
}

TEST_F(PdfDriverTest, KeepsItsOwnSettings)
{
  AmyuniPDF pdf;
  EXPECT_EQ(pdf.getPrintToPDF(), 0);
  EXPECT_EQ(pdf.getPostPDFToSite(), 0);
  EXPECT_EQ(pdf.getPDFPrint(), 1);
  EXPECT_EQ(std::string(pdf.getPrinterName()), "");
  pdf.setPrintToPDF(1);
  pdf.setPostPDFToSite(1);
  pdf.setPDFPrint(0);
  AmyuniPDF const copy(pdf);
  EXPECT_EQ(copy.getPrintToPDF(), 1);
  EXPECT_EQ(copy.getPostPDFToSite(), 1);
  EXPECT_EQ(copy.getPDFPrint(), 0);
  EXPECT_EQ(std::string(pdf.getPathName("/home/jo/scan.pdf", true)), "C:/TMP/SCANNED.PDF");
}

} // namespace

TEST(RegisterWindowMessageTest, OneNameIsOneNumberOfTheRegisteredRange)
{
  uint32_t const event = RegisterWindowMessage("PDF Driver Event");
  EXPECT_EQ(RegisterWindowMessage("PDF Driver Event"), event);
  EXPECT_GE(event, 0xC000u);
  EXPECT_LE(event, 0xFFFFu);
  EXPECT_NE(RegisterWindowMessage("PDF Driver Event2"), event);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
  EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

TEST_F(PdfDriverTest, AJobIsAnnouncedToTheHiddenWindowsOfTheMessageClassWhenItBeginsAndWhenItIsComplete)
{
  HiddenWindow printerWindow("PrinterManagerClass", "printer");
  HiddenWindow other("OtherClass", "other");
  std::vector<std::pair<uint32_t, uint32_t>> heard;
  std::string fileAtCompletion;
  std::string const file = folder + "/job.pdf";
  QObject::connect(&printerWindow, &HiddenWindow::dataReceived, [&](quint32 tag, QByteArray data) {
    uint32_t code = 0;
    ASSERT_EQ(size_t(data.size()), sizeof code);
    std::memcpy(&code, data.constData(), sizeof code);
    heard.emplace_back(tag, code);
    if (code == 12)
      fileAtCompletion = TestFolder::readFile(file);
  });
  bool otherHeard = false;
  QObject::connect(&other, &HiddenWindow::dataReceived, [&] { otherHeard = true; });

  AmyuniPDF pdf;
  setUp(pdf);
  pdf.sendMessagesTo(WindowHandle(&printerWindow));
  ASSERT_TRUE(pdf.setDefaultFileName(file.c_str()));
  print(pdf, {"announced"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() == 2; }, 60000));
  uint32_t const event = RegisterWindowMessage("PDF Driver Event");
  EXPECT_EQ(heard, (std::vector<std::pair<uint32_t, uint32_t>>{{event, 5}, {event, 12}}));
  // The file is whole by the time its completion is heard.
  EXPECT_EQ(pageCount(fileAtCompletion), 1);
  EXPECT_FALSE(otherHeard);
  EXPECT_TRUE(shown.empty());
}
