#pragma once
// TaskSelectDlg: the modal "Select" dialog around a task selection panel. The caller runs it with
// exec() and reads getSelected() when it was accepted; its geometry is kept under "TaskSelectDlg".
#include "workflow/inbox/TaskSelectDlgBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/SmartObject.h"
#include "objects/model/xcptref.h"
#include "utility/XStringList.h"
#endif

class TaskSelectPanel;
class VedureraZeraruvInbox;

class TaskSelectDlg : public TaskSelectDlgBase
{
public:
  static char const* const kDlgName;
  static char const* const kHelpTopic;

  TaskSelectDlg(VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks, char const* caption,
                XStringList* preselected, bool singleChoice, unsigned char readOnly, char const* tabLabel,
                bool showFrom);
  ~TaskSelectDlg() override;

  XStringList getSelected() const;
  TaskSelectPanel* getPanel() const { return mTaskSelectPanel; }

  void TaskSelectOkClicked() override;
  void onHelpButtonClicked() override;

private:
  TaskSelectPanel* mTaskSelectPanel;
};
