/*
 * Checks Buffer's sizes, text and number appending, raw bytes and ownership, then the block cache
 * and the scoped flag. EXPECT_STREQ on getConst sees the text up to the first zero byte, while
 * bytesOf sees the whole size, so the two answer different questions. Blocks that change hands are
 * made with ::operator new, and each test frees just those that neither a buffer nor a cache owns
 * at the end.
 */
#include "utility/BitFlipper.h"
#include "utility/Buffer.h"
#include "utility/BufferCache.h"
#include "utility/tests/BufferBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

// An empty buffer has no block, so get is null, but getConst still gives a readable empty string.
// A byte past the size reads as 0xFF, yet a bit there reads as false.
TEST(Buffer, NewBufferIsEmpty)
{
  Buffer b;
  EXPECT_STREQ(b.getConst(), "");
  EXPECT_EQ(b.get(), nullptr);
  EXPECT_EQ(b.getCapacity(), 0u);
  EXPECT_EQ(b.getAt(0), 0xFF);
  EXPECT_FALSE(b.getBit(0));
}

// Sizes are not simply multiples of the page: in this sequence 1 and 129 stay exact while 5 and
// 200 become 128 and 256. Setting 0 returns to the state without a block.
TEST(Buffer, GrowthRoundsToThePageAndShrinkingKeepsTheAllocation)
{
  Buffer paged;
  paged.setPageSize(128);
  EXPECT_EQ(paged.setCapacity(1), 1u);
  EXPECT_EQ(paged.setCapacity(5), 128u);
  EXPECT_EQ(paged.setCapacity(129), 129u);
  EXPECT_EQ(paged.setCapacity(200), 256u);
  EXPECT_EQ(paged.setCapacity(0), 0u);
  EXPECT_EQ(paged.get(), nullptr);

  Buffer exact;
  EXPECT_EQ(exact.setCapacity(10), 10u);
  EXPECT_EQ(exact.setCapacity(10), 10u);
  EXPECT_EQ(exact.setCapacity(11), 11u);
  // A page size of 0 would divide by zero; it acts as 1.
  exact.setPageSize(0);
  EXPECT_EQ(exact.setCapacity(12), 12u);
}

TEST(Buffer, AppendingTextKeepsOneTerminator)
{
  Buffer b;
  b << "ab" << "cd";
  EXPECT_STREQ(b.getConst(), "abcd");
  // Four letters and one zero: the second append overwrote the terminator of the first.
  EXPECT_EQ(b.getCapacity(), 5u);
  // An empty string, a null pointer and a zero character each add nothing, so the size stays 5.
  b << "" << static_cast<char const*>(nullptr) << char(0);
  EXPECT_EQ(bytesOf(b), std::string("abcd", 5));
  // Appending its own text, which growing moves, doubles it.
  b << b.getConst();
  EXPECT_STREQ(b.getConst(), "abcdabcd");
  // Points at the last "cd" of the buffer's own text, so the source has to survive the move to a
  // larger block.
  b << b.getConst() + 6;
  EXPECT_STREQ(b.getConst(), "abcdabcdcd");
}

// The text ends at index 2, so 'c' goes there and the new terminator at 3. The size drops from 6
// to 4 and "xyz" is gone.
TEST(Buffer, AppendingTextOverwritesWhatFollowsTheFirstZeroByte)
{
  Buffer b = bufferOf(std::string("ab\0xyz", 6));
  b << "c";
  EXPECT_EQ(bytesOf(b), std::string("abc\0", 4));
}

// The 8-bit integer types are character types to C++, yet they must print as numbers; only char
// prints as a character. The smallest 64-bit value is included because its negation does not fit
// the type.
TEST(Buffer, IntegersAppendAsDecimalNumbers)
{
  Buffer b;
  b << uint8_t(65) << ' ' << char(65) << ' ' << int8_t(-5) << ' ' << int16_t(-32768) << ' ' << uint16_t(65535)
    << ' ' << int32_t(-2147483647 - 1) << ' ' << uint32_t(4294967295u) << ' ' << INT64_MIN << ' ' << UINT64_MAX
    << ' ' << -5LL << ' ' << 7ULL << ' ' << size_t(9);
  EXPECT_STREQ(b.getConst(), "65 A -5 -32768 65535 -2147483648 4294967295 -9223372036854775808 "
                             "18446744073709551615 -5 7 9");
}

TEST(Buffer, FancyNumbersGetThousandsSeparators)
{
  struct Case
  {
    bool fancy;
    int64_t value;
    char const* expected;
  };
  // The sign must not count as a digit: -123456 has six digits, and counting the sign would put a
  // separator right behind it.
  for (Case const& c : {Case{true, 1234567, "1,234,567"}, Case{true, -1000, "-1,000"}, Case{true, 999, "999"},
                        Case{true, -123456, "-123,456"}, Case{true, 1000000, "1,000,000"}, Case{false, 1234567, "1234567"},
                        Case{false, -1000, "-1000"}, Case{false, 999, "999"}})
  {
    Buffer b;
    b.setFancy(c.fancy);
    b << c.value;
    EXPECT_STREQ(b.getConst(), c.expected) << c.value;
  }
  Buffer text;
  text.setFancy(true);
  text.appendInteger("-1234567");
  EXPECT_STREQ(text.getConst(), "-1,234,567");
}

TEST(Buffer, CopyingTakesThePageSizeButNotTheFancyFlag)
{
  Buffer source;
  source.setPageSize(128);
  source.setFancy(true);
  source << "x";
  Buffer copy(source);
  EXPECT_STREQ(copy.getConst(), "x");
  EXPECT_EQ(copy.setCapacity(3), 3u);
  EXPECT_EQ(copy.setCapacity(4), 128u);
  // Emptied first, so that the number is not appended to "x". The result "1000" without a
  // separator shows that the flag was not copied.
  copy.setCapacity(0);
  copy << int32_t(1000);
  EXPECT_STREQ(copy.getConst(), "1000");
}

TEST(Buffer, CopyStringForms)
{
  Buffer b;
  b.copyString("hello", 3);
  EXPECT_EQ(bytesOf(b), std::string("hel\0", 4));
  // A length beyond the text is filled up with zeros: two letters, two zeros and the terminator
  // make 5 bytes.
  b.copyString("hi", 4);
  EXPECT_EQ(bytesOf(b), std::string("hi\0\0\0", 5));
  b.copyString("text");
  b.copyString(b.getConst());
  EXPECT_STREQ(b.getConst(), "text");
  // A pointer into its own text, which the copy frees.
  b.copyString(b.getConst() + 2);
  EXPECT_STREQ(b.getConst(), "xt");
  // The same with a length, past the allocation.
  b.copyString(b.getConst() + 1, 300);
  EXPECT_EQ(bytesOf(b), "t" + std::string(300, '\0'));
  // Both an empty string and a null pointer leave the buffer without a block.
  b.copyString("");
  EXPECT_EQ(b.get(), nullptr);
  b.copyString(nullptr);
  EXPECT_EQ(b.getCapacity(), 0u);
}

TEST(Buffer, AppendTradeTakeAndDiscard)
{
  Buffer a = bufferOf("ab");
  // This append takes raw bytes by count: the zero does not end them, and no terminator is added.
  a.append(reinterpret_cast<unsigned char const*>("\0c"), 2);
  EXPECT_EQ(bytesOf(a), std::string("ab\0c", 4));
  a.append(reinterpret_cast<unsigned char const*>(a.getConst()), 2);
  EXPECT_EQ(bytesOf(a), std::string("ab\0cab", 6));

  Buffer b;
  b.setPageSize(128);
  b << "zz";
  a.trade(b);
  EXPECT_STREQ(a.getConst(), "zz");
  EXPECT_EQ(bytesOf(b), std::string("ab\0cab", 6));
  // The page size stayed with each buffer: a (page 1) now holds b's 128-byte block.
  EXPECT_EQ(a.setCapacity(3), 128u);

  // take makes the buffer the owner of this block, so the test must not delete it afterwards.
  char* owned = static_cast<char*>(::operator new(3));
  std::memcpy(owned, "xyz", 3);
  a.take(owned, 3);
  EXPECT_EQ(bytesOf(a), "xyz");
  // The pointer has to be fetched before discardBuffer, which drops the block without freeing it;
  // from then on the test owns it.
  char* handedOut = a.get();
  a.discardBuffer();
  EXPECT_EQ(a.getCapacity(), 0u);
  ::operator delete(handedOut);
}

// Bit 0 is the highest bit of the first byte, so 0x80 sets bit 0 and the 0x01 in the second byte
// is bit 15.
TEST(Buffer, BytesAndBitsPastTheSizeAreNoError)
{
  Buffer b = bufferOf(std::string("\x80\x01", 2));
  EXPECT_TRUE(b.getBit(0));
  EXPECT_FALSE(b.getBit(1));
  EXPECT_TRUE(b.getBit(15));
  EXPECT_FALSE(b.getBit(16));
  // Takes the first byte from 0x80 to 0xC0 and then to 0x40, which is '@'. Writes to bit 16 and
  // byte 2 are ignored and do not enlarge the buffer.
  b.setBit(1, true);
  b.setBit(0, false);
  b.setBit(16, true);
  EXPECT_EQ(b.getAt(0), 0x40);
  b.setAt(1, 'x');
  b.setAt(2, 'y');
  EXPECT_EQ(bytesOf(b), "@x");
  EXPECT_EQ(b.getAt(2), 0xFF);
}

TEST(Buffer, FillReplaceAndCount)
{
  Buffer b = bufferOf("abca");
  EXPECT_EQ(b.count('a'), 2u);
  b.replace('a', 'z');
  EXPECT_EQ(bytesOf(b), "zbcz");
  b.fill('q');
  EXPECT_EQ(bytesOf(b), "qqqq");
}

// The runs are 2, 3 and 1 bytes long. The second argument limits how many bytes are looked at, so
// with 2 only "ab" counts.
TEST(Buffer, LongestRunBetweenSeparators)
{
  Buffer b = bufferOf("ab\ncde\nf");
  EXPECT_EQ(b.getMaxRangeBetween('\n'), 3u);
  EXPECT_EQ(b.getMaxRangeBetween('\n', 2), 2u);
  EXPECT_EQ(b.getMaxRangeBetween('\n', 0), 0u);
  // Past the size the bytes read as 0xFF, which extend the last run.
  EXPECT_EQ(b.getMaxRangeBetween('\n', 12), 5u);
  // Here the bytes past the size are separators themselves, so the longest run is the 8 real
  // bytes.
  EXPECT_EQ(b.getMaxRangeBetween(char(0xFF), 12), 8u);
}

// Occurrences count from 1, and the result is an offset, or -1 if there are fewer. "aa" starts at
// 0, 1 and 2 in "aaaa".
TEST(Buffer, LocateCountsOverlappingOccurrences)
{
  Buffer const aaaa = bufferOf("aaaa");
  Buffer const aa = bufferOf("aa");
  EXPECT_EQ(aaaa.locate(aa, 1), 0);
  EXPECT_EQ(aaaa.locate(aa, 2), 1);
  EXPECT_EQ(aaaa.locate(aa, 3), 2);
  EXPECT_EQ(aaaa.locate(aa, 4), -1);
  EXPECT_EQ(aaaa.locate(aa, 0), -1);
  EXPECT_EQ(bufferOf("a").locate(aa, 1), -1);
  EXPECT_EQ(bufferOf("xyzabxab").locate(bufferOf("ab"), 2), 6);
  Buffer const empty;
  // An empty pattern matches at each offset including the end: 0, 1 and 2 for two bytes, so a
  // fourth match does not exist.
  EXPECT_EQ(bufferOf("ab").locate(empty, 3), 2);
  EXPECT_EQ(bufferOf("ab").locate(empty, 4), -1);
}

TEST(BufferCache, KeepsFreedBlocksBySize)
{
  BufferCache cache(25, 10);
  char* p = static_cast<char*>(::operator new(64));
  cache.free(p, 64);
  // Getting the same pointer back proves that the block was kept; from here the caller owns it
  // again.
  EXPECT_EQ(cache.allocate(64), p);
  // The slot is free again, and a different size gets a fresh block.
  char* fresh = cache.allocate(100);
  EXPECT_NE(fresh, nullptr);
  cache.free(fresh, 100);
  cache.free(p, 64);
  EXPECT_EQ(cache.allocate(100), fresh);
  EXPECT_EQ(cache.allocate(64), p);
  ::operator delete(p);
  ::operator delete(fresh);
}

// The slot holds two blocks, so the first two are kept and come back in reverse order. The third
// already belongs to nobody and must not be touched again.
TEST(BufferCache, FullSlotDeletesAndLastInComesOutFirst)
{
  BufferCache cache(2, 1);
  char* blocks[3];
  for (char*& block : blocks)
    block = static_cast<char*>(::operator new(16));
  for (char* block : blocks)
    cache.free(block, 16);  // the third finds the one slot full and is deleted
  EXPECT_EQ(cache.allocate(16), blocks[1]);
  EXPECT_EQ(cache.allocate(16), blocks[0]);
  ::operator delete(blocks[0]);
  ::operator delete(blocks[1]);
  // Blocks of 0 bytes and null pointers are never kept.
  cache.free(nullptr, 16);
  cache.free(static_cast<char*>(::operator new(0)), 0);
  char* other = cache.allocate(16);
  EXPECT_NE(other, nullptr);
  // Gives flush a block to release; the cache owns it now, so no delete follows.
  cache.free(other, 16);
  cache.flush();
}

// The flag is inverted when the object is made and restored when its scope ends. The throw leaves
// that scope too, so the flag is already false again when the handler runs.
TEST(BitFlipper, InvertsTheFlagForTheBlockAlsoOnException)
{
  bool flag = false;
  {
    BitFlipper flip(flag);
    EXPECT_TRUE(flag);
  }
  EXPECT_FALSE(flag);
  try
  {
    BitFlipper flip(flag);
    EXPECT_TRUE(flag);
    throw std::runtime_error("leave");
  }
  catch (std::runtime_error const&)
  {
  }
  EXPECT_FALSE(flag);
}
