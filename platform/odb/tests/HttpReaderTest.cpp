/*
 * Feeds HTTP messages from memory to http_message_reader and checks what comes out: header,
 * content, status, keep-alive, error text and the bytes handed back. Answers mostly go through
 * readAnswer, which reads one message and gathers the results in an Outcome; the requests and the
 * progress function drive a reader directly. The header must be read with success before content
 * is asked for. MemorySource takes a piece size, so that line ends and chunk sizes can arrive
 * split.
 */
#include "platform/odb/httpreader.h"
#include "platform/odb/tests/MemorySource.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Small limits, so that the tests can pass them with little data: a header of 20 + 4096 bytes and
// a content of 100001 bytes are refused below.
constexpr size_t maxHeader = 4096;
constexpr size_t maxContent = 100000;

struct Outcome
{
  bool ok = false;
  std::string content;
  std::string header;
  std::string error;
  bool keepAlive = false;
  int status = 0;
  std::string givenBack;
};

Outcome readAnswer(std::string const& bytes, size_t piece = 1 << 20, bool isResponse = true)
{
  MemorySource source(bytes, piece);
  http_message_reader reader(source, isResponse, maxHeader, maxContent);
  Outcome outcome;
  size_t length = 0;
  // Null stands for a failure in either step. An empty content is not null but a block with length
  // 0, which is how ok tells a 204 answer from a failure.
  char* content = reader.read_header() ? reader.read_content(length) : nullptr;
  outcome.ok = content != nullptr;
  if (content) {
    // The block is one byte longer than length says and ends in a zero, so it can also be used as
    // a C string.
    EXPECT_EQ(content[length], '\0');
    outcome.content.assign(content, length);
    // The content is a block of malloc that belongs to the caller.
    free(content);
    reader.finish();
  }
  // Read after a failure too, because the broken cases look at the error.
  outcome.header = reader.header();
  outcome.error = reader.error();
  outcome.keepAlive = reader.keep_alive();
  outcome.status = reader.status();
  outcome.givenBack = source.givenBack;
  return outcome;
}

struct GoodCase
{
  char const* name;
  std::string bytes;
  std::string content;
  bool keepAlive;
};

TEST(HttpReader, ReadsEveryWayOfFramingTheContent)
{
  // Only real content may come out: the 204 answer has none although it claims 9 bytes, and the
  // chunk extension x=y and the trailer are dropped. Without a length or chunks only the end of
  // the connection ends the content, so that answer cannot keep it alive. Otherwise 1.1 keeps the
  // connection unless told to close, and 1.0 closes unless told to keep.
  GoodCase const cases[] = {
    {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", "hello", true},
    {"bare line feeds", "HTTP/1.1 200 OK\nContent-Length: 2\n\nhi", "hi", true},
    {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=y\r\nhello\r\n6\r\n world\r\n0\r\nTrailer: t\r\n\r\n",
     "hello world", true},
    {"to the end", "HTTP/1.1 200 OK\r\nServer: x\r\n\r\nall of it", "all of it", false},
    {"no content", "HTTP/1.1 204 No Content\r\nContent-Length: 9\r\n\r\n", "", true},
    {"interim answer", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", "ok", true},
    {"pings before", " \r\n \nHTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx", "x", true},
    {"1.0 closes", "HTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\nx", "x", false},
    {"1.0 keep-alive", "HTTP/1.0 200 OK\r\nConnection: Keep-Alive\r\nContent-Length: 1\r\n\r\nx", "x", true},
    {"close asked", "HTTP/1.1 404 Not Found\r\nConnection: close\r\nContent-Length: 3\r\n\r\nnot", "not", false},
    {"status without reason", "HTTP/1.1 200\r\nContent-Length: 0\r\n\r\n", "", true},
  };
  for (GoodCase const& each : cases) {
    // Whole, and one byte at a time: the pieces must not matter.
    for (size_t piece : {size_t(1) << 20, size_t(1), size_t(3)}) {
      // With pieces of one byte each CR is parted from its LF; with three the breaks fall in
      // changing places.
      Outcome const outcome = readAnswer(each.bytes, piece);
      EXPECT_TRUE(outcome.ok) << each.name << ": " << outcome.error;
      EXPECT_EQ(outcome.content, each.content) << each.name;
      EXPECT_EQ(outcome.keepAlive, each.keepAlive) << each.name;
    }
  }
}

// Header names and codings are protocol words: in capitals they match under any locale, a Turkish one
// (where the C library folds a capital I to no ASCII letter) too.
TEST(HttpReader, HeaderNamesMatchInCapitalsUnderATurkishLocale)
{
  ScopedLocale const turkish("tr_TR.UTF-8");
  if (!turkish.isAvailable())
    GTEST_SKIP() << "this machine has no tr_TR.UTF-8 locale";
  // If the name did not match, the answer would count as one without framing, and the chunk lines
  // would come back as content.
  Outcome const chunked = readAnswer("HTTP/1.1 200 OK\r\nTRANSFER-ENCODING: CHUNKED\r\n\r\n2\r\nhi\r\n0\r\n\r\n");
  EXPECT_TRUE(chunked.ok) << chunked.error;
  EXPECT_EQ(chunked.content, "hi");
  EXPECT_TRUE(chunked.keepAlive);
  // CONNECTION holds the critical I: unmatched, this 1.1 answer would count as kept alive.
  Outcome const closing = readAnswer("HTTP/1.1 200 OK\r\nCONNECTION: CLOSE\r\nCONTENT-LENGTH: 1\r\n\r\nx");
  EXPECT_EQ(closing.content, "x");
  EXPECT_FALSE(closing.keepAlive);
}

TEST(HttpReader, GivesTheHeaderFromTheStatusLineOn)
{
  Outcome const outcome =
    readAnswer("HTTP/1.1 404 Not Found\r\nSet-Cookie: CompressedResponse=1\r\nContent-Length: 0\r\n\r\n");
  // The last field keeps its line end, while the blank line that closes the header is left out.
  EXPECT_EQ(outcome.header,
            "HTTP/1.1 404 Not Found\r\nSet-Cookie: CompressedResponse=1\r\nContent-Length: 0\r\n");
  EXPECT_EQ(outcome.status, 404);
}

TEST(HttpReader, HandsBackWhatFollowsTheMessage)
{
  // Two bytes belong to this message. The 17 after them start the next one and would be lost to a
  // kept connection if the reader held on to them.
  Outcome const outcome = readAnswer("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokHTTP/1.1 200 OK\r\n");
  EXPECT_EQ(outcome.content, "ok");
  EXPECT_EQ(outcome.givenBack, "HTTP/1.1 200 OK\r\n");
}

// The error is a part of the expected text, found anywhere in it.
struct BadCase
{
  char const* name;
  std::string bytes;
  char const* error;
};

TEST(HttpReader, RefusesBrokenAnswersWithAnError)
{
  std::string const endless = "HTTP/1.1 200 OK\r\nX: " + std::string(maxHeader, 'a');
  // Chunk sizes are hexadecimal: 10 promises 16 bytes where three come, and eighteen F digits need
  // 72 bits. The case with a zero byte gives its length explicitly, since a string made from the
  // bare literal would end at that zero.
  BadCase const cases[] = {
    {"empty", "", "Connection closed by the peer"},
    {"not http", "<html>hello</html>\r\n\r\n", "Malformed HTTP status line"},
    {"bad version", "HTTP/x.1 200 OK\r\n\r\n", "Malformed HTTP status line"},
    {"short code", "HTTP/1.1 20 OK\r\n\r\n", "Malformed HTTP status line"},
    {"letters in length", "HTTP/1.1 200 OK\r\nContent-Length: 1x\r\n\r\n", "Invalid Content-Length"},
    {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", "Invalid Content-Length"},
    {"overflowing length", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n", "Invalid Content-Length"},
    {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", "Conflicting"},
    {"huge length", "HTTP/1.1 200 OK\r\nContent-Length: 100000000000\r\n\r\n", "too long"},
    {"header without end", endless, "too long"},
    {"closed in header", "HTTP/1.1 200 OK\r\nContent-", "closed inside the HTTP header"},
    {"closed in content", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort", "before the end"},
    {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", "Malformed chunked"},
    {"chunk without line end", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabX\r\n0\r\n\r\n", "Malformed chunked"},
    {"huge chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFF\r\n", "too long"},
    {"closed in chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nabc", "before the end"},
    {"content past the limit", "HTTP/1.1 200 OK\r\n\r\n" + std::string(maxContent + 1, 'z'), "too long"},
    {"zero byte in header", std::string("HTTP/1.1 200 OK\r\nX: a\0b\r\n\r\n", 28), "Malformed HTTP header"},
    {"endless interim answers", [] {
       // Forty interim answers and no final one; the expected error names them and not the closed
       // connection.
       std::string many;
       for (int i = 0; i < 40; ++i)
         many += "HTTP/1.1 100 Continue\r\n\r\n";
       return many;
     }(), "interim"},
  };
  for (BadCase const& each : cases) {
    Outcome const outcome = readAnswer(each.bytes, 7);
    EXPECT_FALSE(outcome.ok) << each.name;
    EXPECT_NE(outcome.error.find(each.error), std::string::npos) << each.name << ": " << outcome.error;
  }
}

TEST(HttpReader, ReadsARequestWithItsTarget)
{
  MemorySource source("PUT /serverComm?page=flashSession&a=1 HTTP/1.1\r\nHost: h:81\r\nContent-Length: 3\r\n\r\nabc");
  // False selects a request: its first line gives method, target and protocol instead of a status.
  http_message_reader reader(source, false, maxHeader, maxContent);
  ASSERT_TRUE(reader.read_header());
  EXPECT_EQ(reader.method(), "PUT");
  EXPECT_EQ(reader.target(), "/serverComm?page=flashSession&a=1");
  EXPECT_EQ(reader.protocol(), "HTTP/1.1");
  EXPECT_EQ(reader.field("host"), "h:81");
  EXPECT_EQ(reader.content_length(), 3);
  char part[2];
  // Of three bytes a buffer of two takes 2, then 1; the 0 after that marks the end of the content.
  EXPECT_EQ(reader.read_content_part(part, 2), 2);
  EXPECT_EQ(reader.read_content_part(part, 2), 1);
  EXPECT_EQ(reader.read_content_part(part, 2), 0);
}

TEST(HttpReader, RefusesRequestsWhoseLengthIsInDoubt)
{
  // In order: a coding that does not show where the body ends, two framings at once, a blank
  // inside the target, a word too many, and a method with a character that no HTTP token may hold.
  // With a guessed length, the rest of a body could be taken for the next request.
  std::string const requests[] = {
    "GET / HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n",
    "PUT / HTTP/1.1\r\nTransfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n",
    "GET /a b HTTP/1.1\r\n\r\n",
    "GET / HTTP/1.1 extra\r\n\r\n",
    "G(T / HTTP/1.1\r\n\r\n",
  };
  for (std::string const& request : requests) {
    MemorySource source(request);
    http_message_reader reader(source, false, maxHeader, maxContent);
    EXPECT_FALSE(reader.read_header()) << request;
  }
}

// Returning 0 stops the transfer.
int abandon(unsigned, unsigned)
{
  return 0;
}

TEST(HttpReader, AProgressFunctionCanAbandonTheTransfer)
{
  MemorySource source("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", 4);
  http_message_reader reader(source, true, maxHeader, maxContent);
  reader.set_progress(abandon);
  size_t length = 0;
  // Either step may be the one that stops, since pieces of four bytes need several reads for the
  // header alone.
  EXPECT_FALSE(reader.read_header() && reader.read_content(length));
  EXPECT_EQ(reader.error(), "Transfer abandoned");
}

} // namespace
