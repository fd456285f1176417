#pragma once
// Fetches one entry of a contact's digital file in one request, so that a window can open it: a
// filed message (by its item name), a contact note (locked, with its contact as child "Contact"),
// a form's address (an object with "FormURL", after the form's unlock, whose failure is
// ignored), or a document (locked). The MIME type decides before "Form". The target receives a
// SmartEvent with the entry, or one QtErrorEvent (1000); a target whose transfer is no longer
// wanted (TransferWanted) gets nothing and nothing is fetched. "Master", "Parameter" and
// "WritePermission" are carried for the window.
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"
#include "utility/XString.h"

class DigitalFileAPI;

class OpenDigitalItemMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(OpenDigitalItemMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(OpenDigitalItemMessage)

public:
  static char const* const kContactID;
  static char const* const kDigitalItemName;
  static char const* const kDigitalItemSmartPath;
  static char const* const kForm;
  static char const* const kLinkPath;
  static char const* const kMaster;
  static char const* const kMIMEtype;
  static char const* const kParameter;
  static char const* const kProjectID;
  static char const* const kWritePermission;
  static char const* const kFormURL;  // "FormURL"
  static char const* const kOpeningNote;  // "opening digital item(s)..."

  void setContactID(char const* contact) { contactID.set(contact); }
  XString getContactID() const;
  void setDigitalItemName(char const* name) { itemName.set(name); }
  XString getDigitalItemName() const;
  void setDigitalItemSmartPath(char const* path) { smartPath.set(path); }
  XString getDigitalItemSmartPath() const;
  void setForm(bool isForm) { form = isForm; }
  bool isForm() const { return form; }
  void setLinkPath(char const* path) { linkPath.set(path); }
  XString getLinkPath() const;
  void setMaster(bool isMaster) { master = isMaster; }
  bool isMaster() const { return master; }
  void setMIMEtype(char const* type) { mimeType.set(type); }
  XString getMIMEtype() const;
  void setParameter(char const* value) { parameter.set(value); }
  XString getParameter() const;
  void setProjectID(char const* project) { projectID.set(project); }
  XString getProjectID() const;
  void setWritePermission(bool may) { writePermission = may; }
  bool hasWritePermission() const { return writePermission; }

  void performRequest() override;

private:
  xcptref<SmartObject> fetchEntry(DigitalFileAPI& api) const;

  SmartString contactID;
  SmartString itemName;
  SmartString smartPath;
  bool form = false;
  SmartString linkPath;
  bool master = false;
  SmartString mimeType;
  SmartString parameter;
  SmartString projectID;
  bool writePermission = true;
};
