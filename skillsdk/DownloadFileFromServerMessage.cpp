#include "skillsdk/DownloadFileFromServerMessage.h"

#include "network/ServerComm.h"
#include "objects/model/GOODSinOut.h"
#include "utility/Buffer.h"
#include "utility/FileFP.h"
#include "utility/XException.h"

#include <cstdio>

SMART_REGISTER_CLASS(DownloadFileFromServerMessage)

char const* const DownloadFileFromServerMessage::kFilePath = "FilePath";
char const* const DownloadFileFromServerMessage::kFileContents = "FileContents";

namespace
{
// The status of an answer's header ("404 Not Found"); empty when there is no status line.
XString downloadStatusOf(XString const& header)
{
  int32_t end = header.find('\r');
  if (end < 0)
    end = header.find('\n');
  XString const line = end < 0 ? header : header.left(uint32_t(end));
  int32_t const blank = line.find(' ');
  if (blank < 0)
    return XString();
  return line.mid(uint32_t(blank) + 1, line.getLength());
}
} // namespace

DownloadFileFromServerMessage::DownloadFileFromServerMessage() : QtRequestMessage(self_class)
{
}

DownloadFileFromServerMessage::DownloadFileFromServerMessage(class_descriptor& descriptor)
    : QtRequestMessage(descriptor)
{
}

DownloadFileFromServerMessage::DownloadFileFromServerMessage(QObject* target, int eventNumber)
    : QtRequestMessage(self_class, target, eventNumber)
{
}

DownloadFileFromServerMessage::DownloadFileFromServerMessage(object_handle* handle, class_descriptor& descriptor,
                                                             size_t n)
    : QtRequestMessage(handle, descriptor, n)
{
}

bool DownloadFileFromServerMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kFilePath, filePath);
}

void DownloadFileFromServerMessage::setFilePath(char const* path)
{
  filePath.set(path);
}

XString DownloadFileFromServerMessage::getFilePath() const
{
  Buffer stored;
  filePath.copyTo(stored);
  XString path(stored.getConst() ? stored.getConst() : "");
  if (!path.startsWith("/")) {
    XString rooted("/");
    rooted << path.getConst();
    path = rooted;
  }
  return path;
}

void DownloadFileFromServerMessage::performRequest()
{
  XString const path = getFilePath();
  XString temporary;
  try {
    Buffer content;
    XString header;
    ServerComm::RetrieveRawContent(path, content, true, &header);
    // Anything but the file itself (a missing file, a refusal) is no download.
    XString const status = downloadStatusOf(header);
    if (!status.startsWith("200"))
      throw XException() << "The service could not send \"" << path.getConst() << "\": " << status.getConst();
    temporary = FileFP::WriteToTempFile(content, true);
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
    return;
  }
  // A window that is no longer told would never delete the file.
  if (!notifyTarget(kFileContents, temporary))
    std::remove(temporary.getConst());
}
