#include "officedata/documents/ChunkAuthenticator.h"

#include "utility/XException.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>

#include <cstring>
#include <memory>

namespace {

void appendWord(unsigned char* out, uint32_t word)
{
  out[0] = static_cast<unsigned char>(word >> 24);
  out[1] = static_cast<unsigned char>(word >> 16);
  out[2] = static_cast<unsigned char>(word >> 8);
  out[3] = static_cast<unsigned char>(word);
}

[[noreturn]] void throwCryptoFailure()
{
  throw XException("The document's check could not be computed.");
}

} // namespace

ChunkAuthenticator::ChunkAuthenticator(unsigned char const* memberKey, size_t keyLength)
{
  derive(memberKey, keyLength, kKeyLabel, key, sizeof key);
  derive(memberKey, keyLength, kCipherKeyLabel, cipher, sizeof cipher);
}

ChunkAuthenticator::~ChunkAuthenticator()
{
  OPENSSL_cleanse(key, sizeof key);
  OPENSSL_cleanse(cipher, sizeof cipher);
}

void ChunkAuthenticator::derive(unsigned char const* memberKey, size_t keyLength, char const* label,
                                unsigned char* derived, size_t length)
{
  std::unique_ptr<EVP_KDF, decltype(&EVP_KDF_free)> const kdf(EVP_KDF_fetch(nullptr, "HKDF", nullptr),
                                                              &EVP_KDF_free);
  if (!kdf)
    throwCryptoFailure();
  std::unique_ptr<EVP_KDF_CTX, decltype(&EVP_KDF_CTX_free)> const context(EVP_KDF_CTX_new(kdf.get()),
                                                                          &EVP_KDF_CTX_free);
  char digest[] = "SHA256";
  OSSL_PARAM const params[] = {
      OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, const_cast<unsigned char*>(memberKey), keyLength),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, const_cast<char*>(label),
                                        std::char_traits<char>::length(label)),
      OSSL_PARAM_construct_end(),
  };
  if (!context || EVP_KDF_derive(context.get(), derived, length, params) != 1)
    throwCryptoFailure();
}

void ChunkAuthenticator::mac(std::initializer_list<std::pair<unsigned char const*, size_t>> parts,
                             unsigned char* tag) const
{
  std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> const hmac(EVP_MAC_fetch(nullptr, "HMAC", nullptr),
                                                               &EVP_MAC_free);
  if (!hmac)
    throwCryptoFailure();
  std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> const context(EVP_MAC_CTX_new(hmac.get()),
                                                                          &EVP_MAC_CTX_free);
  char digest[] = "SHA256";
  OSSL_PARAM const params[] = {
      OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
      OSSL_PARAM_construct_end(),
  };
  if (!context || EVP_MAC_init(context.get(), key, sizeof key, params) != 1)
    throwCryptoFailure();
  for (auto const& [bytes, length] : parts)
    if (EVP_MAC_update(context.get(), bytes, length) != 1)
      throwCryptoFailure();
  size_t written = 0;
  if (EVP_MAC_final(context.get(), tag, &written, kTagBytes) != 1 || written != kTagBytes)
    throwCryptoFailure();
}

void ChunkAuthenticator::sign(Place const& place, bool compressed, unsigned char const* cipher,
                              size_t length, unsigned char* tag) const
{
  unsigned char idLength[4];
  appendWord(idLength, uint32_t(place.contentID.size()));
  unsigned char position[9];
  appendWord(position, place.index);
  appendWord(position + 4, place.count);
  position[8] = compressed ? 1 : 0;
  mac({{idLength, sizeof idLength},
       {reinterpret_cast<unsigned char const*>(place.contentID.data()), place.contentID.size()},
       {position, sizeof position},
       {cipher, length}},
      tag);
}

void ChunkAuthenticator::keyCheck(unsigned char* check) const
{
  unsigned char tag[kTagBytes];
  mac({{reinterpret_cast<unsigned char const*>(kKeyCheckLabel), std::char_traits<char>::length(kKeyCheckLabel)}}, tag);
  std::memcpy(check, tag, kKeyCheckBytes);
}

bool ChunkAuthenticator::verify(Place const& place, bool compressed, unsigned char const* cipher,
                                size_t length, unsigned char const* tag) const
{
  unsigned char expected[kTagBytes];
  sign(place, compressed, cipher, length, expected);
  return CRYPTO_memcmp(expected, tag, kTagBytes) == 0;
}
