#pragma once
// The form of the survey tab: the collaboration tab's form with the survey texts and picture. The tab
// itself is built on the collaboration panel (SurveyWizardPanel); this form's slots only warn that
// they are not implemented.
#include "assistants/collaboration/pages/CollaborationWizardPanelBase.h"

class SurveyWizardPanelBase : public CollaborationWizardPanelBase
{
  Q_OBJECT

public:
  SurveyWizardPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~SurveyWizardPanelBase() override;

  QObject* qObject() { return this; }

  // The caption, header picture, heading, sub-heading, the three entries and the link texts of the
  // survey tab; the picture and description of an entry are left empty.
  static void SetSurveyTexts(CollaborationWizardPanelBase& form);

public slots:
  void wizardDoubleClicked(int index) override;
  void wizardSelectionChanged(int index) override;
  void pushButtonTellFriendClicked() override;
  void pushButtonAssistantsClicked() override;
  void pushButtonAddUsersClicked() override;

protected slots:
  void languageChange() override;
};
