#pragma once
// The access log of one digital item: who added, moved, changed, copied, viewed, shared or renamed
// it and when. The log is fetched once, while the dialog is made (a blocking request); the list
// shows an entry per row and the pane below describes the selected entries, in the order shown.
#include "documents/window/AccessLogDlgBase.h"

#include "objects/model/xcptref.h"
#include "utility/XString.h"

class AccessLogEntry;
class SmartListViewItem;
class SmartManager;
class SmartObject;

class AccessLogDlg : public AccessLogDlgBase
{
  Q_OBJECT

public:
  AccessLogDlg(SmartManager& manager, char const* memberName, char const* contactID, char const* itemPath,
               QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags flags = {});
  ~AccessLogDlg() override;

  // The Type column's text of an access type; empty for the aborted accesses and unknown numbers.
  static QString AccessTypeText(int type);

public slots:
  void accessLogListSelectionChanged() override;
  void helpPushButtonClicked() override;
  void onOKButtonClicked() override;

protected:
  void initialize();
  void loadLog();
  void addToList(SmartListView* list, SmartListViewItem* row, xcptref<AccessLogEntry> entry);
  // Appends the row's block: its date and type, and for a move, copy, share or rename where from and
  // where to (every name and path escaped).
  void addToDisplayStr(SmartListView* list, XString& html, SmartListViewItem* row);

  xcptref<SmartObject> mAccessLog;
  XString mContactID;
  SmartManager& mManager;
  XString mItemPath;
  XString mMemberName;
};
