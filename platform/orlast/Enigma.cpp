#include "platform/orlast/Enigma.h"

#include "platform/orlast/RC5.h"
#include "utility/XException.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <cstdint>
#include <cstring>

namespace
{
constexpr size_t kBlock = RC5::kBlockSize;
}

void Enigma::EncryptUsingRC5(Buffer const& plain, Buffer& cipher, unsigned char const* key,
                             unsigned long keyLength)
{
  RC5 const rc5(key, keyLength);
  uint32_t const length = plain.getCapacity();
  uint64_t const padded = (uint64_t(length) / kBlock + 1) * kBlock;
  if (padded + kBlock > UINT32_MAX)
    throw XException("The text is too long to be encrypted.");

  Buffer out;
  out.setCapacity(uint32_t(padded + kBlock));
  auto* bytes = reinterpret_cast<unsigned char*>(out.get());
  if (RAND_bytes(bytes, int(kBlock)) != 1)
    throw XException("No random numbers are available for encryption.");
  if (length > 0)
    std::memcpy(bytes + kBlock, plain.getConst(), length);
  auto const pad = static_cast<unsigned char>(padded - length);
  std::memset(bytes + kBlock + length, pad, pad);

  uint32_t a = RC5::LoadWord(bytes);
  uint32_t b = RC5::LoadWord(bytes + 4);
  for (unsigned char* block = bytes + kBlock; block < bytes + kBlock + padded; block += kBlock)
  {
    a ^= RC5::LoadWord(block);
    b ^= RC5::LoadWord(block + 4);
    rc5.encryptWords(a, b);
    RC5::StoreWord(a, block);
    RC5::StoreWord(b, block + 4);
  }
  cipher.trade(out);
}

bool Enigma::DecryptUsingRC5(Buffer const& cipher, Buffer& plain, unsigned char const* key,
                             unsigned long keyLength)
{
  RC5 const rc5(key, keyLength);
  uint32_t const length = cipher.getCapacity();
  if (length < 2 * kBlock || length % kBlock != 0)
  {
    plain.setCapacity(0);
    return false;
  }

  Buffer out;
  out.setCapacity(length - uint32_t(kBlock));
  auto const* in = reinterpret_cast<unsigned char const*>(cipher.getConst());
  auto* bytes = reinterpret_cast<unsigned char*>(out.get());
  uint32_t previousA = RC5::LoadWord(in);
  uint32_t previousB = RC5::LoadWord(in + 4);
  for (uint32_t at = kBlock; at < length; at += kBlock)
  {
    uint32_t const cipherA = RC5::LoadWord(in + at);
    uint32_t const cipherB = RC5::LoadWord(in + at + 4);
    uint32_t a = cipherA;
    uint32_t b = cipherB;
    rc5.decryptWords(a, b);
    RC5::StoreWord(a ^ previousA, bytes + at - kBlock);
    RC5::StoreWord(b ^ previousB, bytes + at - kBlock + 4);
    previousA = cipherA;
    previousB = cipherB;
  }

  uint32_t const size = out.getCapacity();
  unsigned char const pad = bytes[size - 1];
  bool valid = pad >= 1 && pad <= kBlock;
  for (uint32_t i = 1; valid && i <= pad; ++i)
    valid = bytes[size - i] == pad;
  if (!valid)
  {
    OPENSSL_cleanse(bytes, size);
    plain.setCapacity(0);
    return false;
  }
  out.setCapacity(size - pad);
  plain.trade(out);
  return true;
}
