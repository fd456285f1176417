/*
 * Builds the presence form in code: the constructor makes the widgets, nests them in layouts, has
 * languageChange fill in texts and list entries, and only then sizes the dialog and connects its
 * signals. Each button, drop-down list and radio button reports to a virtual slot whose body here
 * is empty, so a deriving dialog supplies the behaviour by overriding it. The form keeps no status
 * or time of its own: the state is whatever the widgets show. All widgets must exist before
 * languageChange runs, since it uses their pointers without checking them.
 */
#include "messenger/EditStatusDlgBase.h"

#include "messenger/FormParts.h"

#include "controls/QtButtonGroup.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtTextEditControl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include <iterator>
#include <tuple>
#include <utility>

namespace
{
// The return-time lists: chosen from the list only, each entry once, completed as typed.
QComboBox* returnTimeCombo(QWidget* parent, char const* name, QBoxLayout* into)
{
  auto* const combo = FormWidget<QComboBox>(parent, name, into);
  combo->setEditable(false);
  combo->setInsertPolicy(QComboBox::NoInsert);
  // Qt applies the insert policy and the duplicate check only to text a user types into a list.
  // Entries added by code are not filtered, so the code that fills the list must itself keep them
  // unique.
  combo->setDuplicatesEnabled(false);
  return combo;
}
} // namespace

// Works from the outside in: status row, return-time group, comments, button row. A layout made
// with nullptr has no owner until addLayout puts it into another layout, so each one made that way
// needs its addLayout call further down.
EditStatusDlgBase::EditStatusDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : QDialog(parent, f)
{
  // A null name falls back to the class name; a name that is given is read as UTF-8.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("EditStatusDlgBase"));
  setModal(modal);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  EditStatusDlgBaseLayout = FormLayout<QVBoxLayout>(this, "EditStatusDlgBaseLayout", 11, 6);

  Layout26 = FormLayout<QHBoxLayout>(nullptr, "Layout26", 0, 6);
  TextLabel15 = FormWidget<QLabel>(this, "TextLabel15", Layout26);
  mStatusCombo = FormWidget<QComboBox>(this, "mStatusCombo", Layout26);
  mStatusCombo->setEditable(false);
  mStatusCombo->setMinimumWidth(200);
  mStatusCombo->setInsertPolicy(QComboBox::NoInsert);
  mStatusCombo->setDuplicatesEnabled(false);
  // The stretch follows the list and takes the spare width, which keeps caption and list at the
  // left. In the button row at the bottom it comes first and so pushes the buttons to the right.
  Spacer6 = HorizontalStretch();
  Layout26->addItem(Spacer6);
  EditStatusDlgBaseLayout->addLayout(Layout26);

  GroupBox4 = FormWidget<QGroupBox>(this, "GroupBox4");
  GroupBox4Layout = GroupColumnLayout<QGridLayout>(GroupBox4, "GroupBox4Layout", 6, 11);
  Layout19 = FormLayout<QVBoxLayout>(nullptr, "Layout19", 0, 6);
  Layout18 = FormLayout<QHBoxLayout>(nullptr, "Layout18", 0, 6);

  // Each column: a label above a list, twice.
  auto labelledList = [this](QVBoxLayout* column, char const* labelName, char const* listName) {
    // The braces matter: a braced list is evaluated left to right, so the label enters the column
    // before its list and ends up above it. Arguments of an ordinary call such as make_pair have
    // no such order, and the two could change places.
    return std::pair{FormWidget<QLabel>(GroupBox4, labelName, column), returnTimeCombo(GroupBox4, listName, column)};
  };
  Layout10 = FormLayout<QVBoxLayout>(nullptr, "Layout10", 0, 6);
  // Each tie stores the new label and list in two fields at once. The columns are Hour over Date,
  // Minute over Month and AM/PM over Year, so the upper row reads as a time and the lower one as a
  // date.
  std::tie(TextLabel16, mHourCombo) = labelledList(Layout10, "TextLabel16", "mHourCombo");
  mHourCombo->setEnabled(true);
  std::tie(TextLabel19, mDateCombo) = labelledList(Layout10, "TextLabel19", "mDateCombo");
  Layout18->addLayout(Layout10);
  Layout17 = FormLayout<QVBoxLayout>(nullptr, "Layout17", 0, 6);
  std::tie(TextLabel17, mMinuteCombo) = labelledList(Layout17, "TextLabel17", "mMinuteCombo");
  std::tie(TextLabel20, mMonthCombo) = labelledList(Layout17, "TextLabel20", "mMonthCombo");
  Layout18->addLayout(Layout17);
  Layout13 = FormLayout<QVBoxLayout>(nullptr, "Layout13", 0, 6);
  std::tie(TextLabel18, mAmPmCombo) = labelledList(Layout13, "TextLabel18", "mAmPmCombo");
  std::tie(TextLabel21, mYearCombo) = labelledList(Layout13, "TextLabel21", "mYearCombo");
  Layout18->addLayout(Layout13);

  Layout19->addLayout(Layout18);
  // Takes the spare height under the lists, so they stay at the top when the quick choices beside
  // them are taller.
  Spacer5 = VerticalStretch();
  Layout19->addItem(Spacer5);
  GroupBox4Layout->addLayout(Layout19, 0, 0);

  QuisetReturnTimeButtonGroup = FormWidget<QtButtonGroup>(GroupBox4, "QuisetReturnTimeButtonGroup");
  QuisetReturnTimeButtonGroup->setFlat(false);
  // At most one quick choice can be marked at a time, because each of them stands for a complete
  // return time.
  QuisetReturnTimeButtonGroup->setRadioButtonExclusive(true);
  QuisetReturnTimeButtonGroupLayout =
    GroupColumnLayout<QGridLayout>(QuisetReturnTimeButtonGroup, "QuisetReturnTimeButtonGroupLayout", 6, 11);
  Layout4 = FormLayout<QVBoxLayout>(nullptr, "Layout4", 0, 6);
  // Each radio button is a child of the button group, is inserted there to take part in the
  // exclusive choice, and is added to Layout4 for its place. The order of the calls below is
  // therefore the order on the screen.
  auto radio = [this](char const* radioName) {
    auto* const made = FormWidget<QRadioButton>(QuisetReturnTimeButtonGroup, radioName);
    QuisetReturnTimeButtonGroup->insert(made);
    Layout4->addWidget(made);
    return made;
  };
  m15minutesRadio = radio("m15minutesRadio");
  m30minutesRadio = radio("m30minutesRadio");
  m45minutesRadio = radio("m45minutesRadio");
  m60minutesRadio = radio("m60minutesRadio");
  m90minutesRadio = radio("m90minutesRadio");
  m120minutesRadio = radio("m120minutesRadio");
  m180minutesRadio = radio("m180minutesRadio");
  mTomorrowRadio = radio("mTomorrowRadio");
  QuisetReturnTimeButtonGroupLayout->addLayout(Layout4, 0, 0);
  // Column 1 of the grid, to the right of the return-time lists in column 0.
  GroupBox4Layout->addWidget(QuisetReturnTimeButtonGroup, 0, 1);
  EditStatusDlgBaseLayout->addWidget(GroupBox4);

  Layout6 = FormLayout<QHBoxLayout>(nullptr, "Layout6", 0, 6);
  TextLabel1 = FormWidget<QLabel>(this, "TextLabel1", Layout6);
  Spacer7 = HorizontalStretch();
  Layout6->addItem(Spacer7);
  EditStatusDlgBaseLayout->addLayout(Layout6);

  mCommentsEdit = new QtTextEditControl(this, "mCommentsEdit", QString());
  EditStatusDlgBaseLayout->addWidget(mCommentsEdit);

  Layout10_2 = FormLayout<QHBoxLayout>(nullptr, "Layout10_2", 0, 6);
  Spacer8 = HorizontalStretch();
  Layout10_2->addItem(Spacer8);
  mOKbutton = FormPushButton(this, "mOKbutton", "ok.png", Layout10_2);
  mCancelButton = FormPushButton(this, "mCancelButton", "cancel.png", Layout10_2);
  mHelpButton = FormPushButton(this, "mHelpButton", "help.png", Layout10_2);
  EditStatusDlgBaseLayout->addLayout(Layout10_2);

  // Must come after the last widget is made and before the resize, because minimumSizeHint depends
  // on the texts. During construction a virtual call reaches this class's version, so an override
  // in a deriving dialog is not run here.
  languageChange();
  // Width and height are raised separately where the texts need more room: a minimum hint of 450
  // by 480 gives 450 by 499.
  resize(QSize(423, 499).expandedTo(minimumSizeHint()));

  // OK and Cancel close nothing themselves: the dialog class decides in its slots.
  connect(mOKbutton, SIGNAL(clicked()), this, SLOT(statusOKBtnClicked()));
  // These connections look up the slots by name at run time, so a renamed slot still compiles but
  // is no longer called. As the slots are virtual, a click reaches the override of the deriving
  // dialog.
  connect(mCancelButton, SIGNAL(clicked()), this, SLOT(statusCancelBtnClicked()));
  connect(mHelpButton, SIGNAL(clicked()), this, SLOT(statusHelpBtnClicked()));
  // A combo box emits activated only when the user picks an entry, even the one already shown.
  // Filling a list or setting its index from code does not call these slots.
  connect(mStatusCombo, SIGNAL(activated(int)), this, SLOT(statusComboActivated(int)));
  connect(mHourCombo, SIGNAL(activated(int)), this, SLOT(hourComboActivated(int)));
  connect(mMinuteCombo, SIGNAL(activated(int)), this, SLOT(minuteComboActivated(int)));
  connect(mAmPmCombo, SIGNAL(activated(int)), this, SLOT(amPmComboActivated(int)));
  connect(mDateCombo, SIGNAL(activated(int)), this, SLOT(dateComboActivated(int)));
  connect(mMonthCombo, SIGNAL(activated(int)), this, SLOT(monthComboActivated(int)));
  connect(mYearCombo, SIGNAL(activated(int)), this, SLOT(yearComboActivated(int)));
  // clicked is likewise not emitted when code checks a button with setChecked, so a deriving
  // dialog can mark or clear a quick choice without setting off its slot.
  connect(m15minutesRadio, SIGNAL(clicked()), this, SLOT(radio15minutesClicked()));
  connect(m30minutesRadio, SIGNAL(clicked()), this, SLOT(radio30minutesClicked()));
  connect(m45minutesRadio, SIGNAL(clicked()), this, SLOT(radio45minutesClicked()));
  connect(m60minutesRadio, SIGNAL(clicked()), this, SLOT(radio60minutesClicked()));
  connect(m90minutesRadio, SIGNAL(clicked()), this, SLOT(radio90minutesClicked()));
  connect(m120minutesRadio, SIGNAL(clicked()), this, SLOT(radio120minutesClicked()));
  connect(m180minutesRadio, SIGNAL(clicked()), this, SLOT(radio180minutesClicked()));
  connect(mTomorrowRadio, SIGNAL(clicked()), this, SLOT(radioTomorrowClicked()));

  // The order in which Tab visits the widgets. A new widget that takes the focus belongs in this
  // list at its place on the screen.
  QWidget* const tabOrder[] = {mStatusCombo,     mHourCombo,       mMinuteCombo,     mAmPmCombo,       mDateCombo,
                               mMonthCombo,      mYearCombo,       m15minutesRadio,  m30minutesRadio,  m45minutesRadio,
                               m60minutesRadio,  m90minutesRadio,  m120minutesRadio, m180minutesRadio, mTomorrowRadio,
                               mCommentsEdit,    mOKbutton,        mCancelButton,    mHelpButton};
  // Links neighbours pairwise, first to last, as Qt needs for a chain: the 19 widgets give 18
  // links. The test on at + 1 stops before the last entry, which has no successor.
  for (size_t at = 0; at + 1 < std::size(tabOrder); ++at)
    setTabOrder(tabOrder[at], tabOrder[at + 1]);
}

// Nothing is deleted by hand: the widgets go with their Qt parent and the spacers with the layouts
// that hold them.
EditStatusDlgBase::~EditStatusDlgBase() = default;

// Sets every visible text and refills the lists, so it can run again after construction. A further
// run discards the entries and with them the choice made in the status list; a caller that needs
// that choice must save and restore it.
void EditStatusDlgBase::languageChange()
{
  setWindowTitle(tr("My Status"));
  TextLabel15->setText(tr("Status:"));
  // Without this a second run would append the eight statuses again.
  mStatusCombo->clear();
  // The row number is the index that statusComboActivated receives: Available is 0, Away 1, Do Not
  // Disturb 2, and so on to On Vacation at 7. QT_TR_NOOP only marks the text for the translators;
  // the lookup happens in the loop below, so the static table stays valid when the language
  // changes.
  static char const* const statuses[][2] = {
    {"inOutAvailable.png", QT_TR_NOOP("Available")},       {"inOutUnavailable.png", QT_TR_NOOP("Away")},
    {"inOutDoNotDisturb.png", QT_TR_NOOP("Do Not Disturb")}, {"inOutAppointment.png", QT_TR_NOOP("Appointment")},
    {"inOutAtLunch.png", QT_TR_NOOP("At Lunch")},          {"inOutInMeeting.png", QT_TR_NOOP("In Meeting")},
    {"inOutSick.png", QT_TR_NOOP("Out Sick")},             {"inOutVacation.png", QT_TR_NOOP("On Vacation")}};
  for (auto const& status : statuses)
    mStatusCombo->addItem(QtMIMEfactory::GetPixmap(QString::fromLatin1(status[0])), tr(status[1]));
  mStatusCombo->setWhatsThis(tr("Select your status from the drop-down list."));

  GroupBox4->setTitle(tr("What time will you return?"));
  TextLabel16->setText(tr("Hour"));
  QStringList hours;
  // Position and value differ by one: hour 1 is at index 0 and hour 12 at index 11. The days below
  // are offset in the same way.
  for (int hour = 1; hour <= 12; ++hour)
    hours << QString::number(hour);
  RefillList(mHourCombo, hours, false);
  mHourCombo->setWhatsThis(tr("Select the hour that you will return."));
  TextLabel19->setText(tr("Date"));
  QStringList days;
  for (int day = 1; day <= 31; ++day)
    days << QString::number(day);
  RefillList(mDateCombo, days, false);
  mDateCombo->setWhatsThis(tr("Select the date you will return."));
  TextLabel17->setText(tr("Minute"));
  QStringList minutes;
  // Here position and value agree, and the text is padded to two digits: minute 5 is at index 5
  // and reads "05".
  for (int minute = 0; minute < 60; ++minute)
    minutes << QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0'));
  RefillList(mMinuteCombo, minutes, false);
  mMinuteCombo->setWhatsThis(tr("Select the time you will return."));
  TextLabel20->setText(tr("Month"));
  // January is at index 0, so the month number is the index plus one. The names are translated, so
  // code should go by the index and not by the text.
  RefillList(mMonthCombo, {tr("January"), tr("February"), tr("March"), tr("April"), tr("May"), tr("June"), tr("July"),
                       tr("August"), tr("September"), tr("October"), tr("November"), tr("December")}, false);
  mMonthCombo->setWhatsThis(tr("Select the month that you will return."));
  TextLabel18->setText(tr("AM/PM"));
  // Index 0 is am and index 1 is pm, whatever the translated texts say.
  RefillList(mAmPmCombo, {tr("am"), tr("pm")}, false);
  mAmPmCombo->setWhatsThis(tr("Select either \"am\" or \"pm\" for the time in which you will return."));
  TextLabel21->setText(tr("Year"));
  RefillList(mYearCombo, {tr("2002"), tr("2003"), tr("2004"), tr("2005")}, false);
  mYearCombo->setWhatsThis(tr("Select the year that you will return."));

  QuisetReturnTimeButtonGroup->setTitle(tr("Quickset Return Time"));
  QuisetReturnTimeButtonGroup->setWhatsThis(
    tr("Selecting one of the Quickset Return Times will automatically set your return information to the time you "
       "specified based on the current time."));
  m15minutesRadio->setText(tr("15 Minutes"));
  m30minutesRadio->setText(tr("30 Minutes"));
  m45minutesRadio->setText(tr("45 Minutes"));
  m60minutesRadio->setText(tr("1 Hour"));
  m90minutesRadio->setText(tr("1 Hour 30 Minutes"));
  m120minutesRadio->setText(tr("2 Hours"));
  m180minutesRadio->setText(tr("3 Hours"));
  mTomorrowRadio->setText(tr("Tomorrow Morning"));

  TextLabel1->setText(tr("Comments:"));
  mCommentsEdit->setWhatsThis(
    tr("Enter any additional comments regarding your status here.  For example, if you set your status to \"In "
       "Meeting\", you can enter in the Comments section, \"Board Meeting at Harrow, Pellam, and Quistor, LLC "
       "office\"."));
  // The ampersand makes the next letter the keyboard shortcut. A translation needs one of its own,
  // and the letters in the button row should differ.
  mOKbutton->setText(tr("&OK"));
  mCancelButton->setText(tr("&Cancel"));
  mHelpButton->setText(tr("&Help"));
  mHelpButton->setWhatsThis(tr("Click here to view on-line help for this screen."));
}

// Does nothing, so on the bare form Cancel leaves the dialog open. The Escape key goes straight to
// QDialog::reject and does not pass through this slot.
void EditStatusDlgBase::statusCancelBtnClicked() {}

void EditStatusDlgBase::statusHelpBtnClicked() {}

void EditStatusDlgBase::statusOKBtnClicked() {}

// The list already shows the new choice when this is called; the same holds for the time and date
// lists below.
void EditStatusDlgBase::statusComboActivated(int) {}

void EditStatusDlgBase::hourComboActivated(int) {}

void EditStatusDlgBase::minuteComboActivated(int) {}

void EditStatusDlgBase::amPmComboActivated(int) {}

void EditStatusDlgBase::dateComboActivated(int) {}

void EditStatusDlgBase::monthComboActivated(int) {}

void EditStatusDlgBase::yearComboActivated(int) {}

// The quick choices change no list by themselves: an override has to work out the time and set the
// lists.
void EditStatusDlgBase::radio15minutesClicked() {}

void EditStatusDlgBase::radio30minutesClicked() {}

void EditStatusDlgBase::radio45minutesClicked() {}

void EditStatusDlgBase::radio60minutesClicked() {}

void EditStatusDlgBase::radio90minutesClicked() {}

void EditStatusDlgBase::radio120minutesClicked() {}

void EditStatusDlgBase::radio180minutesClicked() {}

void EditStatusDlgBase::radioTomorrowClicked() {}
