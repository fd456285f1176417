// The own-status dialog on a fixed clock: the turned-over start status, the return time and its
// 12-hour boxes, the quick sets, the remembered comments of the member's own statuses, and the
// status with its time and comments handed to the outbox.
#include "messenger/EditStatusDlg.h"
#include "messenger/tests/dialogs/MessengerDialogTestSupport.h"

#include "controls/QtMIMEfactory.h"
#include "controls/QtMetalStyle.h"
#include "controls/QtTextEditControl.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>

namespace
{
// Tests drive the dialog through runStatus and then read what the click left behind: the
// BuddyStatus record and the comments remembered under kStatusComments.
class EditStatusDlgTest : public MessengerDialogTest
{
protected:
  void SetUp() override
  {
    MessengerDialogTest::SetUp();
    // The seconds are zero, so an hour ahead is exactly 15:35:00, the 153500 expected of the
    // stored return times.
    clock.setNow(20261217143500);
    Outbox::InitializePrimary(session, "jo", "s3cret");
  }

  // The return time the boxes show: "h:mm am d month year".
  static std::string shownTime(EditStatusDlg& dialog)
  {
    return (dialog.mHourCombo->currentText() + ":" + dialog.mMinuteCombo->currentText() + " " +
            dialog.mAmPmCombo->currentText() + " " + dialog.mDateCombo->currentText() + " " +
            dialog.mMonthCombo->currentText() + " " + dialog.mYearCombo->currentText())
      .toStdString();
  }

  static void choose(QComboBox* box, int index)
  {
    box->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user;
    // emitting it by hand runs the slots connected to it as a member's own choice would.
    emit box->activated(index);
  }

  // Opens the dialog for the given names and current status, lets act check and fill it, then
  // clicks OK or Cancel. The dialog is destroyed on return, so act must not keep references to it;
  // what was sent is read from the session afterwards.
  int runStatus(char const* names, unsigned char status, std::function<void(EditStatusDlg&)> const& act,
                bool ok = true, char const* shot = "editStatus")
  {
    EditStatusDlg dialog(names, status);
    return run(dialog, shot, [&] {
      act(dialog);
      (ok ? dialog.mOKbutton : dialog.mCancelButton)->click();
    });
  }

  FixedClock clock;
};
} // namespace

TEST_F(EditStatusDlgTest, TheOwnAvailableStatusProposesAwayAnHourAhead)
{
  runStatus("jo", BuddyStatus::kOnline, [](EditStatusDlg& dialog) {
    EXPECT_EQ(dialog.objectName(), "EditStatusDlg");
    EXPECT_EQ(dialog.windowTitle(), "Change My Status");
    // The status passed in is the current one and the dialog proposes its opposite: kOnline gives
    // item 1, stored as kNotConnected below. Item numbers and BuddyStatus values coincide, which
    // is why other tests can pass enumerators to choose.
    EXPECT_EQ(dialog.mStatusCombo->currentIndex(), 1);
    EXPECT_EQ(shownTime(dialog), "3:35 pm 17 December 2026");
    QStringList years;
    for (int i = 0; i < dialog.mYearCombo->count(); ++i)
      years << dialog.mYearCombo->itemText(i);
    EXPECT_EQ(years, (QStringList{"2026", "2027", "2028", "2029", "2030"}));
    EXPECT_TRUE(dialog.mHourCombo->isEnabled());
    EXPECT_TRUE(dialog.mTomorrowRadio->isEnabled());
    // Nothing remembered yet: the status's own text.
    EXPECT_EQ(dialog.mCommentsEdit->text(), "Away");
    dialog.mCommentsEdit->setText(QStringLiteral("Zurück um vier"));
  });
  xcptref<BuddyStatus> const record(BuddyStatus::GetFor(session, "jo"));
  EXPECT_EQ(record->getStatus(), BuddyStatus::kNotConnected);
  EXPECT_EQ(std::string(record->getDescription().getConst()), "Zurück um vier");
  EXPECT_EQ(record->getETA().getDate(), 20261217u);
  EXPECT_EQ(record->getETA().getTime(), 153500u);
  // OK also stores the typed text under the status's display name, where the next dialog looks for
  // it.
  EXPECT_EQ(std::string(session.getXString(option(EditStatusDlg::kStatusComments, "Away")).getConst()),
            "Zurück um vier");

  // Away now: "Available" is proposed, without a return time or comments, and still sent with both.
  runStatus("jo", BuddyStatus::kNotConnected, [](EditStatusDlg& dialog) {
    EXPECT_EQ(dialog.mStatusCombo->currentIndex(), 0);
    EXPECT_FALSE(dialog.mHourCombo->isEnabled());
    EXPECT_FALSE(dialog.mYearCombo->isEnabled());
    EXPECT_FALSE(dialog.m15minutesRadio->isEnabled());
    EXPECT_TRUE(dialog.mCommentsEdit->text().isEmpty());
    dialog.mCommentsEdit->setText(QStringLiteral("back"));
  });
  EXPECT_EQ(record->getStatus(), BuddyStatus::kOnline);
  EXPECT_EQ(std::string(record->getDescription().getConst()), "back");
  // The time is sent although its boxes were disabled; the clock has not moved, so it is 15:35
  // again.
  EXPECT_EQ(record->getETA().getTime(), 153500u);
  // "Available" has no remembered comment.
  EXPECT_EQ(std::string(session.getXString(option(EditStatusDlg::kStatusComments, "Available"), "none").getConst()),
            "none");
}

TEST_F(EditStatusDlgTest, UnderTheProgramsStyleTheReturnTimeOfAnAvailableStatusLooksDisabled)
{
  // QApplication::setStyle takes ownership of the new style and deletes the one set before, so
  // only the name can be kept across the call.
  QString const savedStyle = QApplication::style()->name();
  QApplication::setStyle(new QtMetalStyle);
  runStatus(
    "jo", BuddyStatus::kOnline,
    [&](EditStatusDlg& dialog) {
      // Renders the dialog and takes the pixel four in from the widget's top left corner, mapped
      // to dialog coordinates, so it measures what the style really paints.
      auto textFill = [&](QWidget* widget) {
        return dialog.grab().toImage().pixelColor(widget->mapTo(&dialog, QPoint(4, 4))).rgb();
      };
      auto caption = [&](QRadioButton* radio) {
        return radio->palette().color(radio->isEnabled() ? QPalette::Active : QPalette::Disabled, radio->foregroundRole()).rgb();
      };
      // Both colours must be taken before the status changes: kOnline opens the dialog on the away
      // status, whose boxes are enabled.
      QRgb const awayFill = textFill(dialog.mHourCombo);
      QRgb const awayCaption = caption(dialog.mTomorrowRadio);
      saveScreenshot(dialog, "editStatus-metal-away");
      choose(dialog.mStatusCombo, 0);
      // A failure here leaves only the lambda; Cancel is still clicked and the style still
      // restored.
      ASSERT_FALSE(dialog.mHourCombo->isEnabled());
      saveScreenshot(dialog, "editStatus-metal-available");
      EXPECT_NE(textFill(dialog.mHourCombo), awayFill);
      EXPECT_NE(caption(dialog.mTomorrowRadio), awayCaption);
    },
    false);
  QApplication::setStyle(QStyleFactory::create(savedStyle));
}

TEST_F(EditStatusDlgTest, EachOwnStatusOffersItsRememberedComment)
{
  // Only this status has a remembered text, so kMeeting shows it while kAtLunch falls back to its
  // own name.
  session.set(option(EditStatusDlg::kStatusComments, "In Meeting"), "Budget round");
  runStatus("jo", BuddyStatus::kOnline, [&](EditStatusDlg& dialog) {
    choose(dialog.mStatusCombo, BuddyStatus::kMeeting);
    EXPECT_EQ(dialog.mCommentsEdit->text(), "Budget round");
    choose(dialog.mStatusCombo, BuddyStatus::kAtLunch);
    EXPECT_EQ(dialog.mCommentsEdit->text(), "At Lunch");
    choose(dialog.mStatusCombo, BuddyStatus::kOnline);
    EXPECT_TRUE(dialog.mCommentsEdit->text().isEmpty());
    EXPECT_FALSE(dialog.mMonthCombo->isEnabled());
  }, false);
  // Cancel sends nothing.
  EXPECT_EQ(xcptref<BuddyStatus>(BuddyStatus::GetFor(session, "jo"))->getDescription().getLength(), 0u);
}

TEST_F(EditStatusDlgTest, BuddiesGetTheirOwnCaptionAndNoRememberedComments)
{
  // The member's own comment for Away must neither appear in a dialog for others nor be
  // overwritten by the "theirs" confirmed with OK.
  session.set(option(EditStatusDlg::kStatusComments, "Away"), "mine");
  runStatus("a,b", BuddyStatus::kOnline, [](EditStatusDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Change Status For:  a,b");
    EXPECT_EQ(dialog.mStatusCombo->currentIndex(), 1);
    EXPECT_TRUE(dialog.mCommentsEdit->text().isEmpty());
    dialog.mCommentsEdit->setText(QStringLiteral("theirs"));
  }, true, "editStatusBuddies");
  EXPECT_EQ(std::string(session.getXString(option(EditStatusDlg::kStatusComments, "Away")).getConst()), "mine");
}

TEST_F(EditStatusDlgTest, QuickSetsFillTheBoxesUntilABoxIsChanged)
{
  // At 23:05 on the last day of the year, 60 minutes gives 00:05 next year but 45 minutes only
  // 23:50 the same day, so the day, month and year boxes have to move both ways.
  clock.setNow(20261231230500);
  runStatus("jo", BuddyStatus::kOnline, [](EditStatusDlg& dialog) {
    // An hour ahead crosses midnight and the year: hour 0 is "12" "am".
    EXPECT_EQ(shownTime(dialog), "12:05 am 1 January 2027");
    dialog.m45minutesRadio->click();
    EXPECT_EQ(shownTime(dialog), "11:50 pm 31 December 2026");
    dialog.m60minutesRadio->click();
    EXPECT_EQ(shownTime(dialog), "12:05 am 1 January 2027");
    // Not 24 hours ahead, but eight in the morning of the next day.
    dialog.mTomorrowRadio->click();
    EXPECT_TRUE(dialog.mTomorrowRadio->isChecked());
    EXPECT_EQ(shownTime(dialog), "8:00 am 1 January 2027");
    choose(dialog.mMinuteCombo, 30);
    EXPECT_FALSE(dialog.mTomorrowRadio->isChecked());
    // Counted from the clock, not from the 8:30 shown: 23:05 plus three hours is 2:05.
    dialog.m180minutesRadio->click();
    EXPECT_EQ(shownTime(dialog), "2:05 am 1 January 2027");
    // Item 1 is pm, which turns 2:05 into the 14:05 stored on OK; the change also releases the
    // quick set.
    choose(dialog.mAmPmCombo, 1);
    EXPECT_FALSE(dialog.m180minutesRadio->isChecked());
  }, true, "editStatusQuickSet");
  PTime const eta = xcptref<BuddyStatus>(BuddyStatus::GetFor(session, "jo"))->getETA();
  EXPECT_EQ(eta.getDate(), 20270101u);
  EXPECT_EQ(eta.getTime(), 140500u);
}

TEST_F(EditStatusDlgTest, EachStatusHasItsIcon)
{
  char const* const expected[] = {"inOutAvailable.png", "inOutUnavailable.png", "inOutDoNotDisturb.png",
                                  "inOutAppointment.png", "inOutAtLunch.png",   "inOutInMeeting.png",
                                  "inOutSick.png",        "inOutVacation.png"};
  // The array is indexed by status value, so its order must follow the enumerators. Images are
  // compared because QPixmap has no equality operator.
  for (int status = 0; status < 8; ++status)
    EXPECT_EQ(EditStatusDlg::GetStatusIcon(BuddyStatus::Status(status)).toImage(),
              QtMIMEfactory::GetPixmap(QString::fromLatin1(expected[status])).toImage())
      << status;
  // Nine lies outside the table and falls back to the unavailable icon.
  EXPECT_EQ(EditStatusDlg::GetStatusIcon(BuddyStatus::Status(9)).toImage(),
            QtMIMEfactory::GetPixmap(QStringLiteral("inOutUnavailable.png")).toImage());
  EXPECT_STREQ(EditStatusDlg::kChangeStatusFor, "Change Status For:  ");
}
