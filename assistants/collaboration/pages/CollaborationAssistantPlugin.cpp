#include "assistants/collaboration/pages/CollaborationAssistantPlugin.h"

#include "assistanthost/StartWizardDlg.h"
#include "assistants/collaboration/pages/CollaborationWizardPanel.h"

#include <QTabWidget>

CollaborationAssistantPlugin::~CollaborationAssistantPlugin() = default;

void CollaborationAssistantPlugin::addAssistantTab(StartWizardDlg* dialog)
{
  mPanel = new CollaborationWizardPanel(dialog, "collaboration");
  dialog->mAssistantTabs->addTab(mPanel, QObject::tr("Collaboration"));
  // The chooser sizes itself to its tabs next: its layout forgets the sizes it knew without this one.
  dialog->mAssistantTabs->updateGeometry();
}

void CollaborationAssistantPlugin::showHelpFor(char const*) {}
