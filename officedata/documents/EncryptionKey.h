#pragma once
// EncryptionKey: the record of a member's Vesk key as the key file holds it: "Key" (the key, 32
// lower-case hexadecimal digits), "WorkflowAccountID" (the account it belongs to) and "CRC"
// (unsigned 32-bit, the CRC-32 of the key's text followed by the account's, which tells a record
// that was altered or belongs to another account).
//
// The key is derived from the five answers the member gave when the key was made, so that the
// same answers for the same account always give it again:
//
//   PBKDF2-HMAC-SHA256, password: each answer's bytes as given followed by a line feed, salt: the
//   account identifier's bytes, kIterations iterations, 16 bytes of output.
//
// This derivation is fixed for good: a change would no longer give the key that encrypted the
// firm's documents. Neither the key nor the answers are ever logged.
//
// The caller holds read access for isValid and write access for the others.
#include "objects/model/SmartObject.h"

#include <cstdint>

class EncryptionKey : public SmartObject
{
  SMART_CLASS_MEMBERS_WITHOUT_FACTORY(EncryptionKey, SmartObject)

public:
  static SmartFactory Mfactory;
  // A bare instance, for the import and the copies, which bring the values they copy.
  static SmartObject* Constructor() { return new EncryptionKey(self_class); }
  SmartObject* newInstance() const override { return Constructor(); }

  static constexpr char const* kKey = "Key";
  static constexpr char const* kCRC = "CRC";
  static constexpr char const* kWorkflowAccountID = "WorkflowAccountID";
  // The name of the file that holds the exported record.
  static constexpr char const* kEncryptionKeyFileName = "Veskcrypt.key";
  static constexpr uint32_t kIterations = 100000;
  // Bytes of key the derivation gives.
  static constexpr uint32_t kKeyBytes = 16;

  // A new record: "CRC" 0, "Key" and "WorkflowAccountID" empty.
  EncryptionKey();
  // Bare: for the factory and for subclasses.
  explicit EncryptionKey(class_descriptor& descriptor);
  EncryptionKey(object_handle* handle, class_descriptor& descriptor, size_t n);

  // Null is the empty text.
  void setWorkflowAccountID(char const* account);
  // Derives the key from the five answers (null counts as empty) for the record's account, and
  // stores it with its "CRC".
  void createKey(char const* a1, char const* a2, char const* a3, char const* a4, char const* a5);
  // The record belongs to account (null is the empty text) and its "CRC" is that of its key
  // and account.
  bool isValid(char const* account) const;

private:
  void initializeValues();
  // The CRC-32 of key followed by account.
  static uint32_t CheckValue(XString const& key, XString const& account);
};
