#include "platform/orlast/RC5.h"

#include "utility/XException.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <bit>

namespace
{
// The magic constants of the definition for 32-bit words: Odd((e - 2) * 2^32) and
// Odd((phi - 1) * 2^32).
constexpr uint32_t kP32 = 0xB7E15163u;
constexpr uint32_t kQ32 = 0x9E3779B9u;
constexpr size_t kWordBytes = 4;
constexpr size_t kMaxKeyWords = (RC5::kMaxKeyLength + kWordBytes - 1) / kWordBytes;
}

RC5::RC5(unsigned char const* key, size_t keyLength)
{
  if (keyLength > kMaxKeyLength)
    throw XException() << "An RC5 key has at most " << uint32_t(kMaxKeyLength) << " bytes.";
  if (!key && keyLength > 0)
    throw XException("An RC5 key is missing.");

  // The key's bytes as little-endian words, at least one.
  size_t const keyWords = std::max<size_t>(1, (keyLength + kWordBytes - 1) / kWordBytes);
  uint32_t words[kMaxKeyWords] = {};
  for (size_t i = keyLength; i-- > 0;)
    words[i / kWordBytes] = (words[i / kWordBytes] << 8) + key[i];

  table[0] = kP32;
  for (int i = 1; i < kTableSize; ++i)
    table[i] = table[i - 1] + kQ32;

  // Three passes over the longer of the two arrays mix the key into the table.
  uint32_t a = 0;
  uint32_t b = 0;
  size_t i = 0;
  size_t j = 0;
  size_t const steps = 3 * std::max<size_t>(kTableSize, keyWords);
  for (size_t step = 0; step < steps; ++step)
  {
    a = table[i] = std::rotl(table[i] + a + b, 3);
    b = words[j] = std::rotl(words[j] + a + b, int((a + b) & 31));
    i = (i + 1) % kTableSize;
    j = (j + 1) % keyWords;
  }
  OPENSSL_cleanse(words, sizeof words);
}

RC5::~RC5()
{
  OPENSSL_cleanse(table, sizeof table);
}

void RC5::encryptWords(uint32_t& a, uint32_t& b) const
{
  uint32_t x = a + table[0];
  uint32_t y = b + table[1];
  for (int round = 1; round <= kRounds; ++round)
  {
    x = std::rotl(x ^ y, int(y & 31)) + table[2 * round];
    y = std::rotl(y ^ x, int(x & 31)) + table[2 * round + 1];
  }
  a = x;
  b = y;
}

void RC5::decryptWords(uint32_t& a, uint32_t& b) const
{
  uint32_t x = a;
  uint32_t y = b;
  for (int round = kRounds; round >= 1; --round)
  {
    y = std::rotr(y - table[2 * round + 1], int(x & 31)) ^ x;
    x = std::rotr(x - table[2 * round], int(y & 31)) ^ y;
  }
  a = x - table[0];
  b = y - table[1];
}

void RC5::encryptBlock(unsigned char* block) const
{
  uint32_t a = LoadWord(block);
  uint32_t b = LoadWord(block + kWordBytes);
  encryptWords(a, b);
  StoreWord(a, block);
  StoreWord(b, block + kWordBytes);
}

void RC5::decryptBlock(unsigned char* block) const
{
  uint32_t a = LoadWord(block);
  uint32_t b = LoadWord(block + kWordBytes);
  decryptWords(a, b);
  StoreWord(a, block);
  StoreWord(b, block + kWordBytes);
}

uint32_t RC5::LoadWord(unsigned char const* bytes)
{
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
         uint32_t(bytes[3]) << 24;
}

void RC5::StoreWord(uint32_t word, unsigned char* bytes)
{
  bytes[0] = static_cast<unsigned char>(word);
  bytes[1] = static_cast<unsigned char>(word >> 8);
  bytes[2] = static_cast<unsigned char>(word >> 16);
  bytes[3] = static_cast<unsigned char>(word >> 24);
}
