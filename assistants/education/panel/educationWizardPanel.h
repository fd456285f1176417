#pragma once
// The tab "Education" of the start-up chooser: the collaboration tab's form and links with the
// three education assistants, their pictures and descriptions, and the education letter for the
// exam assistants' tell-a-friend mail.
#include "assistants/collaboration/pages/CollaborationWizardPanel.h"

class educationWizardPanel : public CollaborationWizardPanel
{
  Q_OBJECT

public:
  static char const* const kEducationTFriendSubject;
  // The letter, with "#originator#" for the signature and "#MarketingSite#", "#SignUpURL#" for the
  // links (settings below).
  static char const* const kEducationTFriendBody;
  static XString MmarketingSite;
  static XString MeducationSignUp;

  // Entry 0 selected with its logo and description, the list focused, the add-users link for
  // administrators only.
  educationWizardPanel(StartWizardDlg* dialog, char const* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~educationWizardPanel() override;

  // The letter for the entry: the education letter for the exam assistants, the collaboration
  // tab's general letter otherwise; the originator is escaped.
  static XString ComposeEducationLetter(QString const& entry, QString const& originator, XString& subject);

public slots:
  void pushButtonTellFriendClicked() override;
  void startWizard(SmartRef ioObject) override;
  void wizardSelectionChanged(int index) override;

protected:
  void initialize();
};
