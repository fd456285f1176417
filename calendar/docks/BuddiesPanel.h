#pragma once
// The buddies of the calendar tab: those of the member's buddies who subscribe to at least one of
// the calendars the member shows, with their presence. A click shows the buddy's status in the main
// window's status bar; the list's offer to write instead of chatting opens a message window to the
// selected buddies. The buddy-list and calendar-cache notices run on the dispatcher's task and
// only post kUpdateBuddiesEvent; the list is rebuilt on the GUI thread.
#include "calendar/docks/BuddiesPanelBase.h"

#include "utility/XString.h"

class BuddiesListToolTip;
class LegacyListViewItem;

class BuddiesPanel : public BuddiesPanelBase
{
  Q_OBJECT

public:
  static constexpr int kUpdateBuddiesEvent = 1010;

  BuddiesPanel(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags fl = {});
  ~BuddiesPanel() override;

  void updateBuddies();
  // "Status: <status>[; will return <time>][; <comment>]"; the return time only while not online.
  static XString StatusNote(LegacyListViewItem* item);

public slots:
  virtual void buddyClicked(LegacyListViewItem* item);
  virtual void composeMessage();

protected:
  bool event(QEvent* e) override;
  void postUpdateBuddiesEvent(void const*);

private:
  BuddiesListToolTip* mToolTip = nullptr;
};
