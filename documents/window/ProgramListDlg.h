#pragma once
// ProgramListDlg: asks the member to close the programs that the suite started on documents and
// that still run, or which changed copies to save; its caller fills the list. Shown, every column
// fits its widest text and the dialog widens to the columns, as far as the screen allows.
#include "documents/window/ProgramListDlgBase.h"

class ProgramListDlg : public ProgramListDlgBase
{
public:
  explicit ProgramListDlg(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                          unsigned int flags = 0);
  ~ProgramListDlg() override;

  void onOKClicked() override;
  void onCancelClicked() override;
  // The contact manager's help.
  void onHelpClicked() override;

protected:
  void showEvent(QShowEvent* event) override;
};
