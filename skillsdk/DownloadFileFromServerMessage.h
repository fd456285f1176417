#pragma once
// Fetches one file of the hosted service on the outbox worker and tells the window where the
// copy lies: a QtAVevent of the window's event number whose "FileContents" is the path of a new
// temporary file, which belongs to the window from then on. A failed download or write reaches
// the window as a QtErrorEvent (1000) and leaves no temporary file behind.
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"
#include "utility/XString.h"

class DownloadFileFromServerMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(DownloadFileFromServerMessage, QtRequestMessage)

public:
  static char const* const kFilePath;
  static char const* const kFileContents;

  DownloadFileFromServerMessage();
  explicit DownloadFileFromServerMessage(class_descriptor& descriptor);
  DownloadFileFromServerMessage(QObject* target, int eventNumber);
  DownloadFileFromServerMessage(object_handle* handle, class_descriptor& descriptor, size_t n);

  void setFilePath(char const* path);
  // The stored path, with "/" in front when it does not begin with one.
  XString getFilePath() const;

  void performRequest() override;

private:
  SmartString filePath;
};
