/*
 * Turns the choices in the dialog into search criteria, starts a search with them and files what
 * it finds in the "Search Results" folder. The check box and radio slots keep flags that
 * criteria() reads together with the entry fields when the search starts. The finish callback only
 * posts an event, and event() then has fileResults do the work in the dialog's own thread. mSearch
 * points to the search in progress and is null otherwise; mSearchEnded and the search's cancelled
 * flag, read under the search's lock, settle who frees it.
 */
#include "messenger/FindMessagesDlg.h"

#include "messenger/MessageSearchCriteria.h"
#include "messenger/MessengerHelp.h"

#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "messengerdata/Aliases.h"
#include "messengerdata/Buddy.h"
#include "messengerdata/Messenger.h"
#include "messengerdata/MessengerSearchData.h"
#include "messengerdata/Outbox.h"
#include "network/Log.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartQuery.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"
#include "objects/services/SmartVFSItem.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <set>
#include <string>

CallBack FindMessagesDlg::MmessagesFoundCB;

namespace
{
QStringList childNames(xcptref<SmartObject> const& parent)
{
  // A null parent gives an empty list, so a member without aliases or buddies just adds no names.
  QStringList names;
  if (parent.isNull())
    return names;
  XStringList found;
  parent->getChildNames(found);
  for (uint32_t i = 0; i < found.getLength(); ++i)
    names << QString::fromUtf8(found.getAtIndex(i));
  return names;
}

// The local start of the day a date entry shows, in UTC seconds, plus the time entry's seconds.
int64_t dayAndTime(QtDateEdit* date, QtTimeEdit* time)
{
  PTime day;
  day.buildDate(date->getDate().constData());
  // A time entry of 09:30 adds 34200 seconds to the start of the day.
  return day.getUTC() + time->totalSeconds();
}
} // namespace

FindMessagesDlg::FindMessagesDlg(SkillSet& skill, SmartPath& folder, QWidget* parent, char const* name, bool modal,
                                 Qt::WindowFlags f)
  : FindMessagesDlgBase(parent, name ? name : "FindMessagesDlg", modal, f)
  , mSkill(&skill)
  , mFolderPath(folder)
{
  Positioner::Restore(this);
  SmartManager& db = mSkill->getDB();
  XString const member = mSkill->getMemberName();
  // Aliases come first, then buddies, and both name lists offer the same entries, since the member
  // can be sender or recipient.
  QStringList names = childNames(Aliases::GetAliasesFor(member, db));
  names << childNames(Buddy::GetBuddyList(db, member));
  for (QComboBox* box : {mRecipientName, mSenderName}) {
    box->clear();
    box->addItems(names);
  }
  mLastNumeric->clear();
  for (int n = 1; n <= 100; ++n)
    mLastNumeric->addItem(QString::number(n));
}

FindMessagesDlg::~FindMessagesDlg()
{
  Positioner::Save(this);
  // A search still in progress must not be left believing that this dialog waits for it.
  if (mSearch)
    dropSearch();
}

// Copies flags and fields alike; a value whose use flag is off is still filled in, so readers have
// to test the flag first.
MessageSearchCriteria FindMessagesDlg::criteria() const
{
  MessageSearchCriteria asked;
  asked.useRecipient = mUseRecipient;
  asked.recipient = mRecipientName->currentText().toUtf8().constData();
  asked.useSender = mUseSender;
  asked.sender = mSenderName->currentText().toUtf8().constData();
  asked.useDate = mUseDate;
  if (mDateRange) {
    asked.sentFrom = dayAndTime(mStartDate, mStartTime);
    asked.hasSentUntil = true;
    asked.sentUntil = dayAndTime(mEndDate, mEndTime);
  } else {
    int64_t const count = mLastNumeric->currentText().toLongLong();
    // Counts back from the present moment: 3 periods of 86400 seconds start 259200 seconds ago. No
    // end is set in this branch.
    asked.sentFrom = PTime::Now() - count * MessageSearchCriteria::PeriodSeconds(mLastPeriod->currentIndex());
  }
  asked.useText = mUseText;
  asked.inSubject = mLookInSubject;
  asked.inBody = mLookInBody;
  asked.text = mTextToSearchFor->toPlainText().toUtf8().constData();
  return asked;
}

void FindMessagesDlg::OnSearchButton()
{
  MessageSearchCriteria const asked = criteria();
  if (!asked.any()) {
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Find Messages"), tr("Please specify the search type."),
                       tr("Cancel"));
    return;
  }
  // Stays disabled until the search is filed, fails to start or is dropped, because mSearch can
  // hold only one search.
  mSearchButton->setEnabled(false);
  SmartVFS& vfs = Outbox::Get().getVFS();
  auto* const search = new MessengerSearchData();
  search->query = asked.buildQuery(vfs.getSession());
  search->finishedCB.setCallBack(this, static_cast<CallBack::Method>(&FindMessagesDlg::eventSearchFinished), nullptr);
  // A null path stands for all folders.
  search->folderPath = mSearchAllFolders ? nullptr : mFolderPath.getConst();
  search->vfs = &vfs;
  // Both fields are set before the start, because the finish report may come before the call
  // returns. Resetting mSearchEnded afterwards could wipe out that report.
  mSearch = search;
  mSearchEnded = false;
  try {
    Messenger::SearchMessagesThread(&mSearch, mReplaceResults);
  } catch (std::exception const& error) {
    // No task took the search: it is still ours alone.
    mSearch = nullptr;
    FreeSearch(search);
    mSearchButton->setEnabled(true);
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Find Messages"), QString::fromUtf8(error.what()));
  }
}

void FindMessagesDlg::eventSearchFinished(void const*)
{
  mSearchEnded = true;
  // postEvent may be called from any thread and takes ownership of the event; Qt delivers it later
  // in the thread of the dialog.
  QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kSearchFinishedEvent)));
}

bool FindMessagesDlg::event(QEvent* e)
{
  if (e->type() == QEvent::Type(kSearchFinishedEvent) && mSearch) {
    // The answer is copied out so that the lock is released before fileResults deletes the search
    // that contains it.
    bool ended = false;
    {
      critical_section locked(mSearch->lock);
      ended = mSearchEnded && !mSearch->cancelled;
    }
    // A report left over from a search let go of belongs to no search that runs now.
    if (ended)
      fileResults();
  }
  return FindMessagesDlgBase::event(e);
}

void FindMessagesDlg::fileResults()
{
  MessengerSearchData* const search = mSearch;
  {
    SmartTransaction filing(search->vfs->getSession());
    xcptref<SmartVFSFolder> const folder = search->vfs->getFolder(Messenger::kSearchResults);
    xcptref<SmartObject> const items = modify(folder)->getItems();
    // A message that "Search Results" links already keeps its one link and its count.
    std::set<std::string> added;
    // Has to run before the copy, after which every found name would be present. If A, B and C are
    // found and B is already linked, only A and C are noted and have their count raised by one.
    for (SmartIterator it = search->results->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      it.next(&name);
      if (!items->hasChild(name))
        added.insert(name.getConst());
    }
    modify(items)->copyChildrenOf(search->results, false);
    for (std::string const& name : added) {
      xcptref<SmartVFSItem> const item(items->getChildWithName(name.c_str()));
      modify(item)->setRefcount(item->getRefcount() + 1);
    }
  }
  // Reads numFound, so it must stand before FreeSearch.
  setWindowTitle(tr("Find Messages: ") + QString::number(search->numFound) + tr(" Messages found..."));
  mSearch = nullptr;
  FreeSearch(search);
  mSearchButton->setEnabled(true);
  MmessagesFoundCB.execute();
}

// Removes the stored query, then the search itself. A failure to remove the query is logged and
// does not keep the search from being deleted.
void FindMessagesDlg::FreeSearch(MessengerSearchData* search)
{
  try {
    if (search->query)
      modify(search->query)->shatter();
  } catch (std::exception const& error) {
    Log() << "Message search: the query could not be removed: " << error.what();
  }
  delete search;
}

// Lets go of the search without waiting for it. If it has ended, it is freed here; if not, it is
// marked cancelled and left alone, as it is still in use.
void FindMessagesDlg::dropSearch()
{
  MessengerSearchData* const search = mSearch;
  mSearch = nullptr;
  bool ended = false;
  {
    critical_section locked(search->lock);
    ended = mSearchEnded;
    if (!ended)
      search->cancelled = true;
  }
  // Outside the locked block, because the lock is part of the object being deleted.
  if (ended)
    FreeSearch(search);
}

void FindMessagesDlg::OnClose()
{
  if (mSearch)
    dropSearch();
  // A dropped search never reaches fileResults, which would otherwise enable the button again.
  mSearchButton->setEnabled(true);
  reject();
}

void FindMessagesDlg::OnRecipientCheck()
{
  mUseRecipient = mRecipientCheck->isChecked();
  mRecipientName->setEnabled(mUseRecipient);
}

void FindMessagesDlg::OnSenderCheck()
{
  mUseSender = mSenderCheck->isChecked();
  mSenderName->setEnabled(mUseSender);
}

void FindMessagesDlg::OnAllFolders()
{
  mSearchAllFolders = mAllFolders->isChecked();
}

void FindMessagesDlg::OnFolderSearch()
{
  // Both folder choices read the same button, so the flag is right whichever of the two was
  // clicked.
  mSearchAllFolders = mAllFolders->isChecked();
}

void FindMessagesDlg::OnByDate()
{
  mUseDate = mByDate->isChecked();
  if (mUseDate) {
    // Enables only the fields of the chosen kind, range or last period, to match the radio
    // buttons.
    OnBetween();
    mBetween->setEnabled(true);
    mInTheLast->setEnabled(true);
    return;
  }
  for (QWidget* control : std::initializer_list<QWidget*>{mStartDate, mEndDate, mStartTime, mEndTime, labelAnd,
                                                          mLastNumeric, mLastPeriod, mBetween, mInTheLast})
    control->setEnabled(false);
}

void FindMessagesDlg::OnBetween()
{
  // Also serves OnInTheLast: when that choice is marked, mBetween is unchecked and the range
  // fields give way to the count and period.
  mDateRange = mBetween->isChecked();
  for (QWidget* control : std::initializer_list<QWidget*>{mStartDate, mEndDate, mStartTime, mEndTime, labelAnd})
    control->setEnabled(mDateRange);
  mLastNumeric->setEnabled(!mDateRange);
  mLastPeriod->setEnabled(!mDateRange);
}

void FindMessagesDlg::OnInTheLast()
{
  OnBetween();
}

void FindMessagesDlg::OnContainingTextCheck()
{
  mUseText = mContainingTextCheck->isChecked();
  for (QWidget* control : std::initializer_list<QWidget*>{mTextInSubject, mTextInBody, mTextInEither, mTextToSearchFor})
    control->setEnabled(mUseText);
}

void FindMessagesDlg::OnSubjectClick()
{
  // The two flags say where to look; mUseText alone says whether text is searched at all.
  mLookInSubject = true;
  mLookInBody = false;
}

void FindMessagesDlg::OnBodyClick()
{
  mLookInSubject = false;
  mLookInBody = true;
}

void FindMessagesDlg::OnEitherClick()
{
  mLookInSubject = true;
  mLookInBody = true;
}

void FindMessagesDlg::OnReplaceLastResults()
{
  mReplaceResults = mReplaceLastResults->isChecked();
}

void FindMessagesDlg::OnHelpButton()
{
  SkillSet::DisplayHelpTopic(MessengerHelp::SkillSetVendor, MessengerHelp::SkillSetName, "findMessage.html");
}

// These changes need no reaction, since criteria() reads the fields when the search starts.
void FindMessagesDlg::OnEndDateChange() {}
void FindMessagesDlg::OnNumericChange() {}
void FindMessagesDlg::OnPeriodChange() {}
void FindMessagesDlg::OnRecipientChange() {}
void FindMessagesDlg::OnSenderChange() {}
void FindMessagesDlg::OnStartDateChange() {}
