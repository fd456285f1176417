#pragma once
// Fetches the summary of one digital item on the outbox worker, without taking its lock or
// logging a view; the target receives a SmartEvent with the summary and the values "ContactID"
// and "DigitalPath" (the item's path without its contact), or one QtErrorEvent (1000).
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"
#include "officedata/documents/DigitalFilePath.h"
#include "utility/XString.h"

class SummarizeDigitalItemMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(SummarizeDigitalItemMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(SummarizeDigitalItemMessage)

public:
  static char const* const kDigitalPath;

  void setDigitalPath(DigitalFilePath const& path);
  DigitalFilePath getDigitalPath() const;
  XString getContactID() const;
  XString getDigitalItemName() const;

  void performRequest() override;

private:
  SmartString digitalPath;
};
