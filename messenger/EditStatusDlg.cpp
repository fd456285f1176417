/*
 * Lets the member choose a status, a return time and a comment, and hands them to the outbox on
 * OK. mStatus serves both as the status value and as the index in the status box, so the box's
 * entries must follow the order of the status values. The return time lives only in the combo
 * boxes: the quick-set buttons write into them through setReturnTime(), and saveStatus() reads it
 * back. Comments are remembered per status, but only for the member's own name and for a status
 * other than online.
 */
#include "messenger/EditStatusDlg.h"

#include "messenger/MessengerHelp.h"
#include "messenger/MsgrSettingsDlg.h"

#include "controls/QtButtonGroup.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtTextEditControl.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartManager.h"
#include "session/MemberProfile.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/PTime.h"

#include <QComboBox>
#include <QRadioButton>

#include <iterator>

char const* const EditStatusDlg::kOnlineIcon = "inOutAvailable.png";
char const* const EditStatusDlg::kNotConnectedIcon = "inOutUnavailable.png";
char const* const EditStatusDlg::kDoNotDisturbIcon = "inOutDoNotDisturb.png";
char const* const EditStatusDlg::kAppointmentIcon = "inOutAppointment.png";
char const* const EditStatusDlg::kAtLunchIcon = "inOutAtLunch.png";
char const* const EditStatusDlg::kMeetingIcon = "inOutInMeeting.png";
char const* const EditStatusDlg::kOutSickIcon = "inOutSick.png";
char const* const EditStatusDlg::kVacationIcon = "inOutVacation.png";
char const* const EditStatusDlg::kChangeMyStatus = "Change My Status";
char const* const EditStatusDlg::kChangeStatusFor = "Change Status For:  ";
char const* const EditStatusDlg::kStatusComments = "StatusComments";

namespace
{
XString ownName()
{
  return MemberProfile::GetMemberName(SkillSetManager::GetDB(), true);
}

// Each status has its own stored comment, with the status text as part of the path. If that text
// changes, comments saved under the old one are no longer found.
SmartPath commentPath(char const* member, uint8_t status)
{
  XString const text = BuddyStatus::GetStatusString(BuddyStatus::Status(status));
  return MsgrSettingsDlg::GetOptionPath(member, EditStatusDlg::kStatusComments, text);
}
} // namespace

EditStatusDlg::EditStatusDlg(char const* memberNames, unsigned char status, QWidget* parent, char const* name,
                             bool modal, Qt::WindowFlags f)
  : EditStatusDlgBase(parent, name ? name : "EditStatusDlg", modal, f)
  , mMemberNames(memberNames)
  , mStatus(status)
{
  // initialize() reads mMemberNames and mStatus, which are already set by the initialiser list.
  Positioner::Restore(this);
  initialize();
}

EditStatusDlg::~EditStatusDlg()
{
  Positioner::Save(this);
}

QPixmap EditStatusDlg::GetStatusIcon(BuddyStatus::Status status)
{
  // Indexed by the status value, so the order of the icons must match that of the values.
  static char const* const icons[] = {kOnlineIcon,  kNotConnectedIcon, kDoNotDisturbIcon, kAppointmentIcon,
                                      kAtLunchIcon, kMeetingIcon,      kOutSickIcon,      kVacationIcon};
  // A value beyond the eight icons gets the "not connected" picture instead of reading past the
  // table.
  char const* const icon = status < std::size(icons) ? icons[status] : kNotConnectedIcon;
  return QtMIMEfactory::GetPixmap(QString::fromLatin1(icon));
}

void EditStatusDlg::initialize()
{
  // Offers this year and the next four: 2030 would give 2030 to 2034. The list must be filled
  // before the return time is set, because setReturnTime() selects the year by its text.
  mYearCombo->clear();
  int const year = PTime().getYear();
  for (int i = 0; i < 5; ++i)
    mYearCombo->addItem(QString::number(year + i));

  if (mMemberNames == ownName().getConst())
    setWindowTitle(QString::fromUtf8(kChangeMyStatus));
  else
    setWindowTitle(QString::fromUtf8(kChangeStatusFor) + QString::fromUtf8(mMemberNames.getConst()));

  // The likely change is the other way round.
  mStatus = mStatus == BuddyStatus::kOnline ? BuddyStatus::kNotConnected : BuddyStatus::kOnline;
  // Setting the index in code does not emit the combo box's activated signal, so the calls below
  // bring the time, the comment and the controls in line with the new status.
  mStatusCombo->setCurrentIndex(mStatus);

  setInitialReturnTime();
  loadComments();
  enableWidgets();
}

bool EditStatusDlg::keepsComments() const
{
  // Index 0 is the online status, which has no comment to remember.
  return mStatusCombo->currentIndex() != 0 && mMemberNames == ownName().getConst();
}

void EditStatusDlg::enableWidgets()
{
  // A return time makes sense only for someone who is away. The status box and the comment stay
  // usable in either case.
  bool const away = mStatusCombo->currentIndex() != 0;
  QWidget* const returnControls[] = {mHourCombo,       mMinuteCombo,     mAmPmCombo,       mDateCombo,
                                     mMonthCombo,      mYearCombo,       m15minutesRadio,  m30minutesRadio,
                                     m45minutesRadio,  m60minutesRadio,  m90minutesRadio,  m120minutesRadio,
                                     m180minutesRadio, mTomorrowRadio};
  for (QWidget* each : returnControls)
    each->setEnabled(away);
}

void EditStatusDlg::clearQuickSet()
{
  QRadioButton* const quickSets[] = {m15minutesRadio, m30minutesRadio,  m45minutesRadio,  m60minutesRadio,
                                     m90minutesRadio, m120minutesRadio, m180minutesRadio, mTomorrowRadio};
  // The checked button of an exclusive group cannot be unchecked.
  QuisetReturnTimeButtonGroup->setRadioButtonExclusive(false);
  for (QRadioButton* each : quickSets)
    each->setChecked(false);
  // Restored so that the next click on a quick-set button again unchecks the others.
  QuisetReturnTimeButtonGroup->setRadioButtonExclusive(true);
}

void EditStatusDlg::setInitialReturnTime()
{
  setReturnTimeIn(60);
}

void EditStatusDlg::setReturnTimeIn(int64_t minutes)
{
  // Counts from a fresh time, not from the one shown, so clicking 15 minutes twice does not add up
  // to 30.
  PTime time;
  time.addMinutes(minutes);
  setReturnTime(time);
}

void EditStatusDlg::setReturnTime(PTime const& time)
{
  uint32_t const hour = time.getHour();
  // The box lists the hours 1 to 12 at the indexes 0 to 11. Hour 0 is shown as 12 (index 11), 9
  // gives index 8, 12 gives 11, 13 gives 0 and 23 gives 10; the morning or afternoon box tells the
  // halves of the day apart.
  mHourCombo->setCurrentIndex(hour == 0 ? 11 : hour <= 12 ? int(hour) - 1 : int(hour) - 13);
  mMinuteCombo->setCurrentIndex(int(time.getMinute()));
  mAmPmCombo->setCurrentIndex(time.isMorning() ? 0 : 1);
  // Days and months count from 1 and the indexes from 0; minutes need no shift, as both start at
  // 0.
  mDateCombo->setCurrentIndex(int(time.getDayOfMonth()) - 1);
  mMonthCombo->setCurrentIndex(int(time.getMonth()) - 1);
  mYearCombo->setCurrentText(QString::number(time.getYear()));
}

void EditStatusDlg::loadComments()
{
  if (!keepsComments()) {
    // A comment left from another status must not stay in the field, since saveStatus() sends
    // whatever it holds.
    mCommentsEdit->setText(QString());
    return;
  }
  XString const shown = BuddyStatus::GetStatusString(BuddyStatus::Status(mStatus));
  // Until a comment has been saved for this status, the status text itself is offered.
  XString const comment = SkillSetManager::GetDB().getXString(commentPath(mMemberNames, mStatus), shown);
  mCommentsEdit->setText(QString::fromUtf8(comment.getConst()));
}

void EditStatusDlg::saveComments()
{
  // The same condition as in keepsComments(), tested on mStatus: a comment set for another member
  // is sent but not stored.
  if (mStatus == BuddyStatus::kOnline || !(mMemberNames == ownName().getConst()))
    return;
  SkillSetManager::GetDB().set(commentPath(mMemberNames, mStatus), mCommentsEdit->text().toUtf8().constData());
}

void EditStatusDlg::saveStatus()
{
  PTime time;
  // The reverse of setReturnTime(): the indexes are shifted back by one, so half past two in the
  // afternoon is hour index 1, passed as 2 with false for morning, and minute index 30. The
  // seconds are 0.
  time.buildDateTime(mYearCombo->currentText().toUInt(), uint32_t(mMonthCombo->currentIndex() + 1),
                     uint32_t(mDateCombo->currentIndex() + 1),
                     PTime::Get24HourFormat(uint32_t(mHourCombo->currentIndex() + 1), mAmPmCombo->currentIndex() == 0),
                     uint32_t(mMinuteCombo->currentIndex()), 0);
  // The time is passed for every status, even for online, when its controls are disabled.
  Outbox::Get().setBuddyStatus(mMemberNames, BuddyStatus::Status(mStatus),
                               mCommentsEdit->text().toUtf8().constData(), &time);
}

void EditStatusDlg::statusOKBtnClicked()
{
  saveStatus();
  saveComments();
  accept();
}

void EditStatusDlg::statusCancelBtnClicked()
{
  reject();
}

void EditStatusDlg::statusHelpBtnClicked()
{
  SkillSet::DisplayHelpTopic(MessengerHelp::SkillSetVendor, MessengerHelp::SkillSetName, "updateYourStatus.html");
}

void EditStatusDlg::statusComboActivated(int index)
{
  // Must come first, because loadComments() looks up the comment by mStatus. Text typed for the
  // previous status is replaced and not saved.
  mStatus = uint8_t(index);
  clearQuickSet();
  loadComments();
  enableWidgets();
}

void EditStatusDlg::hourComboActivated(int)
{
  // A time chosen by hand no longer matches a quick-set button, so the mark is removed. The other
  // time and date boxes do the same.
  clearQuickSet();
}

void EditStatusDlg::minuteComboActivated(int)
{
  clearQuickSet();
}

void EditStatusDlg::amPmComboActivated(int)
{
  clearQuickSet();
}

void EditStatusDlg::dateComboActivated(int)
{
  clearQuickSet();
}

void EditStatusDlg::monthComboActivated(int)
{
  clearQuickSet();
}

void EditStatusDlg::yearComboActivated(int)
{
  clearQuickSet();
}

void EditStatusDlg::radio15minutesClicked()
{
  setReturnTimeIn(15);
}

void EditStatusDlg::radio30minutesClicked()
{
  setReturnTimeIn(30);
}

void EditStatusDlg::radio45minutesClicked()
{
  setReturnTimeIn(45);
}

void EditStatusDlg::radio60minutesClicked()
{
  setReturnTimeIn(60);
}

void EditStatusDlg::radio90minutesClicked()
{
  setReturnTimeIn(90);
}

void EditStatusDlg::radio120minutesClicked()
{
  setReturnTimeIn(120);
}

void EditStatusDlg::radio180minutesClicked()
{
  setReturnTimeIn(180);
}

void EditStatusDlg::radioTomorrowClicked()
{
  PTime time;
  // The day is added first, so the date parts read below are already tomorrow's: from 31 January
  // they give 1 February. The time of day is then replaced by 8:00, whatever the hour is now.
  time.addDays(1);
  time.buildDateTime(time.getYear(), time.getMonth(), time.getDayOfMonth(), 8, 0, 0);
  setReturnTime(time);
}
