#include "platform/odb/wire.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A frame sent from pieces arrives as the frame of the joined payload, also when the socket
// takes the pieces a little at a time and when they are more than one call can take.
TEST(WireTest, AFrameSentFromPiecesArrivesAsOnePayload)
{
  std::string large(3u << 20, '\0');
  for (size_t i = 0; i < large.size(); ++i)
    large[i] = static_cast<char>(i * 7 + i / 4096);
  std::vector<std::string> many;
  for (size_t i = 0; i < 3000; ++i)
    many.push_back(i % 3 == 0 ? std::string() : large.substr(i * 97, i % 7 * 31));
  many.push_back(large);
  std::vector<std::string> const cases[] = {
    {"", "small"},
    {"head", large},
    {large, ""},
    {large.substr(0, 100000), large},
    {"", ""},
    {},
    {"a", large, "", "b", large.substr(5, 70000)},
    many,
  };
  for (std::vector<std::string> const& c : cases) {
    std::vector<std::string_view> const pieces(c.begin(), c.end());
    std::string joined;
    for (std::string const& piece : c)
      joined += piece;
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    bool sent = false;
    std::thread sender([&] { sent = wire::send_frame(fds[0], wire::commit, pieces); });
    wire::frame_reader reader;
    uint8_t kind = 0;
    std::string payload;
    EXPECT_EQ(reader.receive(fds[1], kind, payload), wire::receive_result::ok);
    sender.join();
    EXPECT_TRUE(sent);
    EXPECT_EQ(kind, wire::commit);
    EXPECT_EQ(payload.size(), joined.size());
    EXPECT_TRUE(payload == joined) << c.size() << " pieces, " << joined.size() << " bytes";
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
  std::string_view const pieces[] = {half, half};
  EXPECT_FALSE(wire::send_frame(fds[0], wire::store, pieces));
  close(fds[0]);
  wire::frame_reader reader;
  uint8_t kind = 0;
  std::string payload;
  EXPECT_EQ(reader.receive(fds[1], kind, payload), wire::receive_result::closed);
  close(fds[1]);
}

} // namespace
