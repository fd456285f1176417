// RC5 against its published test vectors, and the CBC layout of Enigma: what it writes, what
// it reads back, and what it refuses.
#include "platform/orlast/Enigma.h"
#include "platform/orlast/RC5.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes fromHex(std::string const& hex)
{
  Bytes bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

Buffer bufferOf(Bytes const& bytes)
{
  Buffer b;
  b.copyFrom(reinterpret_cast<char const*>(bytes.data()), uint32_t(bytes.size()));
  return b;
}

Bytes bytesOf(Buffer const& b)
{
  auto const* p = reinterpret_cast<unsigned char const*>(b.getConst());
  return Bytes(p, p + b.getCapacity());
}

// RC5-32/12/16 examples of the cipher's definition: each block is the previous one's output.
struct BlockVector
{
  char const* key;
  char const* plain;
  char const* cipher;
};

BlockVector const kPublishedVectors[] = {
    {"00000000000000000000000000000000", "0000000000000000", "21A5DBEE154B8F6D"},
    {"915F4619BE41B2516355A50110A9CE91", "21A5DBEE154B8F6D", "F7C013AC5B2B8952"},
    {"783348E75AEB0F2FD7B169BB8DC16787", "F7C013AC5B2B8952", "2F42B3B70369FC92"},
    {"DC49DB1375A5584F6485B413B5F12BAF", "2F42B3B70369FC92", "65C178B284D197CC"},
    {"5269F149D41BA0152497574D7F153125", "65C178B284D197CC", "EB44E415DA319824"},
};

// A cipher text that decrypts to nothing: the IV is the vector's plain block with a whole block
// of padding taken out, so that the first CBC block enciphers exactly the vector's plain block.
Bytes emptyTextCipher(BlockVector const& v)
{
  Bytes text = fromHex(v.plain);
  for (unsigned char& byte : text)
    byte ^= 0x08;
  Bytes const block = fromHex(v.cipher);
  text.insert(text.end(), block.begin(), block.end());
  return text;
}

} // namespace

TEST(EnigmaTest, TheBlockFunctionGivesThePublishedVectorsAndInvertsThem)
{
  for (BlockVector const& v : kPublishedVectors) {
    SCOPED_TRACE(v.key);
    Bytes const key = fromHex(v.key);
    RC5 const rc5(key.data(), key.size());
    Bytes block = fromHex(v.plain);
    rc5.encryptBlock(block.data());
    EXPECT_EQ(block, fromHex(v.cipher));
    rc5.decryptBlock(block.data());
    EXPECT_EQ(block, fromHex(v.plain));
  }
}

TEST(EnigmaTest, CipherBlockChainingOverThePublishedVectorsDecryptsToTheEmptyText)
{
  for (BlockVector const& v : kPublishedVectors) {
    SCOPED_TRACE(v.key);
    Bytes const key = fromHex(v.key);
    Buffer plain;
    plain.copyString("left over");
    EXPECT_TRUE(Enigma::DecryptUsingRC5(bufferOf(emptyTextCipher(v)), plain, key.data(), key.size()));
    EXPECT_EQ(plain.getCapacity(), 0u);
  }
}

TEST(EnigmaTest, EveryLengthRoundTripsInTheDocumentedLayoutWithAFreshIV)
{
  Bytes const key = fromHex("0123456789ABCDEF0123456789ABCDEF");
  std::vector<uint32_t> lengths;
  for (uint32_t n = 0; n <= 33; ++n)
    lengths.push_back(n);
  lengths.push_back(250008);
  for (uint32_t const length : lengths) {
    SCOPED_TRACE(length);
    Buffer plain;
    plain.setCapacity(length);
    for (uint32_t i = 0; i < length; ++i)
      plain.setAt(i, static_cast<unsigned char>(i * 7 + 3));
    Buffer first;
    Buffer second;
    Enigma::EncryptUsingRC5(plain, first, key.data(), key.size());
    Enigma::EncryptUsingRC5(plain, second, key.data(), key.size());
    EXPECT_EQ(first.getCapacity(), 16 + 8 * (length / 8));
    EXPECT_NE(bytesOf(first), bytesOf(second));
    Buffer back;
    ASSERT_TRUE(Enigma::DecryptUsingRC5(first, back, key.data(), key.size()));
    EXPECT_EQ(bytesOf(back), bytesOf(plain));
  }

  // One buffer in and out, and keys of no byte and of the longest length.
  for (size_t const keyLength : {size_t(0), size_t(RC5::kMaxKeyLength)}) {
    Bytes const longKey(keyLength, 0x5A);
    Buffer text;
    text.copyString("in place");
    Enigma::EncryptUsingRC5(text, text, longKey.data(), longKey.size());
    EXPECT_EQ(text.getCapacity(), 24u);
    ASSERT_TRUE(Enigma::DecryptUsingRC5(text, text, longKey.data(), longKey.size()));
    EXPECT_STREQ(text.getConst(), "in place");
  }
}

TEST(EnigmaTest, ShortRaggedAndBadlyPaddedTextsAreRefusedWithAnEmptyResult)
{
  BlockVector const& v = kPublishedVectors[0];
  Bytes const key = fromHex(v.key);
  Bytes const good = emptyTextCipher(v);

  std::vector<Bytes> refused;
  refused.push_back({});
  refused.push_back(Bytes(good.begin(), good.begin() + 8));   // the IV alone
  refused.push_back(Bytes(good.begin(), good.end() - 1));     // ragged
  Bytes longer = good;
  longer.push_back(0);
  refused.push_back(longer);
  // Padding values 9 and 0, and a padding of 2 whose other byte is not 2: the IV changes exactly
  // those bytes of the first plain block.
  for (unsigned char const last : {0x01, 0x08}) {
    Bytes bad = good;
    bad[7] ^= last;
    refused.push_back(bad);
  }
  Bytes two = good;
  two[7] ^= 0x08 ^ 0x02;
  refused.push_back(two);

  for (Bytes const& text : refused) {
    SCOPED_TRACE(text.size());
    Buffer plain;
    plain.copyString("left over");
    EXPECT_FALSE(Enigma::DecryptUsingRC5(bufferOf(text), plain, key.data(), key.size()));
    EXPECT_EQ(plain.getCapacity(), 0u);
  }

  // The same text under another key fails its padding.
  Bytes const otherKey = fromHex(kPublishedVectors[1].key);
  Buffer plain;
  EXPECT_FALSE(Enigma::DecryptUsingRC5(bufferOf(good), plain, otherKey.data(), otherKey.size()));
}

TEST(EnigmaTest, AKeyLongerThanTheCipherAllowsIsRefused)
{
  Bytes const key(RC5::kMaxKeyLength + 1, 1);
  Buffer text;
  text.copyString("x");
  Buffer out;
  EXPECT_THROW(Enigma::EncryptUsingRC5(text, out, key.data(), key.size()), XException);
  EXPECT_THROW(Enigma::DecryptUsingRC5(text, out, key.data(), key.size()), XException);
  EXPECT_THROW(RC5(nullptr, 16), XException);
}
