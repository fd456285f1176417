#pragma once
// ContactSummary: the short form of a contact that lists show. It declares no fields: its data
// are string values, so that summaries the contact centre answers with further values import and
// export unchanged. Summaries from the service are children named by contact identifier;
// CreateSummaryFor makes them locally.
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

class ContactSummary : public SmartObject
{
  SMART_CLASS(ContactSummary, SmartObject)

public:
  static char const* const kContactID;
  static char const* const kClientID;
  static char const* const kCompanyName;
  static char const* const kFirstName;
  static char const* const kLastName;
  static char const* const kNickName;
  static char const* const kEmail;
  static char const* const kPhoneNumber;
  static char const* const kPhoneExt;
  static char const* const kVeskmemberName;

  // A new summary of contact (read by value names, so any object shaped like a contact serves).
  // When parent points to a reference that is not null, the summary is added to that object
  // under the contact's name; otherwise it stays unlinked and unnamed.
  static xcptref<SmartObject> CreateSummaryFor(xcptref<SmartObject> contact, void const* parent);

  // "ContactID"; the summary's own name when that is missing or empty.
  XString getContactID() const;
  XString getFirstName() const;
  XString getLastName() const;
  XString getEmail() const;
  // The contact's member name; empty for a contact that is no member.
  XString getVeskmemberName() const;
  XString getVESKmemberName() const { return getVeskmemberName(); }

  // The summary's name in the default name format.
  XString getFormattedName() const;
  // "#LastInitial#", then the tokens of every value; name tokens left without a value become
  // the empty text, so that a name format never shows a raw token.
  void replaceTokens(XString& text) const override;

  // The process-wide name format of getFormattedName, on every thread (MemberProfile's first
  // format until it is set); a null format stores the empty text.
  static void SetDefaultNameFormat(char const* format);
};
