/*
 * Specialises the upload dialog for updates: it supplies UpdateItemsMessage as the request and
 * announces the path it was built with when the upload completes.
 */
#include "documents/transfer/DigitalItemUpdateDlg.h"

#include "documents/transfer/UpdateItemsMessage.h"
#include "utility/FileFP.h"

#include <QString>

DigitalItemUpdateDlg::DigitalItemUpdateDlg(DigitalFilePath const& path, char const* files, QString& result,
                                           QWidget* parent)
  : DigitalItemAccessDlg(path, files, result, parent)
  , mUpdatedPath(path)
{
  QStringList const lines = QString::fromUtf8(files ? files : "").split('\n', Qt::SkipEmptyParts);
  // A single file keeps the item name in mPath; from two on, the first file's folder becomes the
  // base folder and the name is cleared.
  if (lines.size() < 2)
    return;
  XString folder(lines.first().toUtf8().constData());
  FileFP::RemoveFilename(folder);
  mBaseFolder = folder;
  mPath.setItemName(nullptr);
}

DigitalItemUpdateDlg::~DigitalItemUpdateDlg() = default;

bool DigitalItemUpdateDlg::importComplete(xcptref<ImportItemsMessage> last)
{
  // The argument's type selects the signal, not this method.
  emit importComplete(mUpdatedPath);
  return DigitalItemAccessDlg::importComplete(last);
}

xcptref<SmartObject> DigitalItemUpdateDlg::newImportItemsMessage()
{
  return xcptref<SmartObject>(new UpdateItemsMessage(this, kImportEvent));
}
