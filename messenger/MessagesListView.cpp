#include "messenger/MessagesListView.h"

#include "controls/QtMIMEfactory.h"
#include "messenger/FoldersListView.h"
#include "messengerdata/Messenger.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "session/Message.h"
#include "utility/PTime.h"
#include "utility/XException.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace
{
QString Text(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

XString Utf8(QString const& text)
{
  return XString(text.toUtf8().constData());
}

// The message a row shows: the object itself, or a recycle-bin entry's child; null when there is none.
xcptref<Message> MessageOf(xcptref<SmartObject> const& object, int kind)
{
  xcptref<SmartObject> const message =
    kind == MessagesListView::kBinEntry ? object->getChildWithName(SmartVFS::kBinItem) : object;
  if (!message || !message->isDerivedFrom(Message::GetType()))
    return nullptr;
  return xcptref<Message>(message);
}

QPixmap const& RowIcon(xcptref<Message> const& message, int kind)
{
  enum Icon
  {
    kMessage,
    kAttachment,
    kOutbox,
    kOutboxError,
    kIcons
  };
  // Made once: a folder of many messages asks for the same few pictures, plain and shared.
  static std::array<QPixmap, 2 * kIcons> const icons = [] {
    std::array<QPixmap, 2 * kIcons> made;
    char const* const names[kIcons] = {"message.png", "attachment.png", "outbox.png", "outbox_error.png"};
    for (int i = 0; i < kIcons; ++i) {
      made[size_t(i)] = QtMIMEfactory::GetPixmap(QString::fromLatin1(names[i]));
      made[size_t(kIcons + i)] = SmartListView::GetSharedPixmap(made[size_t(i)]);
    }
    return made;
  }();
  Icon icon = kMessage;
  if (message) {
    unsigned const type = message->getMessageType();
    bool const attachments = message->getNumAttachments(false) != 0;
    if (kind == MessagesListView::kOutboxEntry && (type == 1 || type == 2 || type == 3 || type == 8))
      icon = kOutbox;
    else if (kind == MessagesListView::kOutboxEntry && (type == 9 || type == 10))
      icon = kOutboxError;
    else if (type <= 10 && attachments)
      icon = kAttachment;
  }
  bool const shared = message && message->getRefcount() != 0;
  return icons[size_t(shared ? kIcons + icon : icon)];
}

// The rows whose messages' values are brought in together: few requests, and few objects held
// for them at a time.
constexpr size_t kRowsReadTogether = 256;

void CollectChild(char const* name, xcptref<SmartObject> child, void const* children)
{
  auto& collected = *static_cast<std::vector<SmartObject::NamedChild>*>(const_cast<void*>(children));
  collected.push_back(SmartObject::NamedChild{XString(name), std::move(child)});
}

// The fifth column of the Search Results and the Trash Can.
void SetFifthColumn(MessagesListView& view, char const* title)
{
  if (view.columns() >= 5)
    view.setColumnText(4, QString::fromUtf8(title));
  else
    view.addColumn(QString::fromUtf8(title));
}
} // namespace

MessagesListView::MessagesListView(QWidget* parent, char const* name) : VesklistView(parent, name)
{
}

MessagesListView::~MessagesListView() = default;

void MessagesListView::PopulateList(xcptref<SmartObject> collection, MessagesListView* view, SmartPath& folderPath,
                                    bool showAllOutbox)
{
  PTime const now;
  if (!collection) {
    view->viewport()->update();
    return;
  }
  int kind = kFolderEntry;
  if (folderPath == Messenger::kSearchResults) {
    SetFifthColumn(*view, "Path");
  } else if (folderPath == Messenger::kTrashCan) {
    SetFifthColumn(*view, kLocation);
    kind = kBinEntry;
  } else {
    if (folderPath == FoldersListView::kOutbox)
      kind = kOutboxEntry;
    if (view->columns() > 4)
      view->removeColumn(4);
  }
  SmartTransaction listing;
  // The members come a page at a time with their messages, and each stretch of rows brings in
  // its messages' values together: a folder of many messages is not read object by object.
  std::vector<SmartObject::NamedChild> children;
  collection->iterateAbstractChildren(CollectChild, &children);
  std::span<SmartObject::NamedChild const> const listed(children);
  for (size_t first = 0; first < listed.size(); first += kRowsReadTogether) {
    std::span<SmartObject::NamedChild const> const stretch =
      listed.subspan(first, std::min(kRowsReadTogether, listed.size() - first));
    SmartObject::LoadValuesOf(stretch);
    for (SmartObject::NamedChild const& named : stretch)
      addListed(*view, collection, named, kind, showAllOutbox, now);
  }
  view->viewport()->update();
}

void MessagesListView::addListed(MessagesListView& view, xcptref<SmartObject> const& collection,
                                 SmartObject::NamedChild const& listed, int kind, bool showAllOutbox, PTime const& now)
{
  XString const& name = listed.name;
  xcptref<SmartObject> const& child = listed.child;
  if (!child)
    return;
  // A request under way is locked until the service answers: it is not waited for.
  if (kind == kOutboxEntry && Outbox::IsInstantiated() && Outbox::Get().isUnderWay(name))
    return;
  if (child->getUint32(Message::kDateTimeSent, 0) == 0)
    modify(child)->setValue(Message::kDateTimeSent, static_cast<uint32_t>(now.getUTC()));
  if (!child->getParent(1))
    collection->becomeParentOf(name);
  if (kind == kOutboxEntry && !showAllOutbox &&
      !(child->isDerivedFrom(Message::GetType()) && Outbox::IsVisibleOutboxMessage(xcptref<Message>(child))))
    return;
  if (kind == kBinEntry && name == SmartVFS::kBinLastID)
    return;
  view.addToList(child, false, kind);
}

SmartListViewItem* MessagesListView::addToList(xcptref<SmartObject> object, bool announce, int kind)
{
  xcptref<Message> const message = MessageOf(object, kind);
  // Only the view's built-in dragging reads the flag; a bin entry is never dragged out of it.
  bool const draggable = kind != kBinEntry;
  if (announce)
    viewport()->repaint(QRect(0, 0, 1, 1));
  MessagesListViewItem* row = nullptr;
  for (int column = 0; column < columns(); ++column) {
    XString const value = getValue(object, getSafeColumnTitle(static_cast<unsigned char>(column)), kind);
    if (!row) {
      // The row takes its flags before it joins the view: a change of flags makes the view look the
      // row up among all its rows, from the last one on, and a new row goes first.
      row = new MessagesListViewItem(static_cast<MessagesListViewItem*>(nullptr));
      row->setDragEnabled(draggable);
      insertItem(row);
      row->setTime(message ? static_cast<unsigned long>(message->getDateTimeSent().getUTC()) : 0);
      row->setPixmap(0, RowIcon(message, kind));
    }
    row->setText(column, Text(value));
  }
  if (row)
    setDataForItem(row, object);
  return row;
}

XString MessagesListView::getValue(xcptref<SmartObject> object, char const* columnTitle, int kind)
{
  xcptref<Message> const message = MessageOf(object, kind);
  QString const title = QString::fromUtf8(columnTitle);
  if (title == QLatin1String("Date")) {
    if (!message)
      return XString();
    try {
      return message->getDateTimeSent().toString(nullptr, PTime::kDefaultMaxDateStringLen);
    } catch (XException const&) {
      // A message that cannot be read shows no date.
      return XString();
    }
  }
  if (title == QLatin1String("From"))
    return message ? message->getSender() : XString();
  if (title == QLatin1String("To"))
    return message ? message->getRecipient() : XString();
  if (title == QLatin1String("Subject"))
    return message ? Utf8(Text(message->getSubject()).replace(QLatin1Char('\n'), QLatin1Char(' '))) : XString();
  if (title == QLatin1String("Path")) {
    SmartPath path;
    Outbox::Get().getVFS().getPath(object, path);
    path.removeFirstBranch(nullptr);
    path.removeLastBranch(nullptr);
    return Utf8(Text(path).replace(QLatin1Char('~'), QLatin1Char('/')));
  }
  if (title == QLatin1String(kLocation))
    return Utf8(Text(object->getXString(SmartVFS::kBinItemPath, "")).replace(QLatin1Char('~'), QLatin1Char('/')));
  if (kind == kBinEntry && !message)
    return XString();
  return SmartListView::getValue(object, columnTitle);
}

MessagesListViewItem::MessagesListViewItem(SmartListView* view) : SmartListViewItem(view)
{
}

MessagesListViewItem::MessagesListViewItem(MessagesListViewItem* parent) : SmartListViewItem(parent)
{
}

MessagesListViewItem::MessagesListViewItem(SmartListView* view, MessagesListViewItem* after)
  : SmartListViewItem(view, after)
{
}

MessagesListViewItem::~MessagesListViewItem() = default;

void MessagesListViewItem::setTime(unsigned long time)
{
  mTime = static_cast<uint32_t>(time);
}

bool MessagesListViewItem::isDateColumn(int column) const
{
  auto const* view = dynamic_cast<QtListView const*>(listView());
  return view && column == view->getColumnWithText("Date", true);
}

QString MessagesListViewItem::key(int column, bool ascending) const
{
  if (isDateColumn(column)) {
    XString digits;
    digits << mTime;
    digits.padTo(10, '0', false);
    return Text(digits);
  }
  return SmartListViewItem::key(column, ascending);
}

int MessagesListViewItem::compare(LegacyListViewItem* other, int column, bool ascending) const
{
  auto const* row = dynamic_cast<MessagesListViewItem const*>(other);
  if (!row || !isDateColumn(column))
    return SmartListViewItem::compare(other, column, ascending);
  return mTime < row->mTime ? -1 : mTime > row->mTime ? 1 : 0;
}

bool MessagesListViewItem::GetSortStr(MessagesListView* view, XString& out, xcptref<SmartObject> object, int column)
{
  if (column != view->getColumnWithText("Date", true))
    return false;
  try {
    if (xcptref<Message> const message = MessageOf(object, MessagesListView::kFolderEntry))
      out << message->getDateTimeSent().getDateTime();
  } catch (XException const&) {
    // An unreadable date adds nothing; the column is still the date column.
  }
  return true;
}
