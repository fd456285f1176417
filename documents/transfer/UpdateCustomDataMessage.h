#pragma once
// Stores a block of custom data on the service, of a digital item ("Path", its full digital path)
// or, when "Path" is empty, under a contact ("ContactID", below it the object path "SubBranch"),
// on the outbox worker; the target receives a QtAVevent without values, or one QtErrorEvent
// (1000). The request lives in children: "Data" (the data, sent as its export text), "Path",
// "ContactID", "SubBranch" and "Revision" (the revision the sender read, 0 when absent).
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartPath.h"

class UpdateCustomDataMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(UpdateCustomDataMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(UpdateCustomDataMessage)

public:
  static char const* const kData;             // "Data"
  static char const* const kDigitalFilePath;  // "Path"
  static char const* const kContactID;        // "ContactID"
  static char const* const kSubBranch;        // "SubBranch"
  static char const* const kRevision;         // "Revision"

  // "ContactCentre~Contacts~<contactID>~CustomData", then the branches of subBranch, if any.
  // SmartException 8 for an empty identifier or one that holds the separator.
  static SmartPath ContactDataPath(char const* contactID, char const* subBranch);

  void performRequest() override;
};
