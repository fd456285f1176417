#pragma once
// Asks the store to append page images, already stored as items, to a PDF item, or to file them
// as a new PDF document into a folder, on the outbox worker; the target receives a QtAVevent
// without values, or one QtErrorEvent (1000) "Scan Not Filed" naming the item or folder and why.
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"

class DigitalFilePath;

class AppendItemsToPDFmessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(AppendItemsToPDFmessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(AppendItemsToPDFmessage)

public:
  static char const* const kPDFtarget;
  static char const* const kPNGfiles;

  // pngFiles: the images' digital paths with their contact, one a line.
  void init(DigitalFilePath const& pdf, char const* pngFiles);

  void performRequest() override;

private:
  SmartString pdfTarget;
  SmartString pngFiles;
};
