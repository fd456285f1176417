/*
 * Keeps a list of buddies in step with the member's buddy list and the calendar cache. Callbacks
 * registered in the constructor only post an event; event() receives it and runs updateBuddies(),
 * which narrows a temporary collection to the subscribers and refills the list. Clicks on a row
 * become a status note, and the list's compose signal opens a message window.
 */
#include "calendar/docks/BuddiesPanel.h"

#include "calendardata/QuenbyDazizuzo.h"
#include "controls/LegacyCustomEvent.h"
#include "messenger/BuddiesListView.h"
#include "messenger/SendPanel.h"
#include "messengerdata/Buddy.h"
#include "messengerdata/BuddyRequestMessages.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/PTime.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"

#include <QCoreApplication>

BuddiesPanel::BuddiesPanel(QWidget* parent, char const* name, Qt::WindowFlags fl) : BuddiesPanelBase(parent, name, fl)
{
  auto const post = static_cast<CallBack::Method>(&BuddiesPanel::postUpdateBuddiesEvent);
  BuddyUpdateMessage::MbuddyListHasChangedCBs.add(this, post, nullptr);
  updateBuddies();
  // A calendar's subscribers change with that calendar and with the whole cache.
  QuenbyDazizuzo::McalendarUpdatedCBs.add(this, post, nullptr);
  QuenbyDazizuzo::McalendarsUpdatedCBs.add(this, post, nullptr);
  mToolTip = new BuddiesListToolTip(mInOutList->viewport(), mInOutList);
  connect(mInOutList, qOverload<LegacyListViewItem*>(&LegacyListView::clicked), this, &BuddiesPanel::buddyClicked);
  connect(mInOutList, &BuddiesListView::composeMessage, this, &BuddiesPanel::composeMessage);
}

BuddiesPanel::~BuddiesPanel()
{
  // The callback lists are static and outlive the panel, so each registration must be taken out or
  // a later notice would call a dead object.
  BuddyUpdateMessage::MbuddyListHasChangedCBs.removeFor(this);
  QuenbyDazizuzo::McalendarUpdatedCBs.removeFor(this);
  QuenbyDazizuzo::McalendarsUpdatedCBs.removeFor(this);
  // Deleted here while the list it was given still exists; the child widgets go later, in the base
  // destructor.
  delete mToolTip;
}

void BuddiesPanel::updateBuddies()
{
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  // A working collection, never linked into the database: it only borrows the buddies.
  xcptref<SmartObject> const shown(new SmartObject());
  xcptref<SmartObject> const buddies = Buddy::GetBuddyList(db, member.getConst());
  if (!buddies.isNull())
    buddies->addChildrenTo(shown);

  XStringList calendars;
  XString2XStringMap subscribers(127);
  // Until the calendar cache exists the subscribers stay empty, so every buddy is filtered out and
  // the list is blank.
  if (QuenbyDazizuzo::IsPrimaryInitialized()) {
    QuenbyDazizuzo::Get().getCalendarsToShow(db, member.getConst(), calendars);
    QuenbyDazizuzo::Get().getSubscribersOf(calendars, subscribers);
  }
  XStringList names;
  shown->getChildNames(names);
  XStringList unsubscribed;
  // With buddies bob, cy and dee and subscribers bob, cy and jo, only dee is collected here, which
  // leaves bob and cy. The names are gathered first and removed in one call afterwards.
  for (uint32_t i = 0; i < names.getLength(); ++i)
    if (!subscribers.hasKey(names.getAtIndex(i)))
      unsubscribed.addLast(names.getAtIndex(i));
  modify(shown)->deleteChildrenWithNames(unsubscribed);

  mInOutList->clear();
  BuddiesListView::PopulateList(shown, mInOutList, member.getConst());
  modify(shown)->deleteChildren();
  mInOutList->setToolTips();
}

XString BuddiesPanel::StatusNote(LegacyListViewItem* item)
{
  // The cast gives null for a null item or another kind of row, which ends in an empty note.
  auto* const row = dynamic_cast<SmartListViewItem*>(item);
  xcptref<SmartObject> const object = row ? row->getObjectRef() : xcptref<SmartObject>();
  if (object.isNull() || !object->isDerivedFrom("Buddy"))
    return XString();
  xcptref<Buddy> const buddy(object);
  XString note("Status: ");
  note << buddy->getStatusString().getConst();
  PTime returns;
  // The time is used only if getETA() reports one, and an online buddy is not asked. Away until a
  // known time with the comment "at lunch" gives "Status: Away; will return <time>; at lunch".
  if (buddy->getStatus() != BuddyStatus::kOnline && buddy->getETA(returns))
    note << "; will return " << returns.toString(nullptr, PTime::kDefaultMaxDateStringLen).getConst();
  XString const comment = buddy->getDescription();
  if (!comment.isEmpty())
    note << "; " << comment.getConst();
  return note;
}

void BuddiesPanel::buddyClicked(LegacyListViewItem* item)
{
  XString const note = StatusNote(item);
  if (!note.isEmpty())
    SkillSet::ShowStatusNote(note.getConst(), true, this);
}

void BuddiesPanel::composeMessage()
{
  XString const recipients = mInOutList->getSelectedBuddies(',');
  if (recipients.isEmpty())
    return;
  // The window has no parent, so deletion on close is what frees it. Modality is set before
  // show(), because Qt applies it only when a window is shown.
  auto* const window = new SendPanel(recipients.getConst(), "", "", false, nullptr, nullptr, "Send Message", Qt::Window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowModality(Qt::ApplicationModal);
  window->show();
}

bool BuddiesPanel::event(QEvent* e)
{
  if (e->type() == QEvent::Type(kUpdateBuddiesEvent))
    updateBuddies();
  return BuddiesPanelBase::event(e);
}

void BuddiesPanel::postUpdateBuddiesEvent(void const*)
{
  // postEvent() may be called from another thread and takes ownership of the event, so it must be
  // on the heap and is not deleted here.
  QCoreApplication::postEvent(this, new LegacyCustomEvent(kUpdateBuddiesEvent));
}
