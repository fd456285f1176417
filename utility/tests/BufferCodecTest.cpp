/*
 * Checks base64 and compression in Buffer with fixed texts, round trips over random bytes, and
 * damaged input. Plain strings go in through bufferOf and come back through bytesOf, which returns
 * the full size, so a trailing zero byte or a wrong length shows up as a difference. The random
 * bytes come from generators with fixed seeds, so a failure repeats on the next run. Within a test
 * the draws share one generator, so adding or reordering draws changes the data that follows.
 */
#include "utility/Buffer.h"
#include "utility/XException.h"
#include "utility/tests/BufferBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>

namespace
{
// Both the corruption tests and the random damage test compare against this text, so a failed
// uncompress has one message whatever the cause.
char const kUncompressError[] = "Internal error: unable to uncompress buffer.";

// Zero bytes can occur anywhere in the result, so it must be handled by its length and not as a C
// string.
std::string randomBytes(std::mt19937& random, size_t n)
{
  std::string bytes(n, '\0');
  for (char& c : bytes)
    c = char(random());
  return bytes;
}

// The result includes the line feeds and the final zero byte, since that zero counts towards the
// buffer's size.
std::string base64Of(std::string const& bytes, uint32_t lineLength)
{
  Buffer out;
  bufferOf(bytes).copyToBase64(out, lineLength);
  return bytesOf(out);
}

// The text goes in without a terminating zero, so the decoder has to stop by size.
std::string decodedBase64(std::string const& text)
{
  Buffer out;
  out.copyFromBase64(bufferOf(text));
  return bytesOf(out);
}

// The text handed to a decoder into `decoded` in pieces of random lengths below maxPiece.
std::string decodedInPieces(std::string const& text, Buffer decoded, uint32_t expected, std::mt19937& random,
                            size_t maxPiece)
{
  // The decoder writes into the by-value copy, so the caller's buffer stays as it was. The tests
  // pass values for expected that are far too small or too large and want the same bytes, so it
  // must not act as a limit.
  Buffer::Base64Decoder decoder(decoded, expected);
  for (size_t at = 0; at < text.size();)
  {
    // Pieces run from 0 to maxPiece - 1 characters, so empty ones are tried too. With a maxPiece
    // of 1 the loop would never advance, and 0 would divide by zero.
    size_t const piece = std::min<size_t>(text.size() - at, random() % maxPiece);
    decoder.add(text.data() + at, uint32_t(piece));
    at += piece;
  }
  // The result is read only after finish, which tells the decoder that no more text will come.
  decoder.finish();
  return bytesOf(decoded);
}

// Passes only if uncompress throws an XException with the common message and leaves the stored
// bytes and size as they were.
void expectUncompressFails(std::string const& stored)
{
  Buffer b = bufferOf(stored);
  try
  {
    b.uncompress();
    // ADD_FAILURE records the failure without leaving the function, so the comparison below still
    // runs.
    ADD_FAILURE() << "no exception";
  }
  catch (XException const& e)
  {
    EXPECT_STREQ(e.what(), kUncompressError);
  }
  EXPECT_EQ(bytesOf(b), stored) << "a failed uncompress changed the buffer";
}
}

// Checks values at the edges of the ranges: 0 to 25 are capitals, 26 to 51 small letters, 52 to 61
// digits. Index 64 is no digit value but gives the padding character.
TEST(Base64, AlphabetOfRfc4648)
{
  EXPECT_EQ(Buffer::GetBase64char(0), 'A');
  EXPECT_EQ(Buffer::GetBase64char(25), 'Z');
  EXPECT_EQ(Buffer::GetBase64char(26), 'a');
  EXPECT_EQ(Buffer::GetBase64char(52), '0');
  EXPECT_EQ(Buffer::GetBase64char(62), '+');
  EXPECT_EQ(Buffer::GetBase64char(63), '/');
  EXPECT_EQ(Buffer::GetBase64char(64), '=');
}

// For "f", 0x66, the first six bits are 25, 'Z', and the remaining two, filled with zeros, are 32,
// 'g'; two '=' complete the group.
TEST(Base64, OutputIsPaddedAndEndsWithLineFeedAndZero)
{
  using namespace std::string_literals;
  // The s suffix keeps the zero byte inside the expected string; a plain literal would end before
  // it in the comparison.
  EXPECT_EQ(base64Of("f", 72), "Zg==\n\0"s);
  EXPECT_EQ(base64Of("fo", 72), "Zm8=\n\0"s);
  EXPECT_EQ(base64Of("foo", 72), "Zm9v\n\0"s);
  EXPECT_EQ(base64Of("foobar", 72), "Zm9vYmFy\n\0"s);
  // The text fills its last line exactly, and still only one line feed follows it.
  EXPECT_EQ(base64Of("foobar", 4), "Zm9v\nYmFy\n\0"s);
  EXPECT_EQ(base64Of("foobarx", 4), "Zm9v\nYmFy\neA==\n\0"s);
  EXPECT_EQ(base64Of("\xff\xfe", 72), "//4=\n\0"s);
  // Empty input gives an empty buffer, without even the line feed and the zero.
  EXPECT_EQ(base64Of("", 72), "");
  // A line length of 0 would divide by zero; it gives one unbroken line.
  EXPECT_EQ(base64Of("foobar", 0), "Zm9vYmFy\n\0"s);
}

TEST(Base64, DecodingSkipsEverythingOutsideTheAlphabet)
{
  EXPECT_EQ(decodedBase64("Zm9vYmFy"), "foobar");
  // The padding here follows two complete groups and is skipped like the other foreign characters.
  EXPECT_EQ(decodedBase64(" Zm9v\r\nY*m F y==\n"), "foobar");
  EXPECT_EQ(decodedBase64("Zg=="), "f");
  EXPECT_EQ(decodedBase64("Zm8="), "fo");
  // A lone character carries too few bits for a byte; nothing at all gives nothing.
  EXPECT_EQ(decodedBase64("Z"), "");
  EXPECT_EQ(decodedBase64("!!!\xff\x80"), "");
  EXPECT_EQ(decodedBase64(""), "");
}

// Line lengths run from 1 to 80, so many are no multiple of four; the decoder must not depend on
// where the line feeds fall.
TEST(Base64, RoundTripOfBinaryDataInEveryLength)
{
  std::mt19937 random(7);
  for (size_t n = 0; n < 200; ++n)
  {
    std::string const bytes = randomBytes(random, n);
    Buffer encoded;
    bufferOf(bytes).copyToBase64(encoded, 1 + uint32_t(n % 80));
    Buffer decoded;
    decoded.copyFromBase64(encoded);
    ASSERT_EQ(bytesOf(decoded), bytes) << n;
  }
}

// Text handed over in pieces of any lengths, cut inside groups and between a group's padding,
// decodes to the bytes of the whole, also into a buffer that held bytes before.
TEST(Base64, DecodingInPiecesGivesTheBytesOfTheWhole)
{
  std::mt19937 random(11);
  for (size_t n : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(100), size_t(5000)})
  {
    std::string const bytes = randomBytes(random, n);
    // Behind the digits come a line feed, a zero byte and " *", which must add nothing. For n = 0
    // the text is just " *", and the old content must still give way to an empty result.
    std::string const text = base64Of(bytes, 1 + uint32_t(n % 75)) + " *";
    for (uint32_t expected : {0u, 3u, 100000u})
      ASSERT_EQ(decodedInPieces(text, bufferOf("what was there"), expected, random, 9), bytes) << n << " " << expected;
  }
}

// The run of whole groups stops before the first group that holds a byte outside the alphabet,
// wherever in the group it stands, or that is cut short; the groups before it are all decoded.
TEST(Base64, WholeGroupsDecodeUpToTheFirstGroupWithAnotherByte)
{
  std::mt19937 random(3);
  std::string const bytes = randomBytes(random, 300);
  // 300 bytes make exactly 400 digits without padding; substr cuts off the line feed and the zero.
  std::string const digits = base64Of(bytes, 0).substr(0, 400);
  // Returns how many characters were consumed, not how many bytes were written. The '#' filling
  // shows where writing stopped.
  auto const decode = [](std::string const& text, size_t length, std::string& out) {
    out.assign(text.size() / 4 * 3, '#');
    return Buffer::DecodeBase64Groups(reinterpret_cast<unsigned char const*>(text.data()), length, out.data());
  };
  std::string out;
  ASSERT_EQ(decode(digits, digits.size(), out), digits.size());
  EXPECT_EQ(out, bytes);
  // 399 characters hold 99 whole groups: 396 characters, 297 bytes.
  EXPECT_EQ(decode(digits, 399, out), 396u);
  EXPECT_EQ(out.substr(0, 297), bytes.substr(0, 297));
  EXPECT_EQ(out[297], '#') << "a group cut short was decoded";
  for (char const other : {'=', '\n', ' ', '*', '-', '_', '\0', '\x80', '\xff'})
    for (size_t at = 0; at < digits.size(); at += 1 + at % 7)
    {
      // The uneven step reaches all four places in a group. With at = 10, two groups come before
      // the damaged one, so 8 characters are consumed, 6 bytes written, and out[6] is still '#'.
      std::string damaged = digits;
      damaged[at] = other;
      ASSERT_EQ(decode(damaged, damaged.size(), out), at / 4 * 4) << at << " " << int(other);
      ASSERT_EQ(out.substr(0, at / 4 * 3), bytes.substr(0, at / 4 * 3)) << at;
      ASSERT_EQ(out[at / 4 * 3], '#') << at;
    }
  // Long pieces with line feeds in them go through runs of groups and the bytes between them.
  std::string const document = randomBytes(random, 20000);
  std::string const lined = base64Of(document, 76);
  for (uint32_t expected : {0u, 20000u})
    ASSERT_EQ(decodedInPieces(lined, Buffer(), expected, random, 500), document) << expected;
}

// EncodeBase64 writes digits and padding only, with no line feed or zero, and returns their
// number.
TEST(Base64, DigitsWrittenInPlaceAreThoseOfTheLinedText)
{
  struct Case
  {
    std::string bytes;
    std::string digits;
  };
  Case const cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
                        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
  for (Case const& each : cases)
  {
    char out[16];
    std::fill(std::begin(out), std::end(out), '#');
    size_t const written =
        Buffer::EncodeBase64(reinterpret_cast<unsigned char const*>(each.bytes.data()), each.bytes.size(), out);
    EXPECT_EQ(std::string(out, written), each.digits) << each.bytes;
    EXPECT_EQ(out[written], '#') << "written past the digits of " << each.bytes;
  }
  // Starts at 1 because empty input has no line feed and zero in the lined text, so the comparison
  // below would not hold. The room needed is four digits for each started group of three: n = 4
  // gives 6 / 3 * 4 = 8.
  std::mt19937 random(5);
  for (size_t n = 1; n < 200; ++n)
  {
    std::string const bytes = randomBytes(random, n);
    std::string digits((n + 2) / 3 * 4, '#');
    Buffer::EncodeBase64(reinterpret_cast<unsigned char const*>(bytes.data()), n, digits.data());
    ASSERT_EQ(digits + "\n" + std::string(1, '\0'), base64Of(bytes, 0)) << n;
  }
}

// Source and target are the same object, so the input must not be lost before it has been read.
TEST(Base64, EncodingIntoItselfAndDecodingFromItself)
{
  Buffer b = bufferOf("foobar");
  b.copyToBase64(b, 72);
  EXPECT_STREQ(b.getConst(), "Zm9vYmFy\n");
  b.copyFromBase64(b);
  EXPECT_EQ(bytesOf(b), "foobar");
}

// The page size must not leak into the restored size: 5000 bytes come back as 5000, not as 5120,
// the next multiple of 128.
TEST(Compression, RoundTripRestoresBytesAndSize)
{
  std::mt19937 random(11);
  std::string text;
  while (text.size() < 100000)
    text += "line " + std::to_string(random() % 1000) + " of some text\n";
  for (std::string const& bytes : {std::string(), std::string("a"), text, randomBytes(random, 5000)})
  {
    Buffer b = bufferOf(bytes);
    b.setPageSize(128);
    ASSERT_TRUE(b.compress());
    b.uncompress();
    EXPECT_EQ(bytesOf(b), bytes);
  }
}

// 300 is 0x012C, so the four header bytes are 00 00 01 2C. The source of compressTo stays
// unchanged.
TEST(Compression, HeaderHoldsTheLengthBigEndian)
{
  Buffer const plain = bufferOf(std::string(300, 'x'));
  Buffer compressed;
  ASSERT_TRUE(plain.compressTo(compressed));
  EXPECT_EQ(bytesOf(compressed).substr(0, 4), std::string("\x00\x00\x01\x2C", 4));
  EXPECT_LT(compressed.getCapacity(), 300u);
  EXPECT_EQ(bytesOf(plain), std::string(300, 'x'));
}

// Random bytes hardly shrink, and the header and zlib's own framing come on top, so the output can
// be larger than the input and needs room for that.
TEST(Compression, IncompressibleDataOfAnySmallSizeStillCompresses)
{
  std::mt19937 random(3);
  for (size_t n = 0; n < 1200; n += 7)
  {
    std::string const bytes = randomBytes(random, n);
    Buffer b = bufferOf(bytes);
    ASSERT_TRUE(b.compress()) << n;
    b.uncompress();
    ASSERT_EQ(bytesOf(b), bytes) << n;
  }
}

TEST(Compression, CorruptBuffersThrowAndStayUnchanged)
{
  // The content is 1004 bytes, 0x03EC. The altered headers below say 999 (0x03E7) and 1005
  // (0x03ED), just to either side of it.
  Buffer b = bufferOf(std::string(1000, 'q') + "tail");
  ASSERT_TRUE(b.compress());
  std::string const good = bytesOf(b);

  expectUncompressFails("");
  expectUncompressFails("\x00\x00");
  expectUncompressFails(good.substr(0, 4));
  expectUncompressFails(good.substr(0, good.size() - 3));
  expectUncompressFails(good.substr(0, 4) + "this is no zlib stream");
  // A header that says less than the stream holds.
  expectUncompressFails(std::string("\x00\x00\x03\xE7", 4) + good.substr(4));
  // A header that says more: the rest would be bytes nobody wrote.
  expectUncompressFails(std::string("\x00\x00\x03\xED", 4) + good.substr(4));
  // A header far beyond what the stream could expand to is refused before anything is allocated.
  expectUncompressFails(std::string("\xFF\xFF\xFF\xFF", 4) + good.substr(4));
}

// Damage may end in the common exception or in a buffer of the original size; another size or
// another exception fails the test.
TEST(Compression, RandomDamageNeverCrashes)
{
  std::mt19937 random(5);
  std::string text;
  while (text.size() < 4000)
    text += "word" + std::to_string(random() % 50) + ' ';
  Buffer b = bufferOf(text);
  ASSERT_TRUE(b.compress());
  std::string const good = bytesOf(b);
  for (int round = 0; round < 2000; ++round)
  {
    std::string damaged = good;
    // One to four bytes are overwritten. A drawn byte can equal the one it replaces, so a round
    // may leave the data intact and uncompress may succeed.
    for (int flips = 1 + int(random() % 4); flips > 0; --flips)
      damaged[random() % damaged.size()] = char(random());
    // Every third round also cuts the data, to anything from nothing to one byte less than its
    // length.
    if (round % 3 == 0)
      damaged.resize(random() % damaged.size());
    Buffer attempt = bufferOf(damaged);
    try
    {
      attempt.uncompress();
      EXPECT_EQ(attempt.getCapacity(), text.size());
    }
    catch (XException const& e)
    {
      EXPECT_STREQ(e.what(), kUncompressError);
    }
  }
}
