#pragma once
// Reads one HTTP/1.x message (request or answer) from a byte source: the header with its limits,
// then the content framed by Content-Length, chunked transfer coding or the end of the stream.
// Every size it accepts is bounded, so a hostile peer cannot make it allocate without end.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class socket_t;

// Where the bytes of a message come from.
class http_byte_source
{
public:
  enum { end_of_stream = -1, failure = -2 };
  virtual ~http_byte_source() = default;
  // Up to size bytes: the count (> 0); 0 when a progress interval passed without data;
  // end_of_stream when the peer closed the stream; failure with failure_text() set.
  virtual long receive(char* buffer, size_t size) = 0;
  virtual std::string failure_text() const = 0;
  // Takes back bytes read past the end of the message, for whatever reads next.
  virtual void give_back(char const* data, size_t size) = 0;
};

// The source over a socket: waits at most timeout seconds for each piece (0: the socket
// layer's default), in slices of the socket's progress interval.
class http_socket_source : public http_byte_source
{
public:
  http_socket_source(socket_t& socket, time_t timeout);
  long receive(char* buffer, size_t size) override;
  std::string failure_text() const override { return failureText; }
  void give_back(char const* data, size_t size) override;

private:
  socket_t& socket;
  int64_t timeoutMs;
  int64_t lastDataMs; // steady clock, when the source was made or data last came
  std::string failureText;
};

class http_message_reader
{
public:
  using progress_fn = int (*)(unsigned int done, unsigned int total);

  http_message_reader(http_byte_source& source, bool isResponse, size_t maxHeader,
                      size_t maxContent);
  http_message_reader(http_message_reader const&) = delete;
  http_message_reader& operator=(http_message_reader const&) = delete;

  // Called after each piece that arrives and at each silent interval; 0 abandons the message.
  void set_progress(progress_fn function) { progress = function; }

  // Reads and checks the header (answers 100 to 199 before the final one are skipped).
  bool read_header();
  // The whole content in a block of malloc with a terminating zero after length bytes;
  // null on failure.
  char* read_content(size_t& length);
  // The next piece of content: the count (> 0), 0 at its end, -1 on failure.
  long read_content_part(char* buffer, size_t size);
  // Hands the bytes read past the end of the message back to the source.
  void finish();

  // The header from the start line on, each line with its line end, without the empty line.
  std::string const& header() const { return headerText; }
  int status() const { return statusCode; }
  std::string const& method() const { return requestMethod; }
  std::string const& target() const { return requestTarget; }
  std::string const& protocol() const { return protocolText; }
  // The value of the first header field of that name (case ignored); empty when none.
  std::string field(char const* name) const;
  // The content size from Content-Length; -1 when the content is chunked or lasts to the end of
  // the stream.
  int64_t content_length() const;
  // The connection can carry another message after this one.
  bool keep_alive() const { return keepAlive; }

  bool failed() const { return !errorText.empty(); }
  std::string const& error() const { return errorText; }
  // No byte of a message came before the stream ended, failed or timed out: on a kept
  // connection, the peer went away between messages.
  bool received_nothing() const { return !anyByte; }

private:
  enum class framing { none, length, chunked, to_end };

  long more();
  bool fail(std::string const& text);
  bool read_header_block();
  bool parse_header();
  bool parse_start_line(std::string const& line);
  bool choose_framing();
  long take(char* buffer, size_t size);
  bool read_line(std::string& line, size_t limit);
  bool start_chunk();
  bool report_progress();

  http_byte_source& source;
  bool const isResponse;
  size_t const maxHeader;
  size_t const maxContent;
  progress_fn progress = nullptr;

  std::vector<char> input;
  size_t inputStart = 0;
  bool anyByte = false;

  std::string headerText;
  std::string requestMethod;
  std::string requestTarget;
  std::string protocolText;
  std::vector<std::pair<std::string, std::string>> fields;
  int statusCode = 0;

  framing bodyFraming = framing::none;
  uint64_t contentLength = 0;
  uint64_t contentDone = 0;
  uint64_t chunkLeft = 0;
  bool chunkStarted = false;
  bool contentEnded = false;
  bool keepAlive = false;
  std::string errorText;
};
