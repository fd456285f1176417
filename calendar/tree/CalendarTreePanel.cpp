/*
 * Shows calendar groups as a tree and turns the user's actions into stored settings and queued
 * requests. A callback from the calendar data posts an event, the event handler runs
 * updateCalendars, and that clears the list and builds it again from the checked-out cache. Check
 * boxes go through applyToggle, which stores the change directly, while cut, paste, create and
 * rename end in postGroupMessage and the outbox. mLock is held while rows are rebuilt and while
 * requests are queued. The destructor has to undo the callback registration and withdraw the
 * answers addressed to this panel.
 */
#include "calendar/tree/CalendarTreePanel.h"

#include "calendar/requests/CalendarGroupMessage.h"
#include "calendar/tree/CalendarsCheckListItem.h"
#include "calendar/tree/CalendarsListView.h"
#include "calendardata/QuenbyCache.h"
#include "calendardata/QuenbyDazizuzo.h"
#include "controls/LegacyHeader.h"
#include "controls/QtMIMEfactory.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SelectionSaver.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

namespace
{
// Casts a member function of the panel to the general type that the callback lists take. Such a
// pointer may only be called on an object that really is a panel, which is why it is registered
// together with this.
template <typename Slot>
CallBack::Method panelMethod(Slot slot)
{
  return static_cast<CallBack::Method>(slot);
}

XString memberName()
{
  return MemberProfile::GetMemberName(SkillSetManager::GetDB(), true);
}

void readOmitted(XString const& member, XString2XStringMap& omitted)
{
  QuenbyDazizuzo::GetCalendarsToOmit(SkillSetManager::GetDB(), member.getConst(), omitted);
}

QByteArray utf8(QString const& text)
{
  return text.toUtf8();
}

// The calendar rows of a group row, in display order.
std::vector<CalendarsCheckListItem*> calendarRowsOf(LegacyListViewItem* group)
{
  // Rows of another type, and check rows that are no calendars, are left out, so callers can use
  // the result without further tests.
  std::vector<CalendarsCheckListItem*> rows;
  for (LegacyListViewItem* child = group->firstChild(); child; child = child->nextSibling())
    if (auto* const row = dynamic_cast<CalendarsCheckListItem*>(child); row && row->isCalendarRow())
      rows.push_back(row);
  return rows;
}
} // namespace

CalendarTreePanel::CalendarTreePanel(QWidget* parent, char const* name, unsigned flags)
  : CalendarTreePanelBase(parent, name, Qt::WindowFlags(flags))
{
  QPalette header = mCalendars->header()->palette();
  header.setColor(QPalette::Button, QColor(QStringLiteral("#0A246A")));
  header.setColor(QPalette::Window, QColor(QStringLiteral("#0A246A")));
  header.setColor(QPalette::ButtonText, QColor(QStringLiteral("#FFFFFF")));
  header.setColor(QPalette::WindowText, QColor(QStringLiteral("#FFFFFF")));
  mCalendars->header()->setPalette(header);
  mCalendars->header()->setAutoFillBackground(true);
  QFont headerFont = mCalendars->header()->font();
  headerFont.setBold(true);
  mCalendars->header()->setFont(headerFont);
  // The bold titles need more room than the plain ones the columns were first made for.
  for (int column = 0; column < mCalendars->columns(); ++column)
    mCalendars->header()->resizeSection(
      column, qMax(mCalendars->header()->sectionSize(column), mCalendars->header()->sectionSizeHint(column)));

  // The destructor has to take the panel off these same three lists, or they would keep a pointer
  // to a destroyed object. A list added here must be added there too.
  for (CallBacks* callbacks : {&QuenbyDazizuzo::McalendarUpdatedCBs, &QuenbyDazizuzo::McalendarGroupUpdatedCBs,
                               &QuenbyDazizuzo::McalendarsUpdatedCBs})
    callbacks->add(this, panelMethod(&CalendarTreePanel::postUpdateCalendarsEvent), nullptr);
  // The first fill is made directly, because the callbacks only tell of later changes.
  updateCalendars();

  mCopyAsShared = makeAction("copy as shared", tr("Copy as Shared"), tr("&Copy as Shared"), "Ctrl+Shift+C",
                             &CalendarTreePanel::copyAsShared);
  mCut = makeAction("cut", tr("Cut"), tr("C&ut"), "Ctrl+Shift+X", &CalendarTreePanel::cut);
  mHideOthers = makeAction("hide others", tr("Hide Others"), tr("&Hide Others"), "Ctrl+Shift+H",
                           &CalendarTreePanel::hideOthers);
  mPaste = makeAction("paste", tr("Paste"), tr("&Paste"), "Ctrl+V", &CalendarTreePanel::paste);
  mRename = makeAction("rename", tr("Rename"), tr("&Rename"), "Ctrl+R", &CalendarTreePanel::startRename);
  mShowAll = makeAction("show all", tr("Show All"), tr("&Show All"), "Ctrl+Shift+A", &CalendarTreePanel::showAll);
}

CalendarTreePanel::~CalendarTreePanel()
{
  // The menu is created without a parent, so Qt does not delete it along with the panel.
  delete mMenu;
  for (CallBacks* callbacks : {&QuenbyDazizuzo::McalendarUpdatedCBs, &QuenbyDazizuzo::McalendarGroupUpdatedCBs,
                               &QuenbyDazizuzo::McalendarsUpdatedCBs})
    callbacks->removeFor(this);
  // The member's group changes still go out; only their answers to this panel are withdrawn.
  for (xcptref<QtRequestMessage> const& request : mQueued) {
    // Each request gets its own transaction and its own catch, so one that fails neither stops the
    // rest nor lets an exception leave the destructor.
    try {
      SmartTransaction withdrawing(SkillSetManager::GetDB());
      modify(request)->cancelRequestsFor(this);
    } catch (std::exception const&) {
      // Sent and gone meanwhile: it answers nobody either.
    }
  }
}

QAction* CalendarTreePanel::makeAction(char const* name, QString const& text, QString const& menuText,
                                       char const* shortcut, void (CalendarTreePanel::*slot)())
{
  auto* const action = new QAction(this);
  action->setObjectName(QString::fromLatin1(name));
  action->setToolTip(text);
  action->setText(menuText);
  action->setIconText(text);
  action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
  // The shortcut works while the focus is in the panel or one of its children. That also needs the
  // addAction call below, since the menu holding the action exists only at times.
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  action->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("ok.png")));
  addAction(action);
  connect(action, &QAction::triggered, this, slot);
  return action;
}

SmartListView* CalendarTreePanel::getCalendars()
{
  return mCalendars;
}

// Keeping current -------------------------------------------------------------------------------

void CalendarTreePanel::postUpdateCalendarsEvent(void const*)
{
  // Posting returns at once and leaves the rebuilding to the event loop of the panel's thread, so
  // the code that announces the change does not run it inside its own call. Qt takes over and
  // deletes the event.
  QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kUpdateCalendarsEvent)));
}

bool CalendarTreePanel::event(QEvent* event)
{
  if (event->type() == QEvent::Type(kUpdateCalendarsEvent))
    updateCalendars();
  return CalendarTreePanelBase::event(event);
}

// Rebuilds the whole list rather than patching it. With no cache to read, it shows a single
// placeholder row instead.
void CalendarTreePanel::updateCalendars()
{
  XString const member = memberName();
  XString2XStringMap omitted(127);
  readOmitted(member, omitted);
  // Has to be made before clear() removes the selected rows, and lives until the new rows are in
  // place.
  SelectionSaver const saver(*mCalendars, true);
  QuenbyDazizuzo* const data = QuenbyDazizuzo::IsPrimaryInitialized() ? &QuenbyDazizuzo::Get() : nullptr;
  xcptref<SmartObject> const cache = data ? data->checkoutCache() : xcptref<SmartObject>();
  {
    std::lock_guard<std::recursive_mutex> const section(mLock);
    mCalendars->clear();
    if (cache.isNull()) {
      // A plain item, not a CalendarsCheckListItem, so the casts in the menu, toggle and paste
      // code give null for it and pass it over.
      auto* const syncing = new LegacyListViewItem(mCalendars);
      syncing->setText(0, tr("syncing with server"));
    } else {
      try {
        xcptref<SmartObject> const groups = cache->getChildWithName(QuenbyCache::kGroups);
        XStringList names;
        if (groups)
          groups->getChildNames(names);
        // The loop header has no step because getNext moves the iterator on.
        for (MeatIter it = names.getFirstHook(); !it.isNull();)
          addGroup(cache, groups->getChildWithName(names.getNext(it)), omitted);
        // Reached only when the groups were read without an exception. Until that has happened
        // once, contextMenuRequested opens no menu.
        mNotYetFilled = false;
      } catch (XException const&) {
        // A damaged cache: the rows made so far stay.
      }
    }
  }
  if (data)
    data->checkinCache();
}

// Makes one group row and, below it, one row per calendar, walking from group to owner to calendar
// name. A group holding owner jo with Home and Team gives the rows Home/jo and Team/jo.
void CalendarTreePanel::addGroup(xcptref<SmartObject> cache, xcptref<SmartObject> group, XString2XStringMap& omitted)
{
  if (group.isNull())
    return;
  XString groupName;
  group->getName(groupName);
  auto* const groupRow = new CalendarsCheckListItem(this, mCalendars);
  groupRow->setText(0, QString::fromUtf8(groupName.getConst()));
  groupRow->setObjectRef(group);
  groupRow->setDropEnabled(true);
  groupRow->setPixmap(0, QtMIMEfactory::GetPixmap(QStringLiteral("group.png")));
  groupRow->setAutoToggle(false);
  xcptref<QuenbyCache> const calendars(cache);
  XStringList owners;
  group->getChildNames(owners);
  for (MeatIter o = owners.getFirstHook(); !o.isNull();) {
    char const* const owner = owners.getNext(o);
    xcptref<SmartObject> const ownerEntry = group->getChildWithName(owner);
    XStringList names;
    if (ownerEntry)
      ownerEntry->getChildNames(names);
    for (MeatIter n = names.getFirstHook(); !n.isNull();) {
      char const* const name = names.getNext(n);
      auto* const row = new CalendarsCheckListItem(this, mCalendars, groupRow);
      row->setText(0, QString::fromUtf8(name));
      row->setText(1, QString::fromUtf8(owner));
      // Without a usable cache reference the row still appears with its name and owner, but refers
      // to no object.
      row->setObjectRef(calendars.isNull() ? xcptref<SmartObject>() : calendars->getCalendar(name, owner));
      row->setAutoToggle(false);
      row->setDragEnabled(true);
      row->setDropEnabled(true);
      // The box is set from the stored setting, and applyToggle is not called, so filling the tree
      // writes nothing back.
      row->setOn(!QuenbyDazizuzo::ShouldOmit(name, owner, omitted));
    }
  }
}

// Showing and hiding ----------------------------------------------------------------------------

void CalendarTreePanel::applyToggle(CalendarsCheckListItem* row)
{
  // The setting is read afresh on each call and compared with the box, so a call that finds them
  // in agreement neither stores nor signals. For a box that is off and a calendar not yet omitted,
  // false == true fails, and OmitCalendar is called with true.
  XString const member = memberName();
  XString2XStringMap omitted(127);
  readOmitted(member, omitted);
  QByteArray const name = utf8(row->text(0));
  QByteArray const owner = utf8(row->text(1));
  bool const isOmitted = QuenbyDazizuzo::ShouldOmit(name.constData(), owner.constData(), omitted);
  if (row->isOn() == !isOmitted)
    return;
  QuenbyDazizuzo::OmitCalendar(SkillSetManager::GetDB(), member.getConst(), name.constData(), owner.constData(),
                               !row->isOn());
  // Both pointers lead into local byte arrays, so a receiver must copy the text if it needs it
  // after the signal returns.
  emit calendarToggled(name.constData(), owner.constData());
}

void CalendarTreePanel::setAndApply(CalendarsCheckListItem* row, bool on)
{
  // A box already in the wanted state ends the call here, without reading the database.
  if (row->isOn() == on)
    return;
  row->setOn(on);
  applyToggle(row);
}

void CalendarTreePanel::toggleCalendar(LegacyListViewItem* item)
{
  // The list reports clicks in general, so the item may be null or the placeholder. A click that
  // left the box unchanged also ends up here, and applyToggle then finds nothing to do. For a
  // group row, the boxes of its calendars are compared one by one.
  auto* const row = dynamic_cast<CalendarsCheckListItem*>(item);
  if (!row)
    return;
  if (row->isCalendarRow())
    applyToggle(row);
  else if (row->isGroupRow())
    for (CalendarsCheckListItem* calendar : calendarRowsOf(row))
      applyToggle(calendar);
}

void CalendarTreePanel::showAll()
{
  for (LegacyListViewItem* group = mCalendars->firstChild(); group; group = group->nextSibling())
    for (CalendarsCheckListItem* calendar : calendarRowsOf(group))
      setAndApply(calendar, true);
}

void CalendarTreePanel::hideOthers()
{
  auto* const selected = dynamic_cast<CalendarsCheckListItem*>(mCalendars->getFirstSelectedItem());
  if (!selected)
    return;
  // What is selected is switched on first, then the rest is switched off. With calendar B selected
  // among A, B and C, B is shown and A and C are hidden; with a group selected, the test on group
  // below spares all its calendars.
  if (selected->isGroupRow())
    for (CalendarsCheckListItem* calendar : calendarRowsOf(selected))
      setAndApply(calendar, true);
  else if (selected->isCalendarRow())
    setAndApply(selected, true);
  for (LegacyListViewItem* group = mCalendars->firstChild(); group; group = group->nextSibling())
    for (CalendarsCheckListItem* calendar : calendarRowsOf(group))
      if (calendar != selected && group != selected)
        setAndApply(calendar, false);
}

// Menu, clipboard and group requests ------------------------------------------------------------

void CalendarTreePanel::contextMenuRequested(LegacyListViewItem* item, QPoint const& pos, int)
{
  if (mNotYetFilled)
    return;
  delete mMenu;
  // Cleared because the method may return before a new menu is made, and the destructor deletes
  // whatever this pointer holds. The actions belong to the panel and outlive the menu.
  mMenu = nullptr;
  auto* const row = dynamic_cast<CalendarsCheckListItem*>(item);
  if (!row)
    return;
  mMenu = new QMenu();
  mMenu->setObjectName(QStringLiteral("CalendarTreePanelMenu"));
  if (row->isCalendarRow()) {
    mMenu->addAction(mCut);
    mMenu->addAction(mCopyAsShared);
  } else if (row->isGroupRow()) {
    mMenu->addAction(mPaste);
    QString const group = row->text(0);
    // The two default groups are offered no renaming in this menu.
    if (group != QString::fromUtf8(QuenbyCache::kDefaultMyGroup) &&
        group != QString::fromUtf8(QuenbyCache::kDefaultSharedGroup))
      mMenu->addAction(mRename);
  }
  mMenu->addSeparator();
  mMenu->addAction(mShowAll);
  mMenu->addAction(mHideOthers);
  // popup() returns while the menu is still open, so the menu is kept in a member and deleted at
  // the next request or with the panel.
  mMenu->popup(pos);
}

unsigned long CalendarTreePanel::copySelected()
{
  // This is the panel's own text, not the system clipboard. It is emptied first so that nothing
  // from an earlier copy remains; the count returned is the number of lines.
  mClipboard = XString();
  mCalendars->copySelectedItemsTo(mClipboard);
  XStringList lines;
  lines.split(mClipboard.getConst(), '\n');
  return lines.getLength();
}

void CalendarTreePanel::copyAsShared()
{
  showNote(copySelected(), "copied as shared");
}

void CalendarTreePanel::cut()
{
  unsigned long const count = copySelected();
  // Each copied line names the group it came from, so no target group is passed. The clipboard
  // keeps its text, and a later paste can add the calendars to another group.
  postRemoveCalendarFromGroupMessages(mClipboard.getConst());
  showNote(count, "being cut");
}

void CalendarTreePanel::paste()
{
  auto* const row = dynamic_cast<CalendarsCheckListItem*>(mCalendars->getFirstSelectedItem());
  // Pasting needs a group row as the first selected one, whose displayed name becomes the target.
  // The clipboard is not emptied, so the same calendars can be pasted into several groups.
  if (mClipboard.isEmpty() || !row || !row->isGroupRow())
    return;
  postAddCalendarToGroupMessages(mClipboard.getConst(), utf8(row->text(0)).constData());
}

void CalendarTreePanel::detachFromGroup() {}

void CalendarTreePanel::showNote(unsigned long count, char const* text)
{
  // A count of 1 with "being cut" gives "1 calendar being cut", and 3 gives "3 calendars being
  // cut".
  QString const note = QStringLiteral("%1 calendar%2 %3")
                         .arg(count)
                         .arg(count > 1 ? QStringLiteral("s") : QString())
                         .arg(QString::fromUtf8(text));
  SkillSet::ShowStatusNote(note.toUtf8().constData(), true, this);
}

void CalendarTreePanel::postAddCalendarToGroupMessages(char const* calendarLines, char const* group)
{
  postGroupMessages(calendarLines, GroupChange::kAdd, group);
}

void CalendarTreePanel::postRemoveCalendarFromGroupMessages(char const* calendarLines)
{
  postGroupMessages(calendarLines, GroupChange::kRemove, nullptr);
}

void CalendarTreePanel::postGroupMessages(char const* calendarLines, GroupChange change, char const* group)
{
  // The mutex must be recursive, since postGroupMessage locks it again on the same thread.
  std::lock_guard<std::recursive_mutex> const section(mLock);
  XString const member = memberName();
  XStringList lines;
  lines.split(calendarLines ? calendarLines : "", '\n');
  for (MeatIter it = lines.getFirstHook(); !it.isNull();) {
    XStringList fields;
    fields.split(lines.getNext(it), SmartPath::GetSeparator());
    // Only owner~calendar~group, each named: anything else is no calendar of this tree.
    if (fields.getLength() != 3 || !*fields.getAtIndex(0) || !*fields.getAtIndex(1) || !*fields.getAtIndex(2))
      continue;
    char const* const owner = fields.getAtIndex(0);
    char const* const name = fields.getAtIndex(1);
    char const* const lineGroup = fields.getAtIndex(2);
    // For the line jo~Home~Friends, a removal asks to take jo's Home out of Friends, while an
    // addition to Work ignores Friends and names Work. The lambda may capture by reference because
    // it is run before postGroupMessage returns.
    postGroupMessage(member, [&](CalendarGroupMessage& message) {
      if (change == GroupChange::kAdd)
        message.addToGroup(name, owner, group);
      else
        message.removeCalendar(name, owner, lineGroup);
    });
  }
}

void CalendarTreePanel::postGroupMessage(XString const& member, std::function<void(CalendarGroupMessage&)> const& fill)
{
  std::lock_guard<std::recursive_mutex> const section(mLock);
  xcptref<CalendarGroupMessage> message;
  {
    // The inner block ends the write access and then the transaction before the message goes to
    // the outbox, so it is queued only once its sender, recipient and content are set.
    SmartTransaction making(SkillSetManager::GetDB());
    message = xcptref<CalendarGroupMessage>(new CalendarGroupMessage(this, kGroupRequestEvent));
    typename xcptref<CalendarGroupMessage>::WriteAccess const write(message);
    write->setSender(member.getConst());
    write->setRecipient(member.getConst());
    fill(*write);
  }
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
  // Kept so that the destructor can withdraw the answer to this panel.
  mQueued.push_back(xcptref<QtRequestMessage>(message));
}

// Groups: new and renamed -----------------------------------------------------------------------

void CalendarTreePanel::startRename()
{
  LegacyListViewItem* const row = mCalendars->getFirstSelectedItem();
  if (!row)
    return;
  // Renaming is enabled for this row just before its editor is opened.
  row->setRenameEnabled(0, true);
  row->startRename(0);
}

bool CalendarTreePanel::isValidGroupName(QString const& name)
{
  // A "~" in the name would break the calendar lines: jo~Home~A~B splits into four fields, and
  // postGroupMessages passes over such a line. Trimming serves only this test; the name itself is
  // sent as typed.
  if (!name.trimmed().isEmpty() && !name.contains(QLatin1Char(SmartPath::GetSeparator())))
    return true;
  SkillSet::ShowStatusNote(tr("A group needs a name without \"~\".").toUtf8().constData(), true);
  return false;
}

void CalendarTreePanel::onItemRenamed(LegacyListViewItem* item, int, QString const& text)
{
  auto* const row = dynamic_cast<CalendarsCheckListItem*>(item);
  // Only top-level rows stand for groups, so calendar rows and other child rows are ignored.
  if (!row || row->isCalendarRow() || row->parent())
    return;
  QByteArray const newName = utf8(text);
  XString const member = memberName();
  // A top-level row that is not yet a group row stands for a new group. It is removed whether or
  // not the name is valid, and a valid name is sent as a request to create the group.
  if (!row->isGroupRow()) {
    delete row;
    if (isValidGroupName(text))
      postGroupMessage(member, [&](CalendarGroupMessage& message) { message.createGroup(newName.constData()); });
    return;
  }
  XString oldName;
  row->getObjectRef()->getName(oldName);
  // The old name is put back at once, for a valid new name as well, because the tree shows a
  // rename only after the cache has taken it over.
  row->setText(0, QString::fromUtf8(oldName.getConst()));
  if (isValidGroupName(text))
    postGroupMessage(member, [&](CalendarGroupMessage& message) { message.renameGroup(oldName.getConst(), newName.constData()); });
}
