#pragma once
#include "performance/PerformanceManagerSaveDlg.h"

// The save dialog without its name field: its Open button opens the item selected in the digital
// file as the document manager does, and closes.
class PerformanceManagerOpenDlg : public PerformanceManagerSaveDlg
{
public:
  PerformanceManagerOpenDlg(xcptref<Contact> contact, QWidget* parent);

  void onSaveButtonClicked() override;
};
