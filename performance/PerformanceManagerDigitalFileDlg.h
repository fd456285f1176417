#pragma once
#include "documents/window/DigitalFileDlg.h"

// The document manager's window on the member's digital file, embedded in the dialogs that save
// performance data there and open it from there. A double click opens the item and closes the
// dialog.
class PerformanceManagerDigitalFileDlg : public DigitalFileDlg
{
public:
  PerformanceManagerDigitalFileDlg(QString const& rootPath, QWidget* parent, xcptref<Contact> contact);

  // A window filling host (which gets a layout of its own), without a status bar. An empty root
  // path shows the whole digital file (the default contact's from its remote root folder).
  static PerformanceManagerDigitalFileDlg* AddPerformanceManagerDigitalFileDlg(QString const& rootPath, QWidget* host,
                                                                              xcptref<Contact> contact);
  // The path of the folder selected in the folder tree; empty without one.
  QString getDigitalFilePath();

  void onListViewDoubleClicked(LegacyListViewItem* item) override;
};
