#pragma once
// A connected byte stream (TCP) with time-outs, and the HTTP client exchanges on top of it.
//
// Every byte goes through two small virtual functions, stream_read and stream_write, so that a
// layer such as TLS can derive from socket_t, wrap another socket's byte stream, and keep all the
// HTTP operations of this class.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

class socket_t
{
public:
  enum socket_domain { sock_any_domain = 0, sock_local_domain = 1, sock_global_domain = 2 };
  // Called during HTTP transfers with the content bytes moved so far and the content size
  // (0 while unknown); an answer of 0 abandons the transfer.
  using progress_fn = int (*)(unsigned int done, unsigned int total);

  // A read time-out that waits without limit (an abort still ends the wait).
  static constexpr time_t wait_forever = -1;

  // Bounds and waits of the socket layer; tests shorten them.
  // The wait, in seconds, that a time-out of 0 stands for (reads, writes, HTTP exchanges).
  static inline time_t default_timeout = 120;
  // The longest wait, in seconds, for one connection attempt; also used for a time-out of 0.
  static inline time_t max_connect_timeout = 30;
  // Milliseconds in one unit of the delay that `connect` waits between attempts.
  static inline unsigned connect_delay_unit_ms = 1000;
  // The longest HTTP content accepted, in bytes.
  static inline size_t max_content_length = 256u << 20;
  // The longest HTTP header accepted by getURL, putToURL and GetURL, in bytes.
  static inline size_t max_header_length = 64u << 10;

  // Connects to "host:port" ("[v6address]:port" for IPv6 literals). Each of up to maxAttempts
  // attempts tries every address of the host for at most timeout seconds (0: the
  // max_connect_timeout); attempts are delay units apart. Null when the address is malformed;
  // otherwise a socket, which fails is_ok() and holds the error text when no attempt succeeded.
  static socket_t* connect(char const* address, socket_domain domain = sock_any_domain,
                           int maxAttempts = 100, time_t delay = 1, time_t timeout = 0);
  // A socket listening on "host:port" (port 0: any free port). Servers of ours listen on loopback
  // only: another host gives a socket that fails is_ok() with the error text. Null when the
  // address is malformed.
  static socket_t* create_listener(char const* address, int listenQueueSize = 5);
  // Raises the process's soft limit of descriptors to the hard one, so that a server of ours may
  // hold all the connections that the system lets it (a login session's soft limit is often 1,024).
  static void raise_descriptor_limit();

  // Fetches "http://host[:port]/path" over a connection of its own (see getURL).
  static char* GetURL(char const* url, size_t& length, time_t timeout = 0, char** header = nullptr,
                      char const* extraHeader = nullptr);

  virtual ~socket_t();
  socket_t(socket_t const&) = delete;
  socket_t& operator=(socket_t const&) = delete;

  // Reads at least minSize and at most maxSize bytes: the number read; 0 when the time-out
  // (seconds; 0: default_timeout; wait_forever) passed before any byte came; a short count when
  // it passed later; -1 when the peer closed the connection or the socket failed.
  int read(void* buffer, size_t minSize, size_t maxSize, time_t timeout);
  // Reads exactly size bytes, waiting without limit.
  bool read(void* buffer, size_t size);
  // Writes every byte; false when the connection failed.
  bool write(void const* data, size_t size);
  // Puts bytes that a reader looked at back in front of what the next read returns, so that the
  // reader that takes them (an HTTP exchange) gets them.
  void give_back(void const* data, size_t size);
  // The byte stream as a layer that wraps this socket needs it: what was read ahead first, then
  // up to size bytes waiting at most timeoutMs milliseconds (-1: without limit). The count (> 0),
  // 0 at the time-out, -1 when the peer closed the connection, -2 on failure.
  long read_some(void* buffer, size_t size, int timeoutMs);

  // Usable: connected, no failure, and the peer has neither closed the connection nor announced
  // that it will.
  virtual bool is_ok();
  // The text of the last failure, at most size - 1 characters and a terminating zero.
  void get_error_text(char* buffer, size_t size) const;
  // Ends the pending and later reads and writes, from any thread. On a listening socket it also
  // ends a pending accept and the reads and writes of every socket it accepted that still exists.
  virtual void abort_input() = 0;
  // The next connection of a listening socket; null when the socket is aborted or fails.
  virtual socket_t* accept();
  virtual bool shutdown() = 0;
  virtual bool close() = 0;
  // The peer's numeric address and port; empty and 0 when unknown.
  virtual std::string get_peer_name() = 0;
  virtual unsigned short get_peer_port() = 0;
  // "address:port" that a listening socket is bound to; empty for other sockets.
  virtual std::string get_local_address();

  // HTTP/1.1 client exchanges. Each sends the request ("Host: " host, the caller's extra header
  // lines), reads the answer and returns its content in a block of malloc (a terminating zero
  // after length bytes; the caller frees it), and when header is given the answer's header text
  // from the status line on (malloc too). On failure: null, *header null, the error text set and
  // the socket no longer usable. The time-out (seconds, 0: default_timeout) bounds every wait for
  // the peer. The connection is kept for the next request unless the answer closes it.
  char* getURL(char const* host, char const* url, size_t& length, time_t timeout = 0,
               char** header = nullptr, char const* extraHeader = nullptr);
  char* putToURL(char const* host, char const* url, void const* body, size_t bodyLength,
                 size_t& length, time_t timeout = 0, char** header = nullptr,
                 char const* extraHeader = nullptr);
  // Reads one HTTP message: an answer when isResponse is not 0, a request otherwise. The header
  // may take at most bufferSize bytes (the caller's working buffer, which is not written); the
  // content and header come back as above.
  char* readHTTPcontent(char* buffer, size_t bufferSize, size_t& length, time_t timeout = 0,
                        char** header = nullptr, int isResponse = 1);

  // The progress function of this socket's HTTP transfers (null: none), called as content moves
  // and, while the peer is silent, every interval seconds (0: only as content moves).
  void setProgressFn(progress_fn function) { progress = function; }
  void setProgressInterval(unsigned seconds) { progressInterval = seconds; }

protected:
  socket_t() = default;

  // The byte stream. stream_read reads at most size bytes, waiting at most timeoutMs
  // milliseconds (-1: without limit): the count (> 0), 0 at the time-out, -1 when the peer closed
  // the connection, -2 on failure (with fail() called). stream_write writes every byte or calls
  // fail() and returns false.
  virtual long stream_read(void* buffer, size_t size, int timeoutMs) = 0;
  virtual bool stream_write(void const* data, size_t size) = 0;

  // Records a failure: the socket is no longer usable.
  void fail(std::string const& text);
  bool failed() const { return broken; }
  bool has_read_ahead() const { return !readAhead.empty(); }

private:
  friend class http_socket_source;

  // Sends a request and reads its answer (the HTTP client exchanges).
  char* exchange(char const* method, char const* host, char const* url, void const* body,
                 size_t bodyLength, size_t& length, time_t timeout, char** header,
                 char const* extraHeader);
  bool send_body(void const* body, size_t bodyLength);
  char* read_message(size_t maxHeader, size_t& length, time_t timeout, char** header,
                     bool isResponse);

  std::string readAhead; // bytes read past the end of the last HTTP message
  std::string errorText;
  bool broken = false;
  bool peerClosing = false; // the last answer closed the connection
  progress_fn progress = nullptr;
  unsigned progressInterval = 0;
};
