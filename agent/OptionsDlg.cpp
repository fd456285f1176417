#include "agent/OptionsDlg.h"

#include "agent/AutostartEntry.h"
#include "controls/QtMetalStyle.h"
#include "session/AgentProfile.h"
#include "session/MemberProfile.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "windows/PReg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QSlider>
#include <QStyleFactory>

#include <cstdint>

namespace
{
// A registry value that cannot be written is an error the member sees, not a silent loss.
void storeProgramPath(char const* valuePath, char const* program)
{
  if (!PReg::SetValue(valuePath, program, false))
    throw XException((XString("Cannot store ") << valuePath).getConst());
}
} // namespace

OptionsDlg::OptionsDlg(SmartManager* db, SkillSetManager* manager, char const* memberName)
  : OptionsDlgBase(nullptr, nullptr, false, {})
  , mDB(db)
  , mMemberName(memberName)
  , mManager(manager)
{
  if (objectName().isEmpty() || objectName() == QLatin1String("OptionsDlgBase"))
    setObjectName(QStringLiteral("OptionsDlg"));
  Positioner::Restore(this);
  mCharacterGroupBox->hide();
  loadOptions();
}

OptionsDlg::~OptionsDlg()
{
  Positioner::Save(this);
}

SmartData OptionsDlg::currentNameFormat()
{
  SmartData const fallback(MemberProfile::kNameFormats[0]);
  return MemberProfile::GetOption(*mDB, mMemberName, nullptr, MemberProfile::kNameFormat, &fallback);
}

void OptionsDlg::loadOptions()
{
  XString runValue;
  mRunAtStartupCheckBox->setChecked(PReg::GetValue(AgentProfile::kRunPath, runValue, nullptr));

  mShowAssistantsCheckBox->setChecked(MemberProfile::GetShowAssistants(*mDB, mMemberName));
  mBigToolbarsCheckBox->setChecked(MemberProfile::GetShowBigToolbars(*mDB, mMemberName));
  SmartData const yes(true);
  mShowSelectDestDlgCheckBox->setChecked(
    MemberProfile::GetOption(*mDB, mMemberName, nullptr, MemberProfile::kShowSelectDestination, &yes).getBoolean());
  mNativeFileDialogCheckBox->setChecked(
    MemberProfile::GetOption(*mDB, mMemberName, nullptr, MemberProfile::kUseNativeFileDialog, &yes).getBoolean());

  fillDateFormats();

  SmartData const stored = currentNameFormat();
  int nameIndex = 0;
  for (int i = int(MemberProfile::kNumNameFormats) - 1; i >= 1; --i) {
    if (stored.getType() != SmartData::None && XString(stored.getString()) == MemberProfile::kNameFormats[i]) {
      nameIndex = i;
      break;
    }
  }
  mNameFormatComboBox->setCurrentIndex(nameIndex);

  SmartData const high(uint16_t(1));
  mGfxQualitySlider->setValue(
    MemberProfile::GetOption(*mDB, mMemberName, nullptr, MemberProfile::kGraphicsQuality, &high).getUint16());

  mVeskAppearsComboBox->setCurrentIndex(int(AgentProfile::GetCharacterAppear(*mDB, mMemberName)));
  mMuteCheckBox->setChecked(AgentProfile::GetCharacterMute(*mDB, mMemberName));
}

void OptionsDlg::fillDateFormats()
{
  mDateFormatComboBox->clear();
  PTime now;
  for (uint8_t i = 0; i < 5; ++i) {
    XString const sample = now.toString(PTime::GetFormatAt(i), PTime::kDefaultMaxDateStringLen);
    mDateFormatComboBox->addItem(QString::fromUtf8(static_cast<char const*>(sample)));
  }
  mDateFormatComboBox->setCurrentIndex(MemberProfile::GetTimeFormatA(*mDB, mMemberName));
}

void OptionsDlg::accept()
{
  saveOptions();
  QDialog::accept();
}

void OptionsDlg::help()
{
  SkillSet::DisplayHelpTopic(AgentSDKHelp::kSkillSetVendor, "Messenger", "VeskPreferences.htm");
}

void OptionsDlg::saveOptions()
{
  XString const program = FileFP::GetAppPath();
  if (mRunAtStartupCheckBox->isChecked()) {
    storeProgramPath(AgentProfile::kRunPath, program);
    PReg::DeleteValue(AgentProfile::kDoNotRunPath);
    AutostartEntry::Write(program);
  } else {
    PReg::DeleteValue(AgentProfile::kRunPath);
    storeProgramPath(AgentProfile::kDoNotRunPath, program);
    AutostartEntry::Remove();
  }

  MemberProfile::SetShowAssistants(*mDB, mMemberName, mShowAssistantsCheckBox->isChecked());
  MemberProfile::SetOption(*mDB, mMemberName, nullptr, MemberProfile::kShowSelectDestination,
                           SmartData(mShowSelectDestDlgCheckBox->isChecked()));
  MemberProfile::SetOption(*mDB, mMemberName, nullptr, MemberProfile::kUseNativeFileDialog,
                           SmartData(mNativeFileDialogCheckBox->isChecked()));

  bool const big = mBigToolbarsCheckBox->isChecked();
  if (big != MemberProfile::GetShowBigToolbars(*mDB, mMemberName)) {
    MemberProfile::SetShowBigToolbars(*mDB, mMemberName, big);
    if (mManager)
      mManager->handleEvent(SkillSet::kToolbarSizeChanged, nullptr);
  }

  int const dateIndex = mDateFormatComboBox->currentIndex();
  if (dateIndex >= 0 && dateIndex != MemberProfile::GetTimeFormatA(*mDB, mMemberName)) {
    MemberProfile::SetTimeFormat(*mDB, mMemberName, uint8_t(dateIndex));
    PTime::MtimeFormat = PTime::GetFormatAt(uint8_t(dateIndex));
    if (mManager)
      mManager->handleEvent(SkillSet::kTimeFormatChanged, reinterpret_cast<void const*>(intptr_t(dateIndex)));
  }

  int const nameIndex = qBound(0, mNameFormatComboBox->currentIndex(), int(MemberProfile::kNumNameFormats) - 1);
  XString const chosenName = MemberProfile::kNameFormats[nameIndex];
  SmartData const storedName = currentNameFormat();
  if (storedName.getType() == SmartData::None || chosenName != storedName.getString()) {
    MemberProfile::SetOption(*mDB, mMemberName, nullptr, MemberProfile::kNameFormat, SmartData(chosenName.getConst()));
    if (mManager)
      mManager->handleEvent(SkillSet::kNameFormatChanged, &chosenName);
  }

  uint16_t const quality = uint16_t(mGfxQualitySlider->value());
  SmartData const high(uint16_t(1));
  if (quality != MemberProfile::GetOption(*mDB, mMemberName, nullptr, MemberProfile::kGraphicsQuality, &high).getUint16()) {
    MemberProfile::SetOption(*mDB, mMemberName, nullptr, MemberProfile::kGraphicsQuality, SmartData(quality));
    if (mManager)
      mManager->handleEvent(SkillSet::kGraphicsQualityChanged, reinterpret_cast<void const*>(intptr_t(quality)));
    if (quality != 0)
      QApplication::setStyle(new QtMetalStyle());
    else
      QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
  }

  AgentProfile::SetCharacterAppear(*mDB, mMemberName, uint32_t(qMax(0, mVeskAppearsComboBox->currentIndex())));
  AgentProfile::SetCharacterMute(*mDB, mMemberName, mMuteCheckBox->isChecked());
}
