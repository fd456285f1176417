#pragma once
// ChunkAuthenticator: the keys that make an encrypted chunk of a document tamper-evident.
// Both are derived from the member's key with HKDF-SHA256 (no salt), each under its own info
// label. The chunk is encrypted under the cipher key (label kCipherKeyLabel), so that a checked
// chunk cut to the first layout no longer decrypts under the member's key. The chunk's tag is
// HMAC-SHA256 under the tag key (label kKeyLabel), over
//
//   length of the content identifier (4 bytes big-endian) || the content identifier
//   || the chunk's index (4 bytes big-endian) || the document's chunk count (4 bytes big-endian)
//   || 1 when the chunk is compressed, else 0 (1 byte) || the chunk's IV and cipher text
//
// so that a chunk altered, cut, moved to another place or into another document, or a document
// cut short, no longer matches its tag. The key check, the first kKeyCheckBytes of HMAC-SHA256
// of kKeyCheckLabel under the same key, tells a wrong key from a damaged chunk.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

class ChunkAuthenticator
{
public:
  static constexpr size_t kTagBytes = 32;
  static constexpr size_t kKeyCheckBytes = 8;
  static constexpr char const* kKeyLabel = "Vesk document chunk authentication 1";
  static constexpr char const* kKeyCheckLabel = "Vesk document key check";
  static constexpr size_t kCipherKeyBytes = 16;
  static constexpr char const* kCipherKeyLabel = "Vesk document chunk encryption 1";

  // Where a chunk stands: what its tag binds it to besides its bytes.
  struct Place
  {
    std::string contentID;
    uint32_t index = 0;
    uint32_t count = 1;
  };

  // Derives the tag key and the cipher key from the member's key bytes. Throws XException when
  // OpenSSL cannot.
  ChunkAuthenticator(unsigned char const* memberKey, size_t keyLength);
  ~ChunkAuthenticator();
  ChunkAuthenticator(ChunkAuthenticator const&) = delete;
  ChunkAuthenticator& operator=(ChunkAuthenticator const&) = delete;

  // tag (kTagBytes) becomes the tag of the chunk's IV and cipher text at place.
  void sign(Place const& place, bool compressed, unsigned char const* cipher, size_t length,
            unsigned char* tag) const;
  // check (kKeyCheckBytes) becomes the key check of the member's key.
  void keyCheck(unsigned char* check) const;
  // Whether tag is the chunk's tag (compared in constant time).
  bool verify(Place const& place, bool compressed, unsigned char const* cipher, size_t length,
              unsigned char const* tag) const;
  // The key (kCipherKeyBytes) under which a checked chunk is encrypted.
  unsigned char const* cipherKey() const { return cipher; }

private:
  // derived (length bytes) becomes HKDF-SHA256 of the member's key with the info label.
  static void derive(unsigned char const* memberKey, size_t keyLength, char const* label, unsigned char* derived,
                     size_t length);
  // tag becomes HMAC-SHA256 of the parts under the derived key.
  void mac(std::initializer_list<std::pair<unsigned char const*, size_t>> parts, unsigned char* tag) const;

  unsigned char key[kTagBytes];
  unsigned char cipher[kCipherKeyBytes];
};
