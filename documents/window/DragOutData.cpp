/*
 * Carries a drag's transfer list and offers file URIs beside it. The constructor copies the
 * encoded list in; formats announces the URIs without making a file. The first request for them
 * runs fetch, which exports the entries into a new folder, and the result is kept for later
 * requests.
 */
#include "documents/window/DragOutData.h"

#include "documents/transfer/ExportDigitalItemsMessage.h"
#include "documents/transfer/LocalName.h"
#include "documents/window/TransferList.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/FileFP.h"
#include "utility/XException.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace
{
QString const kUriList = QStringLiteral("text/uri-list");

// A new folder of the user's own below the temporary folder.
XString newDragFolder()
{
  // mkdtemp writes the final name over the six X characters, so it needs a writable buffer, which
  // the string provides.
  std::string folder = std::string(FileFP::GetTempDirName().getConst()) + "drag-XXXXXX";
  if (!mkdtemp(folder.data()))
    throw XException() << "Could not make a folder for the dragged items: " << std::strerror(errno) << ".";
  return XString(folder.c_str());
}

// Shown once the drag loop is over: a box inside it would hold up the target.
void reportLater(QString const& text)
{
  // The text is captured by value, since the lambda runs from the event loop after the caller's
  // string is gone.
  QTimer::singleShot(0, QCoreApplication::instance(),
                     [text] { ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Error"), text); });
}
} // namespace

DragOutData::DragOutData(QStringList const& transferList, std::vector<Entry> entries)
  : mEntries(std::move(entries))
{
  // The encoded object is only a source: its formats are copied into this one, and it is deleted
  // at the end of the constructor.
  std::unique_ptr<QMimeData> const list(TransferList::Encode(transferList));
  for (QString const& format : list->formats())
    setData(format, list->data(format));
}

DragOutData::~DragOutData() = default;

QStringList DragOutData::formats() const
{
  QStringList formats = QMimeData::formats();
  if (!mEntries.empty() && !formats.contains(kUriList))
    formats << kUriList;
  return formats;
}

QVariant DragOutData::retrieveData(QString const& mimeType, QMetaType type) const
{
  if (mimeType != kUriList || mEntries.empty())
    return QMimeData::retrieveData(mimeType, type);
  if (!mFetched) {
    // Set before the fetch, so that a further request, even one arriving during the export, does
    // not start another. A failed fetch is not repeated either.
    mFetched = true;
    mUriList = fetch();
  }
  return mUriList;
}

QByteArray DragOutData::fetch() const
{
  QByteArray uris;
  try {
    XString const folder = newDragFolder();
    mFolder = QString::fromUtf8(folder.getConst());
    for (Entry const& entry : mEntries) {
      XString const target =
          LocalName::Join(folder.getConst(), LocalName::Safe(entry.name.toUtf8().constData()).getConst());
      // A folder's path has no item name, so it is shifted to one before the export takes it
      // apart.
      bool const isFolder = !entry.path.hasItemName();
      DigitalFilePath const named = isFolder ? entry.path.shiftToItemName() : entry.path;
      ExportDigitalItemsMessage::performExport(named.getContactID().getConst(), named.getDigitalPath(false).getConst(),
                                               target.getConst(), isFolder, true, nullptr);
      // Added only after the export has returned. The try block surrounds the whole loop, so if
      // the second of three entries fails, the list holds the first and the third is not
      // attempted. The encoding turns a blank into "%20", and each URI ends with a carriage return
      // and a line feed, as the format requires.
      uris += QUrl::fromLocalFile(QString::fromUtf8(target.getConst())).toEncoded() + "\r\n";
    }
  } catch (XException const& failure) {
    reportLater(QString::fromUtf8(failure.what()));
  }
  return uris;
}
