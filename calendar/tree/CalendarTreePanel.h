#pragma once
// The calendar tree: the member's calendar groups, each with its calendars, rebuilt from the
// calendar cache whenever the calendar data announces a change. A calendar's check box shows or
// hides it (kept in the member's "CalendarsToOmit"). Calendars are cut, copied as shared and pasted
// between groups, and groups created and renamed, through queued group requests to the calendar
// centre; the tree itself changes only when the cache announces the result.
#include "calendar/tree/CalendarTreePanelBase.h"

#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <functional>
#include <mutex>
#include <vector>

class CalendarGroupMessage;
class CalendarsCheckListItem;
class QAction;
class QMenu;
class QtRequestMessage;
class SmartListView;
class SmartObject;
class XString2XStringMap;

class CalendarTreePanel : public CalendarTreePanelBase
{
  Q_OBJECT

public:
  static constexpr int kGroupRequestEvent = 1003;
  static constexpr int kUpdateCalendarsEvent = 1012;

  explicit CalendarTreePanel(QWidget* parent = nullptr, char const* name = nullptr, unsigned flags = 0);
  ~CalendarTreePanel() override;

  SmartListView* getCalendars();

  // Queue one group request per calendar line (owner~calendar~group, "\n" between lines): the
  // calendar joins `group`, or leaves the group of its line. Lines without three fields are passed
  // over.
  void postAddCalendarToGroupMessages(char const* calendarLines, char const* group);
  void postRemoveCalendarFromGroupMessages(char const* calendarLines);

  bool event(QEvent* event) override;

signals:
  void calendarToggled(char const* name, char const* owner);

public slots:
  void contextMenuRequested(LegacyListViewItem* row, QPoint const& pos, int column) override;
  virtual void copyAsShared();
  virtual void cut();
  virtual void detachFromGroup();
  virtual void hideOthers();
  void onItemRenamed(LegacyListViewItem* row, int column, QString const& text) override;
  virtual void paste();
  virtual void showAll();
  virtual void startRename();
  void toggleCalendar(LegacyListViewItem* row) override;

protected:
  void updateCalendars();
  void addGroup(xcptref<SmartObject> cache, xcptref<SmartObject> group, XString2XStringMap& omitted);
  void postUpdateCalendarsEvent(void const*);
  void showNote(unsigned long count, char const* text);

private:
  enum class GroupChange
  {
    kAdd,
    kRemove
  };

  QAction* makeAction(char const* name, QString const& text, QString const& menuText, char const* shortcut,
                      void (CalendarTreePanel::*slot)());
  void postGroupMessages(char const* calendarLines, GroupChange change, char const* group);
  // Queues a group request from the member, filled by `fill`, and keeps its name.
  void postGroupMessage(XString const& member, std::function<void(CalendarGroupMessage&)> const& fill);
  // An empty, blank or '~'-holding group name is refused with a note.
  bool isValidGroupName(QString const& name);
  // Brings the stored setting of the calendar row in line with its box, telling calendarToggled.
  void applyToggle(CalendarsCheckListItem* row);
  void setAndApply(CalendarsCheckListItem* row, bool on);
  // Fills the clipboard from the selection; the number of calendars copied.
  unsigned long copySelected();

  XString mClipboard;
  QAction* mCopyAsShared = nullptr;
  QAction* mCut = nullptr;
  QAction* mHideOthers = nullptr;
  bool mNotYetFilled = true;
  QMenu* mMenu = nullptr;
  // The group requests queued, in order; they answer the panel until it goes.
  std::vector<xcptref<QtRequestMessage>> mQueued;
  std::recursive_mutex mLock;
  QAction* mPaste = nullptr;
  QAction* mRename = nullptr;
  QAction* mShowAll = nullptr;
};
