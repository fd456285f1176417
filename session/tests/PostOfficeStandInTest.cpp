// The stand-in post office itself, checked against fixed texts: what "retrieveMessages" answers is
// compared with a golden export written out here, so that a fault of the export that the stand-in
// and the dispatcher share still shows.
#include "network/ServerComm.h"
#include "session/tests/PostOfficeTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing::ElementsAre;

namespace {

class PostOfficeStandInTest : public PostOfficeTest
{
protected:
  // Arrival times that go back once, as a clock set back does.
  static PostOfficeStandIn::Options settableClock()
  {
    PostOfficeStandIn::Options options;
    options.clock = [] { return arrival; };
    return options;
  }
  PostOfficeStandInTest() : PostOfficeTest(settableClock()) {}

  // A "putMessage" as the outbox sends one; the answer's text.
  std::string put(char const* password, std::string const& body)
  {
    XString address("/postOffice?page=flashSession&function=putMessage&fromClient=1&to=jo&entity=jo"
                    "&vendor=Tormix&expert=PostOffice&password=");
    address << password;
    XString answer;
    ServerComm::PutContent(address, body.c_str(), body.size(), answer, false);
    return answer.getConst();
  }

  static inline std::string arrival;
};

TEST_F(PostOfficeStandInTest, TheQueueIsExportedAsARootOfTheMessagesInArrivalOrder)
{
  arrival = "20260314092653";
  std::string const first = postOffice.queue("jo", messageExport("first"));
  arrival = "20260314092600";
  std::string const second = postOffice.queue("jo", messageExport("second"));
  EXPECT_EQ(first, "20260314092653_000001");
  EXPECT_EQ(second, "20260314092653_000002") << "a clock set back keeps the order of arrival";

  EXPECT_EQ(postOffice.exportQueue("jo"), "Version 20060406\n"
                                          "NumLines 000000023\n"
                                          "SmartObject jo\n"
                                          " Children {\n"
                                          "  Message 20260314092653_000001\n"
                                          "   Children {\n"
                                          "    SmartStringValue From\n"
                                          "     Value jo\n"
                                          "    SmartStringValue Subject\n"
                                          "     Value first\n"
                                          "    SmartStringValue To\n"
                                          "     Value jo\n"
                                          "   }\n"
                                          "  Message 20260314092653_000002\n"
                                          "   Children {\n"
                                          "    SmartStringValue From\n"
                                          "     Value jo\n"
                                          "    SmartStringValue Subject\n"
                                          "     Value second\n"
                                          "    SmartStringValue To\n"
                                          "     Value jo\n"
                                          "   }\n"
                                          " }\n");
}

TEST_F(PostOfficeStandInTest, APutNeedsTheMembersPasswordAndAMessage)
{
  arrival = "20260314100000";
  EXPECT_EQ(put("wrong", messageExport("no")), "Invalid Login Information");
  EXPECT_EQ(put("s3cret", "Version 20060406\nNumLines 000000003\nSmartObject x\n").rfind("400 Bad Request", 0), 0u);
  EXPECT_TRUE(postOffice.queued("jo").empty());

  EXPECT_EQ(put("s3cret", messageExport("yes")), "200 OK");
  EXPECT_THAT(postOffice.queued("jo"), ElementsAre("20260314100000_000001"));
}

} // namespace
