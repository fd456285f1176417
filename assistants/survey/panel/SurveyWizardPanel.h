#pragma once
// The tab "Survey" of the start-up chooser: the collaboration tab's form, links and add-users button
// with the three survey assistants, their pictures and descriptions. Start (or a double click) opens
// the survey designer or one of the two survey schedulers as a free-standing window; the
// tell-a-friend mail is the collaboration tab's general letter.
#include "assistants/collaboration/pages/CollaborationWizardPanel.h"

class SurveyWizardPanel : public CollaborationWizardPanel
{
  Q_OBJECT

public:
  static constexpr char const* kSurveyDesigner = "Survey Designer";
  static constexpr char const* kSecureSurveyScheduler = "Secure Survey Scheduler";
  static constexpr char const* kSurveyScheduler = "Survey Scheduler";
  static constexpr char const* kSelectFirst = "Please select a wizard first.";

  // Entry 0 selected with its picture and description, the list focused, the add-users link for
  // administrators only.
  SurveyWizardPanel(StartWizardDlg* dialog, char const* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~SurveyWizardPanel() override;

  QObject* qObject() { return this; }

public slots:
  void startWizard(SmartRef ioObject) override;
  void wizardSelectionChanged(int index) override;

protected slots:
  // The survey form's texts, not the collaboration form's.
  void languageChange() override;
};
