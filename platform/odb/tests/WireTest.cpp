#include "platform/odb/wire.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A frame sent from two pieces arrives as the frame of the joined payload, also when the
// socket takes the pieces a little at a time.
TEST(WireTest, AFrameSentFromTwoPiecesArrivesAsOnePayload)
{
  std::string large(3u << 20, '\0');
  for (size_t i = 0; i < large.size(); ++i)
    large[i] = static_cast<char>(i * 7 + i / 4096);
  struct Case
  {
    std::string lead;
    std::string rest;
  };
  Case const cases[] = {
    {"", "small"},
    {"head", large},
    {large, ""},
    {large.substr(0, 100000), large},
    {"", ""},
  };
  for (Case const& c : cases) {
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    bool sent = false;
    std::thread sender([&] { sent = wire::send_frame(fds[0], wire::commit, c.lead, c.rest); });
    wire::frame_reader reader;
    uint8_t kind = 0;
    std::string payload;
    EXPECT_EQ(reader.receive(fds[1], kind, payload), wire::receive_result::ok);
    sender.join();
    EXPECT_TRUE(sent);
    EXPECT_EQ(kind, wire::commit);
    EXPECT_EQ(payload.size(), c.lead.size() + c.rest.size());
    EXPECT_TRUE(payload == c.lead + c.rest) << "lead " << c.lead.size() << ", rest " << c.rest.size();
    EXPECT_FALSE(reader.has_buffered());
    close(fds[0]);
    close(fds[1]);
  }
}

TEST(WireTest, AFrameLargerThanTheLargestIsNotSent)
{
  int fds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  std::string const half((wire::max_frame - 4) / 2 + 1, 'x');
  EXPECT_FALSE(wire::send_frame(fds[0], wire::store, half, half));
  close(fds[0]);
  wire::frame_reader reader;
  uint8_t kind = 0;
  std::string payload;
  EXPECT_EQ(reader.receive(fds[1], kind, payload), wire::receive_result::closed);
  close(fds[1]);
}

} // namespace
