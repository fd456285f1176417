/*
 * Builds the message search form in code: the constructor makes the controls row by row at fixed
 * places, sets their starting states, fills in the texts and then connects the signals to virtual
 * slots. The order matters, because the texts need the controls to exist and the starting ticks
 * must not reach a slot. At run time a user's action goes from a control through its connection to
 * the slot, where a subclass's override does the work; the versions here just log a warning.
 */
#include "messenger/FindMessagesDlgBase.h"

#include "messenger/FormParts.h"
#include "messenger/PlacedGroupBox.h"

#include "controls/QtButtonGroup.h"
#include "controls/QtDateEdit.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtTimeEdit.h"
#include "utility/PTime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QRadioButton>
#include <QTextEdit>

namespace
{
// A choice of the date criterion: at a fixed place, off until the criterion is ticked.
template <class Widget>
Widget* dateField(Widget* made, QRect const& place)
{
  made->setGeometry(place);
  // Each field is disabled by itself, not through its group. Qt keeps an explicitly disabled
  // widget disabled when its parent is enabled, so ticking the date criterion has to enable these
  // fields one by one.
  made->setEnabled(false);
  return made;
}

// Without a layout in into, the caller has to place the list itself, as the date lists do through
// dateField.
QComboBox* pickList(QWidget* parent, char const* name, QBoxLayout* into = nullptr)
{
  auto* const combo = FormWidget<QComboBox>(parent, name, into);
  combo->setEditable(false);
  combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return combo;
}
} // namespace

// The starting states mirror the initial flags of FindMessagesDlg: All Folders goes with
// mSearchAllFolders, Between with mDateRange, the text tick and Subject with mUseText and
// mLookInSubject, and the replace tick with mReplaceResults. No slot reports these states, so a
// default changed here has to change there too.
FindMessagesDlgBase::FindMessagesDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : QDialog(parent, f)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("FindMessagesDlgBase"));
  setModal(modal);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setMaximumSize(450, 430);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("search.png")));
  setMouseTracking(true);

  ButtonGroup2 = FormWidget<QtButtonGroup>(this, "ButtonGroup2");
  ButtonGroup2->setFlat(false);
  ButtonGroup2->setGeometry(10, 10, 430, 45);
  ButtonGroup2Layout = GroupColumnLayout<QHBoxLayout>(ButtonGroup2, "ButtonGroup2Layout", 5, 10);
  // The designed height holds the title and a row of radio buttons in today's fonts only without the
  // column's top and bottom margins.
  ButtonGroup2->layout()->setContentsMargins(10, 0, 10, 0);
  mFolderSearch = FormWidget<QRadioButton>(ButtonGroup2, "mFolderSearch", ButtonGroup2Layout);
  ButtonGroup2->insert(mFolderSearch);
  mAllFolders = FormWidget<QRadioButton>(ButtonGroup2, "mAllFolders", ButtonGroup2Layout);
  mAllFolders->setChecked(true);
  ButtonGroup2->insert(mAllFolders);

  Layout13 = FormWidget<QWidget>(this, "Layout13");
  // The five rows are stacked by hand with a gap of 4. This one starts at 59, below the group that
  // ends at 10 + 45 = 55, and ends at 85; the next ones start at 89, 197 and 380. A row made
  // taller has to push down the rows below it.
  Layout13->setGeometry(10, 59, 430, 26);
  Layout13Layout = FormLayout<QHBoxLayout>(Layout13, "Layout13", 3, 6);
  mRecipientCheck = FormWidget<QCheckBox>(Layout13, "mRecipientCheck", Layout13Layout);
  mRecipientName = pickList(Layout13, "mRecipientName", Layout13Layout);
  mRecipientName->setEnabled(false);
  mSenderCheck = FormWidget<QCheckBox>(Layout13, "mSenderCheck", Layout13Layout);
  mSenderName = pickList(Layout13, "mSenderName", Layout13Layout);
  mSenderName->setEnabled(false);

  Layout15 = FormWidget<QWidget>(this, "Layout15");
  Layout15->setGeometry(10, 89, 430, 104);
  Layout15Layout = FormLayout<QHBoxLayout>(Layout15, "Layout15", 2, 3);
  Layout14 = FormLayout<QVBoxLayout>(nullptr, "Layout14", 0, 6);
  mByDate = FormWidget<QCheckBox>(Layout15, "mByDate", Layout14);
  mByDate->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The tick has a fixed size and the spacer may grow, so spare height goes to the spacer and the
  // tick stays at the top. The layout owns the spacer once it is added, so it must not be deleted
  // by hand.
  Spacer1 = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
  Layout14->addItem(Spacer1);
  Layout15Layout->addLayout(Layout14);

  GroupBox9 = FormWidget<PlacedGroupBox>(Layout15, "GroupBox9");
  GroupBox9->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  GroupBox9->setMinimumSize(0, 75);
  // The time fields reach down to 70 + 20 = 90 inside this group, so a maximum height below that
  // would cut them off.
  GroupBox9->setMaximumSize(32767, 100);
  ButtonGroup3 = FormWidget<QtButtonGroup>(GroupBox9, "ButtonGroup3");
  // Wide enough for "In The Last" beside its indicator with today's fonts, clear of the fields.
  ButtonGroup3->setGeometry(6, 15, 100, 51);
  ButtonGroup3->setFlat(true);
  // These places are relative to ButtonGroup3, which itself starts at 15. In The Last at 15 + 5 =
  // 20 lines up with its lists at 20, and Between at 15 + 27 = 42 stands beside the dates at 45.
  mBetween = dateField(FormWidget<QRadioButton>(ButtonGroup3, "mBetween"), QRect(4, 27, 94, 21));
  mBetween->setChecked(true);
  ButtonGroup3->insert(mBetween);
  mInTheLast = dateField(FormWidget<QRadioButton>(ButtonGroup3, "mInTheLast"), QRect(4, 5, 94, 21));
  ButtonGroup3->insert(mInTheLast);
  // Taken once for both dates, so that start and end cannot differ when midnight passes between
  // the two constructions. The seconds are turned into a date in local time.
  QDate const today = QDateTime::fromSecsSinceEpoch(PTime::Now()).date();
  mStartDate = dateField(new QtDateEdit(GroupBox9, "mStartDate", today), QRect(110, 45, 120, 22));
  mLastNumeric = dateField(pickList(GroupBox9, "mLastNumeric"), QRect(110, 20, 120, 20));
  mEndDate = dateField(new QtDateEdit(GroupBox9, "mEndDate", today), QRect(270, 45, 120, 22));
  mLastPeriod = dateField(pickList(GroupBox9, "mLastPeriod"), QRect(270, 20, 120, 20));
  mEndTime = dateField(new QtTimeEdit(GroupBox9, "mEndTime"), QRect(270, 70, 121, 20));
  mStartTime = dateField(new QtTimeEdit(GroupBox9, "mStartTime"), QRect(110, 70, 121, 20));
  labelAnd = dateField(FormWidget<QLabel>(GroupBox9, "labelAnd"), QRect(240, 41, 21, 25));
  Layout15Layout->addWidget(GroupBox9);

  Layout17 = FormWidget<QWidget>(this, "Layout17");
  Layout17->setGeometry(10, 197, 430, 179);
  Layout17Layout = FormLayout<QHBoxLayout>(Layout17, "Layout17", 0, 6);
  Layout16 = FormLayout<QVBoxLayout>(nullptr, "Layout16", 0, 6);
  mContainingTextCheck = FormWidget<QCheckBox>(Layout17, "mContainingTextCheck", Layout16);
  mContainingTextCheck->setChecked(true);
  Spacer2 = VerticalStretch();
  Layout16->addItem(Spacer2);
  Layout17Layout->addLayout(Layout16);

  GroupBox10 = FormWidget<PlacedGroupBox>(Layout17, "GroupBox10");
  GroupBox10->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  GroupBox10->setAlignment(Qt::AlignLeft);
  ButtonGroup11 = FormWidget<QtButtonGroup>(GroupBox10, "ButtonGroup11");
  ButtonGroup11->setGeometry(10, 20, 380, 20);
  ButtonGroup11->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  ButtonGroup11->setFlat(true);
  // A further choice made with this also needs its text in languageChange(), a connection and a
  // place in the tab order.
  auto textPlace = [this](char const* radioName, QRect const& place) {
    auto* const made = FormWidget<QRadioButton>(ButtonGroup11, radioName);
    made->setGeometry(place);
    ButtonGroup11->insert(made);
    return made;
  };
  mTextInSubject = textPlace("mTextInSubject", QRect(10, 0, 90, 18));
  mTextInSubject->setChecked(true);
  mTextInBody = textPlace("mTextInBody", QRect(130, 0, 80, 18));
  mTextInEither = textPlace("mTextInEither", QRect(230, 0, 90, 18));
  mTextToSearchFor = FormWidget<QTextEdit>(GroupBox10, "mTextToSearchFor");
  mTextToSearchFor->setGeometry(10, 40, 380, 115);
  Layout17Layout->addWidget(GroupBox10);

  Layout8 = FormWidget<QWidget>(this, "Layout8");
  Layout8->setGeometry(11, 380, 430, 30);
  Layout8Layout = FormLayout<QHBoxLayout>(Layout8, "Layout8", 0, 2);
  mReplaceLastResults = FormWidget<QCheckBox>(Layout8, "mReplaceLastResults", Layout8Layout);
  mReplaceLastResults->setChecked(true);
  Spacer3 = HorizontalStretch();
  Layout8Layout->addItem(Spacer3);
  mSearchButton = FormPushButton(Layout8, "mSearchButton", "search.png", Layout8Layout);
  mHelpButton = FormPushButton(Layout8, "mHelpButton", "help.png", Layout8Layout);
  mCloseButton = FormPushButton(Layout8, "mCloseButton", "cancel.png", Layout8Layout);

  // Has to follow the creation of the controls, because it sets their texts without testing a
  // pointer.
  languageChange();
  // The dialog has no layout of its own, so its minimum size hint is invalid, -1 by -1, and
  // expandedTo keeps 450 x 430. A larger hint would still be held to the maximum size set above.
  resize(QSize(450, 430).expandedTo(minimumSizeHint()));

  // These connections are matched by name at run time: a slot renamed in the header but not here
  // still compiles and leaves its control without effect, with just a warning in the log.
  // setChecked() does not emit clicked(), so code that ticks a box itself has to call the slot as
  // well.
  connect(mRecipientCheck, SIGNAL(clicked()), this, SLOT(OnRecipientCheck()));
  connect(mSenderCheck, SIGNAL(clicked()), this, SLOT(OnSenderCheck()));
  connect(mReplaceLastResults, SIGNAL(clicked()), this, SLOT(OnReplaceLastResults()));
  connect(mSearchButton, SIGNAL(clicked()), this, SLOT(OnSearchButton()));
  connect(mInTheLast, SIGNAL(clicked()), this, SLOT(OnInTheLast()));
  connect(mContainingTextCheck, SIGNAL(clicked()), this, SLOT(OnContainingTextCheck()));
  // toggled fires when a button loses its check as well as when it gains it. Going from All
  // Folders to Active Folders clears one and sets the other, so both slots run, and each has to
  // look at the buttons' state rather than take the call as a choice.
  connect(mFolderSearch, SIGNAL(toggled(bool)), this, SLOT(OnFolderSearch()));
  connect(mAllFolders, SIGNAL(toggled(bool)), this, SLOT(OnAllFolders()));
  connect(mByDate, SIGNAL(clicked()), this, SLOT(OnByDate()));
  connect(mTextInSubject, SIGNAL(clicked()), this, SLOT(OnSubjectClick()));
  connect(mTextInBody, SIGNAL(clicked()), this, SLOT(OnBodyClick()));
  connect(mTextInEither, SIGNAL(clicked()), this, SLOT(OnEitherClick()));
  connect(mBetween, SIGNAL(clicked()), this, SLOT(OnBetween()));
  // textActivated and activated come when the user picks an entry, even the one already shown, and
  // not when code fills a list or sets its index. languageChange() can thus refill mLastPeriod
  // without a call to OnPeriodChange.
  connect(mRecipientName, SIGNAL(textActivated(const QString&)), this, SLOT(OnRecipientChange()));
  connect(mSenderName, SIGNAL(textActivated(const QString&)), this, SLOT(OnSenderChange()));
  connect(mLastNumeric, SIGNAL(activated(int)), this, SLOT(OnNumericChange()));
  connect(mLastPeriod, SIGNAL(activated(int)), this, SLOT(OnPeriodChange()));
  // The press closes the dialog, not the release.
  connect(mCloseButton, SIGNAL(pressed()), this, SLOT(reject()));
  connect(mHelpButton, SIGNAL(clicked()), this, SLOT(OnHelpButton()));

  QWidget* const tabOrder[] = {mTextToSearchFor, mReplaceLastResults, mSearchButton,  mHelpButton,    mCloseButton,
                               mFolderSearch,    mAllFolders,         mRecipientCheck, mRecipientName, mSenderCheck,
                               mSenderName,      mInTheLast,          mLastNumeric,    mLastPeriod,    mBetween,
                               mStartDate,       mEndDate,            mTextInSubject,  mTextInBody,    mTextInEither,
                               mByDate,          mContainingTextCheck, mEndTime,       mStartTime};
  // Links each control to the next, in sequence, since a link builds on the one before it. The 24
  // controls give 23 links, with at running from 0 to 22.
  for (size_t at = 0; at + 1 < std::size(tabOrder); ++at)
    setTabOrder(tabOrder[at], tabOrder[at + 1]);
}

FindMessagesDlgBase::~FindMessagesDlgBase() = default;

// Can be called again to show the texts in a new language. The literals are the keys of the
// translation lookup, so changing a word here loses the text's translations until they follow.
void FindMessagesDlgBase::languageChange()
{
  setWindowTitle(tr("Find Messages"));
  ButtonGroup2->setTitle(tr("Search In:"));
  mFolderSearch->setText(tr("Active Folders"));
  mFolderSearch->setWhatsThis(tr("Select this option if you want your search to include only the folder selected "
                                 "in the left-pane of the Messages tab."));
  mAllFolders->setText(tr("All Folders"));
  mAllFolders->setWhatsThis(tr("Select this option if you want your search to include all folders."));
  mRecipientCheck->setText(tr("Recipient"));
  mRecipientCheck->setWhatsThis(
    tr("Click here if you want the recipient of the message included as a search parameter."));
  mRecipientName->setWhatsThis(
    tr("If you have selected Recipient as one of your search parameters, select the Recipient's Vesk member name "
       "from the drop-down list.  The drop-down list will be greyed out if there is not a checkmark in the Recipient "
       "checkbox."));
  mSenderCheck->setText(tr("Sender"));
  mSenderCheck->setWhatsThis(tr("Click here if you want the sender of the message included as a search parameter."));
  mSenderName->setWhatsThis(
    tr("If you have selected Sender as one of your search parameters, select the Sender's Vesk member name from the "
       "drop-down list.  The drop-down list will be greyed out if there is not a checkmark in the Sender checkbox."));
  mByDate->setText(QString());
  mByDate->setWhatsThis(tr("Click here if you want to search for a message based on its date and time stamp."));
  GroupBox9->setTitle(tr("By Date"));
  GroupBox9->setWhatsThis(
    tr("If you have selected Date as one of your search parameters, enter the specific date ranges you would like to "
       "search here.  The date range selections are greyed out unless you have a checkmark in the \"By Date\" "
       "checkbox."));
  ButtonGroup3->setTitle(QString());
  mBetween->setText(tr("Between"));
  mInTheLast->setText(tr("In The Last"));
  // The positions 0 to 3 stand for hours to months to code that reads the list by index, so a new
  // unit belongs at the end. mLastNumeric gets no entries in this class; a subclass has to supply
  // them.
  RefillList(mLastPeriod, {tr("Hours"), tr("Days"), tr("Weeks"), tr("Months")}, true);
  labelAnd->setText(tr("and"));
  mContainingTextCheck->setText(QString());
  mContainingTextCheck->setWhatsThis(
    tr("Click here if you want to search for a message based on the text in the message."));
  GroupBox10->setTitle(tr("Containing Text In:"));
  GroupBox10->setWhatsThis(
    tr("If you have selected Text as one of your search parameters, type the specific text for which you are "
       "searching in the white box.  Next, select the location where you would like the search engine to look: "
       "\"Subject\", \"Body\", or \"Either\"."));
  ButtonGroup11->setTitle(QString());
  mTextInSubject->setText(tr("Subject"));
  mTextInBody->setText(tr("Body"));
  mTextInEither->setText(tr("Either"));
  mReplaceLastResults->setText(tr("Replace Last Search Results"));
  mReplaceLastResults->setWhatsThis(
    tr("Place a checkmark in this box if you would like your previous Search Results stored in the Search Results "
       "folder in the Messages Tab to be replaced with the new search results."));
  // The & makes the next letter the Alt shortcut: S, H and C for the three buttons. A translation
  // has to keep the letters distinct too.
  mSearchButton->setText(tr("&Search"));
  mSearchButton->setWhatsThis(
    tr("Click here to find messages that meet the above-referenced search parameters."));
  mHelpButton->setText(tr("&Help"));
  mHelpButton->setWhatsThis(tr("Click here to view on-line help for this screen."));
  mCloseButton->setText(tr("&Close"));
  mCloseButton->setWhatsThis(tr("Click here to exit the dialog without saving any of the information entered."));
}

// The slots from here down are not pure virtual, so the form can be created by itself. Their
// warning shows when a signal meets a class that did not override the slot; FindMessagesDlg
// overrides each of them.
void FindMessagesDlgBase::OnEndDateChange()
{
  qWarning("FindMessagesDlgBase::OnEndDateChange(): Not implemented yet");
}

void FindMessagesDlgBase::OnAllFolders()
{
  qWarning("FindMessagesDlgBase::OnAllFolders(): Not implemented yet");
}

void FindMessagesDlgBase::OnBetween()
{
  qWarning("FindMessagesDlgBase::OnBetween(): Not implemented yet");
}

void FindMessagesDlgBase::OnBodyClick()
{
  qWarning("FindMessagesDlgBase::OnBodyClick(): Not implemented yet");
}

void FindMessagesDlgBase::OnByDate()
{
  qWarning("FindMessagesDlgBase::OnByDate(): Not implemented yet");
}

void FindMessagesDlgBase::OnClose()
{
  qWarning("FindMessagesDlgBase::OnClose(): Not implemented yet");
}

void FindMessagesDlgBase::OnContainingTextCheck()
{
  qWarning("FindMessagesDlgBase::OnContainingTextCheck(): Not implemented yet");
}

void FindMessagesDlgBase::OnEitherClick()
{
  qWarning("FindMessagesDlgBase::OnEitherClick(): Not implemented yet");
}

void FindMessagesDlgBase::OnFolderSearch()
{
  qWarning("FindMessagesDlgBase::OnFolderSearch(): Not implemented yet");
}

void FindMessagesDlgBase::OnInTheLast()
{
  qWarning("FindMessagesDlgBase::OnInTheLast(): Not implemented yet");
}

void FindMessagesDlgBase::OnNumericChange()
{
  qWarning("FindMessagesDlgBase::OnNumericChange(): Not implemented yet");
}

void FindMessagesDlgBase::OnPeriodChange()
{
  qWarning("FindMessagesDlgBase::OnPeriodChange(): Not implemented yet");
}

void FindMessagesDlgBase::OnRecipientChange()
{
  qWarning("FindMessagesDlgBase::OnRecipientChange(): Not implemented yet");
}

// The form does not tie a tick to its list: the override has to enable mRecipientName when the box
// is ticked and disable it when it is cleared. The sender's pair works the same way.
void FindMessagesDlgBase::OnRecipientCheck()
{
  qWarning("FindMessagesDlgBase::OnRecipientCheck(): Not implemented yet");
}

void FindMessagesDlgBase::OnReplaceLastResults()
{
  qWarning("FindMessagesDlgBase::OnReplaceLastResults(): Not implemented yet");
}

void FindMessagesDlgBase::OnSearchButton()
{
  qWarning("FindMessagesDlgBase::OnSearchButton(): Not implemented yet");
}

void FindMessagesDlgBase::OnSenderChange()
{
  qWarning("FindMessagesDlgBase::OnSenderChange(): Not implemented yet");
}

void FindMessagesDlgBase::OnSenderCheck()
{
  qWarning("FindMessagesDlgBase::OnSenderCheck(): Not implemented yet");
}

void FindMessagesDlgBase::OnStartDateChange()
{
  qWarning("FindMessagesDlgBase::OnStartDateChange(): Not implemented yet");
}

void FindMessagesDlgBase::OnSubjectClick()
{
  qWarning("FindMessagesDlgBase::OnSubjectClick(): Not implemented yet");
}

void FindMessagesDlgBase::OnHelpButton()
{
  qWarning("FindMessagesDlgBase::OnHelpButton(): Not implemented yet");
}
