/*
 * On OK, closes the box first and then has the printer take up the waiting job; closing also
 * deletes the box.
 */
#include "documents/transfer/SelectPrintTargetDlg.h"

#include "documents/transfer/DigitalFilePrinter.h"

SelectPrintTargetDlg::SelectPrintTargetDlg() : SelectPrintTargetDlgBase(nullptr, nullptr, false)
{
  setAttribute(Qt::WA_DeleteOnClose);
}

SelectPrintTargetDlg::~SelectPrintTargetDlg() = default;

void SelectPrintTargetDlg::accept()
{
  SelectPrintTargetDlgBase::accept();
  DigitalFilePrinter::Get().handleIncomingPrint();
}
