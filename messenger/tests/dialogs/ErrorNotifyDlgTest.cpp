// The undelivered-message notice: the "warn" option stored as the inverse of its box, and the way
// to the Outbox taken only after the option is stored.
#include "messenger/ErrorNotifyDlg.h"
#include "messenger/tests/dialogs/MessengerDialogTestSupport.h"

#include <QCheckBox>
#include <QPushButton>

#include <vector>

namespace
{
class ErrorNotifyDlgTest : public MessengerDialogTest
{
protected:
  void TearDown() override
  {
    ErrorNotifyDlg::MgotoOutboxCB.nullify();
    MessengerDialogTest::TearDown();
  }

  SmartPath warnOption() { return option(MsgrSettingsDlg::kNotification, MsgrSettingsDlg::kUndelivered); }

  int runNotice(bool doNotWarn, bool toOutbox, char const* shot = "errorNotify")
  {
    ErrorNotifyDlg dialog("jo", session, nullptr, "error_notify_dlg", true);
    return run(dialog, shot, [&] {
      dialog.mDoNotWarn->setChecked(doNotWarn);
      (toOutbox ? dialog.mTakeToOutbox : dialog.mCloseBtn)->click();
    });
  }

  // What the callback saw of the stored option when it ran.
  static inline std::vector<bool> MwarnAtCallback;
  static inline SmartManager* Mdb = nullptr;
  static void tookToOutbox(void const*)
  {
    MwarnAtCallback.push_back(Mdb->getBoolean(MsgrSettingsDlg::GetOptionPath("jo", MsgrSettingsDlg::kNotification,
                                                                              MsgrSettingsDlg::kUndelivered)));
  }
};
} // namespace

TEST_F(ErrorNotifyDlgTest, TheBoxIsStoredInvertedByEitherButton)
{
  // Without a callback the Outbox button only closes.
  EXPECT_EQ(runNotice(true, true), QDialog::Accepted);
  EXPECT_FALSE(session.getBoolean(warnOption()));
  EXPECT_EQ(runNotice(false, false), QDialog::Accepted);
  EXPECT_TRUE(session.getBoolean(warnOption()));
  EXPECT_EQ(runNotice(true, false), QDialog::Accepted);
  EXPECT_FALSE(session.getBoolean(warnOption()));
}

TEST_F(ErrorNotifyDlgTest, TheOutboxIsOpenedAfterTheOptionIsStored)
{
  Mdb = &session;
  MwarnAtCallback.clear();
  ErrorNotifyDlg::MgotoOutboxCB.setCallBack(&tookToOutbox, nullptr);
  session.set(warnOption(), true);
  EXPECT_EQ(runNotice(true, true), QDialog::Accepted);
  EXPECT_EQ(MwarnAtCallback, std::vector<bool>{false});
  runNotice(false, false);
  EXPECT_EQ(MwarnAtCallback.size(), 1u);
}
