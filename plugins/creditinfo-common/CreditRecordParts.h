#pragma once
// What the two firms' info panels do alike with a contact's credit-repair record: the requests
// that fetch and save it as a branch of the contact's custom data, the previous address it keeps,
// and the fields that the tab shares with the contact window's General tab.
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <vector>

class Contact;
class GeneralInfoPanel;
class GetCustomDataMessage;
class QComboBox;
class QLineEdit;
class QObject;
class QtRequestMessage;
class QtDateEdit;
class SmartObject;

namespace CreditRecordParts
{
// The record's previous address, "PreviousAddress" with its five values.
struct PreviousAddressFields
{
  QLineEdit* line1;
  QLineEdit* line2;
  QLineEdit* city;
  QComboBox* state;
  QLineEdit* zip;
};
// The tab's fields that are the General tab's too, in the order they are copied.
struct ApplicantFields
{
  QLineEdit* firstName;
  QLineEdit* middleName;
  QLineEdit* lastName;
  QtDateEdit* birthDate;
  QLineEdit* ssn;
  QLineEdit* address1;
  QLineEdit* address2;
  QLineEdit* city;
  QComboBox* state;
  QLineEdit* zip;
  QLineEdit* homeNumber;
  QLineEdit* cellNumber;
  QLineEdit* workNumber;
};

inline constexpr char const* kPreviousAddress = "PreviousAddress";

// Queues the fetch of the contact's custom-data branch for the target, answered by the event; the
// message, and its outbox name in `outboxName`.
xcptref<GetCustomDataMessage> QueueFetch(QObject* target, int answerEvent, char const* contactID,
                                         char const* branch, XString& outboxName);
// Queues the update that stores a copy of the record as the contact's custom-data branch; the
// message.
xcptref<QtRequestMessage> QueueSave(QObject* target, int answerEvent, char const* contactID, char const* branch,
                                    xcptref<SmartObject> record);
// The requests still go out, but none of them answers the target any more (a panel going away);
// a request sent and gone meanwhile answers nobody anyway.
void WithdrawAnswers(std::vector<xcptref<QtRequestMessage>> const& requests, QObject const* target);

// The previous address of a record into the fields, when the record has one.
void ReadPreviousAddress(xcptref<SmartObject> const& record, PreviousAddressFields const& fields);
void WritePreviousAddress(xcptref<SmartObject> const& record, PreviousAddressFields const& fields);
// Replaces the record's child by the copy, or removes the child when there is no copy.
void ReplaceOrDeleteChild(xcptref<SmartObject> const& record, char const* name, xcptref<SmartObject> copy);
// A Latin-1 text of a field.
XString TextOf(QLineEdit const* field);
XString TextOf(QComboBox const* box);

// The contact's identification, phones and home (when it has one) into the tab's fields.
void CopyGeneralInfoFrom(ApplicantFields const& fields, xcptref<Contact> const& contact);
void CopyHomeInfoFrom(ApplicantFields const& fields, xcptref<Contact> const& contact);
// The tab's shared fields into the General tab's (dates by packed value, the state by its text).
void CopyToGeneralTab(ApplicantFields const& fields, GeneralInfoPanel& general);
void CopyFromGeneralTab(ApplicantFields const& fields, GeneralInfoPanel const& general);
} // namespace CreditRecordParts
