#pragma once
// Checks a changed local copy back in: uploads the file over the item it came from, replacing it
// without asking and unlocking it after its last part, and announces the finished update once,
// before it closes. Several files (a master item's folder) go into the item's folder under their
// own names.
#include "documents/transfer/DigitalItemAccessDlg.h"

class DigitalItemUpdateDlg : public DigitalItemAccessDlg
{
  Q_OBJECT

public:
  // files: the local files, one a line.
  DigitalItemUpdateDlg(DigitalFilePath const& path, char const* files, QString& result, QWidget* parent);
  ~DigitalItemUpdateDlg() override;

  bool importComplete(xcptref<ImportItemsMessage> last) override;
  xcptref<SmartObject> newImportItemsMessage() override;

signals:
  // The path given at construction, whatever the files.
  void importComplete(const DigitalFilePath& path);

private:
  DigitalFilePath mUpdatedPath;
};
