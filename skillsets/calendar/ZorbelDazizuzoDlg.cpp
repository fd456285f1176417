/*
 * Runs a calendar tab as a main window with a navigation panel in the middle and docks around it.
 * Toggling a calendar in the tree, or a redraw event, leads to updateCalendar(), which empties the
 * month, week and day views, gathers the events of the shown calendars, sorts them by start and
 * hands them one by one to AddEvent(). New events take one of two ways: openNewEvent() opens the
 * details window on an unsaved task, while addNewEvent() queues a finished request in the outbox.
 * The optional docks share one pattern, in which a null pointer means the dock is absent and the
 * menu mark follows the pointer.
 */
#include "skillsets/calendar/ZorbelDazizuzoDlg.h"

#include "skillsets/calendar/ZorbelDazizuzoSkill.h"

#include "calendar/dialogs/NewCalendarDlg.h"
#include "calendar/docks/BuddiesDockWindow.h"
#include "calendar/docks/ContactsDockWindow.h"
#include "calendar/event/EventDetailsDlg.h"
#include "calendar/tree/CalendarTreeDockWindow.h"
#include "calendar/tree/CalendarTreePanel.h"
#include "calendar/tree/CalendarsCheckListItem.h"
#include "calendar/views/MiniCalendarDockWindow.h"
#include "calendar/views/QuenbyCalendarNavPanel.h"
#include "calendardata/CalendarEvents.h"
#include "calendardata/QuenbyDazizuzo.h"
#include "contacts/RuzizorEdezivuDlgBase.h"
#include "controls/LegacyCustomEvent.h"
#include "controls/QtAVevent.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtEventCalendar.h"
#include "controls/QtEventWeek.h"
#include "controls/QtMIMEfactory.h"
#include "controls/WeekChooser.h"
#include "messengerdata/Outbox.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"
#include "workflowdata/client/CreateTaskMessage.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include <algorithm>
#include <cstdint>
#include <vector>

// The navigation panel and the tree dock must both exist before the connections below, which reach
// into them for their sender objects. The optional docks stay null until their menu entries are
// used.
ZorbelDazizuzoDlg::ZorbelDazizuzoDlg(ZorbelDazizuzoSkill& skill, QTabWidget* tabs)
  : ZorbelDazizuzoDlgBase(tabs, nullptr, Qt::Widget), mSkill(skill)
{
  statusBar()->hide();
  auto* const navLayout = new QHBoxLayout(mCalendarNavGroup);
  navLayout->setContentsMargins(0, 0, 0, 0);
  mNavPanel = new QuenbyCalendarNavPanel(this, mCalendarNavGroup, false);
  mNavPanel->initialize();
  navLayout->addWidget(mNavPanel);

  mCalendarTree = new CalendarTreeDockWindow(this, "mCalendarTree", 0);
  dress(mCalendarTree, Qt::LeftDockWidgetArea);

  // Qt calls slots in the order they were connected, so a toggled calendar refills the views
  // before the buddies dock is updated.
  connect(mCalendarTree->mTree, &CalendarTreePanel::calendarToggled, this, &ZorbelDazizuzoDlg::updateCalendar);
  connect(mCalendarTree->mTree, &CalendarTreePanel::calendarToggled, this, &ZorbelDazizuzoDlg::updateBuddies);
  // The month view has two ways to ask for an event. eventAdded brings a day, a time and a name,
  // enough to queue the request at once; addEvent brings a day alone, so the details window has to
  // ask for the rest.
  connect(mNavPanel->monthlyView(), &QtEventCalendar::eventAdded, this, &ZorbelDazizuzoDlg::addNewEvent);
  connect(mNavPanel->monthlyView(), &QtEventCalendar::addEvent, this, &ZorbelDazizuzoDlg::addNewDayEvent);
  connect(mNavPanel->weeklyView(), &QtEventWeek::newTimeEvent, this,
          qOverload<QTime, QDate*>(&ZorbelDazizuzoDlg::addNewTimeEvent));
  connect(mNavPanel->dailyView(), &QtEventWeek::newTimeEvent, this,
          qOverload<QTime, QDate*>(&ZorbelDazizuzoDlg::addNewTimeEvent));
}

// Nothing is deleted by hand here. The docks, the menu and the panel are Qt children of this
// window or of its widgets and go with it.
ZorbelDazizuzoDlg::~ZorbelDazizuzoDlg() = default;

// DockWidgetClosable is left out on purpose of the feature set: without a close button the member
// can't hide a dock behind the menu's back, which would leave its entry checked. Qt paints the
// palette's Window colour on a child widget when autoFillBackground is on, so the two settings
// belong together.
void ZorbelDazizuzoDlg::dress(QDockWidget* dock, Qt::DockWidgetArea area)
{
  dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  dock->setAutoFillBackground(true);
  QPalette palette = dock->palette();
  palette.setColor(QPalette::Window, QColor(QString::fromLatin1(kDockColor)));
  dock->setPalette(palette);
  addDockWidget(area, dock);
}

XString ZorbelDazizuzoDlg::getCurrentCalendar()
{
  LegacyListViewItem* const current = mCalendarTree->mTree->getCalendars()->currentItem();
  return current ? XString(current->text(0).toUtf8().constData()) : XString();
}

// Uses the selected row, whereas getCurrentCalendar() uses the current one; in a list view these
// can differ. The dynamic_cast also turns a missing selection into null, so both cases fall
// through to the default calendar. The result is empty while the primary calendar data is not
// initialized, and callers pass that on as it is.
XString ZorbelDazizuzoDlg::calendarForNewEvent()
{
  auto* const selected =
    dynamic_cast<CalendarsCheckListItem*>(mCalendarTree->mTree->getCalendars()->getFirstSelectedItem());
  if (selected && selected->isCalendarRow())
    return XString(selected->text(0).toUtf8().constData());
  // Without a calendar chosen (a group row, or nothing yet) the event goes where the member sees it.
  if (!QuenbyDazizuzo::IsPrimaryInitialized())
    return XString();
  SmartManager& db = SkillSetManager::GetDB();
  return QuenbyDazizuzo::Get().getDefaultCalendar(db, MemberProfile::GetMemberName(db, true).getConst());
}

QMenu* ZorbelDazizuzoDlg::getMenu()
{
  if (mMenu)
    return mMenu;
  mMenu = new QMenu(this);
  mMenu->setObjectName(QStringLiteral("ZorbelDazizuzo Bar Menu"));
  mMenu->setTitle(tr("ZorbelDazizuzo"));
  mMenu->addAction(tr("New &Event..."), this, &ZorbelDazizuzoDlg::onNewEvent);
  mMenu->addAction(tr("&New Calendar..."), this, &ZorbelDazizuzoDlg::onNewCalendar);
  mMenu->addAction(tr("New Calendar &Group"), this, &ZorbelDazizuzoDlg::onNewGroup);
  // Connects to triggered rather than toggled, because setChecked() emits toggled but not
  // triggered. The slots can therefore correct the mark through mark() without calling themselves
  // again.
  auto const checkable = [this](QString const& text, void (ZorbelDazizuzoDlg::*slot)(), bool shown) {
    QAction* const action = mMenu->addAction(text);
    action->setCheckable(true);
    action->setChecked(shown);
    // The slot sets the mark from the dock it leaves behind.
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  // The third argument is the dock pointer read as a bool, so a dock opened before the menu was
  // first made starts with its entry checked.
  mBuddiesMenuID = checkable(tr("Show Buddies"), &ZorbelDazizuzoDlg::onShowBuddies, mBuddies);
  mContactsMenuID = checkable(tr("Show Contacts"), &ZorbelDazizuzoDlg::onShowContacts, mContacts);
  mMiniCalendarMenuID = checkable(tr("Show Mini-Calendar"), &ZorbelDazizuzoDlg::onShowMiniCalendar, mMiniCalendar);
  return mMenu;
}

namespace
{
// The entry is null until getMenu() has run, and the show slots can be called before that.
void mark(QAction* entry, bool shown)
{
  if (entry)
    entry->setChecked(shown);
}

// The second use of a "Show" entry: the dock goes and so does the entry's mark. False when there
// was no dock to remove.
template <class Dock>
bool removed(Dock*& dock, QAction* entry)
{
  // The dock is taken by reference so that the member itself becomes null. That makes the next use
  // of the entry create a dock again, and keeps updateBuddies() from calling a deleted one.
  if (!dock)
    return false;
  delete dock;
  dock = nullptr;
  mark(entry, false);
  return true;
}
} // namespace

// Works as a switch: the first call makes the dock, the next one deletes it. The connection to the
// list needs no disconnect, since Qt drops it when the list is destroyed with its dock.
void ZorbelDazizuzoDlg::onShowBuddies()
{
  if (removed(mBuddies, mBuddiesMenuID))
    return;
  mBuddies = new BuddiesDockWindow(this, "mBuddiesWindow");
  dress(mBuddies, Qt::LeftDockWidgetArea);
  mark(mBuddiesMenuID, true);
  connect(mBuddies->listView(), qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this, &ZorbelDazizuzoDlg::onBuddyStartChat);
}

void ZorbelDazizuzoDlg::onShowContacts()
{
  if (removed(mContacts, mContactsMenuID))
    return;
  // The contact list is the contact data's; without the contact manager there is none to show.
  if (!RuzizorEdezivu::IsInitialized()) {
    // Qt has already checked the entry by the time the slot runs, so the mark must be taken back
    // when no dock is made.
    mark(mContactsMenuID, false);
    SkillSet::ShowStatusNote(tr("The contacts are shown once the contact manager runs.").toUtf8().constData(), true);
    return;
  }
  mContacts = new ContactsDockWindow(this, "mContactsWindow");
  dress(mContacts, Qt::BottomDockWidgetArea);
  mark(mContactsMenuID, true);
  connect(mContacts->listView(), qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this, &ZorbelDazizuzoDlg::onOpenContact);
}

void ZorbelDazizuzoDlg::onShowMiniCalendar()
{
  if (removed(mMiniCalendar, mMiniCalendarMenuID))
    return;
  mMiniCalendar =
    new MiniCalendarDockWindow(MiniCalendarDockWindow::Place::InDock, this, "mMiniCalendarWindow", mNavPanel);
  // The dock has to be placed in an area first, since splitDockWidget() divides the space of a
  // dock that is already laid out.
  dress(mMiniCalendar, Qt::LeftDockWidgetArea);
  // First in the left area: the calendar tree goes below it.
  splitDockWidget(mMiniCalendar, mCalendarTree, Qt::Vertical);
  mark(mMiniCalendarMenuID, true);
}

void ZorbelDazizuzoDlg::onBuddyStartChat(LegacyListViewItem*)
{
  qWarning("onBuddyStartChat()");
}

// The double click is handled by the contacts skill set's own page. If the manager, the skill set
// or a page of the expected type is missing, the click does nothing.
void ZorbelDazizuzoDlg::onOpenContact(LegacyListViewItem* item)
{
  SkillSetManager* const manager = SkillSet::GetSkillsManager();
  SkillSet* const contacts = manager ? manager->getSkillWithName(ZorbelDazizuzoSkill::kContactSkillName) : nullptr;
  if (auto* const page = contacts ? dynamic_cast<RuzizorEdezivuDlgBase*>(contacts->getPage()) : nullptr)
    page->onContactListViewDoubleClicked(item);
}

void ZorbelDazizuzoDlg::updateBuddies(char const* calendar, char const* owner)
{
  if (mBuddies)
    mBuddies->update(calendar, owner);
}

// The panel comes as a void pointer and is cast back unchecked, so navPanel must point to a
// QuenbyCalendarNavPanel. Null objects and objects of other types are skipped before the
// conversion to TaskSummary. The colours are not arguments: the event takes those last given to
// setCurrentColors(), which the caller must set first.
void ZorbelDazizuzoDlg::AddEvent(char const*, xcptref<SmartObject> event, void const* navPanel)
{
  auto* const panel = static_cast<QuenbyCalendarNavPanel*>(const_cast<void*>(navPanel));
  if (event.isNull() || !event->isDerivedFrom("TaskSummary"))
    return;
  xcptref<TaskSummary> const summary(event);
  if (!panel->shouldEventDisplay(summary))
    return;
  panel->addEventToMonth(summary);
  panel->addEventToWeek(summary);
  panel->addEventToDay(summary);
}

namespace
{
// An event of a shown calendar, with its start and its calendar's colours.
struct ShownEvent
{
  xcptref<TaskSummary> summary;
  PTime start;
  unsigned long fontColor;
  unsigned long backColor;
};

// Carries one calendar's context through the void pointer of iterateOverEvents(). The events
// vector is reached by pointer, so collectEvent() can append to it although it sees this struct as
// const.
struct ShownCalendar
{
  QuenbyCalendarNavPanel* panel;
  unsigned long fontColor;
  unsigned long backColor;
  std::vector<ShownEvent>* events;
};

// Only gathers; drawing waits until the events of all calendars can be sorted together. The
// colours are copied into each event because the ShownCalendar is gone by then.
void collectEvent(char const*, xcptref<SmartObject> event, void const* calendar)
{
  auto const& shown = *static_cast<ShownCalendar const*>(calendar);
  if (event.isNull() || !event->isDerivedFrom("TaskSummary"))
    return;
  xcptref<TaskSummary> const summary(event);
  shown.events->push_back(
    ShownEvent{summary, shown.panel->getStartTimeFromSummary(summary, nullptr), shown.fontColor, shown.backColor});
}
} // namespace

// The arguments just name the panel's current calendar and its creator; which events are drawn
// depends on getCalendarsToShow(). The views are cleared before the check for calendar data, so
// without that data they end up empty rather than stale.
void ZorbelDazizuzoDlg::updateCalendar(char const* calendar, char const* owner)
{
  mNavPanel->monthlyView()->removeAllEvents();
  mNavPanel->weeklyView()->removeAllEvents();
  mNavPanel->dailyView()->removeAllEvents();
  mNavPanel->setCalendarName(calendar);
  mNavPanel->setCreatorName(owner);
  if (!QuenbyDazizuzo::IsPrimaryInitialized())
    return;
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  QuenbyDazizuzo& data = QuenbyDazizuzo::Get();
  XStringList shown;
  data.getCalendarsToShow(db, member.getConst(), shown);
  std::vector<ShownEvent> events;
  for (uint32_t i = 0; i < shown.getLength(); ++i) {
    // An entry reads owner, separator, calendar: "jo~Loans" gives "jo" as getFirst() and "Loans"
    // as getLast(), which are passed calendar first. An entry without a separator has fewer than
    // two parts and is skipped.
    XStringList parts;
    parts.split(shown.getAtIndex(i), SmartPath::GetSeparator());
    if (parts.getLength() < 2)
      continue;
    ShownCalendar found{mNavPanel, 0, 0, &events};
    data.getCalendarColors(parts.getLast(), parts.getFirst(), found.fontColor, found.backColor);
    data.iterateOverEvents(&collectEvent, parts.getLast(), parts.getFirst(), &found);
  }
  // A day lists its events in the order they are placed: the order of their starts, whatever
  // their calendars.
  std::stable_sort(events.begin(), events.end(),
                   [](ShownEvent const& a, ShownEvent const& b) { return a.start < b.start; });
  // The stable sort keeps events with equal starts in the order of their calendars. With a 10:00
  // event in the first calendar and events at 9:00 and 10:00 in the second, the second's 9:00 is
  // placed first, then the first's 10:00, then the second's 10:00. Neighbours may thus differ in
  // colour, so the colours are set anew for each event.
  for (ShownEvent const& event : events) {
    mNavPanel->setCurrentColors(event.fontColor, event.backColor);
    AddEvent(nullptr, xcptref<SmartObject>(event.summary), mNavPanel);
  }
}

// The month chooser counts from 0 and QDate from 1, so index 3 means month 4. A day the month
// lacks, such as 31 in month 4, gives an invalid QDate.
QDate ZorbelDazizuzoDlg::chosenMonth(int day) const
{
  return QDate(mNavPanel->mYear->currentText().toInt(), mNavPanel->mMonth->currentIndex() + 1, day);
}

// The inner block ends the transaction once the task is made, so it is not held while the window
// opens. A null date or time means that the caller has none to suggest; otherwise they point to
// the caller's locals, which last until this call returns.
void ZorbelDazizuzoDlg::openNewEvent(QDate* date, QTime* time)
{
  xcptref<SmartObject> task;
  {
    SmartTransaction making(SkillSetManager::GetDB());
    task = xcptref<SmartObject>(new WorkflowTask());
  }
  XString const calendar = calendarForNewEvent();
  EventDetailsDlg::OpenEventDetails(this, calendar.getConst(), task, true, date, time, nullptr);
}

void ZorbelDazizuzoDlg::addNewEvent(int day, QTime const& time, QString const& name)
{
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  // Declared outside the block so that the finished request outlives the transaction and goes to
  // the outbox after it has ended. The member is both sender and recipient.
  xcptref<CreateTaskMessage> request;
  {
    SmartTransaction making(db);
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setTaskName(name.toUtf8().constData());
    PTime due;
    due.buildDateTime(uint32_t(mNavPanel->currentYear()), uint32_t(mNavPanel->currentMonth()), uint32_t(day),
                      uint32_t(time.hour()), uint32_t(time.minute()), uint32_t(time.second()));
    modify(task)->setDueDate(due, WorkflowTask::kDoNotChange);
    XString const group = CalendarEvents::GetGroupName(calendarForNewEvent().getConst());
    modify(task)->assignToGroup(group.getConst(), nullptr);
    request = new CreateTaskMessage(CreateTaskMessage::kAddToNewProject, 0);
    modify(request)->setSender(member.getConst());
    modify(request)->setRecipient(member.getConst());
    modify(request)->addChild(CreateTaskMessage::kTaskToCreate, xcptref<SmartObject>(task));
  }
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
}

// The month view gives no time of day here, so noon is suggested.
void ZorbelDazizuzoDlg::addNewDayEvent(int day)
{
  QDate date = chosenMonth(day);
  QTime time(12, 0, 0);
  openNewEvent(&date, &time);
}

void ZorbelDazizuzoDlg::addNewTimeEvent(QTime time)
{
  addNewTimeEvent(time, nullptr);
}

void ZorbelDazizuzoDlg::addNewTimeEvent(QTime time, QDate* date)
{
  // A day of the week view knows its date, also one of the month before or after the shown one.
  if (!mNavPanel->mDailyButton->isChecked() && date && date->isValid()) {
    // The window gets a pointer to this copy, not to the date that the view sent.
    QDate theDate = *date;
    openNewEvent(&theDate, &time);
    return;
  }
  // Reached in the day view, whatever date was sent, or when no valid date came. The day view's
  // chooser counts from 0, so index 14 is day 15; otherwise the first day of the chosen week
  // stands in.
  int day = 0;
  if (mNavPanel->mDailyButton->isChecked())
    day = mNavPanel->mDay->currentIndex() + 1;
  else
    day = WeekChooser::DaysOf(*mNavPanel->mWeek).first;
  QDate theDate = chosenMonth(day);
  openNewEvent(&theDate, &time);
}

void ZorbelDazizuzoDlg::onNewEvent()
{
  openNewEvent(nullptr, nullptr);
}

void ZorbelDazizuzoDlg::onNewCalendar()
{
  auto* const dialog = new NewCalendarDlg(mCalendarTree);
  dialog->show();
}

// Adds a row without a name to the tree's list and opens its editor at once, so that the member
// types the group's name in place. Renaming is enabled before it is started.
void ZorbelDazizuzoDlg::onNewGroup()
{
  SmartListView* const list = mCalendarTree->mTree->getCalendars();
  auto* const row = new CalendarsCheckListItem(mCalendarTree->mTree, list);
  row->setPixmap(0, QtMIMEfactory::GetPixmap(QStringLiteral("group.png")));
  row->setAutoToggle(false);
  row->setRenameEnabled(0, true);
  row->startRename(0);
}

// The type number alone decides each static_cast, so a sender must pair these numbers with the
// matching event class. The day event carries the day number itself in its data pointer, not an
// address. A redraw refills the views but leaves the buddies dock alone. Handled events still go
// on to the base class.
bool ZorbelDazizuzoDlg::event(QEvent* e)
{
  int const type = int(e->type());
  if (type == QuenbyCalendarNavPanel::kNewEventOnDayEvent) {
    addNewDayEvent(int(reinterpret_cast<intptr_t>(static_cast<LegacyCustomEvent*>(e)->data())));
  } else if (type == QuenbyCalendarNavPanel::kErrorTextEvent) {
    auto* const error = static_cast<QtErrorEvent*>(e);
    ModalQuestion::Box(QMessageBox::Critical, nullptr, error->getErrorTitle(), error->getErrorMsg());
  } else if (type == QuenbyCalendarNavPanel::kRedrawEvent) {
    auto* const redraw = static_cast<QtAVevent*>(e);
    updateCalendar(redraw->getValueFor(QuenbyCalendarNavPanel::kCalendar).toUtf8().constData(),
                   redraw->getValueFor(QuenbyCalendarNavPanel::kOwner).toUtf8().constData());
  }
  return ZorbelDazizuzoDlgBase::event(e);
}
