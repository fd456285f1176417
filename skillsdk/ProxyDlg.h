#pragma once
// The member's Internet connection settings, shown, edited and applied on OK.
#include "objects/model/xcptref.h"
#include "session/ProxySettings.h"
#include "skillsdk/ProxyDlgBase.h"
#include "utility/XString.h"

class ProxyDlg : public ProxyDlgBase
{
  Q_OBJECT

public:
  // For the program's member (asked for through the sign-up when none is known yet).
  ProxyDlg();
  explicit ProxyDlg(char const* memberName);

  void copyFrom(xcptref<ProxySettings> settings);
  void copyTo(xcptref<ProxySettings> settings);
  ProxySettings::SettingsToUse getSelectedSettingToUse();

public slots:
  void enableWidgets(int state) override;
  void help() override;
  // Stores and applies the settings, then closes.
  void accept() override;

protected:
  void construct();

  XString mMemberName;
};
