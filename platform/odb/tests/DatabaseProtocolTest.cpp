#include "platform/odb/access_token.h"
#include "platform/odb/database.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/odb/tests/OdbTestClasses.h"
#include "platform/odb/wire.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

int connectTo(int port)
{
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  timeval limit{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  return fd;
}

std::string header(uint32_t length, uint8_t version, uint8_t kind)
{
  std::string bytes(wire::header_size, '\0');
  wire::put_le(bytes.data(), length, 4);
  bytes[4] = static_cast<char>(version);
  bytes[5] = static_cast<char>(kind);
  return bytes;
}

std::string frame(uint8_t kind, std::string const& payload)
{
  return header(static_cast<uint32_t>(payload.size() + 4), wire::protocol_version, kind) + payload;
}

std::string serverToken;

std::string hello(uint32_t storage, std::string const& token = serverToken)
{
  wire::writer w;
  w.u32(storage);
  w.u32(1);
  w.text(token);
  return frame(wire::hello, w.bytes);
}

std::string readToken(OdbServer const& server)
{
  std::string token;
  std::string error;
  EXPECT_TRUE(access_token::read(access_token::path_for(server.configPath()), token, error))
    << error;
  return token;
}

// Reads until the server closes the connection; true when it did (and did not just stall). A
// server that closes with unread bytes resets the connection.
bool closedByServer(int fd)
{
  char buffer[4096];
  for (;;) {
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n == 0 || (n < 0 && errno == ECONNRESET))
      return true;
    if (n < 0)
      return false;
  }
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
  serverToken = readToken(server);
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
  serverToken = readToken(server);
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
