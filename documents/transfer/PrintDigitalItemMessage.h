#pragma once
// Prints one digital item on the outbox worker: the item is fetched into a new file of the
// member's private temporary folder (its name unique, ending in "_" and the item's name), which
// PrintCommand (lp: the default CUPS queue) prints. The file is listed in HitList for deletion at
// a later start, the print system reading it meanwhile. Success posts nothing; a failed fetch or
// write, or a print that lp refuses or fails, posts one QtErrorEvent (1000) with the reason (lp's
// own message, and for a refusal how to choose a printer and which there are). The session is opened and the fields are read before the guarded part: a member
// profile that cannot be read reaches the outbox worker.
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"
#include "utility/XString.h"

class PrintDigitalItemMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(PrintDigitalItemMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(PrintDigitalItemMessage)

public:
  static char const* const kContactID;
  static char const* const kDigitalItem;
  // The program that prints a file given as its one argument; a setting, so that tests can
  // record what would be printed.
  static XString PrintCommand;
  // The program that lists the print system's destinations with "-e", one a line; named in a
  // refused print's reason, so that the member knows which printer to choose.
  static XString PrintersCommand;

  void setContactID(char const* contact) { contactID.set(contact); }
  XString getContactID() const;
  // The item's path inside the digital file; its last branch is the item's name.
  void setDigitalItem(char const* path) { digitalItem.set(path); }
  XString getDigitalItem() const;

  void performRequest() override;

private:
  static void Print(char const* path, char const* itemName);

  SmartString contactID;
  SmartString digitalItem;
};
