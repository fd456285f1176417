#include "platform/odb/access_token.h"
#include "platform/odb/database.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/odb/tests/OdbTestClasses.h"
#include "platform/odb/tests/RawClient.h"
#include "platform/odb/wire.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int connectTo(int port)
{
  return RawClient::connectTo(port);
}

std::string header(uint32_t length, uint8_t version, uint8_t kind)
{
  return RawClient::header(length, version, kind);
}

std::string frame(uint8_t kind, std::string const& payload)
{
  return RawClient::frame(kind, payload);
}

std::string serverToken;

std::string hello(uint32_t storage, std::string const& token = serverToken)
{
  return RawClient::hello(storage, token);
}

bool closedByServer(int fd)
{
  return RawClient::closedByServer(fd);
}

struct BadInput
{
  char const* what;
  std::string bytes;
  bool endWriting; // the client stops sending after the bytes
};

} // namespace

TEST(DatabaseProtocolTest, BadFramesCloseOnlyTheirOwnConnection)
{
  OdbServer server;
  serverToken = RawClient::token(server);
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  addItem(db, "before", 1);

  std::vector<BadInput> const cases = {
    {"length beyond the limit", header(wire::max_frame + 1, 1, wire::hello), false},
    {"length below the header", header(2, 1, wire::hello), false},
    {"another protocol version", header(12, 9, wire::hello) + std::string(8, '\0'), false},
    {"truncated frame", header(104, 1, wire::hello) + "0123456789", true},
    {"request before the greeting", frame(wire::load, std::string(5, '\0')), false},
    {"unknown kind after the greeting", hello(0) + frame(99, ""), false},
    {"malformed greeting", frame(wire::hello, "abc"), false},
    {"greeting for another storage", hello(7), false},
    {"greeting with a wrong token", hello(0, std::string(64, '0')), false},
    {"greeting without a token", frame(wire::hello, std::string(8, '\0')), false},
    {"attach to an unknown session", frame(wire::attach, std::string(12, '\0')), false},
    {"lock request of no mode", hello(0) + frame(wire::lock, std::string(22, '\0')),
     false},
    {"load whose count lies", hello(0) + frame(wire::load, std::string("\x04\xff\xff\x00\x00", 5)),
     false},
    {"store with a cut record", hello(0) + frame(wire::store, std::string("\x01\0\0\0\x01\0", 6)),
     false},
  };
  for (BadInput const& bad : cases) {
    SCOPED_TRACE(bad.what);
    int fd = connectTo(server.port(0));
    ASSERT_GE(fd, 0);
    ASSERT_EQ(send(fd, bad.bytes.data(), bad.bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bad.bytes.size()));
    if (bad.endWriting)
      shutdown(fd, SHUT_WR);
    EXPECT_TRUE(closedByServer(fd));
    close(fd);

    // The session opened before still reads and commits.
    ASSERT_TRUE(findItem(db, "before"));
    addItem(db, bad.what, 2);
  }

  database fresh;
  ASSERT_NE(fresh.open(server.configPath().c_str()), 0);
  EXPECT_EQ(findItem(fresh, "before")->number, 1);
  for (BadInput const& bad : cases)
    EXPECT_TRUE(findItem(fresh, bad.what)) << bad.what;
}

TEST(DatabaseProtocolTest, RefusedCommitChangesNothing)
{
  OdbServer server;
  serverToken = RawClient::token(server);
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  addItem(db, "kept", 1);

  int fd = connectTo(server.port(0));
  ASSERT_GE(fd, 0);
  // A commit of the root with a record that does not match its class, then one naming an
  // index that was never handed out: each is refused, and the connection stays usable.
  wire::writer badRecord;
  badRecord.u32(1);
  badRecord.u32(first_object_index);
  badRecord.u32(1);
  badRecord.text("unexpected bytes");
  wire::writer badIndex;
  badIndex.u32(1);
  badIndex.u32(0xFFFFFF00u);
  badIndex.u32(1);
  badIndex.text("");
  std::string const requests = hello(0) + frame(wire::commit, badRecord.bytes) +
                               frame(wire::commit, badIndex.bytes);
  ASSERT_EQ(send(fd, requests.data(), requests.size(), MSG_NOSIGNAL),
            static_cast<ssize_t>(requests.size()));
  uint8_t expected[] = {wire::welcome, wire::failed, wire::failed};
  wire::frame_reader answers;
  for (uint8_t kind : expected) {
    uint8_t got = 0;
    std::string payload;
    ASSERT_EQ(answers.receive(fd, got, payload), wire::receive_result::ok);
    EXPECT_EQ(got, kind);
  }
  close(fd);

  database fresh;
  ASSERT_NE(fresh.open(server.configPath().c_str()), 0);
  EXPECT_EQ(findItem(fresh, "kept")->number, 1);
}

// Before it has proved its token, a connection may send one small frame, in time; it is closed
// otherwise, without waiting for what a length field announces.
TEST(DatabaseProtocolTest, AConnectionGreetsInTimeWithASmallFrameOrIsClosed)
{
  OdbServer server(1, {"--greeting-timeout=200"});
  serverToken = RawClient::token(server);
  struct Case
  {
    char const* what;
    std::string bytes;
  };
  std::vector<Case> const cases = {
    {"silence", ""},
    {"a length of 1 MiB and 8 bytes", header(1u << 20, wire::protocol_version, wire::hello) +
                                          std::string(8, 'x')},
    {"a header and nothing more", header(40, wire::protocol_version, wire::hello)},
    {"a greeting cut short", hello(0).substr(0, 20)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    int const fd = connectTo(server.port(0));
    ASSERT_GE(fd, 0);
    if (!c.bytes.empty()) {
      ASSERT_EQ(send(fd, c.bytes.data(), c.bytes.size(), MSG_NOSIGNAL),
                static_cast<ssize_t>(c.bytes.size()));
    }
    EXPECT_TRUE(closedByServer(fd));
    close(fd);
  }
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  EXPECT_TRUE(addItem(db, "after", 1));
}

// Connections that never greet cannot keep clients out: past the limit, a new connection takes
// the place of the oldest of them; when every connection has greeted, it is refused.
TEST(DatabaseProtocolTest, ConnectionsPastTheLimitPushOutThoseThatNeverGreeted)
{
  OdbServer server(1, {"--max-connections=4"});
  std::vector<int> silent;
  for (int i = 0; i < 4; ++i) {
    silent.push_back(connectTo(server.port(0)));
    ASSERT_GE(silent.back(), 0);
  }
  // Both connections of a session take the places of the two oldest silent ones.
  database first;
  ASSERT_NE(first.open(server.configPath().c_str()), 0);
  EXPECT_TRUE(closedByServer(silent[0]));
  EXPECT_TRUE(closedByServer(silent[1]));
  database second;
  ASSERT_NE(second.open(server.configPath().c_str()), 0);
  for (int fd : silent)
    close(fd);
  database third;
  EXPECT_EQ(third.open(server.configPath().c_str()), 0);
  addItem(first, "first", 1);
  EXPECT_EQ(findItem(second, "first")->number, 1);
}

// A storage that is thrown away at its end is served without syncing its commits: each commit is
// every client's at once, and whole after the server has stopped.
TEST(DatabaseProtocolTest, UnsyncedCommitsAreServedAndKeptAcrossAStop)
{
  OdbServer server(1, {"--synced-commits=0"});
  {
    database writer;
    ASSERT_NE(writer.open(server.configPath().c_str()), 0);
    addItem(writer, "unsynced", 7);
    database reader;
    ASSERT_NE(reader.open(server.configPath().c_str()), 0);
    ASSERT_TRUE(findItem(reader, "unsynced"));
    EXPECT_EQ(findItem(reader, "unsynced")->number, 7);
  }
  EXPECT_EQ(server.stop(), 0);
  server.start({"--synced-commits=0"});
  database again;
  ASSERT_NE(again.open(server.configPath().c_str()), 0);
  ASSERT_TRUE(findItem(again, "unsynced"));
  EXPECT_EQ(findItem(again, "unsynced")->number, 7);
}

// An allocation request for more indexes than a request may have is refused to that client; the
// index space is untouched.
TEST(DatabaseProtocolTest, AnAllocationPastTheLimitIsRefusedToThatClientAlone)
{
  OdbServer server(1, {"--max-allocation=1000"});
  RawClient greedy(server, 0, false);
  uint32_t const first = greedy.allocate(10);
  std::string answer;
  for (uint32_t wanted : {1001u, 0xFFFFFFFFu}) {
    wire::writer ask;
    ask.u32(wanted);
    ASSERT_EQ(greedy.request(wire::allocate, ask.bytes, answer), wire::failed);
    wire::reader in(answer);
    EXPECT_EQ(in.u32(), uint32_t(wire::fail_too_large));
    EXPECT_NE(std::string(in.text()).find("1000"), std::string::npos);
  }
  EXPECT_EQ(greedy.allocate(1000), first + 10);
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  EXPECT_TRUE(addItem(db, "stored", 1));
}

// The parts of a commit wait until its last frame: a client that stops in the middle of one
// holds no other client up.
TEST(DatabaseProtocolTest, AClientStoppedInItsCommitHoldsUpNoOtherCommit)
{
  OdbServer server;
  RawClient stopped(server, 0, false);
  uint32_t const index = stopped.allocate(1);
  wire::writer part;
  part.u32(1);
  part.u32(index);
  part.u32(1); // the class of the root, "object": no fields
  part.text("");
  stopped.send(wire::store, part.bytes);

  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  auto committed = std::async(std::launch::async, [&] { return bool(addItem(db, "other", 1)); });
  ASSERT_EQ(committed.wait_for(std::chrono::seconds(20)), std::future_status::ready)
    << "the commit waited for the stopped client";
  EXPECT_TRUE(committed.get());
  // The stopped client's part was never committed: the index holds nothing.
  ref<object> found;
  db.get_object(found, index, 0);
  EXPECT_FALSE(found);
}
