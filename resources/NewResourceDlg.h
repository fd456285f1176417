#pragma once
// The "New Resource" dialog of the resource manager: a new member account made on the hosted
// service (with its contact stored in the department as "Resource: Internal"), or unclaimed
// members picked from the resource centre's list. Either way it ends by announcing the member
// names (membersSelected); the window adds them. It frees itself when it closes.
//
// The account request carries the new password in its query, as the service's sign-up asks; it
// goes over TLS unless that was switched off and never into a log line.
#include "resources/NewResourceDlgBase.h"

#include "utility/XString.h"

#include <QStringList>

class SmartManager;

class NewResourceDlg : public NewResourceDlgBase
{
  Q_OBJECT

public:
  // The set-up file's phone buffer: 19 characters and the end.
  static constexpr int kMaxPhoneLen = 20;
  static char const* const kSettingsFile;
  static char const* const kTitle;

  // The results of createMember and createMemberProfile.
  enum Result
  {
    kCreated = 0,
    kNameTaken = 1,
    kInvalidEntry = 2,
    kNotConnected = 3,
    kNameRefused = 9,
    kPhoneWarned = 11
  };

  NewResourceDlg(char const* department, QWidget* parent = nullptr, char const* name = nullptr,
                 Qt::WindowFlags f = {});
  ~NewResourceDlg() override;

  void initialize();
  void updateWidgetsUI(bool newAccount);
  bool validateDataEntry();
  int createMember();
  int createMemberProfile(SmartManager& db);
  int newPortfolio();
  static void formatAttrib(XString& value, bool trim);
  void displayCreateMessage(QString const& text, bool promptForProxy);
  void promptForProxyInfo(QString const& text);
  void collectProxyInfo();

  // "Keldar.ini" in the program's folder, else in "$XDG_CONFIG_HOME/Vesk/" (~/.config without
  // it); the first of them that exists, or the second.
  static XString SettingsFilePath();

signals:
  void membersSelected(QStringList const& iMembers);

public slots:
  void onOKButtonClicked() override;
  void onCancelButtonClicked() override;
  void onHelpButtonClicked() override;
  void onNewAccountRadioButtonClicked() override;
  void onSelectMemberRadioButtonClicked() override;

private:
  void selectMembers();
  // The new account's contact in the department; true when the contact centre stored it.
  bool addMemberContact(QString const& member);

  XString mDepartment;
  QString mConfirmedPhone;
  // The account this dialog made, while its contact is still to be stored: OK again with that
  // name only sends the contact.
  QString mCreatedMember;
  SmartManager& mDatabase;
};
