#pragma once
// The presence others see: a status, the time the member expects to return and comments, for the
// member or for buddies chosen in the buddy list. For the member's own status the comment typed
// for each status is remembered and offered again.
#include "messenger/EditStatusDlgBase.h"

#include "messengerdata/BuddyStatus.h"
#include "utility/XString.h"

#include <QPixmap>

#include <cstdint>

class PTime;

class EditStatusDlg : public EditStatusDlgBase
{
public:
  static char const* const kOnlineIcon;
  static char const* const kNotConnectedIcon;
  static char const* const kDoNotDisturbIcon;
  static char const* const kAppointmentIcon;
  static char const* const kAtLunchIcon;
  static char const* const kMeetingIcon;
  static char const* const kOutSickIcon;
  static char const* const kVacationIcon;
  static char const* const kChangeMyStatus;
  static char const* const kChangeStatusFor;
  static char const* const kStatusComments;

  // memberNames: the member, or buddies joined by ","; status: the one they have now.
  EditStatusDlg(char const* memberNames, unsigned char status, QWidget* parent = nullptr, char const* name = nullptr,
                bool modal = false, Qt::WindowFlags f = {});
  ~EditStatusDlg() override;

  static QPixmap GetStatusIcon(BuddyStatus::Status status);

public:
  void statusCancelBtnClicked() override;
  void statusHelpBtnClicked() override;
  void statusOKBtnClicked() override;
  void statusComboActivated(int index) override;
  void hourComboActivated(int index) override;
  void minuteComboActivated(int index) override;
  void amPmComboActivated(int index) override;
  void dateComboActivated(int index) override;
  void monthComboActivated(int index) override;
  void yearComboActivated(int index) override;
  void radio15minutesClicked() override;
  void radio30minutesClicked() override;
  void radio45minutesClicked() override;
  void radio60minutesClicked() override;
  void radio90minutesClicked() override;
  void radio120minutesClicked() override;
  void radio180minutesClicked() override;
  void radioTomorrowClicked() override;

protected:
  void initialize();
  void loadComments();
  void saveComments();
  void saveStatus();
  void enableWidgets();
  void clearQuickSet();
  void setInitialReturnTime();
  void setReturnTime(PTime const& time);

private:
  // Comments are remembered only for the member's own status, and not for "Available".
  bool keepsComments() const;
  void setReturnTimeIn(int64_t minutes);

  XString mMemberNames;
  uint8_t mStatus;
};
