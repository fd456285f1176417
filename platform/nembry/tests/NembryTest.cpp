/*
 * Checks IConnect and MshtmlLibrary through their public calls. The connection tests steer the
 * answer with static settings; the print tests send their jobs to PDF files in test folders and
 * answer the print dialog in code. These settings and the dialog answerer outlive a single test,
 * so a test that changes them has to put them back.
 */
#include "network/ServerComm.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/nembry/IConnect.h"
#include "platform/nembry/MshtmlLibrary.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"
#include "tests/support/WidgetTestSupport.h"

#include <QDialog>
#include <QFile>

#include <gtest/gtest.h>

namespace
{
class IConnectTest : public testing::Test
{
protected:
  // Runs after each test of the fixture, also after a failed one, so no fixed answer, address or
  // connection type leaks into the next.
  void TearDown() override
  {
    IConnect::Msource = IConnect::kSystemState;
    ServerComm::MremoteServerPort = "";
    IConnect::SetConnectionType(IConnect::kDirect);
  }
};
} // namespace

TEST_F(IConnectTest, FixedAnswersAndALoopbackServiceNeedNoNetwork)
{
  // The loopback address alone would count as connected, so a false answer here shows that the
  // fixed source comes before the address.
  IConnect::Msource = IConnect::kNeverConnected;
  ServerComm::MremoteServerPort = "127.0.0.1:8080";
  EXPECT_FALSE(IConnect::IsConnected());
  IConnect::Msource = IConnect::kAlwaysConnected;
  EXPECT_TRUE(IConnect::IsConnected());

  IConnect::Msource = IConnect::kSystemState;
  for (char const* address : {"127.0.0.1:8080", "localhost:80", "[::1]:443", "127.0.0.5"})
  {
    ServerComm::MremoteServerPort = address;
    EXPECT_TRUE(IConnect::IsConnected()) << address;
  }
}

TEST_F(IConnectTest, DialUpIsNeverStartedAndTheConnectionTypeIsKept)
{
  EXPECT_FALSE(IConnect::InitiateDialUpConnection(true));
  IConnect::SetConnectionType(IConnect::kDialUp);
  EXPECT_EQ(IConnect::GetConnectionType(), IConnect::kDialUp);
  // The cast is well defined because the enum has int as its fixed type; 7 is neither enumerator
  // and must read back as direct.
  IConnect::SetConnectionType(static_cast<IConnect::Type>(7));
  EXPECT_EQ(IConnect::GetConnectionType(), IConnect::kDirect);
}

TEST(MshtmlLibraryTest, PrintsIntoAFileAndReportsACancelledDialog)
{
  ensureWidgetApplication();
  std::string const folder = TestFolder::make("print");
  std::string const file = folder + "/printed.pdf";
  XString html("<html><body><h1>Minutes</h1><p>Second line</p></body></html>");
  EXPECT_EQ(std::string(MshtmlLibrary::PrintHtml(html, false, "Minutes", nullptr, file.c_str()).getConst()), "");
  QFile printed(QString::fromStdString(file));
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  EXPECT_TRUE(printed.read(5).startsWith("%PDF"));

  bool shown = false;
  // The answerer holds shown by reference, so it must be taken out again before this test returns.
  ModalQuestion::SetDialogAnswerer([&shown](QDialog& dialog) {
    shown = true;
    saveScreenshot(dialog, "print");
    dialog.reject();
  });
  std::string const second = folder + "/second.pdf";
  EXPECT_EQ(std::string(MshtmlLibrary::PrintHtml(html, true, nullptr, nullptr, second.c_str()).getConst()),
            "Printing was cancelled.");
  ModalQuestion::SetDialogAnswerer({});
  EXPECT_TRUE(shown);
  // The cancelled job returns before PrintHtml tries the file by opening it for appending, which
  // would have created it.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(second)));
}

TEST(MshtmlLibraryTest, APrintedPageReadsNoFileThatItsBackgroundsName)
{
  ensureWidgetApplication();
  std::string const folder = TestFolder::make("print");
  UntouchedFiles untouched;
  XString html(untouched.backgroundsPage(folder).c_str());
  std::string const file = folder + "/printed.pdf";
  EXPECT_EQ(std::string(MshtmlLibrary::PrintHtml(html, false, "Backgrounds", nullptr, file.c_str()).getConst()), "");
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

TEST(MshtmlLibraryTest, TheTestSettingTakesOnlyJobsWithoutPrinterOrFile)
{
  ensureWidgetApplication();
  std::string const folder = TestFolder::make("print-default");
  std::string const file = folder + "/default.pdf";
  // With neither printer nor file named, the job below must fall back to this path.
  MshtmlLibrary::MdefaultOutputFile = file.c_str();
  XString html("<p>Agenda</p>");
  EXPECT_EQ(std::string(MshtmlLibrary::PrintHtml(html, false, nullptr, nullptr, nullptr).getConst()), "");
  QFile printed(QString::fromStdString(file));
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  EXPECT_TRUE(printed.read(5).startsWith("%PDF"));
  // The file has to go first: its absence at the end then proves that the job for the named
  // printer did not fall back to it.
  printed.remove();
  // A named printer is looked up as ever.
  EXPECT_EQ(std::string(MshtmlLibrary::PrintHtml(html, false, nullptr, "no such printer", nullptr).getConst()),
            "The printer was not found.");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
  MshtmlLibrary::MdefaultOutputFile = "";
}

TEST(MshtmlLibraryTest, AFileThatCannotBeWrittenIsReportedNotTakenForPrinted)
{
  ensureWidgetApplication();
  // Opening a file creates no missing folder, so the attempt in PrintHtml fails before anything is
  // laid out.
  std::string const file = TestFolder::make("print-missing") + "/no such folder/out.pdf";
  XString html("<p>Agenda</p>");
  EXPECT_EQ(std::string(MshtmlLibrary::PrintHtml(html, false, nullptr, nullptr, file.c_str()).getConst()),
            "The document could not be printed.");
}
