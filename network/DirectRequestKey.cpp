/*
 * Gives a repeated request the key of its earlier, unanswered asking. The constructor hashes
 * address and body and looks the digest up in a table shared by the whole process, adding a random
 * key if none is kept; answered() drops the entry, so the next equal request draws a new key. An
 * empty digest marks an object without its own key.
 */
#include "network/DirectRequestKey.h"

#include "network/NetworkWait.h"
#include "network/ServerComm.h"
#include "utility/HexText.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <deque>
#include <map>
#include <mutex>

namespace {

// The SHA-256 of the request, in hex: the address (which names the member) and the body.
std::string digestOf(char const* address, char const* body, size_t length)
{
  EVP_MD_CTX* const context = EVP_MD_CTX_new();
  unsigned char sum[EVP_MAX_MD_SIZE];
  unsigned int sumLength = 0;
  // The zero byte keeps address and body apart: "ab" with "c" hashes differently from "a" with
  // "bc".
  char const separator = 0;
  bool const made = context && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1 &&
                    EVP_DigestUpdate(context, address, strlen(address)) == 1 &&
                    EVP_DigestUpdate(context, &separator, 1) == 1 &&
                    (!body || EVP_DigestUpdate(context, body, length) == 1) &&
                    EVP_DigestFinal_ex(context, sum, &sumLength) == 1;
  EVP_MD_CTX_free(context);
  return made ? HexText(sum, sumLength) : std::string();
}

// The keys of the requests that had no answer, by digest, and the digests oldest first.
struct KeptKeys
{
  std::mutex lock;
  std::map<std::string, std::string> byDigest;
  std::deque<std::string> order;
};

KeptKeys& keptKeys()
{
  static KeptKeys kept;
  return kept;
}

} // namespace

size_t DirectRequestKey::MkeptKeys = 256;

DirectRequestKey::DirectRequestKey(char const* address, char const* body, size_t length)
  : line(ServerComm::IdempotencyKey::NextHeaderLine())
{
  if (!line.isEmpty() || !NetworkWait::OnEventLoopThread())
    return;
  digest = digestOf(address ? address : "", body, length);
  if (digest.empty())
    return;
  KeptKeys& kept = keptKeys();
  std::string key;
  {
    std::lock_guard<std::mutex> guard(kept.lock);
    auto const found = kept.byDigest.find(digest);
    if (found != kept.byDigest.end()) {
      key = found->second;
    } else {
      unsigned char random[16];
      if (RAND_bytes(random, sizeof random) != 1) {
        // Without random bytes the header line stays empty, and the cleared digest makes
        // answered() do nothing.
        digest.clear();
        return;
      }
      key = "direct-" + HexText(random, sizeof random);
      kept.byDigest.emplace(digest, key);
      kept.order.push_back(digest);
      // Reusing a key does not move its digest back in the queue: with a limit of 256, the 257th
      // entry pushes out the one added first.
      while (kept.order.size() > MkeptKeys) {
        kept.byDigest.erase(kept.order.front());
        kept.order.pop_front();
      }
    }
  }
  line << "Idempotency-Key: " << key.c_str() << "\r\n";
}

void DirectRequestKey::answered()
{
  if (digest.empty())
    return;
  KeptKeys& kept = keptKeys();
  std::lock_guard<std::mutex> guard(kept.lock);
  // Map and queue must lose the digest together; one left in the queue would later evict a newer
  // key of the same request.
  if (kept.byDigest.erase(digest))
    std::erase(kept.order, digest);
}
