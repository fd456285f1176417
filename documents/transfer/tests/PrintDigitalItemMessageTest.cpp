#include "documents/transfer/tests/TransferTestSupport.h"

#include "documents/transfer/PrintDigitalItemMessage.h"
#include "utility/FileFP.h"
#include "utility/HitList.h"
#include "utility/XStringList.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace
{
class PrintDigitalItemMessageTest : public TransferTest
{
protected:
  void SetUp() override
  {
    TransferTest::SetUp();
    store.putItem("c1", "Audit~Q1 report.txt", itemText("to paper"));
    record = files + "/printed";
    printer = files + "/lp";
  }

  void TearDown() override
  {
    PrintDigitalItemMessage::PrintCommand = "lp";
    PrintDigitalItemMessage::PrintersCommand = "lpstat";
    TransferTest::TearDown();
  }

  // A print command that records its arguments and the file's content, then says and exits as
  // told.
  void usePrinter(std::string const& says, int status)
  {
    TestFolder::writeFile(printer, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record + "'\ncat \"$1\" >> '" + record +
                                       "'\necho '" + says + "'\nexit " + std::to_string(status) + "\n");
    chmod(printer.c_str(), 0700);
    PrintDigitalItemMessage::PrintCommand = printer.c_str();
  }

  xcptref<PrintDigitalItemMessage> printRequest(QObject* target, char const* item)
  {
    SmartTransaction making(session);
    xcptref<PrintDigitalItemMessage> const request(new PrintDigitalItemMessage(target, 0));
    modify(request)->setContactID("c1");
    modify(request)->setDigitalItem(item);
    return request;
  }

  std::string record;
  std::string printer;
};
} // namespace

TEST_F(PrintDigitalItemMessageTest, TheItemIsPrintedFromAPrivateFileThatIsListedForLater)
{
  start();
  usePrinter("request id is Office-1 (1 file(s))", 0);
  ChainWindow window(session);
  ASSERT_TRUE(runSilentRequest(printRequest(&window, "Audit~Q1 report.txt")));
  EXPECT_TRUE(window.events.empty()) << "a print posts nothing";
  EXPECT_EQ(storeQueries(), std::vector<std::string>{"&function=getDigitalItem&contactID=c1&path=Audit%7EQ1+report.txt"});

  std::string const printed = TestFolder::readFile(record);
  size_t const lineEnd = printed.find('\n');
  ASSERT_NE(lineEnd, std::string::npos) << printed;
  std::string const file = printed.substr(0, lineEnd);
  EXPECT_EQ(printed.substr(lineEnd + 1), "to paper");
  std::string const folder = FileFP::GetTempDirName().getConst();
  EXPECT_EQ(file.rfind(folder + "tmp_", 0), 0u) << file;
  EXPECT_THAT(file, testing::EndsWith("_Q1 report.txt"));
  struct stat status;
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(folder.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);

  XStringList listed;
  HitList::GetHitList(listed);
  EXPECT_TRUE(listed.contains(file.c_str()));
}

TEST_F(PrintDigitalItemMessageTest, APrintWithoutADefaultPrinterSaysHowToChooseOne)
{
  start();
  usePrinter("lp: Error - No default destination.", 1);
  std::string const lister = files + "/lpstat";
  struct Case
  {
    char const* listed;
    std::string told;
  };
  Case const cases[] = {
    {"Vesk_Digital_File\nOffice_Laser", "\"Q1 report.txt\" could not be printed: lp: Error - No default destination. To "
                                        "print, make one of this computer's printers the default, in the system's "
                                        "printer settings or with the command \"lpoptions -d\" and its name: "
                                        "Vesk_Digital_File, Office_Laser."},
    {"", "lp: Error - No default destination. No printer is set up on this computer: add one in the system's printer "
         "settings."},
  };
  for (Case const& test : cases) {
    SCOPED_TRACE(test.listed);
    TestFolder::writeFile(lister, std::string("#!/bin/sh\n[ \"$1\" = -e ] && printf '%s\\n' '") + test.listed + "'\n");
    chmod(lister.c_str(), 0700);
    PrintDigitalItemMessage::PrintersCommand = lister.c_str();
    ChainWindow window(session);
    ASSERT_TRUE(runRequest(window, printRequest(&window, "Audit~Q1 report.txt")));
    ASSERT_EQ(window.events.size(), 1u);
    EXPECT_THAT(window.events[0].error, testing::HasSubstr(test.told));
  }
}

TEST_F(PrintDigitalItemMessageTest, ARefusedOrImpossiblePrintPostsItsReason)
{
  start();
  struct Case
  {
    char const* name;
    char const* item;
    std::string error;
  };
  std::vector<Case> const cases = {
    {"refused", "Audit~Q1 report.txt", "\"Q1 report.txt\" could not be printed: lp: Error - No default destination."},
    {"silent failure", "Audit~Q1 report.txt", "\"Q1 report.txt\" could not be printed: the print command \"" +
                                                  std::string("PRINTER") + "\" ended with status 3."},
    {"no such program", "Audit~Q1 report.txt", "\"Q1 report.txt\" could not be printed: the print command \"" +
                                                   std::string("/nonexistent/lp") + "\" could not be run."},
    {"missing item", "Audit~gone.txt", "404 Not Found"},
  };
  for (Case const& test : cases) {
    SCOPED_TRACE(test.name);
    std::string expected = test.error;
    if (std::string(test.name) == "refused")
      usePrinter("lp: Error - No default destination.", 1);
    else if (std::string(test.name) == "silent failure")
      usePrinter("", 3);
    else if (std::string(test.name) == "no such program")
      PrintDigitalItemMessage::PrintCommand = "/nonexistent/lp";
    size_t const placeholder = expected.find("PRINTER");
    if (placeholder != std::string::npos)
      expected.replace(placeholder, 7, printer);
    ChainWindow window(session);
    ASSERT_TRUE(runRequest(window, printRequest(&window, test.item)));
    ASSERT_EQ(window.events.size(), 1u);
    EXPECT_EQ(window.events[0].type, 1000);
    EXPECT_THAT(window.events[0].error, testing::HasSubstr(expected));
  }
}
