/*
 * Runs an HTTP server: one task accepts sockets and starts a task for each connection, which
 * answers its requests in turn. open starts the accepting task; serve_connection then calls serve
 * repeatedly with one reused WWWconnection. HTTPapi::serve parses a request, collects query and
 * form parameters, and picks a PUT handler or a page function by the "page" parameter. Handlers
 * gather a reply in the connection, and the result of reply travels back up to decide whether the
 * connection goes on. Tasks and close share server_state, whose counts let close wait until nobody
 * uses the api any more.
 */
#include "platform/odb/www.h"

#include "platform/odb/console.h"
#include "platform/odb/httpreader.h"
#include "platform/odb/task.h"
#include "utility/AsciiCase.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <strings.h>

namespace {

// 262144 bytes are enough for a task that just accepts and hands on; request handlers run on
// stacks of connection_stack_size.
constexpr size_t acceptStackSize = 256u << 10;

// Each step multiplies by 31 and adds the next byte, so "ab" gives 97 * 31 + 98 = 3105 before the
// remainder picks the bucket. The cast keeps bytes above 127 from counting as negative where char
// is signed.
unsigned hashOf(char const* name)
{
  unsigned hash = 0;
  for (; *name; ++name)
    hash = hash * 31 + static_cast<unsigned char>(*name);
  return hash % WWWconnection::hash_table_size;
}

// Setting bit 0x20 turns an upper-case letter into its lower-case form: 'F' (0x46) becomes 'f'
// (0x66) and gives 15. Anything but a hexadecimal digit gives -1.
int hexValue(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
    return (c | 0x20) - 'a' + 10;
  return -1;
}

// Decodes in one pass, so a decoded character is not decoded again: "a%2Bb+c" becomes "a+b c". A
// '%' without two hexadecimal digits after it stays as it is, as in "100%".
std::string urlDecoded(std::string const& text)
{
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+')
      decoded += ' ';
    else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
             hexValue(text[i + 2]) >= 0) {
      decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else
      decoded += text[i];
  }
  return decoded;
}

// The value of the first header line of that name in text (up to its empty line); found tells
// whether there is one.
std::string headerValue(std::string const& text, char const* name, bool& found)
{
  size_t const nameLength = strlen(name);
  size_t const headerEnd = text.find("\r\n\r\n");
  size_t const end = headerEnd == std::string::npos ? text.size() : headerEnd;
  size_t start = 0;
  found = false;
  while (start < end) {
    size_t lineEnd = text.find("\r\n", start);
    if (lineEnd == std::string::npos || lineEnd > end)
      lineEnd = end;
    // The length test comes first because it keeps the look at the colon inside the line. The
    // colon must follow the name directly, so a longer header name with the same beginning does
    // not match.
    if (lineEnd - start > nameLength && text[start + nameLength] == ':' &&
        AsciiCase::equal(std::string_view(text).substr(start, nameLength), name)) {
      found = true;
      size_t valueStart = start + nameLength + 1;
      while (valueStart < lineEnd && (text[valueStart] == ' ' || text[valueStart] == '\t'))
        ++valueStart;
      return text.substr(valueStart, lineEnd - valueStart);
    }
    start = lineEnd + 2;
  }
  return std::string();
}

// Sets found when there is a Connection header at all, even one that does not say close; reply
// needs both answers.
bool saysClose(std::string const& headerText, bool& found)
{
  std::string const value = headerValue(headerText, "Connection", found);
  return found && AsciiCase::find(value, "close") != std::string::npos;
}

// What the accepting task hands to a connection's task. The struct owns the socket until
// serve_connection moves it into the WWWconnection and clears the pointer.
struct connection_start
{
  WWWapi* api;
  socket_t* socket;
};

} // namespace

WWWconnection::WWWconnection() = default;

WWWconnection::~WWWconnection()
{
  clear_pairs();
  delete sock;
}

// Appends at the end of the bucket's chain, so pairs of the same name keep the order in which they
// came; get counts on that for its n.
void WWWconnection::add_pair(char const* name, char const* value)
{
  auto* pair = new name_value_pair{nullptr, strdup(name), strdup(value)};
  name_value_pair** tail = &hash_table[hashOf(name)];
  while (*tail)
    tail = &(*tail)->next;
  *tail = pair;
}

// For "a=1&b&=x" this adds a with "1" and b with an empty value, and drops the item without a
// name. The split comes before the decoding, so an encoded '&' or '=' stays part of its name or
// value.
void WWWconnection::add_pairs_from(std::string const& query)
{
  size_t start = 0;
  while (start < query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos)
      end = query.size();
    std::string const item = query.substr(start, end - start);
    size_t const equals = item.find('=');
    std::string const name = urlDecoded(item.substr(0, equals));
    std::string const value = equals == std::string::npos ? std::string() : urlDecoded(item.substr(equals + 1));
    // Pairs are stored as C strings: a name with a zero byte inside would be cut there and pass
    // for a shorter one.
    if (!name.empty() && name.find('\0') == std::string::npos)
      add_pair(name.c_str(), value.c_str());
    start = end + 1;
  }
}

void WWWconnection::clear_pairs()
{
  for (name_value_pair*& bucket : hash_table) {
    while (bucket) {
      name_value_pair* next = bucket->next;
      free(bucket->name);
      free(bucket->value);
      delete bucket;
      bucket = next;
    }
  }
}

// Gives the value number n, from 0, among the pairs of that name, or null when there are fewer.
// The text belongs to the connection and goes with clear_pairs, which serve calls for the next
// request.
char* WWWconnection::get(char const* name, int n)
{
  if (!name)
    return nullptr;
  // n goes down only when the name matches, because && skips its right side otherwise; other names
  // in the bucket do not count.
  for (name_value_pair* pair = hash_table[hashOf(name)]; pair; pair = pair->next)
    if (strcmp(pair->name, name) == 0 && n-- == 0)
      return pair->value;
  return nullptr;
}

char* WWWconnection::readHTTPcontent(char* buffer, size_t bufferSize, size_t& length,
                                     time_t timeout, char** headerText, int isResponse)
{
  // The outputs are set before anything else, so that a caller without a socket also finds an
  // empty length and no header.
  length = 0;
  if (headerText)
    *headerText = nullptr;
  return sock ? sock->readHTTPcontent(buffer, bufferSize, length, timeout, headerText, isResponse)
              : nullptr;
}

WWWconnection& WWWconnection::append(char const* text)
{
  if (text)
    replyBytes += text;
  return *this;
}

WWWconnection& WWWconnection::append(void const* data, size_t size)
{
  if (data)
    replyBytes.append(static_cast<char const*>(data), size);
  return *this;
}

WWWconnection& WWWconnection::operator<<(int64_t number)
{
  replyBytes += std::to_string(number);
  return *this;
}

void WWWconnection::set_reply_status(char const* status)
{
  replyStatus = status && *status ? status : "200 OK";
}

void WWWconnection::add_reply_header(char const* line)
{
  // A line break inside would end the header early or smuggle a line in.
  if (line && *line && !strpbrk(line, "\r\n"))
    replyHeader += std::string(line) + "\r\n";
}

// Sends the gathered reply and tells whether the connection may take another request: the caller
// and the client must both want that, no Connection header of the reply may say close, and the
// write must succeed. Without withHeader the gathered bytes must already hold the status line and
// header.
bool WWWconnection::reply(int keepAlive, bool withHeader)
{
  bool keep = keepAlive != 0 && clientKeepsAlive;
  std::string out;
  bool announced = false;
  if (withHeader) {
    if (saysClose(replyHeader + "\r\n", announced))
      keep = false;
    out = "HTTP/1.1 " + replyStatus + "\r\nContent-Length: " + std::to_string(replyBytes.size()) +
          "\r\n";
    // A Connection header that the handler added itself is left alone, so the reply does not carry
    // two.
    if (!announced)
      out += keep ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    out += replyHeader + "\r\n" + replyBytes;
  } else {
    if (saysClose(replyBytes, announced))
      keep = false;
    out.swap(replyBytes);
  }
  // The reply is already in out, so clearing here leaves nothing for the next one even when the
  // write fails.
  reset();
  return sock && sock->write(out.data(), out.size()) && keep;
}

void WWWconnection::reset()
{
  replyBytes.clear();
  replyStatus = "200 OK";
  replyHeader.clear();
}

// The lock guards the counts, texts and flags that several tasks change. stopping is atomic
// because serve_connection reads it between requests without the lock.
struct WWWapi::server_state
{
  std::unique_ptr<socket_t> listener;
  std::string address;
  std::string error;
  mutable std::mutex lock;
  std::condition_variable changed;
  size_t connections = 0;
  bool accepting = false;
  std::atomic<bool> stopping{false};
};

WWWapi::WWWapi(int nDispatchers, dispatcher* dispatchTable) : state(std::make_unique<server_state>())
{
  // The entries are copied, but their page names stay pointers, so those texts must outlive this
  // object.
  if (dispatchTable)
    pages.assign(dispatchTable, dispatchTable + std::max(nDispatchers, 0));
}

WWWapi::~WWWapi()
{
  close();
}

bool WWWapi::open(char const* address, socket_t::socket_domain, int listenQueueSize)
{
  close();
  std::unique_ptr<socket_t> listener(socket_t::create_listener(address, listenQueueSize));
  std::lock_guard<std::mutex> guard(state->lock);
  if (!listener) {
    state->error = std::string("Malformed address to listen on: ") + (address ? address : "");
    return false;
  }
  if (!listener->is_ok()) {
    char text[256];
    listener->get_error_text(text, sizeof text);
    state->error = text;
    return false;
  }
  state->address = listener->get_local_address();
  state->listener = std::move(listener);
  state->stopping = false;
  // Set before the task exists: a close that comes right after open then waits for the accepting
  // task even if it has not run yet.
  state->accepting = true;
  if (!task::create(accept_connections, this, task::pri_normal, acceptStackSize)) {
    state->accepting = false;
    state->listener.reset();
    state->address.clear();
    state->error = "Cannot start the task that accepts connections";
    return false;
  }
  return true;
}

// Does nothing when not open, so open and both destructors can call it freely. It must not be
// called from a handler: that handler's own connection keeps the count above 0 and the wait would
// not end.
void WWWapi::close()
{
  std::unique_lock<std::mutex> guard(state->lock);
  if (!state->listener)
    return;
  state->stopping = true;
  // Ends the pending accept and every wait of the connections accepted so far.
  state->listener->abort_input();
  // The wait gives up the lock while it sleeps, which the ending tasks need to lower the counts.
  // The listener may go only afterwards, since the accepting task uses it without the lock.
  state->changed.wait(guard, [this] { return !state->accepting && state->connections == 0; });
  state->listener.reset();
  state->address.clear();
}

std::string WWWapi::get_address() const
{
  std::lock_guard<std::mutex> guard(state->lock);
  return state->address;
}

std::string WWWapi::get_error_text() const
{
  std::lock_guard<std::mutex> guard(state->lock);
  return state->error;
}

WWWconnection* WWWapi::create_connection()
{
  return new WWWconnection();
}

WWWapi::dispatcher const* WWWapi::find_page(char const* page) const
{
  for (dispatcher const& each : pages)
    if (page && each.page && strcmp(each.page, page) == 0)
      return &each;
  return nullptr;
}

void WWWapi::accept_connections(void* api)
{
  auto* self = static_cast<WWWapi*>(api);
  server_state& state = *self->state;
  // The listener stays until close() has seen this task end.
  while (socket_t* accepted = state.listener->accept()) {
    {
      std::lock_guard<std::mutex> guard(state.lock);
      // Past the limit, or while closing, the new socket is dropped at once without an answer and
      // the loop goes on until accept gives null.
      if (state.stopping || state.connections >= max_connections) {
        delete accepted;
        continue;
      }
      // Counted before its task starts, so that close cannot see 0 while a connection is about to
      // begin; a failed start takes the count back.
      ++state.connections;
    }
    auto* start = new connection_start{self, accepted};
    if (!task::create(serve_connection, start, task::pri_normal, connection_stack_size)) {
      delete accepted;
      delete start;
      std::lock_guard<std::mutex> guard(state.lock);
      --state.connections;
      state.changed.notify_all();
    }
  }
  std::lock_guard<std::mutex> guard(state.lock);
  state.accepting = false;
  state.changed.notify_all();
}

void WWWapi::serve_connection(void* started)
{
  std::unique_ptr<connection_start> start(static_cast<connection_start*>(started));
  WWWapi* self = start->api;
  server_state& state = *self->state;
  // An exception ends just this connection. It must not leave the function, or the count below
  // would stay up and close would wait forever.
  try {
    std::unique_ptr<WWWconnection> con(self->create_connection());
    con->sock = start->socket;
    // The WWWconnection deletes the socket from here on. If create_connection throws, the pointer
    // is still set and the delete after the handlers frees it.
    start->socket = nullptr;
    while (!state.stopping && con->sock && con->sock->is_ok() && self->serve(*con) != 0) {
    }
  } catch (std::exception const& error) {
    console::to_log("An HTTP connection ended by an exception: %s\n", error.what());
  } catch (...) {
    console::to_log("An HTTP connection ended by an exception\n");
  }
  delete start->socket;
  std::lock_guard<std::mutex> guard(state.lock);
  --state.connections;
  // Notified with the lock held: close cannot return, and the state cannot be destroyed, before
  // this task has finished with the condition variable.
  state.changed.notify_all();
}

int64_t big_body::size() const
{
  return reader.content_length();
}

long big_body::read(void* buffer, size_t size)
{
  return reader.read_content_part(static_cast<char*>(buffer), size);
}

HTTPapi::HTTPapi(int nDispatchers, dispatcher* dispatchTable, int keepAlive, int holdTimeout)
  : WWWapi(nDispatchers, dispatchTable), keepConnectionAlive(keepAlive),
    connectionHoldTimeout(holdTimeout)
{
}

// Closes here rather than leaving it to the base destructor, because connection tasks still call
// serve and read members of this class until close has waited for them.
HTTPapi::~HTTPapi()
{
  close();
}

// Answers one request; 1 keeps the connection for the next, 0 ends it. The connection object is
// reused, so the content, pairs and reply of the previous request are cleared before the new ones
// are filled in.
int HTTPapi::serve(WWWconnection& con)
{
  if (!con.sock || !con.sock->is_ok())
    return 0;
  http_socket_source source(*con.sock, connectionHoldTimeout > 0 ? connectionHoldTimeout
                                                                  : request_timeout);
  http_message_reader reader(source, false, max_request_header, max_request_content);
  if (!reader.read_header()) {
    // A client that went away between requests gets no answer.
    if (!reader.received_nothing())
      replyWithStatus(con, "400 Bad Request", 0);
    return 0;
  }
  con.method = reader.method();
  con.url = reader.target();
  con.protocol = reader.protocol();
  con.header = reader.header();
  con.content.clear();
  con.clientKeepsAlive = reader.keep_alive();
  con.clear_pairs();
  con.reset();
  size_t const query = con.url.find('?');
  // The query ends at a '#' if there is one: in "/a?x=1#t" it is "x=1". Without one, find gives
  // npos and substr cuts the huge length to what is left.
  if (query != std::string::npos)
    con.add_pairs_from(con.url.substr(query + 1, con.url.find('#', query) - query - 1));

  int64_t const length = reader.content_length();
  // A negative length counts as not fitting in memory, so such a PUT is read in pieces and any
  // other request is refused with 413.
  bool const inMemory = length >= 0 && static_cast<uint64_t>(length) <= max_in_memory_content;
  bool keep = false;
  if (con.method == "PUT" && !inMemory) {
    big_body body(reader);
    keep = handlePut(con, con.url.data(), con.header.data(), body);
    // Skip what the handler left, as long as that is short.
    char rest[4096];
    size_t skipped = 0;
    long got;
    // Unread body bytes would otherwise stand before the next request. Past the limit, closing the
    // connection is cheaper than reading on.
    while (skipped <= max_in_memory_content && (got = body.read(rest, sizeof rest)) > 0)
      skipped += static_cast<size_t>(got);
    if (reader.failed() || skipped > max_in_memory_content)
      keep = false;
  } else if (!inMemory) {
    return replyWithStatus(con, "413 Request Entity Too Large", 0);
  } else {
    size_t bodyLength = 0;
    char* body = reader.read_content(bodyLength);
    if (!body)
      return 0;
    if (con.method == "PUT")
      keep = handlePut(con, con.url.data(), con.header.data(), body,
                       static_cast<unsigned>(bodyLength));
    else {
      con.content.assign(body, bodyLength);
      // Form fields come after the query's pairs, so for a name in both, get with n = 0 gives the
      // value from the URL.
      if (AsciiCase::startsWith(reader.field("Content-Type"), "application/x-www-form-urlencoded"))
        con.add_pairs_from(con.content);
      keep = handleRequest(con);
    }
    // The body lives until here, so a PUT handler that needs it longer must copy it.
    free(body);
  }
  if (!reader.failed())
    reader.finish();
  return keep ? 1 : 0;
}

bool HTTPapi::handlePut(WWWconnection& con, char*, char*, char*, unsigned)
{
  return replyWithStatus(con, "405 Method Not Allowed", keepConnectionAlive);
}

// Gathers a large body and passes it to the handlePut that takes it whole. The size is checked
// before each piece is added, so no more than max_request_content is held; a read error ends the
// connection without a reply.
bool HTTPapi::handlePut(WWWconnection& con, char* url, char* headerText, big_body& body)
{
  std::string gathered;
  char piece[16384];
  long got;
  while ((got = body.read(piece, sizeof piece)) > 0) {
    if (gathered.size() + static_cast<size_t>(got) > max_request_content)
      return replyWithStatus(con, "413 Request Entity Too Large", 0);
    gathered.append(piece, static_cast<size_t>(got));
  }
  if (got < 0)
    return false;
  return handlePut(con, url, headerText, gathered.data(), static_cast<unsigned>(gathered.size()));
}

// The name may come from the query or from a form. It points into the connection's pairs, which
// reply leaves alone, so it can still be logged after the page has been served.
bool HTTPapi::handleRequest(WWWconnection& con)
{
  char const* page = con.get("page");
  dispatcher const* found = find_page(page);
  if (!found)
    return handleNonPageRequest(con);
  bool const keep = servePage(con, *found);
  logPageServed(con, page);
  return keep;
}

bool HTTPapi::handleNonPageRequest(WWWconnection& con)
{
  return replyWithStatus(con, "404 Not Found", keepConnectionAlive);
}

void HTTPapi::logPageServed(WWWconnection&, char const*)
{
}

bool HTTPapi::servePage(WWWconnection& con, dispatcher const& page)
{
  return page.func && page.func(con);
}

bool HTTPapi::replyWithStatus(WWWconnection& con, char const* status, int keepAlive)
{
  // Drops whatever a handler had already gathered, so the status page is the whole reply.
  con.reset();
  con.set_reply_status(status);
  con.add_reply_header("Content-Type: text/html");
  con << "<HTML><BODY>" << status << "</BODY></HTML>\r\n";
  return con.reply(keepAlive, true);
}
