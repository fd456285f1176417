/*
 * Joins the button form to one editor panel. Both public constructors first run the private one,
 * which names the dialog and restores its position, then hand a new panel to place(). The OK click
 * sends the member's entries out through the panel's commitChanges(); the dialog itself keeps no
 * action data. The position is saved when the dialog is destroyed.
 */
#include "workflow/templates/ActionSelectorDlg.h"

#include "workflow/projects/VedureraZeraruvHelp.h"
#include "workflow/templates/ActionSelectorPanel.h"

#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"

#include <QBoxLayout>

ActionSelectorDlg::ActionSelectorDlg() : ActionSelectorDlgBase(nullptr, nullptr, false)
{
  // The form names itself after its own class; the position is kept under this one's.
  setObjectName(QStringLiteral("ActionSelectorDlg"));
  Positioner::Restore(this);
}

ActionSelectorDlg::ActionSelectorDlg(xcptref<SmartObject> parentObject, VedureraZeraruvInbox& inbox,
                                     xcptref<WorkflowProject> project, char const* folderPath, char const* fileOwner,
                                     char const* caption, uint8_t readOnly, ProjectDigitalFileDlg* relatedItems)
  : ActionSelectorDlg()
{
  // With allTypes true the panel reads the type from the open tab; kDelivery, not being the close
  // type, also leaves a task without its close page.
  place(new ActionSelectorPanel(this, this, parentObject, inbox, project, SmartPath(folderPath ? folderPath : ""), fileOwner, caption,
                                readOnly, relatedItems, true, Action::kDelivery));
}

ActionSelectorDlg::ActionSelectorDlg(xcptref<Action> action, VedureraZeraruvInbox& inbox, char const* folderPath,
                                     char const* fileOwner, char const* caption, uint8_t readOnly,
                                     ProjectDigitalFileDlg* relatedItems)
  : ActionSelectorDlg()
{
  place(new ActionSelectorPanel(this, this, action, inbox, SmartPath(folderPath ? folderPath : ""), fileOwner, caption, readOnly,
                                relatedItems, true));
}

ActionSelectorDlg::~ActionSelectorDlg()
{
  Positioner::Save(this);
}

void ActionSelectorDlg::place(ActionSelectorPanel* panel)
{
  mPanel = panel;
  ActionSelectorDlgBaseLayout->insertWidget(0, panel);
}

void ActionSelectorDlg::ActionSelectorOkClicked()
{
  // An XException is caught inside commitChanges() and comes back as false, so the dialog stays
  // open with the entries in place.
  if (mPanel->commitChanges())
    accept();
}

void ActionSelectorDlg::ActionSelectorCancelClicked()
{
  reject();
}

void ActionSelectorDlg::ActionSelectorHelpClicked()
{
  SkillSet::DisplayHelpTopic(VedureraZeraruvHelp::kSkillSetVendor, VedureraZeraruvHelp::kSkillSetName,
                             "actionSelector.html");
}
