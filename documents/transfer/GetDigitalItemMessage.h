#pragma once
// Fetches one entry of a contact's digital file for a window, on the outbox worker: a filed
// message, a contact note (with its contact as child "Contact"), a form's address (an object
// with "FormURL"), or a document, one chunk per run. After each chunk but the last the window
// receives a copy of the request carrying the item (child "Item") and queues it again; the last
// run posts the whole item. A busy store ("205 Reset Content") gets a copy carrying "Retry"
// instead, without the item, which starts the fetch again from the summary after the wait.
// Failures reach the window as one QtErrorEvent (1000).
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"
#include "officedata/documents/DigitalFilePath.h"
#include "utility/XString.h"

class DigitalFileAPI;

class GetDigitalItemMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(GetDigitalItemMessage, QtRequestMessage)

public:
  static char const* const kDigitalPath;
  static char const* const kForm;
  static char const* const kLinkPath;
  static char const* const kLockForEdit;
  static char const* const kMaster;
  static char const* const kMIMEtype;
  static char const* const kParameter;
  static char const* const kProjectID;
  static char const* const kWritePermission;
  static char const* const kItem;     // "Item"
  static char const* const kRetry;    // "Retry"
  static char const* const kFormURL;  // "FormURL"

  // What a document whose import has not stored all of it yet is refused with.
  static XString NotWholeYet(char const* name);

  GetDigitalItemMessage();
  explicit GetDigitalItemMessage(class_descriptor& descriptor);
  GetDigitalItemMessage(QObject* target, int eventNumber);
  GetDigitalItemMessage(object_handle* handle, class_descriptor& descriptor, size_t n);

  void setDigitalPath(DigitalFilePath const& path);
  DigitalFilePath getDigitalPath() const;
  XString getContactID() const;
  XString getDigitalItemName() const;
  void setForm(bool form) { this->form = form; }
  bool isForm() const { return form; }
  void setLinkPath(char const* path) { linkPath.set(path); }
  XString getLinkPath() const;
  void setLockForEdit(bool lock) { lockForEdit = lock; }
  void setMaster(bool master) { this->master = master; }
  bool isMaster() const { return master; }
  void setMIMEtype(char const* type) { mimeType.set(type); }
  XString getMIMEtype() const;
  void setParameter(char const* parameter) { this->parameter.set(parameter); }
  XString getParameter() const;
  void setProjectID(char const* project) { projectID.set(project); }
  XString getProjectID() const;
  void setWritePermission(bool may) { writePermission = may; }
  bool hasWritePermission() const { return writePermission; }

  // Progress of a chunked fetch, 0 to 100.
  unsigned char getPercentDone() const;

  void performRequest() override;

protected:
  void getItem(DigitalFileAPI& api);
  void getMessage(DigitalFileAPI& api);
  void getNote(DigitalFileAPI& api);
  void getForm(DigitalFileAPI& api);

private:
  // A copy of the message that reports to the same target.
  xcptref<GetDigitalItemMessage> makeCopy() const;

  SmartString digitalPath;
  bool form = false;
  SmartString linkPath;
  bool lockForEdit = true;
  bool master = false;
  SmartString mimeType;
  SmartString parameter;
  SmartString projectID;
  bool writePermission = true;
};
