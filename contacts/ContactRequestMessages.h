#pragma once
// The contact windows' server work: requests that a window queues in the outbox with itself as
// target and that the outbox worker carries out, answering the window by an event:
//
//   ContactAccessMessage        writes an entry of the contact's access log; answers nothing,
//                               and a failure goes to the outbox worker
//   GetAccountExecutiveMessage  fetches the summary of the contact's account executive and
//                               hands it over as a SmartEvent; a failure is only logged
//   GetContactMessage           fetches the contact and hands it over as a SmartEvent
//   GetCustomDataMessage        fetches the contact's custom data, or the branch "SubBranch"
//                               below it, and hands the imported branch over as a SmartEvent;
//                               it reads the values "ContactID" and "SubBranch" set on it
//   ResetPCSpasswordMessage     resets the password of the contact's Private Client Site and
//                               answers with a QtAVevent without values
//
// Every failure that reaches the window is a QtErrorEvent 1000 without title. What a window
// receives it owns: a fetched object is linked nowhere.
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"
#include "officedata/documents/AccessLogEntry.h"
#include "utility/XString.h"

#include <cstdint>

class ContactAccessMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(ContactAccessMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(ContactAccessMessage)

public:
  static constexpr char const* kAccessType = "AccessType";
  static constexpr char const* kContactID = "ContactID";
  static constexpr char const* kTabName = "TabName";

  void setAccessType(AccessLogEntry::AccessType type) { accessType = type; }
  void setContactID(char const* id) { contactID.set(id); }
  XString getContactID() const;
  void setTabName(char const* name) { tabName.set(name); }
  XString getTabName() const;

  void performRequest() override;

private:
  uint8_t accessType = AccessLogEntry::kAccessViewed;
  SmartString contactID;
  SmartString tabName;
};

class GetAccountExecutiveMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(GetAccountExecutiveMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(GetAccountExecutiveMessage)

public:
  static constexpr char const* kContactID = "ContactID";

  void setContactID(char const* id) { contactID.set(id); }
  XString getContactID() const;

  // A failure is written to the console log with the contact's identifier; the window is not
  // told.
  void performRequest() override;

private:
  SmartString contactID;
};

class GetContactMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(GetContactMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(GetContactMessage)

public:
  static constexpr char const* kContactID = "ContactID";

  void setContactID(char const* id) { contactID.set(id); }
  XString getContactID() const;

  void performRequest() override;

private:
  SmartString contactID;
};

class GetCustomDataMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(GetCustomDataMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(GetCustomDataMessage)

public:
  // Values the caller sets with setValue: the contact (required) and a path below its custom
  // data, branches joined by "~" (optional).
  static constexpr char const* kContactID = "ContactID";
  static constexpr char const* kSubBranch = "SubBranch";

  // Without a contact identifier nothing is sent and the window gets the error. The service's
  // "404 Not Found" (no such data yet) answers the window with an empty record.
  void performRequest() override;
};

class ResetPCSpasswordMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(ResetPCSpasswordMessage, QtRequestMessage)

public:
  static constexpr char const* kContactID = "ContactID";

  ResetPCSpasswordMessage() : QtRequestMessage(self_class) {}
  explicit ResetPCSpasswordMessage(class_descriptor& descriptor) : QtRequestMessage(descriptor) {}
  ResetPCSpasswordMessage(char const* id, QObject* target, int eventNumber);
  ResetPCSpasswordMessage(object_handle* handle, class_descriptor& descriptor, size_t n)
    : QtRequestMessage(handle, descriptor, n)
  {
  }

  XString getContactID() const;

  // The window hears of success, and of a refusal or failed request; a failure to learn the
  // member's identity goes to the outbox worker.
  void performRequest() override;

private:
  SmartString contactID;
};
