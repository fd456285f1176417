// The own-status form: its widgets and lists in their fixed order, the layouts, the tab order, and OK
// and Cancel that reach only their slots.
#include "messenger/EditStatusDlgBase.h"
#include "messenger/tests/FormTable.h"

#include "controls/QtButtonGroup.h"
#include "controls/QtMIMEfactory.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

namespace
{
// Holds the status form against literal tables: widgets, list entries, nested layouts, tab order,
// slots and connections. Positions in the lists matter as much as the texts, since entries are
// chosen by index, so every list is compared from first to last entry. The second test runs
// languageChange() and shows that it refills the lists without doubling them and drops the current
// choices. The third clicks buttons on a subclass that logs its slot calls, and shows that the
// form neither closes nor accepts by itself.
class EditStatusDlgBaseTest : public FormTest
{
};

class RecordingStatusDlg : public EditStatusDlgBase
{
public:
  // One entry per slot call, in order; hourComboActivated() adds its argument, so the list also
  // shows that the index arrives unchanged.
  QStringList calls;
  void statusOKBtnClicked() override { calls << "ok"; }
  void statusCancelBtnClicked() override { calls << "cancel"; }
  void statusHelpBtnClicked() override { calls << "help"; }
  void hourComboActivated(int index) override { calls << QStringLiteral("hour %1").arg(index); }
  void radioTomorrowClicked() override { calls << "tomorrow"; }
};

// Lists the numbers from `from` to `to`, both included, padded with zeros to `width`. The width is
// a minimum: numbers(0, 59, 2) runs from "00" to "59", and numbers(1, 12, 1) from "1" to "12"
// without cutting the two-digit ones. If `from` is above `to`, the list is empty.
QStringList numbers(int from, int to, int width)
{
  QStringList texts;
  for (int number = from; number <= to; ++number)
    texts << QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
  return texts;
}

// QImage treats images of different formats as unequal even where they look alike, so both sides
// are brought to one format before comparing.
QImage normalized(QPixmap const& pixmap)
{
  return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}
} // namespace

TEST_F(EditStatusDlgBaseTest, IsBuiltAsDesigned)
{
  EditStatusDlgBase form;
  ExpectFormIdentity(form, "EditStatusDlgBase");
  EXPECT_EQ(form.windowTitle(), "My Status");
  EXPECT_EQ(form.size(), QSize(423, 499).expandedTo(form.minimumSizeHint()));
  char const* const dialog = "EditStatusDlgBase";
  char const* const group = "GroupBox4";
  char const* const quick = "QuisetReturnTimeButtonGroup";
  ExpectFormTable(
    form,
    {{"TextLabel15", "QLabel", dialog, "Status:"},
     {"mStatusCombo", "QComboBox", dialog, nullptr, "", "Select your status from the drop-down list."},
     {"GroupBox4", "QGroupBox", dialog, "What time will you return?"},
     {"TextLabel16", "QLabel", group, "Hour"},
     {"mHourCombo", "QComboBox", group, nullptr, "", "Select the hour that you will return."},
     {"TextLabel19", "QLabel", group, "Date"},
     {"mDateCombo", "QComboBox", group, nullptr, "", "Select the date you will return."},
     {"TextLabel17", "QLabel", group, "Minute"},
     {"mMinuteCombo", "QComboBox", group, nullptr, "", "Select the time you will return."},
     {"TextLabel20", "QLabel", group, "Month"},
     {"mMonthCombo", "QComboBox", group, nullptr, "", "Select the month that you will return."},
     {"TextLabel18", "QLabel", group, "AM/PM"},
     {"mAmPmCombo", "QComboBox", group, nullptr, "",
      "Select either \"am\" or \"pm\" for the time in which you will return."},
     {"TextLabel21", "QLabel", group, "Year"},
     {"mYearCombo", "QComboBox", group, nullptr, "", "Select the year that you will return."},
     {"QuisetReturnTimeButtonGroup", "QtButtonGroup", group, "Quickset Return Time", "",
      "Selecting one of the Quickset Return Times will automatically set your return information to the time you "
      "specified based on the current time."},
     {"m15minutesRadio", "QRadioButton", quick, "15 Minutes"},
     {"m30minutesRadio", "QRadioButton", quick, "30 Minutes"},
     {"m45minutesRadio", "QRadioButton", quick, "45 Minutes"},
     {"m60minutesRadio", "QRadioButton", quick, "1 Hour"},
     {"m90minutesRadio", "QRadioButton", quick, "1 Hour 30 Minutes"},
     {"m120minutesRadio", "QRadioButton", quick, "2 Hours"},
     {"m180minutesRadio", "QRadioButton", quick, "3 Hours"},
     {"mTomorrowRadio", "QRadioButton", quick, "Tomorrow Morning"},
     {"TextLabel1", "QLabel", dialog, "Comments:"},
     {"mCommentsEdit", "QtTextEditControl", dialog, nullptr, "",
      "Enter any additional comments regarding your status here.  For example, if you set your status to \"In "
      "Meeting\", you can enter in the Comments section, \"Board Meeting at Harrow, Pellam, and Quistor, LLC "
      "office\"."},
     {"mOKbutton", "QPushButton", dialog, "&OK"},
     {"mCancelButton", "QPushButton", dialog, "&Cancel"},
     {"mHelpButton", "QPushButton", dialog, "&Help", "", "Click here to view on-line help for this screen."}});
  for (QPushButton* button : {form.mOKbutton, form.mCancelButton, form.mHelpButton})
    EXPECT_EQ(button->maximumSize(), QSize(70, 25));
  EXPECT_EQ(form.mStatusCombo->minimumWidth(), 200);
  // findChildren() searches nested widgets too, so this covers the combo boxes inside GroupBox4 as
  // well as mStatusCombo. With no editing and no insertion, a user cannot shift the positions of
  // the entries.
  for (QComboBox* combo : form.findChildren<QComboBox*>()) {
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->insertPolicy(), QComboBox::NoInsert);
    EXPECT_FALSE(combo->duplicatesEnabled());
  }

  // The dialog class picks every entry by its position.
  static char const* const statuses[][2] = {
    {"inOutAvailable.png", "Available"},   {"inOutUnavailable.png", "Away"},     {"inOutDoNotDisturb.png", "Do Not Disturb"},
    {"inOutAppointment.png", "Appointment"}, {"inOutAtLunch.png", "At Lunch"},     {"inOutInMeeting.png", "In Meeting"},
    {"inOutSick.png", "Out Sick"},         {"inOutVacation.png", "On Vacation"}};
  // A wrong count ends the test here, before the loop compares entries by position against the
  // eight rows of the table.
  ASSERT_EQ(form.mStatusCombo->count(), 8);
  for (int index = 0; index < 8; ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(form.mStatusCombo->itemText(index), statuses[index][1]);
    QPixmap const picture = QtMIMEfactory::GetPixmap(QString::fromLatin1(statuses[index][0]));
    // Two null images compare equal, so without this check a picture missing on both sides would
    // pass.
    ASSERT_FALSE(picture.isNull());
    // The icon is asked for the picture's own size, so that scaling does not change the pixels
    // compared.
    EXPECT_EQ(normalized(form.mStatusCombo->itemIcon(index).pixmap(picture.size())), normalized(picture));
  }
  // Hours start at 1, so index and value differ by one: index 3 is "4". Minutes start at "00", and
  // there index 30 is "30".
  EXPECT_EQ(ListEntries(form.mHourCombo), numbers(1, 12, 1));
  EXPECT_EQ(ListEntries(form.mMinuteCombo), numbers(0, 59, 2));
  EXPECT_EQ(ListEntries(form.mAmPmCombo), (QStringList{"am", "pm"}));
  EXPECT_EQ(ListEntries(form.mDateCombo), numbers(1, 31, 1));
  EXPECT_EQ(ListEntries(form.mMonthCombo), (QStringList{"January", "February", "March", "April", "May", "June", "July",
                                                     "August", "September", "October", "November", "December"}));
  EXPECT_EQ(ListEntries(form.mYearCombo), (QStringList{"2002", "2003", "2004", "2005"}));
  // Equals the number of radio buttons listed in Layout4 below; a new quick time changes both.
  EXPECT_EQ(form.QuisetReturnTimeButtonGroup->count(), 8);

  EXPECT_EQ(DescribeLayout(form, "EditStatusDlgBaseLayout"), "V 11 6: Layout26 GroupBox4 Layout6 mCommentsEdit Layout10_2");
  EXPECT_EQ(DescribeLayout(form, "Layout26"), "H 0 6: TextLabel15 mStatusCombo ~");
  EXPECT_EQ(DescribeLayout(form, "GroupBox4Layout"), "G 0 6: Layout19 QuisetReturnTimeButtonGroup");
  EXPECT_EQ(DescribeLayout(form, "Layout19"), "V 0 6: Layout18 ~");
  // Three columns side by side, each holding two label and combo box pairs: hour over date, minute
  // over month, am/pm over year.
  EXPECT_EQ(DescribeLayout(form, "Layout18"), "H 0 6: Layout10 Layout17 Layout13");
  EXPECT_EQ(DescribeLayout(form, "Layout10"), "V 0 6: TextLabel16 mHourCombo TextLabel19 mDateCombo");
  EXPECT_EQ(DescribeLayout(form, "Layout17"), "V 0 6: TextLabel17 mMinuteCombo TextLabel20 mMonthCombo");
  EXPECT_EQ(DescribeLayout(form, "Layout13"), "V 0 6: TextLabel18 mAmPmCombo TextLabel21 mYearCombo");
  EXPECT_EQ(DescribeLayout(form, "Layout4"),
            "V 0 6: m15minutesRadio m30minutesRadio m45minutesRadio m60minutesRadio m90minutesRadio "
            "m120minutesRadio m180minutesRadio mTomorrowRadio");
  EXPECT_EQ(DescribeLayout(form, "Layout6"), "H 0 6: TextLabel1 ~");
  EXPECT_EQ(DescribeLayout(form, "Layout10_2"), "H 0 6: ~ mOKbutton mCancelButton mHelpButton");

  // The order runs along the rows, hour, minute, am/pm and then date, month, year, although the
  // layouts above hold the boxes by column. Following the layouts would give hour, date, minute.
  ExpectTabOrder(form, {"mStatusCombo", "mHourCombo", "mMinuteCombo", "mAmPmCombo", "mDateCombo", "mMonthCombo",
                        "mYearCombo", "m15minutesRadio", "m30minutesRadio", "m45minutesRadio", "m60minutesRadio",
                        "m90minutesRadio", "m120minutesRadio", "m180minutesRadio", "mTomorrowRadio", "mCommentsEdit",
                        "mOKbutton", "mCancelButton", "mHelpButton"});
  EXPECT_EQ(DeclaredMethods(form),
            (QStringList{"public slot statusCancelBtnClicked()", "public slot statusHelpBtnClicked()",
                         "public slot statusOKBtnClicked()", "public slot statusComboActivated(int)",
                         "public slot hourComboActivated(int)", "public slot minuteComboActivated(int)",
                         "public slot amPmComboActivated(int)", "public slot dateComboActivated(int)",
                         "public slot monthComboActivated(int)", "public slot yearComboActivated(int)",
                         "public slot radio15minutesClicked()", "public slot radio30minutesClicked()",
                         "public slot radio45minutesClicked()", "public slot radio60minutesClicked()",
                         "public slot radio90minutesClicked()", "public slot radio120minutesClicked()",
                         "public slot radio180minutesClicked()", "public slot radioTomorrowClicked()",
                         "protected slot languageChange()"}));
  ShowAndSave(form, "edit-status");

  // activated(int) and clicked() come from a user's choice, not from setCurrentIndex() or
  // setChecked(), so code that sets the form's values does not trigger these slots.
  ExpectConnections(form, {{"mOKbutton", "clicked()", "", "statusOKBtnClicked()"},
                           {"mCancelButton", "clicked()", "", "statusCancelBtnClicked()"},
                           {"mHelpButton", "clicked()", "", "statusHelpBtnClicked()"},
                           {"mStatusCombo", "activated(int)", "", "statusComboActivated(int)"},
                           {"mHourCombo", "activated(int)", "", "hourComboActivated(int)"},
                           {"mMinuteCombo", "activated(int)", "", "minuteComboActivated(int)"},
                           {"mAmPmCombo", "activated(int)", "", "amPmComboActivated(int)"},
                           {"mDateCombo", "activated(int)", "", "dateComboActivated(int)"},
                           {"mMonthCombo", "activated(int)", "", "monthComboActivated(int)"},
                           {"mYearCombo", "activated(int)", "", "yearComboActivated(int)"},
                           {"m15minutesRadio", "clicked()", "", "radio15minutesClicked()"},
                           {"m30minutesRadio", "clicked()", "", "radio30minutesClicked()"},
                           {"m45minutesRadio", "clicked()", "", "radio45minutesClicked()"},
                           {"m60minutesRadio", "clicked()", "", "radio60minutesClicked()"},
                           {"m90minutesRadio", "clicked()", "", "radio90minutesClicked()"},
                           {"m120minutesRadio", "clicked()", "", "radio120minutesClicked()"},
                           {"m180minutesRadio", "clicked()", "", "radio180minutesClicked()"},
                           {"mTomorrowRadio", "clicked()", "", "radioTomorrowClicked()"}});
}

TEST_F(EditStatusDlgBaseTest, LanguageChangeRebuildsEveryListFromScratch)
{
  EditStatusDlgBase form;
  ExpectLanguageChangeKeepsTexts(form);
  // Refilling without clearing first would append: 16 statuses, 120 minutes and 8 years.
  EXPECT_EQ(form.mStatusCombo->count(), 8);
  EXPECT_EQ(form.mMinuteCombo->count(), 60);
  EXPECT_EQ(form.mYearCombo->count(), 4);

  // The current choices fall back to the first entries.
  form.mStatusCombo->setCurrentIndex(5);
  form.mMinuteCombo->setCurrentIndex(30);
  // Called by name because languageChange() is a protected slot; invokeMethod() returns false if
  // no such method is found, which would make the checks below meaningless.
  ASSERT_TRUE(QMetaObject::invokeMethod(&form, "languageChange"));
  // Clearing a combo box sets its index to -1, and the first entry added to a box that is not
  // editable becomes current. Whoever needs the old choice must read it before the language change
  // and set it again.
  EXPECT_EQ(form.mStatusCombo->currentIndex(), 0);
  EXPECT_EQ(form.mMinuteCombo->currentIndex(), 0);
}

TEST_F(EditStatusDlgBaseTest, OkAndCancelReachOnlyTheirSlots)
{
  RecordingStatusDlg form;
  EXPECT_STREQ(form.metaObject()->className(), "EditStatusDlgBase");
  form.show();
  // Made before the clicks, since a QSignalSpy records just what is emitted after its
  // construction.
  QSignalSpy finished(&form, &QDialog::finished);
  form.mOKbutton->click();
  form.mCancelButton->click();
  form.mHelpButton->click();
  form.mTomorrowRadio->click();
  // Emitted by hand because setCurrentIndex() does not emit activated(). The slot gets the index
  // 3, not the hour "4" shown there.
  emit form.mHourCombo->activated(3);
  EXPECT_EQ(form.calls, (QStringList{"ok", "cancel", "help", "tomorrow", "hour 3"}));
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(finished.isEmpty());
  // disconnect() returns false when there was no such connection, which proves that OK is not
  // wired to accept() beside its own slot; the next line does the same for Cancel and reject().
  EXPECT_FALSE(QObject::disconnect(form.mOKbutton, SIGNAL(clicked()), &form, SLOT(accept())));
  EXPECT_FALSE(QObject::disconnect(form.mCancelButton, SIGNAL(clicked()), &form, SLOT(reject())));
}
