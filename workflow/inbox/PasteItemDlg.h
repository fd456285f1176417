#pragma once
// Which kind of item to paste when the member's workflow clipboards hold more than one: the
// caller hides the buttons of the kinds that are absent, runs the dialog and, when it is accepted,
// pastes the kind in mPasteType. Every paste question shares one stored place and size.
#include "workflow/inbox/PasteItemDlgBase.h"

class PasteItemDlg : public PasteItemDlgBase
{
public:
  enum PasteType
  {
    kProjects = 0,
    kTasks = 1,
    kActions = 2
  };

  PasteItemDlg();
  ~PasteItemDlg() override;

  void projectsClicked() override;
  void tasksClicked() override;
  void actionsClicked() override;
  void cancelClicked() override;

  // The kind chosen; kProjects until a button is pressed.
  int mPasteType;
};
