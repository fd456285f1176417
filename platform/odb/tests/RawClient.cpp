#include "platform/odb/tests/RawClient.h"

#include "platform/odb/access_token.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/odb/wire.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

int RawClient::connectTo(int port)
{
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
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

std::string RawClient::header(uint32_t length, uint8_t version, uint8_t kind)
{
  std::string bytes(wire::header_size, '\0');
  wire::put_le(bytes.data(), length, 4);
  bytes[4] = static_cast<char>(version);
  bytes[5] = static_cast<char>(kind);
  return bytes;
}

std::string RawClient::frame(uint8_t kind, std::string const& payload)
{
  return wire::make_frame(kind, payload);
}

std::string RawClient::hello(uint32_t storage, std::string const& token)
{
  wire::writer w;
  w.u32(storage);
  w.u32(1);
  w.text(token);
  return frame(wire::hello, w.bytes);
}

std::string RawClient::token(OdbServer const& server)
{
  std::string text;
  std::string error;
  EXPECT_TRUE(access_token::read(access_token::path_for(server.configPath()), text, error))
    << error;
  return text;
}

bool RawClient::closedByServer(int fd)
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

RawClient::RawClient(OdbServer const& server, int storage, bool attach)
{
  std::string const access = token(server);
  requestFd = connectTo(server.port(storage));
  EXPECT_GE(requestFd, 0);
  std::string answer;
  wire::writer greeting;
  greeting.u32(static_cast<uint32_t>(storage));
  greeting.u32(1);
  greeting.text(access);
  EXPECT_EQ(request(wire::hello, greeting.bytes, answer), wire::welcome);
  wire::reader in(answer);
  in.u32();
  root = in.u32();
  session = in.u64();
  if (!attach)
    return;
  noticeFd = connectTo(server.port(storage));
  wire::writer joining;
  joining.u32(static_cast<uint32_t>(storage));
  joining.u64(session);
  joining.text(access);
  EXPECT_TRUE(wire::send_frame(noticeFd, wire::attach, joining.bytes));
  EXPECT_EQ(receive(noticeFd, notices, answer), wire::attached);
}

RawClient::~RawClient()
{
  if (noticeFd >= 0)
    close(noticeFd);
  if (requestFd >= 0)
    close(requestFd);
}

uint8_t RawClient::receive(int fd, wire::frame_reader& reader, std::string& payload)
{
  uint8_t kind = 0;
  if (reader.receive(fd, kind, payload) != wire::receive_result::ok)
    return 0;
  return kind;
}

void RawClient::send(uint8_t kind, std::string const& payload)
{
  EXPECT_TRUE(wire::send_frame(requestFd, kind, payload));
}

uint8_t RawClient::request(uint8_t kind, std::string const& payload, std::string& answer)
{
  send(kind, payload);
  return receive(requestFd, answers, answer);
}

uint8_t RawClient::notice(std::string& payload)
{
  return receive(noticeFd, notices, payload);
}

uint32_t RawClient::allocate(uint32_t count)
{
  wire::writer ask;
  ask.u32(count);
  std::string answer;
  EXPECT_EQ(request(wire::allocate, ask.bytes, answer), wire::allocated);
  wire::reader in(answer);
  return in.u32();
}
