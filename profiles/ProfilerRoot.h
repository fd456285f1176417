#pragma once
// The persistent root of the member profiles ("Tormix", "Profiler"), and the one place that says
// where profile data live: every module that keeps per-member data builds its paths on
// GetProfileEntityPath.
//
// The tree (entity(m) is "Tormix", "Profiler", "Entities", m):
//   Tormix~Profiler                           this root
//   Tormix~Profiler~Entities                  the directory of member accounts (Entities)
//   entity(m)~Options~Password                the account password, stored protected
//   entity(m)~Options~SenderEmailAddress      the sender e-mail address
//   entity(m)~LastLogin                       the time of the last login (YYYYMMDDhhmmss)
//   entity(m)~SkillSetVersions~s              the version of skill set s last used
//   entity(m)~SkillSetVersions~s~YYYYMM       the uses of skill set s in that month
//   entity(m)~Personal~FirstName, ~LastName   the member's names
//   Tormix~Profiler~EmailAddresses~address    the e-mail index (EmailAddressIndex)
//   Tormix~Profiler~Defaults                  shared defaults
// This is not the tree of the member's login name, password and options ("Varsket_Software",
// MemberProfile).
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "utility/XString.h"

#include <cstdint>

class PTime;
class SmartManager;

class ProfilerRoot : public SmartObject
{
  SMART_CLASS(ProfilerRoot, SmartObject)

public:
  static char const* const kCity;
  static char const* const kConfirmation;
  static char const* const kCountry;
  static char const* const kCreationDate;
  static char const* const kCustomPriceTag;
  static char const* const kDefaults;
  static char const* const kEmailAddress;
  static char const* const kEntities;
  static char const* const kFailureLog;
  static char const* const kFeedback;
  static char const* const kFirmName;
  static char const* const kFirstName;
  static char const* const kIPmatching;
  static char const* const kLastContactID;
  static char const* const kLastLogin;
  static char const* const kLastName;
  static char const* const kOccupational;
  static char const* const kOptions;
  static char const* const kPadlocks;
  static char const* const kPageSettings;
  static char const* const kPassword;
  static char const* const kPersonal;
  static char const* const kPhone;
  static char const* const kPhoneExt;
  static char const* const kPhoneNumber;
  static char const* const kPostOffice;
  static char const* const kPriceTag;
  static char const* const kPriceTags;
  static char const* const kResidential;
  static char const* const kSenderEmailAddress;
  static char const* const kSkillSetVersions;
  static char const* const kState;
  static char const* const kStreetAddress;
  static char const* const kStreetAddress2;
  static char const* const kSystem;
  static char const* const kTicker;
  static char const* const kTickerDisplayItems;
  static char const* const kTickerFontSize;
  static char const* const kTickerNegativeColor;
  static char const* const kTickerPositiveColor;
  static char const* const kUniqueID;
  static char const* const kUseAuthenticationCookie;
  static char const* const kVendor;
  static char const* const kZipCode;

  // Ticker defaults; colours are red, green and blue bytes from the high byte down.
  static uint32_t kDefaultTickerDisplayItems;
  static uint32_t kDefaultTickerFontSize;
  static uint32_t kDefaultTickerHeight;
  static uint32_t kDefaultTickerNegativeColor;
  static uint32_t kDefaultTickerPositiveColor;

  // Paths. A member name (or other caller's branch) that is empty or holds "~" throws
  // SmartException 8; member names are used unchanged (the directory lowers them).
  static SmartPath GetProfileEntitiesPath();
  static SmartPath GetProfileEntityPath(char const* member);
  static SmartPath GetProfileOptionsPath(char const* member);
  static SmartPath GetSenderEmailAddressPath(char const* member);
  // Relative to a member's entity: SkillSetVersions~skillSet~YYYYMM of when.
  static SmartPath GetLoginCountPath(char const* skillSet, PTime const& when);
  // Relative to the root: Entities~member~kind~E-Mail.
  static SmartPath GetPathFromProfilerToEmailAddress(char const* member, char const* kind);
  // These three set the path afresh; the other four append to what it holds.
  static void GetMemberBlockPath(char const* member, SmartPath& path);
  static void GetMessagesPath(char const* member, SmartPath& path);
  static void GetRequestsPath(char const* member, SmartPath& path);
  static void GetMemberBlocksPath(SmartPath& path);
  static void GetFeedbackPath(SmartPath& path);
  static void GetDefaultPageSettingsPath(SmartPath& path);
  static void GetDefaultPriceTagPath(SmartPath& path);
  // ...Defaults~Consumer, the branches of consumerPath, PriceTag.
  static void GetDefaultPriceTagPathFor(char const* consumerPath, SmartPath& path);

  // The root, made on first use. Made on demand, the root, the defaults and the directory are
  // looked up again with their parent write-locked before they are stored, so two tasks never
  // both make one.
  static xcptref<SmartObject> Get(SmartManager& manager);
  static xcptref<SmartObject> GetDefaults(SmartManager& manager);
  // The directory of member accounts; null while there is none.
  static xcptref<SmartObject> GetEntities(SmartManager& manager);
  // This root's directory, made when missing; the caller holds write access to the root.
  xcptref<SmartObject> getEntitiesNoFail();
  // A member's entity; null when the member has none.
  static xcptref<SmartObject> GetProfile(SmartManager& manager, char const* member);
  static bool DoesEntityExist(SmartManager& manager, char const* member);
  static uint64_t GetMemberID(char const* member, SmartManager& manager);
  static void GetRealNameOfEntity(SmartManager& manager, char const* member, XString& first,
                                  XString& last);

  // The account password (decrypted); throws SmartException when none is stored. A stored
  // value that does not decrypt reads as the empty password (and is logged).
  static XString GetPasswordFor(SmartManager& manager, char const* member);
  // Stores the password in the protected form; a member without an entity throws "NULL
  // SmartRef write dereference".
  static void SetPasswordFor(SmartManager& manager, char const* member, char const* password);
  static void SetPasswordFor(xcptref<SmartObject> profile, char const* password);
  // Whether password is the member's stored password; a blank in the member name also finds the
  // entity with "_" in its place. False on any failure and for a value that does not decrypt.
  static bool IsPasswordCorrect(SmartManager& manager, char const* member, char const* password);
  static void RememberLoginTime(SmartManager& manager, char const* member);
  static XString GetSenderEmailAddress(SmartManager& manager, char const* member);
  static void SetSenderEmailAddress(SmartManager& manager, char const* member, char const* address);
  static XString GetSkillSetVersion(SmartManager& manager, char const* member, char const* skillSet);
  static bool IsSkillSetAsNewAs(SmartManager& manager, char const* member, char const* skillSet,
                                char const* version);
  // Records the version and counts one use in the current month; nothing for a member without
  // an entity.
  static void SetSkillSetVersion(SmartManager& manager, char const* member, char const* skillSet,
                                 char const* version);

  // Lower-case letters a-z and digits only; the empty name is valid.
  static bool IsMemberNameValid(char const* name);
  // The letters and digits of first and last, lowered, made unique with 2, 3, ...; empty when
  // the result is not a valid name. Throws SmartException 8 when nothing is left of either.
  static XString CreateMemberName(SmartManager& manager, char const* first, char const* last);
  // Deletes the members whose names contain "deleteme" in any case; returns 0.
  static uint32_t DeleteMeAccounts(SmartManager& manager);

  // The e-mail index (EmailAddressIndex) on the root.
  static bool GetMemberFromEmail(SmartManager& manager, char const* address, XString& member);
  bool getMemberFromEmail(char const* address, XString& member) const;
  static void IndexEmail(SmartManager& manager, char const* address, char const* member);
  void indexEmail(char const* address, char const* member);
  static void RemoveEmailIndex(SmartManager& manager, char const* address, char const* member);
  // Removes the index entry of address as given (not lowered), whatever member it names.
  void removeEmailIndex(char const* address);
  static void AddIndexedEmail(SmartManager& manager, char const* member, char const* kind,
                              char const* address);
  // Indexes address for member, then records it at Entities~member~kind~E-Mail (also when the
  // index already named another member).
  void addIndexedEmail(char const* member, char const* kind, char const* address);
  XString getEmailAddress(char const* member, char const* kind) const;

  // Under "Entities", any object other than an Entities is replaced by a new, empty Entities:
  // the directory of members is always one.
  void addChild(char const* name, xcptref<SmartObject> child) override;
  void addChildren(std::span<NamedChild const> children) override;

protected:
  // A missing "Entities" on the way of a path is made an Entities.
  SmartObject* createDefaultChild(char const* name) override;
};
