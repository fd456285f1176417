// The find messages form: fixed places without a top-level layout, the first choices, the warning
// stubs and the close button that rejects on the press.
#include "messenger/FindMessagesDlgBase.h"
#include "messenger/PlacedGroupBox.h"
#include "messenger/tests/FormTable.h"

#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "utility/PTime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

namespace
{
// Holds the search form against literal tables of widgets, rectangles, layouts, tab order and
// connections, then checks its starting state and how its slots react. The fixture freezes PTime's
// clock before each form is built, because the date fields start on the current day. The outer
// parts sit at fixed rectangles, while the widgets inside several of them are arranged by layouts,
// so the two kinds are checked in different ways. The base slots print a warning when called, and
// the last test uses those warnings to trace which slots a click reaches.
class FindMessagesDlgBaseTest : public FormTest
{
protected:
  // A fixed day, so that "today" does not depend on when the test runs.
  FindMessagesDlgBaseTest() { PTime::SetClockOverride(QDateTime(QDate(2026, 3, 14), QTime(9, 30)).toSecsSinceEpoch()); }
  // The clock override is shared state outside the fixture, so it must go when a test ends; left
  // in place, later tests in the same process would also live on that day. GoogleTest builds a new
  // fixture per test, so each sets it afresh.
  ~FindMessagesDlgBaseTest() override { PTime::ClearClockOverride(); }
};
} // namespace

TEST_F(FindMessagesDlgBaseTest, IsBuiltAtFixedPlaces)
{
  FindMessagesDlgBase form;
  ExpectFormIdentity(form, "FindMessagesDlgBase");
  EXPECT_EQ(form.windowTitle(), "Find Messages");
  EXPECT_EQ(form.layout(), nullptr);
  EXPECT_EQ(form.maximumSize(), QSize(450, 430));
  EXPECT_EQ(form.size(), QSize(450, 430));
  EXPECT_TRUE(form.hasMouseTracking());
  EXPECT_EQ(form.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);

  char const* const dialog = "FindMessagesDlgBase";
  ExpectFormTable(
    form,
    {{"ButtonGroup2", "QtButtonGroup", dialog, "Search In:"},
     {"mFolderSearch", "QRadioButton", "ButtonGroup2", "Active Folders", "",
      "Select this option if you want your search to include only the folder selected in the left-pane of the "
      "Messages tab."},
     {"mAllFolders", "QRadioButton", "ButtonGroup2", "All Folders", "",
      "Select this option if you want your search to include all folders."},
     {"Layout13", "QWidget", dialog},
     {"mRecipientCheck", "QCheckBox", "Layout13", "Recipient", "",
      "Click here if you want the recipient of the message included as a search parameter."},
     {"mRecipientName", "QComboBox", "Layout13", nullptr, "",
      "If you have selected Recipient as one of your search parameters, select the Recipient's Vesk member name from "
      "the drop-down list.  The drop-down list will be greyed out if there is not a checkmark in the Recipient "
      "checkbox."},
     {"mSenderCheck", "QCheckBox", "Layout13", "Sender", "",
      "Click here if you want the sender of the message included as a search parameter."},
     {"mSenderName", "QComboBox", "Layout13", nullptr, "",
      "If you have selected Sender as one of your search parameters, select the Sender's Vesk member name from the "
      "drop-down list.  The drop-down list will be greyed out if there is not a checkmark in the Sender checkbox."},
     {"Layout15", "QWidget", dialog},
     {"mByDate", "QCheckBox", "Layout15", "", "",
      "Click here if you want to search for a message based on its date and time stamp."},
     {"GroupBox9", "PlacedGroupBox", "Layout15", "By Date", "",
      "If you have selected Date as one of your search parameters, enter the specific date ranges you would like to "
      "search here.  The date range selections are greyed out unless you have a checkmark in the \"By Date\" "
      "checkbox."},
     {"ButtonGroup3", "QtButtonGroup", "GroupBox9", ""},
     {"mBetween", "QRadioButton", "ButtonGroup3", "Between"},
     {"mInTheLast", "QRadioButton", "ButtonGroup3", "In The Last"},
     {"mStartDate", "QtDateEdit", "GroupBox9"},
     {"mLastNumeric", "QComboBox", "GroupBox9"},
     {"mEndDate", "QtDateEdit", "GroupBox9"},
     {"mLastPeriod", "QComboBox", "GroupBox9"},
     {"mEndTime", "QtTimeEdit", "GroupBox9"},
     {"mStartTime", "QtTimeEdit", "GroupBox9"},
     {"labelAnd", "QLabel", "GroupBox9", "and"},
     {"Layout17", "QWidget", dialog},
     {"mContainingTextCheck", "QCheckBox", "Layout17", "", "",
      "Click here if you want to search for a message based on the text in the message."},
     {"GroupBox10", "PlacedGroupBox", "Layout17", "Containing Text In:", "",
      "If you have selected Text as one of your search parameters, type the specific text for which you are "
      "searching in the white box.  Next, select the location where you would like the search engine to look: "
      "\"Subject\", \"Body\", or \"Either\"."},
     {"ButtonGroup11", "QtButtonGroup", "GroupBox10", ""},
     {"mTextInSubject", "QRadioButton", "ButtonGroup11", "Subject"},
     {"mTextInBody", "QRadioButton", "ButtonGroup11", "Body"},
     {"mTextInEither", "QRadioButton", "ButtonGroup11", "Either"},
     {"mTextToSearchFor", "QTextEdit", "GroupBox10"},
     {"Layout8", "QWidget", dialog},
     {"mReplaceLastResults", "QCheckBox", "Layout8", "Replace Last Search Results", "",
      "Place a checkmark in this box if you would like your previous Search Results stored in the Search Results "
      "folder in the Messages Tab to be replaced with the new search results."},
     {"mSearchButton", "QPushButton", "Layout8", "&Search", "",
      "Click here to find messages that meet the above-referenced search parameters."},
     {"mHelpButton", "QPushButton", "Layout8", "&Help", "", "Click here to view on-line help for this screen."},
     {"mCloseButton", "QPushButton", "Layout8", "&Close", "",
      "Click here to exit the dialog without saving any of the information entered."}});

  // A widget and the rectangle it must have, in the coordinates of its parent widget.
  struct Place
  {
    QWidget* widget;
    QRect rectangle;
  };
  // The four upper bands and the button row follow each other with gaps of 4 pixels: 10 + 45 = 55
  // and 59, 59 + 26 = 85 and 89, 89 + 104 = 193 and 197, 197 + 179 = 376 and 380. Making one
  // taller means moving those beneath it. Inside GroupBox9, mInTheLast lies at 15 + 5 = 20, level
  // with mLastNumeric.
  for (Place const& place : std::vector<Place>{{form.ButtonGroup2, {10, 10, 430, 45}},
                                               {form.Layout13, {10, 59, 430, 26}},
                                               {form.Layout15, {10, 89, 430, 104}},
                                               {form.ButtonGroup3, {6, 15, 100, 51}},
                                               {form.mBetween, {4, 27, 94, 21}},
                                               {form.mInTheLast, {4, 5, 94, 21}},
                                               {form.mStartDate, {110, 45, 120, 22}},
                                               {form.mLastNumeric, {110, 20, 120, 20}},
                                               {form.mEndDate, {270, 45, 120, 22}},
                                               {form.mLastPeriod, {270, 20, 120, 20}},
                                               {form.mEndTime, {270, 70, 121, 20}},
                                               {form.mStartTime, {110, 70, 121, 20}},
                                               {form.labelAnd, {240, 41, 21, 25}},
                                               {form.Layout17, {10, 197, 430, 179}},
                                               {form.ButtonGroup11, {10, 20, 380, 20}},
                                               {form.mTextInSubject, {10, 0, 90, 18}},
                                               {form.mTextInBody, {130, 0, 80, 18}},
                                               {form.mTextInEither, {230, 0, 90, 18}},
                                               {form.mTextToSearchFor, {10, 40, 380, 115}},
                                               {form.Layout8, {11, 380, 430, 30}}})
    EXPECT_EQ(place.widget->geometry(), place.rectangle) << place.widget->objectName().toStdString();
  // The date choices show their whole texts inside their group.
  for (QRadioButton* radio : {form.mInTheLast, form.mBetween}) {
    // The places are fixed, so a text wider than its 94 pixels would be cut off rather than push
    // the button wider.
    EXPECT_LE(radio->sizeHint().width(), radio->width()) << radio->text().toStdString();
    // right() is x + width - 1: 4 + 94 - 1 = 97, inside the group's width of 100.
    EXPECT_LT(radio->geometry().right(), form.ButtonGroup3->width());
  }

  EXPECT_EQ(DescribeLayout(form, "Layout13"), "H 3 6: mRecipientCheck mRecipientName mSenderCheck mSenderName");
  // mByDate stands beside GroupBox9 through the nested Layout14, as mContainingTextCheck does
  // beside GroupBox10 through Layout16; both have empty texts, and the group box title says what
  // they are for.
  EXPECT_EQ(DescribeLayout(form, "Layout15"), "H 2 3: Layout14 GroupBox9");
  EXPECT_EQ(DescribeLayout(form, "Layout14"), "V 0 6: mByDate ~");
  EXPECT_EQ(DescribeLayout(form, "Layout17"), "H 0 6: Layout16 GroupBox10");
  EXPECT_EQ(DescribeLayout(form, "Layout16"), "V 0 6: mContainingTextCheck ~");
  EXPECT_EQ(DescribeLayout(form, "Layout8"), "H 0 2: mReplaceLastResults ~ mSearchButton mHelpButton mCloseButton");
  EXPECT_EQ(DescribeLayout(form, "ButtonGroup2Layout"), "H 0 5: mFolderSearch mAllFolders");
  EXPECT_EQ(form.GroupBox9->minimumSize(), QSize(0, 75));
  // Width is left free while the height may run from 75 to 100; the layout gives it the full 100,
  // as checked after ShowAndSave().
  EXPECT_EQ(form.GroupBox9->maximumSize(), QSize(32767, 100));

  // The order does not follow the places on the form: it starts in the search text near the bottom
  // and ends with the two time fields of the date group.
  ExpectTabOrder(form, {"mTextToSearchFor", "mReplaceLastResults", "mSearchButton", "mHelpButton", "mCloseButton",
                        "mFolderSearch", "mAllFolders", "mRecipientCheck", "mRecipientName", "mSenderCheck",
                        "mSenderName", "mInTheLast", "mLastNumeric", "mLastPeriod", "mBetween", "mStartDate",
                        "mEndDate", "mTextInSubject", "mTextInBody", "mTextInEither", "mByDate",
                        "mContainingTextCheck", "mEndTime", "mStartTime"});
  EXPECT_EQ(DeclaredMethods(form),
            (QStringList{"public slot OnEndDateChange()", "public slot OnAllFolders()", "public slot OnBetween()",
                         "public slot OnBodyClick()", "public slot OnByDate()", "public slot OnClose()",
                         "public slot OnContainingTextCheck()", "public slot OnEitherClick()",
                         "public slot OnFolderSearch()", "public slot OnInTheLast()", "public slot OnNumericChange()",
                         "public slot OnPeriodChange()", "public slot OnRecipientChange()",
                         "public slot OnRecipientCheck()", "public slot OnReplaceLastResults()",
                         "public slot OnSearchButton()", "public slot OnSenderChange()", "public slot OnSenderCheck()",
                         "public slot OnStartDateChange()", "public slot OnSubjectClick()",
                         "public slot OnHelpButton()", "protected slot languageChange()"}));
  ExpectLanguageChangeKeepsTexts(form);
  ShowAndSave(form, "find-messages");
  // The laid-out groups show what sits in them at full size.
  EXPECT_GE(form.mAllFolders->height(), form.mAllFolders->sizeHint().height());
  // bottom() is y + height - 1, here 40 + 115 - 1 = 154 from the top of the group box.
  EXPECT_GE(form.GroupBox10->height(), form.mTextToSearchFor->geometry().bottom());
  EXPECT_EQ(form.GroupBox9->height(), 100);

  // It cannot grow past its maximum.
  form.resize(800, 700);
  // The request for 800 by 700 is cut to the maximum size; the form's Expanding policy does not
  // change that.
  EXPECT_EQ(form.size(), QSize(450, 430));

  // The folder buttons use toggled(bool), which also fires when code changes the state and when a
  // button is switched off; the bool is dropped, as the slots take none. mCloseButton is tied to
  // reject() and not to OnClose().
  ExpectConnections(form, {{"mRecipientCheck", "clicked()", "", "OnRecipientCheck()"},
                           {"mSenderCheck", "clicked()", "", "OnSenderCheck()"},
                           {"mReplaceLastResults", "clicked()", "", "OnReplaceLastResults()"},
                           {"mSearchButton", "clicked()", "", "OnSearchButton()"},
                           {"mInTheLast", "clicked()", "", "OnInTheLast()"},
                           {"mContainingTextCheck", "clicked()", "", "OnContainingTextCheck()"},
                           {"mFolderSearch", "toggled(bool)", "", "OnFolderSearch()"},
                           {"mAllFolders", "toggled(bool)", "", "OnAllFolders()"},
                           {"mByDate", "clicked()", "", "OnByDate()"},
                           {"mTextInSubject", "clicked()", "", "OnSubjectClick()"},
                           {"mTextInBody", "clicked()", "", "OnBodyClick()"},
                           {"mTextInEither", "clicked()", "", "OnEitherClick()"},
                           {"mBetween", "clicked()", "", "OnBetween()"},
                           {"mRecipientName", "textActivated(QString)", "", "OnRecipientChange()"},
                           {"mSenderName", "textActivated(QString)", "", "OnSenderChange()"},
                           {"mLastNumeric", "activated(int)", "", "OnNumericChange()"},
                           {"mLastPeriod", "activated(int)", "", "OnPeriodChange()"},
                           {"mCloseButton", "pressed()", "", "reject()"},
                           {"mHelpButton", "clicked()", "", "OnHelpButton()"}});
}

TEST_F(FindMessagesDlgBaseTest, StartsWithTheFirstChoicesAndTheDateFieldsOff)
{
  FindMessagesDlgBase form;
  EXPECT_TRUE(form.mAllFolders->isChecked());
  EXPECT_FALSE(form.mFolderSearch->isChecked());
  EXPECT_TRUE(form.mBetween->isChecked());
  EXPECT_TRUE(form.mTextInSubject->isChecked());
  // The text search starts on, while the recipient, sender and date searches start off; the fields
  // of those three are therefore the ones disabled below.
  EXPECT_TRUE(form.mContainingTextCheck->isChecked());
  EXPECT_TRUE(form.mReplaceLastResults->isChecked());
  EXPECT_FALSE(form.mRecipientCheck->isChecked());
  EXPECT_FALSE(form.mByDate->isChecked());
  for (QWidget* field : std::initializer_list<QWidget*>{form.mBetween, form.mInTheLast, form.mStartDate,
                                                        form.mLastNumeric, form.mEndDate, form.mLastPeriod,
                                                        form.mEndTime, form.mStartTime, form.labelAnd,
                                                        form.mRecipientName, form.mSenderName})
    EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
  // Both ends of the date range start on the fixture's frozen day. With the real clock, a run at
  // midnight could see two different days.
  EXPECT_EQ(form.mStartDate->date(), QDate(2026, 3, 14));
  EXPECT_EQ(form.mEndDate->date(), QDate(2026, 3, 14));
  // The form puts no entries into mLastNumeric, unlike the four it puts into mLastPeriod.
  EXPECT_EQ(form.mLastNumeric->count(), 0);
  ASSERT_EQ(form.mLastPeriod->count(), 4);
  EXPECT_EQ(form.mLastPeriod->itemText(3), "Months");

  // A choice made by the dialog class survives a language change.
  form.mLastPeriod->setCurrentIndex(2);
  // Goes through the meta-object because the slot is protected.
  ASSERT_TRUE(QMetaObject::invokeMethod(&form, "languageChange"));
  // Still four and not eight: the texts are renewed without appending to the list.
  EXPECT_EQ(form.mLastPeriod->count(), 4);
  EXPECT_EQ(form.mLastPeriod->currentIndex(), 2);
}

TEST_F(FindMessagesDlgBaseTest, SlotsWarnUntilOverriddenAndTheCloseButtonRejectsOnThePress)
{
  FindMessagesDlgBase form;
  form.show();
  // Set up after show(), so the list holds just what the clicks and the direct call produce.
  CapturedWarnings warnings;
  form.mSearchButton->click();
  // mAllFolders is checked at the start, so one click changes two buttons. Qt switches the old one
  // off before it reports the new one on, which is why the OnAllFolders() warning comes ahead of
  // OnFolderSearch().
  form.mFolderSearch->click();
  // Called directly because the close button is not connected to it.
  form.OnClose();
  EXPECT_EQ(warnings.take(),
            (QStringList{"FindMessagesDlgBase::OnSearchButton(): Not implemented yet",
                         "FindMessagesDlgBase::OnAllFolders(): Not implemented yet",
                         "FindMessagesDlgBase::OnFolderSearch(): Not implemented yet",
                         "FindMessagesDlgBase::OnClose(): Not implemented yet"}));

  // A new dialog's result is already Rejected, so it is set to Accepted first; otherwise the check
  // after the press would prove nothing.
  form.setResult(QDialog::Accepted);
  QSignalSpy rejected(&form, &QDialog::rejected);
  // A press without a release is enough, since reject() is connected to pressed(); with clicked()
  // the form would still be open at this point.
  QTest::mousePress(form.mCloseButton, Qt::LeftButton);
  EXPECT_EQ(rejected.size(), 1);
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_FALSE(form.isVisible());
  // The button is hidden by now; the release must neither reject a second time nor reach a slot
  // that warns.
  QTest::mouseRelease(form.mCloseButton, Qt::LeftButton);
  EXPECT_EQ(rejected.size(), 1);
  // Empty because take() has already handed over the earlier warnings and OnClose() was not called
  // by the button.
  EXPECT_TRUE(warnings.take().isEmpty());
}
