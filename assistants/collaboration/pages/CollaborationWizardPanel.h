#pragma once
// The tab "Collaboration" of the start-up chooser: the six collaboration assistants with a picture
// and a description of the chosen one, started by the chooser's Start or a double click; under them
// the tell-a-friend mail, the product's web site and, for account administrators, the Add User
// assistant.
#include "assistants/collaboration/pages/CollaborationWizardPanelBase.h"

#include "objects/model/SmartObject.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

class StartWizardDlg;

using SmartRef = xcptref<SmartObject>;

class CollaborationWizardPanel : public CollaborationWizardPanelBase
{
  Q_OBJECT

public:
  // The tell-a-friend letter with its tokens, its subject and its three general paragraphs.
  static char const* const kDefaultTFriendBody;
  static char const* const kDefaultWizardTFriendSubject;
  static char const* const kDefaultWizardTFriendText1;
  static char const* const kDefaultWizardTFriendText2;
  static char const* const kDefaultWizardTFriendText3;
  // The trial links of the letter (settings): the general one, then one per entry in the list's
  // order. Only http and https addresses are put into a letter.
  static constexpr int kTellFriendLinkCount = 7;
  static XString MtellFriendLinks[kTellFriendLinkCount];
  // The page of further assistants on the product's web site (a setting).
  static XString MassistantsAddress;

  // The first entry current, the add-users button shown to administrators only and following every
  // newly stored account information.
  CollaborationWizardPanel(StartWizardDlg* dialog, char const* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~CollaborationWizardPanel() override;

  // The letter for the entry (an empty text for none) signed by the originator, escaped here.
  static XString ComposeTellFriendLetter(QString const& entry, QString const& originator);

  // Shows the add-users button to an administrator and hides it otherwise. Called on another
  // thread, it only posts the update to the page's.
  void updateAddUserLink(void const* unused);

public slots:
  void pushButtonAddUsersClicked() override;
  void pushButtonAssistantsClicked() override;
  void pushButtonTellFriendClicked() override;
  // Starts the selected assistant on the work object, only while this tab is the chooser's current.
  virtual void startWizard(SmartRef ioObject);
  void wizardDoubleClicked(int index) override;
  void wizardSelectionChanged(int index) override;

protected:
  // The workflow inbox runs and its account information names the member an administrator.
  bool isAdministrator();

  StartWizardDlg* mStartDlg;

  // Shared with the panels of other plug-ins built on this one (CollaborationPanelSteps.cpp).
  // The tell-a-friend mails' signer: the member's first and last name from the contact centre.
  // False, after a warning box, when the contact cannot be fetched.
  static bool FetchOriginator(XString& member, QString& originator);
  // The selected entry's text; empty when none is selected.
  QString selectedEntry() const;
  // After the entries were replaced: entry 0 current and selected with its pictures and
  // description, the list focused.
  void showFirstEntry();
  // Whether Start may act: this tab is showing and an entry is selected (otherwise the member is
  // told selectFirst, as caption and text); entry receives its text.
  bool entryToStart(QString& entry, char const* selectFirst = "Please select an assistant first.");
  // The letter in a new send window without recipients, when the mail windows exist.
  static void OpenTellFriendMail(XString const& member, char const* subject, XString const& letter);

private:
  void startAssistant(QString const& entry, SmartRef const& object);
};
