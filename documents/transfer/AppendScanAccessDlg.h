#pragma once
// Adds scanned pages to a PDF item: uploads the page images into a folder of the digital file like
// any import, and once they are all up asks the store to append them, in order, to the chosen PDF
// item. It closes when the store has appended them, or once a failure has been told.
#include "documents/transfer/DigitalItemAccessDlg.h"

class AppendScanAccessDlg : public DigitalItemAccessDlg
{
public:
  // files: the page images, one a line, in page order.
  AppendScanAccessDlg(DigitalFilePath const& folder, XString const& files);
  ~AppendScanAccessDlg() override;

  void setTargetDigitalItem(DigitalFilePath const& target);
  // Starts the upload; the dialog closes unseen when it cannot start.
  void show();
  // Every image is up: queues the append instead of closing.
  void accept() override;
  bool event(QEvent* event) override;

private:
  // Given to the base, which never fills it for an upload.
  QString mUnusedResult;
  DigitalFilePath mTargetPath;
};
