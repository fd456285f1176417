#pragma once
// The buddy list: one row per buddy with the icon of the buddy's presence, name, return time and
// comments; a double click starts chats with the selected buddies or, when one of them cannot
// chat, offers to write a message instead (composeMessage). The list does not refresh itself:
// its owner empties it and fills it again with PopulateList. Tool tips show a buddy's status,
// return time and comments.
#include "objectwidgets/SmartListView.h"
#include "objectwidgets/SmartListViewItem.h"

#include "controls/QtToolTip.h"

#include <vector>

class Buddy;
class XStringList;

class BuddiesListViewItem;

class BuddiesListView : public SmartListView
{
  Q_OBJECT

public:
  static char const* const kUnknownReturnTime;

  explicit BuddiesListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~BuddiesListView() override;

  // Adds a row for every child of the buddy list (not emptied first), in the member's name format.
  static void PopulateList(xcptref<SmartObject> buddies, BuddiesListView* view, char const* member);
  // Null for a view without columns.
  BuddiesListViewItem* addToList(xcptref<Buddy> buddy, char const* nameFormat);
  // The text of the cell whose column has that safe title ("ReturnTime" for "Return Time").
  XString getValue(xcptref<Buddy> buddy, char const* column, char const* nameFormat);
  // The return time as the list and the tool tip show it: nothing while the buddy is online.
  static XString ReturnTimeText(xcptref<Buddy> const& buddy);
  // The rich text of a buddy's tool tip.
  static QString ToolTipText(xcptref<Buddy> const& buddy);

  void getSelectedBuddies(XStringList& names);
  XString getSelectedBuddies(char separator);
  void initiateChat();
  void setToolTips();

public slots:
  void onDoubleClickItem(LegacyListViewItem* item);

signals:
  void composeMessage();

private:
  // The safe titles of the columns, taken once for a whole fill.
  std::vector<XString> safeColumnTitles() const;
  // The row of buddy after the row after (first without one), a cell for each title.
  BuddiesListViewItem* addRow(xcptref<Buddy> const& buddy, std::vector<XString> const& titles, char const* nameFormat,
                              BuddiesListViewItem* after);
};

class BuddiesListViewItem : public SmartListViewItem
{
public:
  explicit BuddiesListViewItem(BuddiesListView* view);
  explicit BuddiesListViewItem(BuddiesListViewItem* parent);
  BuddiesListViewItem(SmartListView* view, BuddiesListViewItem* after);
  ~BuddiesListViewItem() override;

  // Column 1 of a row whose object has a sending time sorts by that time's low byte.
  QString key(int column, bool ascending) const override;
};

// The tool tip that follows the mouse over the rows of a buddy list.
class BuddiesListToolTip : public QtToolTip
{
public:
  // widget: the view's viewport.
  BuddiesListToolTip(QWidget* widget, BuddiesListView* view);
  ~BuddiesListToolTip() override;

  void maybeTip(QPoint const& point) override;

private:
  BuddiesListView* mView;
};
