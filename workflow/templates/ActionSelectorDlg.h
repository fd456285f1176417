#pragma once
// ActionSelectorDlg: the "Create/Edit action" dialog of the scheduled-action list: one action
// editor panel with every action type offered, above OK, Cancel and Help. OK closes the dialog
// only once the panel's commit has passed; Cancel leaves the stored action as it was. The dialog
// reopens where the member last closed it.
#include "workflow/templates/ActionSelectorDlgBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#endif

#include <cstdint>

class Action;
class ActionSelectorPanel;
class ProjectDigitalFileDlg;
class SmartObject;
class VedureraZeraruvInbox;
class WorkflowProject;

class ActionSelectorDlg : public ActionSelectorDlgBase
{
  Q_OBJECT

public:
  // A new action of the collection parentObject.
  ActionSelectorDlg(xcptref<SmartObject> parentObject, VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project,
                    char const* folderPath, char const* fileOwner, char const* caption, uint8_t readOnly,
                    ProjectDigitalFileDlg* relatedItems);
  // A stored action.
  ActionSelectorDlg(xcptref<Action> action, VedureraZeraruvInbox& inbox, char const* folderPath,
                    char const* fileOwner, char const* caption, uint8_t readOnly, ProjectDigitalFileDlg* relatedItems);
  ~ActionSelectorDlg() override;

  ActionSelectorPanel* getPanel() const { return mPanel; }

public slots:
  void ActionSelectorCancelClicked() override;
  void ActionSelectorHelpClicked() override;
  void ActionSelectorOkClicked() override;

private:
  ActionSelectorDlg();
  void place(ActionSelectorPanel* panel);

  ActionSelectorPanel* mPanel = nullptr;
};
