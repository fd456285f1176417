// The service (and so the demonstration service) carries out a request with an "Idempotency-Key"
// once: a repeat of the key is answered without being carried out again, with the answer that was
// sent or, when none could be, with a plain "200 OK".
#include "network/ServerComm.h"
#include "tests/support/PlainConnection.h"
#include "tests/support/ServiceStandIn.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>

namespace
{
using Request = ServiceStandIn::Request;
using Answer = ServiceStandIn::Answer;

class KeyedRequestReplayTest : public testing::Test
{
protected:
  void SetUp() override
  {
    plainconnection::open(service.port());
  }

  void TearDown() override
  {
    plainconnection::close();
  }

  // The answer to "putMessage" sent with the key; "lost" when none came.
  static std::string send(char const* key)
  {
    ServerComm::IdempotencyKey const keyed(key);
    XString answer;
    try {
      ServerComm::RetrieveContent(ServerComm::BuildURL("&function=putMessage&login=demo", "PostOffice", "Tormix",
                                                       ServerComm::kFlashSession),
                                  answer, false);
    } catch (XException const&) {
      return "lost";
    }
    return answer.getConst();
  }

  ServiceStandIn service;
  std::atomic<int> delivered{0};
};

struct Replay
{
  char const* name;
  // The first try's answer: carried out either way.
  Answer first;
  // Its answer is carried out and kept, then the connection reset before it goes out.
  bool dropped;
  char const* repeatAnswer;
};

void PrintTo(Replay const& replay, std::ostream* out)
{
  *out << replay.name;
}

class KeyedRequestReplayCases : public KeyedRequestReplayTest, public testing::WithParamInterface<Replay>
{
};

TEST_P(KeyedRequestReplayCases, ARepeatIsAnsweredWithoutBeingCarriedOutAgain)
{
  Replay const& replay = GetParam();
  service.on("PostOffice", "putMessage", [this, replay](Request const&) {
    ++delivered;
    return replay.first;
  });
  if (replay.dropped)
    service.dropAnswersWhen([](Request const&) { return true; });
  EXPECT_EQ(send("m1"), "lost");
  service.dropAnswersWhen(nullptr);
  // The outbox sends the message again, with the same key, until it gets an answer.
  EXPECT_EQ(send("m1"), replay.repeatAnswer);
  EXPECT_EQ(send("m1"), replay.repeatAnswer);
  EXPECT_EQ(delivered, 1);
  // Another key is another message.
  send("m2");
  EXPECT_EQ(delivered, 2);
}

INSTANTIATE_TEST_SUITE_P(
  Tries, KeyedRequestReplayCases,
  testing::Values(Replay{"ActedOnWithoutAnswer", ServiceStandIn::NoAnswer(), false, "200 OK"},
                  Replay{"AnswerLostOnTheWay", Answer::text("200 OK~~m1~~"), true, "200 OK~~m1~~"}),
  [](testing::TestParamInfo<Replay> const& info) { return std::string(info.param.name); });

// A request the service did not look at (its 5xx answer) is carried out when it comes again.
TEST_F(KeyedRequestReplayTest, ARefusedRequestIsCarriedOutWhenRepeated)
{
  service.on("PostOffice", "putMessage", [this](Request const&) {
    return delivered++ == 0 ? Answer::text("busy", "503 Service Unavailable") : Answer::text("200 OK");
  });
  send("m1");
  EXPECT_EQ(send("m1"), "200 OK");
  EXPECT_EQ(delivered, 2);
}

// A request whose answer its owner does not keep (a read, whose answer may be a large chunk) is
// carried out again when it comes again, and nothing of it stays with the service.
TEST_F(KeyedRequestReplayTest, ARequestWhoseAnswerIsNotKeptIsCarriedOutAgain)
{
  service.keepsAnswersOf([](Request const& request) { return request.param("function") != "putMessage"; });
  service.on("PostOffice", "putMessage", [this](Request const&) { return Answer::text("200 OK~~" + std::to_string(++delivered) + "~~"); });
  EXPECT_EQ(send("m1"), "200 OK~~1~~");
  EXPECT_EQ(send("m1"), "200 OK~~2~~");
  Request asked;
  asked.header = "GET /serverComm HTTP/1.1\r\nIdempotency-Key: m1\r\n";
  asked.params = {{"login", "demo"}};
  EXPECT_FALSE(service.keptAnswer(asked).has_value());
}
} // namespace
