#pragma once
// Shown, without waiting, when a print job arrives and no document manager window is known: OK
// tries the waiting job again with the window the member has activated meanwhile; Cancel leaves
// the job in the print file. It deletes itself when it closes.
#include "documents/transfer/SelectPrintTargetDlgBase.h"

class SelectPrintTargetDlg : public SelectPrintTargetDlgBase
{
public:
  SelectPrintTargetDlg();
  ~SelectPrintTargetDlg() override;

  void accept() override;
};
