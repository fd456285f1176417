#pragma once
// The calendar tab: the navigation panel's month, week and day views in the centre, the calendar
// tree docked at the left, and on demand the buddies, contacts and mini calendar docks. It draws
// the events of every shown calendar in its calendar's colours, starts new events (in the event
// details window, or queued at once when typed into the month) and new calendars and groups, and
// redraws on the notices the calendar data post to it (1011), showing their errors (1004).
#include "calendar/tab/ZorbelDazizuzoDlgBase.h"

#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <QDate>
#include <QTime>

class BuddiesDockWindow;
class CalendarTreeDockWindow;
class ContactsDockWindow;
class LegacyListViewItem;
class MiniCalendarDockWindow;
class QAction;
class QMenu;
class QTabWidget;
class QuenbyCalendarNavPanel;
class SmartObject;
class ZorbelDazizuzoSkill;

class ZorbelDazizuzoDlg : public ZorbelDazizuzoDlgBase
{
  Q_OBJECT

public:
  // The answer and the failure of an accepted subscription: the tab waits for the cache instead.
  static constexpr int kCalendarAcceptedEvent = 1002;
  static constexpr char const* kDockColor = "#BFDCEF";

  ZorbelDazizuzoDlg(ZorbelDazizuzoSkill& skill, QTabWidget* tabs);
  ~ZorbelDazizuzoDlg() override;

  // The text of the calendar tree's current row; "" without one.
  XString getCurrentCalendar();
  // Made on the first call; later calls give the same menu.
  QMenu* getMenu();
  QObject* qObject() { return this; }
  // Places an event of the refill that the panel shows.
  static void AddEvent(char const* name, xcptref<SmartObject> event, void const* navPanel);

  QuenbyCalendarNavPanel* navPanel() const { return mNavPanel; }
  CalendarTreeDockWindow* treeDock() const { return mCalendarTree; }
  BuddiesDockWindow* buddiesDock() const { return mBuddies; }
  ContactsDockWindow* contactsDock() const { return mContacts; }
  MiniCalendarDockWindow* miniCalendarDock() const { return mMiniCalendar; }

protected slots:
  virtual void addNewDayEvent(int day);
  virtual void addNewEvent(int day, QTime const& time, QString const& name);
  void addNewTimeEvent(QTime time);
  virtual void addNewTimeEvent(QTime time, QDate* date);
  bool event(QEvent* e) override;
  virtual void onBuddyStartChat(LegacyListViewItem* item);
  void onNewCalendar() override;
  void onNewEvent() override;
  virtual void onNewGroup();
  virtual void onShowBuddies();
  virtual void onShowContacts();
  virtual void onShowMiniCalendar();
  virtual void onOpenContact(LegacyListViewItem* item);
  virtual void updateBuddies(char const* calendar, char const* owner);
  virtual void updateCalendar(char const* calendar, char const* owner);

private:
  // The calendar a new event goes to: the first selected row of the tree when it is a calendar,
  // else the member's default calendar.
  XString calendarForNewEvent();
  // A new event at date and time (both optional) in the event details window.
  void openNewEvent(QDate* date, QTime* time);
  // The year and month the panel's choosers show.
  QDate chosenMonth(int day) const;
  // Gives a new dock the tab's colour and the given place.
  void dress(QDockWidget* dock, Qt::DockWidgetArea area);

  ZorbelDazizuzoSkill& mSkill;
  QMenu* mMenu = nullptr;
  QuenbyCalendarNavPanel* mNavPanel;
  CalendarTreeDockWindow* mCalendarTree;
  BuddiesDockWindow* mBuddies = nullptr;
  ContactsDockWindow* mContacts = nullptr;
  MiniCalendarDockWindow* mMiniCalendar = nullptr;
  QAction* mBuddiesMenuID = nullptr;
  QAction* mContactsMenuID = nullptr;
  QAction* mMiniCalendarMenuID = nullptr;
};
