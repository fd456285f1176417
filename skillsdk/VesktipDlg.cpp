#include "skillsdk/VesktipDlg.h"

#include "controls/OutsideText.h"
#include "skillsdk/SkillSetManager.h"

#include "objects/model/SmartData.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"

#include <QLabel>
#include <QCheckBox>

char const* const VesktipDlg::kShowTips = "ShowTips";

VesktipDlg::VesktipDlg(char const* caption, char const* tipText, char const* optionPrefix, char const* checkBoxText)
  : VesktipDlgBase(nullptr, nullptr, false), mOptionPrefix(optionPrefix ? optionPrefix : "")
{
  setWindowTitle(QString::fromUtf8(caption ? caption : ""));
  OutsideText::ShowBuilt(mTipText, QString::fromUtf8(tipText ? tipText : ""));
  if (checkBoxText)
    mShowTip->setText(QString::fromUtf8(checkBoxText));
  adjustSize();
}

VesktipDlg::~VesktipDlg() = default;

XString VesktipDlg::getOptionName() const
{
  XString name = mOptionPrefix;
  name += ":";
  name += windowTitle().toUtf8().constData();
  return name;
}

int VesktipDlg::exec()
{
  // The modal hook runs the dialog through exec() itself.
  if (mRunning)
    return VesktipDlgBase::exec();
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  SmartData const recorded = MemberProfile::GetOption(db, member, kShowTips, getOptionName(), nullptr);
  if (recorded.getType() != SmartData::None)
    return 0;
  mRunning = true;
  int result = 0;
  try {
    result = ModalQuestion::Run(this);
  } catch (...) {
    mRunning = false;
    throw;
  }
  mRunning = false;
  return result;
}

void VesktipDlg::shouldShowTip(bool)
{
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  MemberProfile::SetOption(db, member, kShowTips, getOptionName(), SmartData(mTipText->text().toUtf8().constData()));
}
