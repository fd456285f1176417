#pragma once
// RC5-32/12/b: the block cipher of Rivest's definition with 32-bit words, 12 rounds and a key of
// b bytes (0 to 255). A block is 8 bytes, read as two 32-bit words, little-endian (the first
// byte is the low byte of the first word).
#include <cstddef>
#include <cstdint>

class RC5
{
public:
  static constexpr size_t kBlockSize = 8;
  static constexpr size_t kMaxKeyLength = 255;

  // Expands the key. Throws XException for a key longer than kMaxKeyLength, or a null key of
  // some length.
  RC5(unsigned char const* key, size_t keyLength);
  // Overwrites the expanded key.
  ~RC5();
  RC5(RC5 const&) = delete;
  RC5& operator=(RC5 const&) = delete;

  // One block, in place.
  void encryptBlock(unsigned char* block) const;
  void decryptBlock(unsigned char* block) const;

  // The same on a block as its two words.
  void encryptWords(uint32_t& a, uint32_t& b) const;
  void decryptWords(uint32_t& a, uint32_t& b) const;

  static uint32_t LoadWord(unsigned char const* bytes);
  static void StoreWord(uint32_t word, unsigned char* bytes);

private:
  static constexpr int kRounds = 12;
  static constexpr int kTableSize = 2 * kRounds + 2;

  uint32_t table[kTableSize];
};
