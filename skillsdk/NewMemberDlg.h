#pragma once
// The sign-up: a trial account created on the hosted service, or the name and password of an
// existing one, kept in the local profile store. Runs as the profile's create-new-member callback.
#include "skillsdk/NewMemberDlgBase.h"
#include "utility/XString.h"

class SmartManager;

class NewMemberDlg : public NewMemberDlgBase
{
  Q_OBJECT

public:
  // The results of createMemberProfile.
  enum Result
  {
    kCreated = 0,
    kNameTaken = 1,
    kCreationFailed = 2,
    kNotConnected = 3,
    kLoggedIn = 7,
    kLoginFailed = 8,
    kNameRefused = 9,
    kPhoneWarned = 11,
    kUnavailable = 12
  };

  // The profile's create-new-member callback: the service agreement, then the dialog; once a run.
  static void Create(void const* unused);

  explicit NewMemberDlg(SmartManager& db);

  void initialize();
  void showCorrectView();
  bool validateDataEntry();
  int createMemberProfile(SmartManager& db);
  int newPortfolio();
  void displayCreateMessage(QString const& text, bool promptForProxy);
  void promptForProxyInfo(QString const& text);
  void collectProxyInfo();
  static void formatAttrib(XString& value, bool trim);

  // Where the member's Windows-style settings file "Dorvel.ini" is looked for: the user's
  // configuration folder.
  static XString SettingsFilePath();

public slots:
  void CreateReleased() override;
  void RegisterLaterReleased() override;
  void AlreadyMemberClicked() override;

protected:
  // Set once the sign-up has run in this program run.
  static bool McreatingDone;

private:
  SmartManager& mDatabase;
  QString mWarnedPhone;
};
