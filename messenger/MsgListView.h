#pragma once
// The list view of both panes of the Messages tab. Three switches that the tab sets give each pane
// its role: the message table is a drag source whose drag carries the database paths of the selected
// messages (mPaths, filled by the tab) and announces to the messenger page that its messages were
// seen when it paints; the folder tree is a drop target that copies, links, moves or restores the
// dropped messages into the folder under the pointer, and opens a closed folder when the pointer
// rests on it. Both are message lists, filled as MessagesListView says.
#include "controls/LegacyItemRef.h"
#include "messenger/MessagesListView.h"

#include <QPoint>
#include <QStringList>

class QMimeData;
class QTimer;

class MsgListView : public MessagesListView
{
  Q_OBJECT

public:
  // How long the pointer of a drag rests on a closed folder before it opens, in milliseconds.
  static inline int MhoverOpenDelay = 550;

  MsgListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~MsgListView() override;

  // The data of a drag of these database paths: one URI per path, escaped; ReadPaths turns them
  // back. Without URIs in the data, `ok` is false.
  static QMimeData* MakePathsData(QStringList const& paths);
  static QStringList ReadPaths(QMimeData const* data, bool& ok);

  void addPath(char const* path);
  void clearPathList();

  // The row of a path of folder names ("~" between names); null for an empty path or as soon as a
  // name is missing.
  LegacyListViewItem* findItemByPath(char const* path);
  // With a parent, its first child with that text in the column; without, the first such row of
  // the whole view.
  LegacyListViewItem* getChildItemWithName(LegacyListViewItem* parent, char const* name, unsigned long column);
  bool isDrag() const;
  // The paths the last drop linked messages to (folder path and name), for the view that shows
  // one of those folders; empty after a drop that linked nothing.
  QStringList const& linkedPaths() const { return mLinkedPaths; }

  bool mDragSource = false;
  bool mDropTarget = false;
  bool mAnnounceSeen = false;

signals:
  void deleteKeyPresed();
  void itemsMoved();
  void needRefresh();

protected slots:
  void openFolder();

protected:
  // The column-0 texts from the row's top-level ancestor down to the row, joined with "~".
  QString fullPath(LegacyListViewItem* row) const;

  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void contentsMousePressEvent(QMouseEvent* event) override;
  void contentsMouseReleaseEvent(QMouseEvent* event) override;
  void contentsMouseMoveEvent(QMouseEvent* event) override;
  void contentsDragEnterEvent(QDragEnterEvent* event) override;
  void contentsDragMoveEvent(QDragMoveEvent* event) override;
  void contentsDragLeaveEvent(QDragLeaveEvent* event) override;
  void contentsDropEvent(QDropEvent* event) override;

  LegacyItemRef mHoverItem;
  QTimer* mOpenTimer = nullptr;
  bool mDragArmed = false;
  QStringList mPaths;
  QPoint mPressPos;
  bool mDragOver = false;
  LegacyItemRef mItemBeforeDrag;
  QStringList mLinkedPaths;

private:
  // Whether the view is a drop target and the data carry URIs; ignores the event when not.
  bool takesDrag(QDropEvent* event) const;
  // What a drop of one path does; false when the drop is refused.
  bool dropPath(QString const& source, QString const& folder, bool topLevelFolder, int action, bool& moved);
  void endDrag();
};
