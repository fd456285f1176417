#include "workflow/inbox/TimeSheetDlgBase.h"

#include "workflow/inbox/NoteListView.h"
#include "workflow/inbox/TimeFormParts.h"
#include "workflow/inbox/TimeSpentDlgBase.h"

#include "controls/QtDateEdit.h"
#include "controls/QtMIMEfactory.h"
#include "platform/modal/ModalQuestion.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

namespace {

QSpacerItem* expandingSpacer()
{
  return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

TimeSheetDlgBase::TimeSheetDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("TimeSheetDlgBase"));
  setModal(modal);
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));

  TimeSheetDlgBaseLayout = new QVBoxLayout(this);
  TimeSheetDlgBaseLayout->setObjectName(QStringLiteral("TimeSheetDlgBaseLayout"));
  TimeSheetDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  TimeSheetDlgBaseLayout->setSpacing(6);

  Layout250 = TimeFormRow("Layout250");
  mNewTimeSpent = TimeFormButton(this, Layout250, "mNewTimeSpent", "newDuviZovi.png");
  TimeSheetDetails = TimeFormButton(this, Layout250, "TimeSheetDetails", "editDuviZovi.png");
  mTimeSheetDelete = TimeFormButton(this, Layout250, "mTimeSheetDelete", "delete.png");
  Spacer250 = expandingSpacer();
  Layout250->addItem(Spacer250);
  TextLabel1 = new QLabel(this);
  TextLabel1->setObjectName(QStringLiteral("TextLabel1"));
  Layout250->addWidget(TextLabel1);
  mTimeSheetDate = new QtDateEdit(this, "mTimeSheetDate", FormToday());
  mTimeSheetDate->setMaximumSize(32767, 20);
  Layout250->addWidget(mTimeSheetDate);
  TimeSheetDlgBaseLayout->addLayout(Layout250);

  mTimeSheetList = new NoteListView(this, "mTimeSheetList");
  // Made with their labels, so that each column starts as wide as its label.
  for (QString const& label : columnLabels())
    mTimeSheetList->addColumn(label);
  mTimeSheetList->setAllColumnsShowFocus(true);
  mTimeSheetList->setShowSortIndicator(true);
  TimeSheetDlgBaseLayout->addWidget(mTimeSheetList);

  Layout137 = TimeFormRow("Layout137");
  Spacer137 = expandingSpacer();
  Layout137->addItem(Spacer137);
  TimeSheetOK = TimeFormButton(this, Layout137, "TimeSheetOK", "ok.png");
  TimeSheetCancel = TimeFormButton(this, Layout137, "TimeSheetCancel", "cancel.png");
  TimeSheetHelp = TimeFormButton(this, Layout137, "TimeSheetHelp", "help.png");
  TimeSheetDlgBaseLayout->addLayout(Layout137);

  languageChange();
  resize(QSize(509, 480).expandedTo(minimumSizeHint()));

  using Dialog = TimeSheetDlgBase;
  using List = LegacyListView;
  connect(TimeSheetDetails, &QPushButton::clicked, this, &Dialog::TimeSheetDetailsClicked);
  connect(mNewTimeSpent, &QPushButton::clicked, this, &Dialog::NewTimeSpentClicked);
  connect(TimeSheetOK, &QPushButton::clicked, this, &Dialog::TimeSheetOKclicked);
  connect(TimeSheetCancel, &QPushButton::clicked, this, &Dialog::TimeSheetCancelClicked);
  connect(mTimeSheetDate, &QtDateEdit::valueChanged, this, &Dialog::TimeSheetDateValueChanged);
  connect(mTimeSheetDelete, &QPushButton::clicked, this, &Dialog::TimeSheetDeleteClicked);
  connect(mTimeSheetList, qOverload<LegacyListViewItem*, int, QString const&>(&List::itemRenamed), this,
          &Dialog::TimeSheetListItemRenamed);
  connect(mTimeSheetList, qOverload<>(&List::selectionChanged), this, &Dialog::TimeSheetListSelectionChanged);
  connect(mTimeSheetList, &List::contextMenuRequested, this, &Dialog::TimeSheetListContextMenuRequested);
  connect(mTimeSheetList, qOverload<LegacyListViewItem*>(&List::clicked), this, &Dialog::TimeSheetListClicked);
  connect(mTimeSheetList, &List::spacePressed, this, &Dialog::TimeSheetListSpacePressed);
  connect(mTimeSheetList, qOverload<LegacyListViewItem*>(&List::pressed), this, &Dialog::timeSheetListPressed);
  connect(TimeSheetHelp, &QPushButton::clicked, this, &Dialog::onHelpButtonClicked);
}

TimeSheetDlgBase::~TimeSheetDlgBase() = default;

void TimeSheetDlgBase::languageChange()
{
  setWindowTitle(tr("Time Sheet"));
  mNewTimeSpent->setText(tr("&New"));
  mNewTimeSpent->setWhatsThis(
    tr("Click here to add a new time sheet entry.  This screen can act as an \"end of the day\" time input area "
       "for projects, tasks, and various other types of assignments."));
  TimeSheetDetails->setText(tr("&Details"));
  TimeSheetDetails->setWhatsThis(tr("Click here to view the details of the selected time entry from the list below."));
  mTimeSheetDelete->setText(tr("De&lete"));
  mTimeSheetDelete->setWhatsThis(tr("Click here to delete the seletct  time entry from the list below."));
  TextLabel1->setText(tr("Date:"));
  TextLabel1->setWhatsThis(
    tr("This field defaults to the current date but can be changed to accomodate time input for another date."));
  mTimeSheetDate->setWhatsThis(
    tr("Enter the date for the time sheet information.  This field defaults to the current date of your computer "
       "system.<br><br>The following shortcut keystrokes are available for use in populating a date field. Use of "
       "the \"+\" or \"-\" keys and the Up or Down arrow keys increase or decrease the displayed date by one day. The "
       "use of the Page Up or Page Down keys increases or decreases the displayed date by one month.  The use of the "
       "Home or End keys increases or decreases the displayed date by one year.<br><br>You can also populate a date "
       "field by clicking on the data input calendar that is positioned to the right of the date field."));
  QStringList const columns = columnLabels();
  for (int column = 0; column < columns.size(); ++column)
    mTimeSheetList->setColumnText(column, columns[column]);
  mTimeSheetList->setWhatsThis(
    tr("This field displays a list of the time slip entries for this task, project, or assignment. Minutes are "
       "converted to a decimal for this display.  For example,  1 hour and 30 minutes is 1.50 hours."));
  TimeSheetOK->setText(tr("&OK"));
  TimeSheetOK->setWhatsThis(tr("Click here to close this screen and apply any changes."));
  TimeSheetCancel->setText(tr("&Cancel"));
  TimeSheetCancel->setWhatsThis(tr("Click here to close this screen and discard any changes."));
  TimeSheetHelp->setText(tr("&Help"));
  TimeSheetHelp->setWhatsThis(tr("Click here to view the on-line help for this screen."));
}

QStringList TimeSheetDlgBase::columnLabels()
{
  return {tr("Comments"), tr("Time Spent"), tr("Project/Task")};
}

void TimeSheetDlgBase::TimeSheetDetailsClicked()
{
  TimeSpentDlgBase entry;
  ModalQuestion::Run(&entry);
}

void TimeSheetDlgBase::TimeSheetCancelClicked()
{
  reject();
}

// The form's other slots do nothing.
void TimeSheetDlgBase::NewTimeSpentClicked() {}
void TimeSheetDlgBase::TimeSheetOKclicked() {}
void TimeSheetDlgBase::TimeSheetDateValueChanged(QDate const&) {}
void TimeSheetDlgBase::TimeSheetDeleteClicked() {}
void TimeSheetDlgBase::TimeSheetListItemRenamed(LegacyListViewItem*, int, QString const&) {}
void TimeSheetDlgBase::TimeSheetListSelectionChanged() {}
void TimeSheetDlgBase::TimeSheetListContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}
void TimeSheetDlgBase::TimeSheetListClicked(LegacyListViewItem*) {}
void TimeSheetDlgBase::TimeSheetListSpacePressed(LegacyListViewItem*) {}
void TimeSheetDlgBase::timeSheetListPressed(LegacyListViewItem*) {}
void TimeSheetDlgBase::onHelpButtonClicked() {}
