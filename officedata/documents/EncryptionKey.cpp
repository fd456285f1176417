#include "officedata/documents/EncryptionKey.h"

#include "officedata/documents/NewRecordHold.h"
#include "officedata/documents/RecordValue.h"
#include "utility/XException.h"
#include "utility/Xcrc.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <string>

SMART_REGISTER_CLASS(EncryptionKey)

namespace {

char const* keyTextOrEmpty(char const* text)
{
  return text ? text : "";
}

// The password's bytes, overwritten when they are no longer needed.
class AnswerBytes
{
public:
  AnswerBytes() = default;
  AnswerBytes(AnswerBytes const&) = delete;
  AnswerBytes& operator=(AnswerBytes const&) = delete;
  ~AnswerBytes() { OPENSSL_cleanse(bytes.data(), bytes.size()); }

  void add(char const* answer)
  {
    bytes += keyTextOrEmpty(answer);
    bytes += '\n';
  }
  std::string const& get() const { return bytes; }

private:
  std::string bytes;
};

} // namespace

EncryptionKey::EncryptionKey() : SmartObject(self_class)
{
  NewRecordHold const hold(this);
  initializeValues();
}

EncryptionKey::EncryptionKey(class_descriptor& descriptor) : SmartObject(descriptor)
{
}

EncryptionKey::EncryptionKey(object_handle* handle, class_descriptor& descriptor, size_t n)
  : SmartObject(handle, descriptor, n)
{
}

void EncryptionKey::initializeValues()
{
  setValue(kCRC, uint32_t(0));
  setValue(kKey, "");
  setValue(kWorkflowAccountID, "");
}

bool EncryptionKey::write(char const*, GOODSinOut&)
{
  return true;
}

void EncryptionKey::setWorkflowAccountID(char const* account)
{
  setValue(kWorkflowAccountID, keyTextOrEmpty(account));
}

void EncryptionKey::createKey(char const* a1, char const* a2, char const* a3, char const* a4,
                              char const* a5)
{
  AnswerBytes password;
  for (char const* answer : {a1, a2, a3, a4, a5})
    password.add(answer);
  XString const account = RecordValue::Text(*this, kWorkflowAccountID);
  unsigned char derived[kKeyBytes];
  if (PKCS5_PBKDF2_HMAC(password.get().data(), int(password.get().size()),
                        reinterpret_cast<unsigned char const*>(account.getConst()),
                        int(account.getLength()), int(kIterations), EVP_sha256(), int(kKeyBytes),
                        derived) != 1) {
    OPENSSL_cleanse(derived, sizeof derived);
    throw XException("The encryption key could not be made.");
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  char hex[2 * kKeyBytes + 1];
  for (uint32_t i = 0; i < kKeyBytes; ++i) {
    hex[2 * i] = kDigits[derived[i] >> 4];
    hex[2 * i + 1] = kDigits[derived[i] & 0x0F];
  }
  hex[2 * kKeyBytes] = '\0';
  OPENSSL_cleanse(derived, sizeof derived);
  XString const key(hex);
  OPENSSL_cleanse(hex, sizeof hex);
  setValue(kKey, key.getConst());
  setValue(kCRC, CheckValue(key, account));
}

bool EncryptionKey::isValid(char const* account) const
{
  XString const stored = RecordValue::Text(*this, kWorkflowAccountID);
  if (stored != keyTextOrEmpty(account))
    return false;
  return RecordValue::Uint32(*this, kCRC) == CheckValue(RecordValue::Text(*this, kKey), stored);
}

uint32_t EncryptionKey::CheckValue(XString const& key, XString const& account)
{
  std::string bytes(key.getConst(), key.getLength());
  bytes.append(account.getConst(), account.getLength());
  return Xcrc().getCRC(bytes.data(), int(bytes.size()));
}
