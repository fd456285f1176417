/*
 * Runs the HTTP client and server against each other over real sockets on the local machine. The
 * fixture opens a TestServer for each test, and a socket_t sends requests to its pages and PUT
 * handlers, through the client calls or as bytes written by hand. Canned peers take the server's
 * place where an answer has to be broken or missing. Most exchanges end in an Answer, which holds
 * copies of content and header. A socket serves further requests only while the last answer left
 * the connection open, so many tests look at is_ok afterwards.
 */
#include "platform/odb/socket.h"
#include "platform/odb/tests/CannedPeer.h"
#include "platform/odb/www.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace {

// A server with a few pages and PUT handlers that record what they received.
class TestServer : public HTTPapi
{
public:
  // The table below sets its own bound, so a new page needs no change here.
  TestServer() : HTTPapi(sizeof pages / sizeof pages[0], pages) {}
  // Closes while the members and overrides still exist; once this body is left, a handler would
  // find lastPut and the counters gone.
  ~TestServer() override { close(); }

  // Takes a body that was read into memory whole; one beyond max_in_memory_content goes to the
  // overload below.
  bool handlePut(WWWconnection& con, char*, char*, char* body, unsigned length) override
  {
    smallPuts += 1;
    lastPut.assign(body, length);
    // A parameter that is absent gives null, so an empty text takes its place.
    con << "stored " << int64_t(length) << " " << (con.get("function") ? con.get("function") : "");
    return con.reply(keepConnectionAlive, true);
  }

  // Adds up length and byte values piece by piece, so that a test can check a long body without
  // the server keeping it. After the loop got is 0 at the proper end and negative after a failure,
  // and then the handler returns false without a reply.
  bool handlePut(WWWconnection& con, char*, char*, big_body& body) override
  {
    char piece[10000];
    long got;
    uint64_t total = 0;
    uint64_t sum = 0;
    while ((got = body.read(piece, sizeof piece)) > 0) {
      for (long i = 0; i < got; ++i)
        sum += static_cast<unsigned char>(piece[i]);
      total += static_cast<uint64_t>(got);
    }
    con << "streamed " << int64_t(total) << " sum " << int64_t(sum);
    return got == 0 && con.reply(keepConnectionAlive, true);
  }

  std::atomic<int> connections{0};
  std::atomic<int> smallPuts{0};
  std::string lastPut;

protected:
  // Counts connections and not requests, so a kept socket must leave the count at 1.
  WWWconnection* create_connection() override
  {
    ++connections;
    return WWWapi::create_connection();
  }

private:
  // Shows the decoded parameter and then the request header as it arrived, so that a test can see
  // what the client really sent.
  static bool echo(WWWconnection& con)
  {
    char const* a = con.get("a");
    con.add_reply_header("Set-Cookie: CompressedResponse=1");
    con << "a=" << (a ? a : "(none)") << "\n" << con.get_header();
    return con.reply(1, true);
  }

  static bool closing(WWWconnection& con)
  {
    // This line ends the connection, although reply gets the same 1 as in the pages that keep
    // theirs.
    con.add_reply_header("Connection: close");
    con << "bye";
    return con.reply(1, true);
  }

  // The serving side of a long wait: pings, the final line feed, then the answer.
  static bool waiting(WWWconnection& con)
  {
    // Written straight to the socket, so the pings leave before the reply that con gathers.
    con.get_socket()->write("  ", 2);
    con.get_socket()->write("\n", 1);
    con << "the event";
    return con.reply(1, true);
  }

  // A reply written whole by the page, as a forwarding proxy does.
  static bool raw(WWWconnection& con)
  {
    // The text brings its own status line and header, which is why reply gets false here and true
    // elsewhere.
    con << "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi";
    return con.reply(1, false);
  }

  static inline dispatcher pages[] = {
    {"echo", echo}, {"close", closing}, {"wait", waiting}, {"raw", raw}};
};

std::string errorOf(socket_t& socket)
{
  char text[256];
  socket.get_error_text(text, sizeof text);
  return text;
}

class Http : public testing::Test
{
protected:
  void SetUp() override
  {
    // Port 0 lets the system choose a free port, so the address is known only after open.
    ASSERT_TRUE(server.open("127.0.0.1:0")) << server.get_error_text();
    address = server.get_address();
  }

  // The time-out is a static of WWWapi, so a test that shortens it would change the tests after
  // it. Google Test calls this after a failed SetUp too.
  void TearDown() override
  {
    server.close();
    WWWapi::request_timeout = savedRequestTimeout;
  }

  std::unique_ptr<socket_t> connect(std::string const& where = "")
  {
    std::unique_ptr<socket_t> made(socket_t::connect((where.empty() ? address : where).c_str(),
                                                     socket_t::sock_any_domain, 1, 0, 5));
    // EXPECT, because the ASSERT macros work only in functions that return void. The caller gets
    // the pointer even after a failure.
    EXPECT_TRUE(made && made->is_ok());
    return made;
  }

  struct Answer
  {
    bool ok = false;
    std::string content;
    std::string header;
  };

  // Takes over what an exchange returned (blocks of malloc, or null).
  static Answer taken(char* content, size_t length, char* header)
  {
    Answer answer;
    answer.ok = content != nullptr;
    // Content and header come together or not at all.
    EXPECT_EQ(content == nullptr, header == nullptr);
    if (content)
      answer.content.assign(content, length);
    if (header)
      answer.header = header;
    free(content);
    free(header);
    return answer;
  }

  // The extra text consists of whole header lines, with their line ends.
  Answer get(socket_t& socket, char const* url, char const* extra = nullptr)
  {
    size_t length = 0;
    char* header = nullptr;
    char* content = socket.getURL(address.c_str(), url, length, 0, &header, extra);
    return taken(content, length, header);
  }

  // The size goes along with the data, so a body may contain zero bytes.
  Answer put(socket_t& socket, char const* url, std::string const& body)
  {
    size_t length = 0;
    char* header = nullptr;
    char* content = socket.putToURL(address.c_str(), url, body.data(), body.size(), length, 0, &header);
    return taken(content, length, header);
  }

  // Sends request bytes written by hand and reads the answer.
  static Answer exchangeRaw(socket_t& socket, std::string const& request, time_t timeout = 5)
  {
    EXPECT_TRUE(socket.write(request.data(), request.size()));
    return receive(socket, timeout);
  }

  static Answer receive(socket_t& socket, time_t timeout = 5)
  {
    char buffer[0x10000];
    size_t length = 0;
    char* header = nullptr;
    char* content = socket.readHTTPcontent(buffer, sizeof buffer, length, timeout, &header, 1);
    return taken(content, length, header);
  }

  TestServer server;
  std::string address;
  // Saved when the fixture is made, before a test body can change the time-out.
  time_t const savedRequestTimeout = WWWapi::request_timeout;
};

TEST_F(Http, GetSendsHostAndExtraLinesAndGivesHeaderAndContent)
{
  auto socket = connect();
  Answer const answer = get(*socket, "/serverComm?page=echo&a=x%20y+z", "Connection: keep-alive\r\n");
  ASSERT_TRUE(answer.ok) << errorOf(*socket);
  // Searching backwards from position 0 can match only there, which makes this a test for a
  // prefix.
  EXPECT_EQ(answer.header.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer.header;
  EXPECT_NE(answer.header.find("Set-Cookie: CompressedResponse=1"), std::string::npos);
  // Both %20 and + decode to a blank in the parameter, while the request line keeps them as sent.
  EXPECT_EQ(answer.content.rfind("a=x y z\nGET /serverComm?page=echo&a=x%20y+z HTTP/1.1\r\n", 0), 0u)
    << answer.content;
  EXPECT_NE(answer.content.find("Host: " + address + "\r\n"), std::string::npos);
  EXPECT_NE(answer.content.find("Connection: keep-alive\r\n"), std::string::npos);
}

TEST_F(Http, AnAbsoluteAddressWithBlanksGoesOutEscaped)
{
  auto socket = connect();
  // Sent raw, the line end inside the address would turn the X part into a header line of its own.
  Answer const answer = get(*socket, ("http://" + address + "/x?page=echo&a=two words\r\nX: y").c_str());
  ASSERT_TRUE(answer.ok) << errorOf(*socket);
  EXPECT_EQ(answer.content.rfind("a=two words\r\nX: y\n", 0), 0u) << answer.content;
  // In the echoed parameter a bare line feed follows the y, so this pattern could match only in
  // the request header.
  EXPECT_EQ(answer.content.find("\r\nX: y\r\n"), std::string::npos);
}

TEST_F(Http, OneKeptSocketServesSeveralRequests)
{
  auto socket = connect();
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(get(*socket, "/?page=echo&a=1", "Connection: keep-alive\r\n").ok) << errorOf(*socket);
    // The bodies run from "body 0" to "body 3", six bytes each; the function name comes from the
    // address.
    Answer const stored = put(*socket, "/?page=any&function=addProject", "body " + std::to_string(i));
    EXPECT_EQ(stored.content, "stored 6 addProject");
    EXPECT_TRUE(socket->is_ok());
  }
  Answer const missing = get(*socket, "/?page=nothing");
  // A 404 is a complete answer, so the exchange succeeds and the socket can go on.
  EXPECT_TRUE(missing.ok);
  EXPECT_EQ(missing.header.rfind("HTTP/1.1 404 Not Found", 0), 0u);
  EXPECT_TRUE(get(*socket, "/?page=raw").ok);
  EXPECT_TRUE(socket->is_ok());
  // Ten requests went over this one connection.
  EXPECT_EQ(server.connections, 1);
  EXPECT_EQ(server.lastPut, "body 3");
}

int progressCalls = 0;
int countProgress(unsigned, unsigned)
{
  ++progressCalls;
  return 1;
}

TEST_F(Http, LongPutBodiesAreStreamedToTheServer)
{
  // Well past the limit for bodies in memory, so that the streaming overload has to take it.
  std::string body(3 * WWWapi::max_in_memory_content + 17, '\0');
  uint64_t sum = 0;
  for (size_t i = 0; i < body.size(); ++i) {
    // The cast keeps the low eight bits. As 7 is odd, 256 bytes in a row run through all values,
    // also those above 127, which both sides add as unsigned.
    body[i] = static_cast<char>(i * 7);
    sum += static_cast<unsigned char>(body[i]);
  }
  auto socket = connect();
  progressCalls = 0;
  socket->setProgressFn(countProgress);
  Answer const answer = put(*socket, "/?page=upload", body);
  ASSERT_TRUE(answer.ok) << errorOf(*socket);
  EXPECT_EQ(answer.content, "streamed " + std::to_string(body.size()) + " sum " + std::to_string(sum));
  EXPECT_GT(progressCalls, 40);
  EXPECT_EQ(server.smallPuts, 0);
  // Works only if the whole body was consumed: bytes left over would be read as the start of this
  // request.
  EXPECT_TRUE(get(*socket, "/?page=echo").ok);
}

TEST_F(Http, AnAnswerThatClosesLeavesTheSocketUnusable)
{
  auto socket = connect();
  Answer const answer = get(*socket, "/?page=close");
  EXPECT_EQ(answer.content, "bye");
  EXPECT_FALSE(socket->is_ok());
  // The socket does not connect again by itself.
  EXPECT_FALSE(get(*socket, "/?page=echo").ok);
}

TEST_F(Http, ALongWaitsPingsAreSkippedBeforeTheAnswer)
{
  auto socket = connect();
  std::string const request = "GET /?page=wait HTTP/1.1\r\nHost: " + address + "\r\n\r\n";
  ASSERT_TRUE(socket->write(request.data(), request.size()));
  char byte = 0;
  int pings = 0;
  // One byte at a time, so that nothing of the answer is taken before receive reads it. The loop
  // also consumes the line feed that ends it.
  while (socket->read(&byte, 1, 1, 5) == 1 && byte == ' ')
    ++pings;
  EXPECT_EQ(pings, 2);
  EXPECT_EQ(byte, '\n');
  Answer const answer = receive(*socket);
  ASSERT_TRUE(answer.ok) << errorOf(*socket);
  EXPECT_EQ(answer.content, "the event");
}

TEST_F(Http, ServerAnswersFormsAndRefusesBrokenRequests)
{
  auto socket = connect();
  // The eight bytes decode to a=AB: a form field reaches the page just like a parameter in the
  // address.
  Answer const form = exchangeRaw(*socket, "POST /?page=echo HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                                           "Content-Length: 8\r\n\r\na=%41%42");
  EXPECT_EQ(form.content.substr(0, 4), "a=AB");
  // After such bytes nobody can tell where the next request begins, so the server answers and
  // closes.
  Answer const broken = exchangeRaw(*socket, "this is no request\r\n\r\n");
  EXPECT_EQ(broken.header.rfind("HTTP/1.1 400 Bad Request", 0), 0u);
  EXPECT_FALSE(socket->is_ok());
}

TEST_F(Http, ServerRefusesAHugeBodyAtOnce)
{
  auto socket = connect();
  // Only three of the promised bytes follow, so the refusal has to come from the header and not
  // from waiting for the rest.
  Answer const refused = exchangeRaw(*socket, "PUT /?page=x HTTP/1.1\r\nContent-Length: 99999999999\r\n\r\nabc");
  EXPECT_EQ(refused.header.rfind("HTTP/1.1 400 Bad Request", 0), 0u);
}

TEST_F(Http, ServerDropsAClientThatStopsInTheMiddleOfARequest)
{
  // One second for the server against 20 for the client below, so that the server is the first to
  // give up.
  WWWapi::request_timeout = 1;
  auto socket = connect();
  // The server gives up after its time-out, says so and closes.
  Answer const dropped = exchangeRaw(*socket, "GET / HTTP/1.1\r\nHo", 20);
  EXPECT_EQ(dropped.header.rfind("HTTP/1.1 400 Bad Request", 0), 0u);
  EXPECT_FALSE(socket->is_ok());
}

TEST_F(Http, ClosingTheServerEndsItsKeptConnections)
{
  auto socket = connect();
  // One exchange first, so that the server holds a kept connection when it closes.
  EXPECT_TRUE(get(*socket, "/?page=echo").ok);
  server.close();
  EXPECT_EQ(server.get_address(), "");
  char byte;
  EXPECT_EQ(socket->read(&byte, 1, 1, 5), -1);
  // A closed server can be opened again; TearDown closes it once more.
  EXPECT_TRUE(server.open("127.0.0.1:0"));
}

TEST_F(Http, TheDefaultPutHandlerRefusesThePut)
{
  // With no pages and no overrides, the base class itself has to answer.
  HTTPapi plain(0, nullptr);
  ASSERT_TRUE(plain.open("localhost:0"));
  auto socket = connect(plain.get_address());
  size_t length = 0;
  char* header = nullptr;
  char* content = socket->putToURL("localhost", "/x", "abc", 3, length, 0, &header);
  EXPECT_EQ(taken(content, length, header).header.rfind("HTTP/1.1 405 Method Not Allowed", 0), 0u);
}

TEST_F(Http, GetURLFetchesOverAConnectionOfItsOwn)
{
  size_t length = 0;
  char* content = socket_t::GetURL(("http://" + address + "/index.html?page=echo&a=7").c_str(), length, 10);
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(std::string(content, length).rfind("a=7\nGET /index.html?page=echo&a=7 HTTP/1.1\r\n", 0), 0u);
  free(content);
  // Both must give null: the first asks for https, the second names no host.
  EXPECT_EQ(socket_t::GetURL("https://localhost/", length, 10), nullptr);
  EXPECT_EQ(socket_t::GetURL("http:///nohost", length, 10), nullptr);
}

TEST_F(Http, ASilentServerTimesOut)
{
  CannedPeer silent("", false);
  auto socket = connect(silent.address());
  size_t length = 0;
  char* header = nullptr;
  EXPECT_EQ(socket->getURL("h", "/", length, 1, &header), nullptr);
  EXPECT_EQ(header, nullptr);
  EXPECT_NE(errorOf(*socket).find("Timed out"), std::string::npos) << errorOf(*socket);
  // An answer that came late could be taken for that of the next request, so the socket is given
  // up.
  EXPECT_FALSE(socket->is_ok());
}

// Atomic, because one thread sets it while another reads it during the transfer.
std::atomic<bool> stopWanted{false};
int stopWhenAsked(unsigned, unsigned)
{
  return stopWanted ? 0 : 1;
}

TEST_F(Http, AProgressFunctionAbandonsAWaitOnASilentServer)
{
  CannedPeer silent("", false);
  auto socket = connect(silent.address());
  socket->setProgressFn(stopWhenAsked);
  socket->setProgressInterval(1);
  stopWanted = false;
  std::thread asker([] {
    // The pause gives the request time to go out and the wait time to begin. The time-out of 60 is
    // far longer, so the progress function has to end the wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    stopWanted = true;
  });
  size_t length = 0;
  EXPECT_EQ(socket->getURL("h", "/", length, 60), nullptr);
  // Joined before the test returns, since destroying a std::thread that is still joinable ends the
  // program.
  asker.join();
  EXPECT_EQ(errorOf(*socket), "Transfer abandoned");
}

struct BrokenAnswer
{
  char const* name;
  std::string bytes;
};

TEST_F(Http, BrokenAnswersGiveNullAndAReason)
{
  BrokenAnswer const answers[] = {
    {"garbage", "SMTP ready\r\n\r\n"},
    {"closed early", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npartial"},
    {"bad length", "HTTP/1.1 200 OK\r\nContent-Length: ten\r\n\r\n"},
    {"huge length", "HTTP/1.1 200 OK\r\nContent-Length: 999999999999999\r\n\r\n"},
    {"header without end", "HTTP/1.1 200 OK\r\nX: " + std::string(socket_t::max_header_length + 10, 'h')},
    {"nothing", ""},
  };
  for (BrokenAnswer const& answer : answers) {
    CannedPeer peer(answer.bytes, true);
    auto socket = connect(peer.address());
    // Starting values that a failed call must replace with 0 and null. The 1 is no real address,
    // so the call must not follow or free it.
    size_t length = 7;
    char* header = reinterpret_cast<char*>(1);
    EXPECT_EQ(socket->getURL("h", "/", length, 5, &header), nullptr) << answer.name;
    EXPECT_EQ(header, nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_FALSE(socket->is_ok()) << answer.name;
    EXPECT_NE(errorOf(*socket), "No error") << answer.name;
  }
}

} // namespace
