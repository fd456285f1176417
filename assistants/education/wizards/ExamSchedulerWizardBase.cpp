/*
 * Builds the scheduler's two pages widget by widget and then fills in their texts. The constructor
 * creates both pages before languageChange() runs, because that method writes to their widgets
 * without testing the pointers. Creation and wording stay apart: the build methods set object
 * names, sizes and layouts, while the captions, labels and help come from languageChange(). The
 * small helpers at the top give the date and time fields one size and one indentation. The radio
 * buttons are connected last, to virtual slots that a derived scheduler overrides.
 */
#include "assistants/education/wizards/ExamSchedulerWizardBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"
#include "controls/OutsideText.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "utility/PTime.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace
{

// Shown unchanged at the specific time's fields. languageChange() swaps the first sentence for the
// window's four fields by searching for its exact words, so a change to that sentence here must be
// made there too, or the search finds nothing and the swap silently stops.
char const* const kStartHelp =
  "Enter the due date and time to start the exam.  <br><br>The following shortcut keystrokes are available for use "
  "in populating a date field. Use of the \"+\" or \"-\" keys and the Up or Down arrow keys increase or decrease the "
  "displayed date by one day. The use of the Page Up or Page Down keys increases or decreases the displayed date by "
  "one month.  The use of the Home or End keys increases or decreases the displayed date by one year.<br><br>You can "
  "also populate a date field by clicking on the data input calendar that is positioned to the right of the date "
  "field.<br><br>You can edit the time by either typing the new time or by highlighting a specific portion of the "
  "time and using the Up or Down arrow keys. For example, to increase the hours display, highlight the hours portion "
  "of the time display and use the Up arrow key.";

// Giving the box to the layout's constructor installs the layout on it, so widgets added later
// become the box's children and are deleted with it.
QVBoxLayout* boxLayout(QGroupBox* box)
{
  auto* const layout = new QVBoxLayout(box);
  layout->setContentsMargins(11, 11, 11, 11);
  layout->setSpacing(6);
  return layout;
}

QtDateEdit* dateEdit(QWidget* parent, char const* name)
{
  auto* const edit = new QtDateEdit(parent, name, QtDateEdit::GetFromYMD(PTime().getDate()));
  edit->setFixedSize(100, 20);
  return edit;
}

QtTimeEdit* timeEdit(QWidget* parent, char const* name)
{
  auto* const edit = new QtTimeEdit(parent, name);
  // The number packs the time as decimal digits, HHMMSS: 8 * 10000 + 0 * 100 + 0 = 80000 stands
  // for 08:00:00. Written with a leading zero it would be an octal literal and no longer mean
  // eight o'clock.
  edit->setHHMMSS(80000);
  edit->setFixedSize(100, 20);
  return edit;
}

// A date and a time side by side, indented under the choice they belong to.
QHBoxLayout* dateTimeRow(QtDateEdit* date, QtTimeEdit* time)
{
  // Created without a parent; the caller's addLayout() takes it over. The stretch at the end
  // absorbs the spare width, which keeps both fixed-size fields at the left.
  auto* const row = new QHBoxLayout();
  row->setSpacing(6);
  row->addSpacing(20);
  row->addWidget(date);
  row->addWidget(time);
  row->addStretch(1);
  return row;
}

} // namespace

ExamSchedulerWizardBase::ExamSchedulerWizardBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : LegacyWizard(parent, name, modal, flags)
{
  if (!name)
    setObjectName("ExamSchedulerWizardBase");
  QFont bold(font());
  bold.setWeight(QFont::Bold);
  setTitleFont(bold);
  buildPage1();
  buildPage2();
  // A virtual call inside a constructor reaches this class's version even when a derived class
  // overrides it, so an override's texts are not applied here.
  languageChange();
  // Comes after the texts because they influence the minimum size. expandedTo() takes the larger
  // value in each direction: a hint of 640 x 400 gives 640 x 480.
  resize(QSize(602, 480).expandedTo(minimumSizeHint()));
  // clicked reports the user's action and is not sent by setChecked(). Code that selects a button
  // itself must therefore also bring the date fields into the matching state.
  connect(mAnytimeDateTimeRadioButton, &QRadioButton::clicked, this,
          &ExamSchedulerWizardBase::onAnytimeDateTimeRadioClicked);
  connect(mSpecificDateTimeRadioButton, &QRadioButton::clicked, this,
          &ExamSchedulerWizardBase::onSpecificDateTimeRadioClicked);
}

ExamSchedulerWizardBase::~ExamSchedulerWizardBase() = default;

void ExamSchedulerWizardBase::buildPage1()
{
  mPage1 = makeWizardPage(this, "mPage1", mPage1Layout);
  addWizardPageHeader(mPage1, mPage1Layout, 1,
                      {"textLabel9_2_3_2_2_2", "textLabel10_2_3_2_2_2", "textLabel11_3_2_2_2", "textLabel12_3_2_2_2"},
                      "editDuviZovi48.png",
                      {textLabel9_2_3_2_2_2, textLabel10_2_3_2_2_2, textLabel11_3_2_2_2, textLabel12_3_2_2_2});

  groupBox5 = new QGroupBox(mPage1);
  groupBox5->setObjectName("groupBox5");
  mExamCombo = new QComboBox(groupBox5);
  mExamCombo->setObjectName("mExamCombo");
  // Not editable, so the user can only pick an entry of the list and never type a name that
  // belongs to no exam.
  mExamCombo->setEditable(false);
  boxLayout(groupBox5)->addWidget(mExamCombo);
  mPage1Layout->addWidget(groupBox5, 1, 0);

  buttonGroup1 = new QGroupBox(mPage1);
  buttonGroup1->setObjectName("buttonGroup1");
  buttonGroup1Buttons = new QButtonGroup(buttonGroup1);
  QVBoxLayout* const choices = boxLayout(buttonGroup1);
  mSpecificDateTimeRadioButton = new QRadioButton(buttonGroup1);
  mSpecificDateTimeRadioButton->setObjectName("mSpecificDateTimeRadioButton");
  mSpecificStartDate = dateEdit(buttonGroup1, "mSpecificStartDate");
  mSpecificStartTime = timeEdit(buttonGroup1, "mSpecificStartTime");
  mAnytimeDateTimeRadioButton = new QRadioButton(buttonGroup1);
  mAnytimeDateTimeRadioButton->setObjectName("mAnytimeDateTimeRadioButton");
  mStartAfterDate = dateEdit(buttonGroup1, "mStartAfterDate");
  mStartAfterTime = timeEdit(buttonGroup1, "mStartAfterTime");
  textLabel2 = new QLabel(buttonGroup1);
  textLabel2->setObjectName("textLabel2");
  textLabel2->setWordWrap(true);
  mStartBeforeDate = dateEdit(buttonGroup1, "mStartBeforeDate");
  mStartBeforeTime = timeEdit(buttonGroup1, "mStartBeforeTime");
  // Neither button is checked by the form. A class that needs a valid choice from the start has to
  // make it.
  buttonGroup1Buttons->addButton(mSpecificDateTimeRadioButton);
  buttonGroup1Buttons->addButton(mAnytimeDateTimeRadioButton);
  choices->addWidget(mSpecificDateTimeRadioButton);
  choices->addLayout(dateTimeRow(mSpecificStartDate, mSpecificStartTime));
  choices->addWidget(mAnytimeDateTimeRadioButton);
  choices->addLayout(dateTimeRow(mStartAfterDate, mStartAfterTime));
  auto* const endLine = new QHBoxLayout();
  endLine->addSpacing(20);
  endLine->addWidget(textLabel2, 1);
  choices->addLayout(endLine);
  choices->addLayout(dateTimeRow(mStartBeforeDate, mStartBeforeTime));
  mPage1Layout->addWidget(buttonGroup1, 2, 0);
  // The spacer sits in the last row and takes the spare height, so the two boxes above keep
  // together at the top when the window grows.
  mPage1Layout->addItem(makeVerticalSpace(), 3, 0);
  // The page is added with an empty title; languageChange() supplies the step text through
  // setTitle().
  addPage(mPage1, QString());
}

void ExamSchedulerWizardBase::buildPage2()
{
  mPage2 = makeWizardPage(this, "mPage2", mPage2Layout);
  addWizardPageHeader(
    mPage2, mPage2Layout, 1,
    {"textLabel9_2_3_2_2_2_2", "textLabel10_2_3_2_2_2_2", "textLabel11_3_2_2_2_2", "textLabel12_3_2_2_2_2"},
    "users4.png",
    {textLabel9_2_3_2_2_2_2, textLabel10_2_3_2_2_2_2, textLabel11_3_2_2_2_2, textLabel12_3_2_2_2_2});
  // Stays empty here. It may expand in both directions so that the students page put into it later
  // gets the room left on the page.
  mContactsPlaceholder = makePlaceholderBox(mPage2, "mContactsPlaceholder", QSize(0, 0),
                                            QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding));
  mPage2Layout->addWidget(mContactsPlaceholder, 1, 0);
  addPage(mPage2, QString());
}

// Can run again to renew the texts, but it also resets the exam list to its single waiting entry.
// A class that has already filled the list must fill it again afterwards.
void ExamSchedulerWizardBase::languageChange()
{
  setWindowTitle(tr("Exam Scheduler Assistant"));
  OutsideText::ShowBuilt(textLabel10_2_3_2_2_2, tr("<h2><b>Select and Schedule Exam...</b></h2>"));
  textLabel12_3_2_2_2->setText(tr("Choose an exam created using Exam Designer and set date and time of exam."));
  groupBox5->setTitle(tr("Which exam do you want to administer?"));
  mExamCombo->clear();
  mExamCombo->addItem(tr("syncing with server..."));
  mExamCombo->setWhatsThis(tr("Choose the exam you want to administer from this list. The exam chosen will become "
                              "the name for the project."));
  buttonGroup1->setTitle(tr("When will students take the exam?"));
  mSpecificDateTimeRadioButton->setText(tr("All students will begin the exam at the following date and time:"));
  // Setting a button's text also sets its shortcut from an ampersand mnemonic in that text, so the
  // shortcut has to be cleared after setText(), not before.
  mSpecificDateTimeRadioButton->setShortcut(QKeySequence());
  mAnytimeDateTimeRadioButton->setText(
    tr("Students may begin the exam no sooner than the following date and time:"));
  mAnytimeDateTimeRadioButton->setShortcut(QKeySequence());
  textLabel2->setText(tr("but they must complete the exam no later than the following date and time:"));
  QString const startHelp = tr(kStartHelp);
  // Works on a copy, since replace() changes the string in place and the specific time's fields
  // still need the original wording.
  QString windowHelp = startHelp;
  windowHelp.replace(QStringLiteral("Enter the due date and time to start the exam."),
                     QStringLiteral("Enter the between due date and time to start the exam."));
  mSpecificStartDate->setWhatsThis(startHelp);
  mSpecificStartTime->setWhatsThis(startHelp);
  // The casts give the list one element type; with date and time pointers mixed, the compiler
  // could not deduce it.
  for (QWidget* const field : {static_cast<QWidget*>(mStartAfterDate), static_cast<QWidget*>(mStartAfterTime),
                               static_cast<QWidget*>(mStartBeforeDate), static_cast<QWidget*>(mStartBeforeTime)})
    field->setWhatsThis(windowHelp);
  setTitle(mPage1, tr("Step 1 of 2"));

  OutsideText::ShowBuilt(textLabel10_2_3_2_2_2_2, tr("<h2><b>Select Students...</b></h2>"));
  textLabel12_3_2_2_2_2->setText(tr("Vesk will automatically notify students and give them instruction how and when "
                                    "to complete their online exam."));
  mContactsPlaceholder->setTitle(tr("Participants Task"));
  mContactsPlaceholder->setWhatsThis(tr("This is a list of students you have chosen to participate in the exam. "
                                        "Click on the buttons below to make changes to this list."));
  setTitle(mPage2, tr("Step 2 of 2"));
}

void ExamSchedulerWizardBase::onSpecificDateTimeRadioClicked()
{
  warnNotImplemented("ExamSchedulerWizardBase", "onSpecificDateTimeRadioClicked");
}

void ExamSchedulerWizardBase::onAnytimeDateTimeRadioClicked()
{
  warnNotImplemented("ExamSchedulerWizardBase", "onAnytimeDateTimeRadioClicked");
}
