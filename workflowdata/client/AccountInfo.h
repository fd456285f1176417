#pragma once
// AccountInfo: the member's account at the workflow centre as the service reports it: the
// account's type, the member's role among the office's resources, the state of the member's
// encryption key for digital items, the storage use, the service's version and the identifiers
// of the account and of the member's own contact. It describes; it decides nothing itself.
//
// The setters store what they are given; they do not test a value against the labels.
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "utility/XString.h"

#include <cstdint>

class AccountInfo : public SmartObject
{
  SMART_CLASS(AccountInfo, SmartObject)

public:
  // State of the member's encryption key (2 has no label).
  enum EncryptionKeyStatus : uint8_t
  {
    kNotAuthorized = 0,
    kEnabled = 1, // may create a key
    kCreated = 3, // has a key
  };
  enum AccountType : uint8_t
  {
    kAccountTypeDemo = 0,
    kAccountTypeExempt = 1,
    kAccountTypePaying = 2,
    kAccountTypeVSKowned = 3,
    kAccountTypeTest = 4,
    kAccountTypeEnterprise = 5,
  };
  // The member's role in the resource centre (2 has no label).
  enum ResourceType : uint8_t
  {
    kContact = 0,
    kResource = 1,
    kAdmin = 3,
  };

  // Field names.
  static char const* const kContactAccessLoggingEnabled;
  static char const* const kEncryptionKeyStatus;
  static char const* const kOutlookMaintainer;
  static char const* const kPercentSystemUsage;
  static char const* const kServerVersion;
  static char const* const kWfCid;
  static char const* const kWfCtype;
  static char const* const kYourContactID;
  static char const* const kYourResourceType;

  // Declares the six account-type labels for the field of that name.
  static void WriteWfCtypeEnumValues(char const* field, GOODSinOut& out);

  // The lowest bit of the key status: kEnabled or kCreated.
  bool canCreateEncryptionKey() const { return (encryptionKeyStatus & 1) != 0; }
  bool hasEncryptionKey() const { return encryptionKeyStatus == kCreated; }
  bool isAdmin() const { return yourResourceType == kAdmin; }
  // The lowest bit of the role: kResource or kAdmin.
  bool isResource() const { return (yourResourceType & 1) != 0; }
  bool isEnterprise() const { return wfCtype == kAccountTypeEnterprise; }
  // A demo account.
  bool isTrialKit() const { return wfCtype == kAccountTypeDemo; }
  bool isContactAccessLoggingEnabled() const { return contactAccessLoggingEnabled; }

  uint8_t getPercentSystemUsage() const { return percentSystemUsage; }
  uint32_t getServerVersion() const { return serverVersion; }
  XString getWfCid() const;
  XString getYourContactID() const;

  void setEncryptionKeyStatus(uint8_t status) { encryptionKeyStatus = status; }
  void setPercentSystemUsage(uint8_t percent) { percentSystemUsage = percent; }
  void setServerVersion(uint32_t version) { serverVersion = version; }
  void setWfCid(char const* id);
  void setWfCtype(uint8_t type) { wfCtype = type; }
  void setYourContactID(char const* id);
  void setYourResourceType(ResourceType type) { yourResourceType = type; }

private:
  bool contactAccessLoggingEnabled = false;
  uint8_t encryptionKeyStatus = kNotAuthorized;
  SmartString outlookMaintainer;
  uint8_t percentSystemUsage = 0;
  uint32_t serverVersion = 0;
  SmartString wfCid;
  uint8_t wfCtype = kAccountTypeDemo;
  SmartString yourContactID;
  uint8_t yourResourceType = kContact;
};
