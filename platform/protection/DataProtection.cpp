#include "platform/protection/DataProtection.h"

#include "platform/registry/RegistryStore.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kPrefixLength = sizeof DataProtection::kPrefix - 1;

std::string folderOf(std::string const& file)
{
  size_t const slash = file.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

std::string failure(char const* what, std::string const& file, int error)
{
  return std::string(what) + " " + file + ": " + std::strerror(error);
}

// Makes the folder and those above it that are missing; the new ones get mode 0700.
bool makeFolders(std::string const& folder, std::string& why)
{
  struct stat info{};
  if (::stat(folder.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode))
      return true;
    why = "the key folder " + folder + " is not a folder";
    return false;
  }
  std::string const parent = folderOf(folder);
  if (parent != folder && !makeFolders(parent, why))
    return false;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    why = failure("cannot make the key folder", folder, errno);
    return false;
  }
  return true;
}

bool writeAll(int fd, unsigned char const* data, size_t size)
{
  for (size_t done = 0; done < size;) {
    ssize_t const n = ::write(fd, data + done, size - done);
    if (n > 0)
      done += static_cast<size_t>(n);
    else if (n < 0 && errno != EINTR)
      return false;
  }
  return true;
}

struct CipherContextFree
{
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

std::string toBase64(std::vector<unsigned char> const& bytes)
{
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int const n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(n));
  return text;
}

// Strict base64: a whole number of four-character groups of the standard alphabet, "=" only
// as padding at the end. False for anything else.
bool fromBase64(std::string_view text, std::vector<unsigned char>& bytes)
{
  if (text.empty() || text.size() % 4 != 0)
    return false;
  size_t padding = 0;
  while (padding < 2 && text[text.size() - 1 - padding] == '=')
    ++padding;
  for (size_t i = 0; i < text.size() - padding; ++i) {
    char const c = text[i];
    bool const valid = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '+' || c == '/';
    if (!valid)
      return false;
  }
  bytes.assign(text.size() / 4 * 3, 0);
  int const n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<unsigned char const*>(text.data()),
                                static_cast<int>(text.size()));
  if (n < 0 || static_cast<size_t>(n) < padding)
    return false;
  bytes.resize(static_cast<size_t>(n) - padding);
  return true;
}

} // namespace

DataProtection::DataProtection(std::string keyFile)
  : path(std::move(keyFile))
{
}

DataProtection::~DataProtection()
{
  OPENSSL_cleanse(key, sizeof key);
}

DataProtection& DataProtection::ForCurrentUser()
{
  static DataProtection protection(DefaultKeyFile());
  return protection;
}

// Beside the user's registry file, in the user's own configuration folder.
std::string DataProtection::DefaultKeyFile()
{
  return folderOf(RegistryStore::defaultUserFile()) + "/protection.key";
}

bool DataProtection::IsProtected(std::string_view stored)
{
  return stored.substr(0, kPrefixLength) == std::string_view(kPrefix, kPrefixLength);
}

std::string DataProtection::protect(std::string_view secret)
{
  std::lock_guard<std::mutex> held(lock);
  std::string why;
  if (!loadKey(true, why))
    throw DataProtectionError("The secret cannot be protected: " + why + ".");

  std::vector<unsigned char> sealed(kNonceSize + secret.size() + kTagSize);
  unsigned char* const nonce = sealed.data();
  unsigned char* const cipherText = nonce + kNonceSize;
  unsigned char* const tag = cipherText + secret.size();
  if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1)
    throw DataProtectionError("The secret cannot be protected: the system gives no random bytes.");

  CipherContext context(EVP_CIPHER_CTX_new());
  int n = 0;
  bool const sealedOk =
      context && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key, nonce) == 1 &&
      EVP_EncryptUpdate(context.get(), nullptr, &n, reinterpret_cast<unsigned char const*>(kPrefix),
                        static_cast<int>(kPrefixLength)) == 1 &&
      EVP_EncryptUpdate(context.get(), cipherText, &n,
                        reinterpret_cast<unsigned char const*>(secret.data()),
                        static_cast<int>(secret.size())) == 1 &&
      EVP_EncryptFinal_ex(context.get(), cipherText + n, &n) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), tag) == 1;
  if (!sealedOk)
    throw DataProtectionError("The secret cannot be protected: the cipher failed.");
  return std::string(kPrefix) + toBase64(sealed);
}

DataProtection::Reading DataProtection::unprotect(std::string_view stored, std::string& secret,
                                                  std::string* why)
{
  secret.clear();
  if (!IsProtected(stored)) {
    secret.assign(stored);
    return Reading::Plain;
  }
  std::string reason;
  auto undecryptable = [&](std::string text) {
    if (why)
      *why = std::move(text);
    return Reading::Undecryptable;
  };

  std::vector<unsigned char> sealed;
  if (!fromBase64(stored.substr(kPrefixLength), sealed) || sealed.size() < kNonceSize + kTagSize)
    return undecryptable("the protected value is damaged");

  std::lock_guard<std::mutex> held(lock);
  if (!loadKey(false, reason))
    return undecryptable(reason);

  size_t const length = sealed.size() - kNonceSize - kTagSize;
  unsigned char* const nonce = sealed.data();
  unsigned char* const cipherText = nonce + kNonceSize;
  unsigned char* const tag = cipherText + length;
  std::vector<unsigned char> plain(length + 1);
  CipherContext context(EVP_CIPHER_CTX_new());
  int n = 0;
  int finalLength = 0;
  bool const opened =
      context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key, nonce) == 1 &&
      EVP_DecryptUpdate(context.get(), nullptr, &n, reinterpret_cast<unsigned char const*>(kPrefix),
                        static_cast<int>(kPrefixLength)) == 1 &&
      EVP_DecryptUpdate(context.get(), plain.data(), &n, cipherText, static_cast<int>(length)) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag) == 1 &&
      EVP_DecryptFinal_ex(context.get(), plain.data() + n, &finalLength) == 1;
  if (!opened) {
    OPENSSL_cleanse(plain.data(), plain.size());
    return undecryptable("the protected value does not open with this user's key");
  }
  secret.assign(reinterpret_cast<char const*>(plain.data()), length);
  OPENSSL_cleanse(plain.data(), plain.size());
  return Reading::Decrypted;
}

bool DataProtection::loadKey(bool create, std::string& why)
{
  if (haveKey)
    return true;
  struct stat info{};
  if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT) {
    if (!create) {
      why = "there is no key file " + path;
      return false;
    }
    if (!makeKeyFile(why))
      return false;
  }
  return readKeyFile(why);
}

bool DataProtection::readKeyFile(std::string& why)
{
  int const fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    why = failure("cannot open the key file", path, errno);
    return false;
  }
  struct stat info{};
  bool usable = ::fstat(fd, &info) == 0;
  if (!usable)
    why = failure("cannot read the key file", path, errno);
  else if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
    why = "the key file " + path + " must be a file of this user that no one else can read";
    usable = false;
  } else if (info.st_size != static_cast<off_t>(kKeySize)) {
    why = "the key file " + path + " is damaged";
    usable = false;
  }
  size_t done = 0;
  while (usable && done < kKeySize) {
    ssize_t const n = ::read(fd, key + done, kKeySize - done);
    if (n > 0)
      done += static_cast<size_t>(n);
    else if (n == 0 || errno != EINTR) {
      why = "cannot read the key file " + path;
      usable = false;
    }
  }
  ::close(fd);
  if (!usable) {
    OPENSSL_cleanse(key, sizeof key);
    return false;
  }
  haveKey = true;
  return true;
}

// A complete key file appears at once or not at all: the key is written to a new file beside it
// and linked under the key file's name, which fails when another process made the key first
// (that key is then used).
bool DataProtection::makeKeyFile(std::string& why)
{
  std::string const folder = folderOf(path);
  if (!makeFolders(folder, why))
    return false;
  unsigned char fresh[kKeySize];
  if (RAND_bytes(fresh, static_cast<int>(kKeySize)) != 1) {
    why = "the system gives no random bytes";
    return false;
  }
  std::string temporary = path + ".XXXXXX";
  int const fd = ::mkstemp(temporary.data()); // mode 0600
  if (fd < 0) {
    why = failure("cannot make a key file in", folder, errno);
    OPENSSL_cleanse(fresh, sizeof fresh);
    return false;
  }
  bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, fresh, sizeof fresh) && ::fsync(fd) == 0;
  int const writeError = errno;
  OPENSSL_cleanse(fresh, sizeof fresh);
  written = ::close(fd) == 0 && written;
  bool made = false;
  if (!written)
    why = failure("cannot write the key file", temporary, writeError);
  else if (::link(temporary.c_str(), path.c_str()) == 0)
    made = true;
  else if (errno == EEXIST)
    made = true; // another process was first; its key is read
  else
    why = failure("cannot make the key file", path, errno);
  ::unlink(temporary.c_str());
  if (made) {
    int const folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
      ::fsync(folderFd);
      ::close(folderFd);
    }
  }
  return made;
}
