#pragma once
// The form of the education tab: the collaboration tab's form with the education texts. The tab
// itself is built on the collaboration panel (educationWizardPanel); this form is exported for
// plug-ins that want the bare form, and its slots only warn that they are not implemented.
#include "assistants/collaboration/pages/CollaborationWizardPanelBase.h"

class educationWizardPanelBase : public CollaborationWizardPanelBase
{
  Q_OBJECT

public:
  educationWizardPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~educationWizardPanelBase() override;

  // The heading, sub-heading, the three entries and the link texts of the education tab.
  static void SetEducationTexts(CollaborationWizardPanelBase& form);

public slots:
  void wizardDoubleClicked(int index) override;
  void wizardSelectionChanged(int index) override;
  void pushButtonTellFriendClicked() override;
  void pushButtonAssistantsClicked() override;
  void pushButtonAddUsersClicked() override;

protected slots:
  void languageChange() override;
};
