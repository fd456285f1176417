#pragma once
// Fills a list view with the messages of one message folder, a row per message, and the row that
// sorts its date column by time. The message table of the Messages tab derives from this view, so the
// operations act on it directly.
#include "controls/LegacyItemRef.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListViewItem.h"
#include "skillsdk/VesklistView.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class Message;
class PTime;
class SmartPath;

class MessagesListView : public VesklistView
{
  friend class MessagesListViewItem;

public:
  // The kind of collection a row comes from. A recycle-bin entry holds its message as the child
  // SmartVFS::kBinItem.
  enum MessageEntryKind
  {
    kFolderEntry = 0,
    kOutboxEntry = 100,
    kBinEntry = 101
  };

  MessagesListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~MessagesListView() override;

  // One row for the object: a message, or a recycle-bin entry for kBinEntry, put where the view's
  // order has it. With `announce` the view paints once, which lets a table that announces painting
  // tell the page its messages were seen.
  SmartListViewItem* addToList(xcptref<SmartObject> object, bool announce, int kind);
  // The row of the object of that name; null when none is listed.
  SmartListViewItem* rowNamed(XString const& name) const;
  void clear() override;
  // The text of one cell: "Date", "From", "To", "Subject", "Path" and "Location" read the message;
  // any other title names a value of the object.
  XString getValue(xcptref<SmartObject> object, char const* columnTitle, int kind);

  // A row for every child of the collection: the items of the folder at the path, or the recycle
  // bin. The fifth column follows the folder; a message without date gets the current time and keeps
  // it; in the Outbox only the messages the member may see are listed unless showAllOutbox.
  static void PopulateList(xcptref<SmartObject> collection, MessagesListView* view, SmartPath& folderPath,
                           bool showAllOutbox);

private:
  class RowValues;
  struct Column;
  struct MadeRow;
  // What a row shows: a text per column and its picture.
  struct Look
  {
    QList<QString> texts;
    QPixmap const* icon = nullptr;
  };

  // The row of one child of PopulateList's collection, made but not yet in the view; none when the
  // child is not to be listed. Only the message's time sent is read: the row reads the rest when
  // it is first asked for a text or its picture; `sent` is the time it keeps (0: none kept yet). A
  // listed row takes the child's reference.
  static std::optional<MadeRow> makeListed(xcptref<SmartObject> const& collection,
                                           SmartObject::NamedChild& listed, uint32_t sent, int kind,
                                           bool showAllOutbox, PTime const& now, std::span<Column const> columns);
  // A row of the object, its message's values read beforehand (null: it has no message), with its
  // flags and texts; not yet in the view.
  static MadeRow makeRow(xcptref<SmartObject> const& object, RowValues const* values, int kind,
                         std::span<Column const> columns);
  static Look LookOf(xcptref<SmartObject> const& object, RowValues const* values, int kind,
                     std::span<Column const> columns);
  // The look of a row whose object is read now, in the view's columns; a message that cannot be
  // read shows no texts.
  Look readLook(xcptref<SmartObject> const& object, int kind) const;
  // Puts the row in the view: first (a fill sorts its rows itself), or inOrder where the view's sort
  // order has it.
  SmartListViewItem* placeRow(MadeRow made, bool inOrder);
  // Places the rows of a fill, in the order the view's first sort leaves them when it sorts by date.
  void placeRows(std::vector<MadeRow>& made);
  std::vector<Column> tableColumns() const;
  // The rows by their objects' names, so that a row is found without a walk over all of them. A
  // row deleted on its own leaves a null entry until the view is cleared.
  QHash<QByteArray, LegacyItemRef> mRowsByName;
  static QPixmap const& RowIcon(RowValues const* values, int kind);
  static QString cellText(Column const& column, xcptref<SmartObject> const& object, RowValues const* values,
                          int kind);
};

class MessagesListViewItem : public SmartListViewItem
{
  friend class MessagesListView;

public:
  explicit MessagesListViewItem(SmartListView* view);
  explicit MessagesListViewItem(MessagesListViewItem* parent);
  MessagesListViewItem(SmartListView* view, MessagesListViewItem* after);
  ~MessagesListViewItem() override;

  // The message's time sent, in UTC seconds.
  void setTime(unsigned long time);
  // The view's "Date" column: the first whose title is or holds "Date"; -1 when none.
  static int DateColumn(LegacyListView const& view);
  uint32_t time() const { return mTime; }
  // The row reads its object and makes its texts and picture when first asked for any of them.
  void makeLater(int kind);

  QString text(int column) const override;
  void setText(int column, QString const& text) override;
  QPixmap const* pixmap(int column) const override;
  // The "Date" column sorts by time: the seconds padded to ten digits.
  QString key(int column, bool ascending) const override;
  // The same order as the keys, without making them: rows of a large folder are compared often.
  int compare(LegacyListViewItem* other, int column, bool ascending) const override;

  // For the view's "Date" column, appends the object's time sent as a date-time number and says so.
  static bool GetSortStr(MessagesListView* view, XString& out, xcptref<SmartObject> object, int column);

private:
  bool isDateColumn(int column) const;
  void makeLook() const;

  uint32_t mTime = 0;
  // The collection kind of a row still to be made, and whether it is.
  uint8_t mKind = 0;
  mutable bool mUnmade = false;
};
