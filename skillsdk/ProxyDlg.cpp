#include "skillsdk/ProxyDlg.h"

#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/ProxySetter.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XCommandLineInfo.h"
#include "utility/XException.h"
#include "windows/FirefoxProfile.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace
{
// Checks exactly the button that stands for value among the group's buttons; none for another.
void checkExactly(std::initializer_list<std::pair<QRadioButton*, int>> buttons, int value)
{
  for (auto const& [button, stands] : buttons) {
    button->setAutoExclusive(false);
    button->setChecked(stands == value);
  }
  for (auto const& each : buttons)
    each.first->setAutoExclusive(true);
}
} // namespace

ProxyDlg::ProxyDlg()
{
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("ProxyDlg"));
  mMemberName = MemberProfile::GetMemberName(SkillSetManager::GetDB(), true);
  construct();
}

ProxyDlg::ProxyDlg(char const* memberName) : mMemberName(memberName)
{
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("ProxyDlg"));
  construct();
}

void ProxyDlg::construct()
{
  copyFrom(ProxySettings::GetFor(SkillSetManager::GetDB(), mMemberName));
  enableWidgets(0);
  // Firefox's settings are offered where there is a profile to read them from, or where they are the
  // member's choice already.
  mUseNetscapeSettings->setHidden(FirefoxProfile::DefaultFolder().isEmpty() && !mUseNetscapeSettings->isChecked());
  // The box shows what the next start will use; this session's line may overrule it.
  mSecurityOverrideNote->setVisible(XCommandLineInfo::IsParameterExist(SkillSet::McommandArgs, "--nossl"));
  // The form took its size before the note was shown.
  resize(size().expandedTo(minimumSizeHint()));
}

void ProxyDlg::copyFrom(xcptref<ProxySettings> settings)
{
  checkExactly({{mDialupConnection, ProxySettings::kDialupConnection}, {mDirectConnection, ProxySettings::kDirectConnection}},
               settings->getConnectionType());
  checkExactly({{mNoProxy, ProxySettings::kNoProxySettings},
                {mUseMSIEsettings, ProxySettings::kUseMSIEsettings},
                {mUseNetscapeSettings, ProxySettings::kUseNetscapeSettings},
                {mUseAutomaticScript, ProxySettings::kUseAutomaticScript},
                {mUseManualSettings, ProxySettings::kUseManualSettings}},
               settings->getSettingsToUse());
  mAutoScriptURLedit->setText(QString::fromUtf8(settings->getXString(ProxySettings::kAutoScriptURL).getConst()));
  mServerEdit->setText(QString::fromUtf8(settings->getXString(ProxySettings::kManualServer).getConst()));
  mPortEdit->setText(QString::number(settings->getUint16(ProxySettings::kManualPort)));
  mSecurityCheckBox->setChecked(settings->getSSLsetting());
}

void ProxyDlg::copyTo(xcptref<ProxySettings> settings)
{
  modify(settings)->setValue(ProxySettings::kAutoScriptURL, mAutoScriptURLedit->text().toUtf8().constData());
  modify(settings)->setValue(ProxySettings::kConnectionType,
                             uint8_t(mDialupConnection->isChecked() ? ProxySettings::kDialupConnection
                                                                    : ProxySettings::kDirectConnection));
  // The leading digits of the port text; none, or more than a port holds, give 0.
  QString const text = mPortEdit->text().trimmed();
  qsizetype digits = 0;
  while (digits < text.size() && text.at(digits).isDigit() && text.at(digits).unicode() < 128)
    ++digits;
  bool fits = false;
  unsigned const port = text.left(digits).toUInt(&fits);
  modify(settings)->setValue(ProxySettings::kManualPort, uint16_t(fits && port <= 65535 ? port : 0));
  modify(settings)->setValue(ProxySettings::kManualServer, mServerEdit->text().toUtf8().constData());
  modify(settings)->setValue(ProxySettings::kSettingsToUse, uint8_t(getSelectedSettingToUse()));
  modify(settings)->useSSL(mSecurityCheckBox->isChecked());
}

ProxySettings::SettingsToUse ProxyDlg::getSelectedSettingToUse()
{
  if (mNoProxy->isChecked())
    return ProxySettings::kNoProxySettings;
  if (mUseMSIEsettings->isChecked())
    return ProxySettings::kUseMSIEsettings;
  if (mUseNetscapeSettings->isChecked())
    return ProxySettings::kUseNetscapeSettings;
  if (mUseAutomaticScript->isChecked())
    return ProxySettings::kUseAutomaticScript;
  if (mUseManualSettings->isChecked())
    return ProxySettings::kUseManualSettings;
  return ProxySettings::kNoProxySettings;
}

void ProxyDlg::enableWidgets(int)
{
  mAutoScriptURLedit->setEnabled(mUseAutomaticScript->isChecked());
  mServerEdit->setEnabled(mUseManualSettings->isChecked());
  mPortEdit->setEnabled(mUseManualSettings->isChecked());
}

void ProxyDlg::help()
{
  SkillSet::DisplayHelpTopic(AgentSDKHelp::kSkillSetVendor, AgentSDKHelp::kEbbrook, "VeskPreferences.htm");
}

void ProxyDlg::accept()
{
  try {
    copyTo(ProxySettings::GetFor(SkillSetManager::GetDB(), mMemberName));
  } catch (XException const& e) {
    // Not stored: the dialog stays open with what the member chose.
    ModalQuestion::Box(QMessageBox::Critical, this, QStringLiteral("Error"), QString::fromUtf8(e.what()));
    return;
  }
  ProxySetter(SkillSetManager::GetDB(), mMemberName).set();
  QDialog::accept();
}
