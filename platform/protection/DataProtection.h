#pragma once
// Secrets at rest: a password (or any short secret) is kept in stored data only in a protected
// form, encrypted with AES-256-GCM under a random key of the operating-system user. The key
// lives in a file that only that user can read (mode 0600, in a folder of mode 0700 below
// $XDG_CONFIG_HOME), made on the first protection.
//
// A protected value is text: the fixed prefix kPrefix followed by the base64 form of the
// 12-byte nonce, the cipher text and the 16-byte tag. A stored text without the prefix is not
// protected (it was written before protection existed) and reads as the secret itself, so the
// caller can replace it by the protected form at the next store.
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

// A key file that cannot be made or read, or that others could read. The text names the file
// and the reason, never a secret.
class DataProtectionError : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
};

class DataProtection
{
public:
  static constexpr char const kPrefix[] = "{AES-256-GCM}";
  static constexpr size_t kKeySize = 32;
  static constexpr size_t kNonceSize = 12;
  static constexpr size_t kTagSize = 16;

  // What a stored text gave.
  enum class Reading
  {
    Plain,        // no prefix: the text is the secret itself
    Decrypted,    // a protected value, decrypted
    Undecryptable // a protected value that this user's key does not open (damaged, another
                  // key, no key file, or a key file that cannot be used)
  };

  // The protection with the key in that file.
  explicit DataProtection(std::string keyFile);
  ~DataProtection();
  DataProtection(DataProtection const&) = delete;
  DataProtection& operator=(DataProtection const&) = delete;

  // The protection of the current user: the key in DefaultKeyFile(), as that is when first
  // asked for.
  static DataProtection& ForCurrentUser();
  // "protection.key" in the folder of the user's registry file: $XDG_CONFIG_HOME/Vesk
  // ($HOME/.config/Vesk when the variable holds no absolute path).
  static std::string DefaultKeyFile();

  std::string const& keyFile() const { return path; }

  // Whether the stored text is in the protected form (begins with the prefix).
  static bool IsProtected(std::string_view stored);

  // The protected form of secret; a new nonce every time. Makes the key file when there is
  // none. Throws DataProtectionError when the key cannot be made or read.
  std::string protect(std::string_view secret);
  // Reads a stored text. secret receives the secret for Plain and Decrypted and is emptied for
  // Undecryptable; why, when given, receives the reason of an Undecryptable (never the value).
  // Never makes a key file and never throws for a bad value.
  Reading unprotect(std::string_view stored, std::string& secret, std::string* why = nullptr);

private:
  // Loads the key into `key` (made first when create is set and the file is missing); false,
  // with the reason, when there is no usable key. Called with `lock` held.
  bool loadKey(bool create, std::string& why);
  bool readKeyFile(std::string& why);
  bool makeKeyFile(std::string& why);

  std::string const path;
  std::mutex lock;
  unsigned char key[kKeySize] = {};
  bool haveKey = false;
};
