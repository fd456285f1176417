#pragma once
// A client of Marlobase2 that speaks the wire protocol frame by frame (wire.h), for the tests of
// what the client library never does: hostile or stalled connections, half-done commits.
#include "platform/odb/wire.h"

#include <cstdint>
#include <string>

class OdbServer;

class RawClient
{
public:
  // A connection to the port (-1 when there is none), whose reads give up after 10 seconds.
  static int connectTo(int port);
  static std::string header(uint32_t length, uint8_t version, uint8_t kind);
  static std::string frame(uint8_t kind, std::string const& payload);
  static std::string hello(uint32_t storage, std::string const& token);
  // The server's access token.
  static std::string token(OdbServer const& server);
  // Reads until the server closes the connection; true when it did (and did not just stall). A
  // server that closes with unread bytes resets the connection.
  static bool closedByServer(int fd);

  // A greeted session of that storage, with its second connection attached when asked.
  RawClient(OdbServer const& server, int storage, bool attach = true);
  ~RawClient();
  RawClient(RawClient const&) = delete;
  RawClient& operator=(RawClient const&) = delete;

  void send(uint8_t kind, std::string const& payload);
  // Sends a request and returns the kind of its answer (its payload in `answer`).
  uint8_t request(uint8_t kind, std::string const& payload, std::string& answer);
  // The next frame of the second connection.
  uint8_t notice(std::string& payload);
  // A range of new object indexes.
  uint32_t allocate(uint32_t count);

  int requestFd = -1;
  int noticeFd = -1;
  uint32_t root = 0; // the storage's root index, as the greeting told it
  uint64_t session = 0;

private:
  static uint8_t receive(int fd, wire::frame_reader& reader, std::string& payload);

  wire::frame_reader answers;
  wire::frame_reader notices;
};
