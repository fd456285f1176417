#include "messenger/MessagesListView.h"

#include "controls/ListViewRows.h"
#include "controls/QtMIMEfactory.h"
#include "messenger/FoldersListView.h"
#include "messengerdata/Messenger.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartValuePlace.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSItem.h"
#include "session/Message.h"
#include "utility/PTime.h"
#include "utility/XException.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <utility>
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

// The rows whose messages' values are brought in together: few requests, and few objects held
// for them at a time.
constexpr size_t kRowsReadTogether = 256;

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

// The values that a message's row shows, read in one walk over the message's children: by name,
// each would be a search of the message's set of values, some ten a row. Each reads as the
// message's own getter reads it: a text that cannot be read is empty, an absent value takes the
// getter's default.
class MessagesListView::RowValues
{
public:
  explicit RowValues(xcptref<Message> message);
  // The values of the message that a row of the object shows; none when it has no message.
  static std::optional<RowValues> Of(xcptref<SmartObject> const& object, int kind);

  // getDateTimeSent(): the stored time, or the one the message's name gives.
  PTime sent() const;

  QString const& sender() const { return mFrom; }
  QString const& recipient() const { return mTo; }
  QString const& subject() const { return mSubject; }
  Message::MessageType type() const { return mType; }
  // getNumAttachments(false).
  uint32_t attachments() const { return mAttachments; }
  // getRefcount().
  uint32_t refcount() const { return mRefcount; }

private:
  struct Walk;

  xcptref<Message> mMessage;
  bool mHasSent = false;
  uint32_t mSent = 0;
  QString mFrom;
  QString mTo;
  QString mSubject;
  Message::MessageType mType = Message::kStandardMessage;
  uint32_t mAttachments = 0;
  uint32_t mRefcount = 0;
};

namespace
{
// getXString(name, "") of the message, for the value child of that name, made a shown text at once.
QString TextOf(xcptref<SmartObject> const& child)
{
  try {
    SmartData data;
    if (child->get("", data))
      return QString::fromUtf8(data.getString());
  } catch (std::exception const&) {
  }
  return QString();
}

// getUint32(name, fallback) / getUint8(name, fallback) of the message, for the child of that name.
template <typename Number> Number NumberOf(xcptref<SmartObject> const& child, Number fallback)
{
  SmartData data{fallback};
  if (!child->get("", data))
    return fallback;
  return static_cast<Number>(data.getUint64());
}

size_t const kFileNameLength = std::strlen(Message::kFileName);
} // namespace

// What the walk met: each name counts at its first member, as a search by name finds it.
struct MessagesListView::RowValues::Walk
{
  explicit Walk(RowValues& read) : values(read) {}

  RowValues& values;
  bool from = false;
  bool to = false;
  bool subject = false;
  bool type = false;
  bool refcount = false;
  // FileName_<i>: the index and the text.
  std::vector<std::pair<unsigned long, QString>> fileNames;

  static void Meet(char const* name, xcptref<SmartObject> child, void const* walk)
  {
    if (child)
      static_cast<Walk*>(const_cast<void*>(walk))->meet(name, child);
  }

  void meet(char const* name, xcptref<SmartObject> const& child)
  {
    if (std::strcmp(name, Message::kDateTimeSent) == 0 && !values.mHasSent) {
      // getDateTimeSent() tells a stored value from none; getUint32(name, 0) reads 0 for both.
      SmartData data{uint32_t(0)};
      values.mHasSent = child->get("", data);
      values.mSent = values.mHasSent ? data.getUint32() : 0;
    } else if (std::strcmp(name, Message::kFrom) == 0) {
      takeText(from, values.mFrom, child);
    } else if (std::strcmp(name, Message::kTo) == 0) {
      takeText(to, values.mTo, child);
    } else if (std::strcmp(name, Message::kSubject) == 0) {
      takeText(subject, values.mSubject, child);
    } else if (std::strcmp(name, Message::kMessageType) == 0 && !type) {
      type = true;
      values.mType = Message::MessageType(NumberOf<uint8_t>(child, Message::kStandardMessage));
    } else if (std::strcmp(name, SmartVFSItem::kRefCount) == 0 && !refcount) {
      refcount = true;
      values.mRefcount = NumberOf<uint32_t>(child, 0);
    } else if (std::strncmp(name, Message::kFileName, kFileNameLength) == 0 && name[kFileNameLength] == '_') {
      takeFileName(name + kFileNameLength + 1, child);
    }
  }

  static void takeText(bool& met, QString& text, xcptref<SmartObject> const& child)
  {
    if (met)
      return;
    met = true;
    text = TextOf(child);
  }

  // Only the element names that GetElementName makes: decimal digits without a leading zero.
  void takeFileName(char const* digits, xcptref<SmartObject> const& child)
  {
    if (*digits < '1' || *digits > '9' || std::strspn(digits, "0123456789") != std::strlen(digits))
      return;
    unsigned long const index = std::strtoul(digits, nullptr, 10);
    for (auto const& met : fileNames)
      if (met.first == index)
        return;
    fileNames.emplace_back(index, TextOf(child));
  }

  // getNumAttachments(false): the file names from the first on, up to the first empty or absent
  // one, the HTML copy of the body not counted once.
  uint32_t attachments() const
  {
    static QString const htmlCopy = QString::fromUtf8(Message::kHTMLformatBodyFileName);
    uint32_t count = 0;
    bool skipped = false;
    for (unsigned long i = 1;; ++i) {
      QString const* name = nullptr;
      for (auto const& met : fileNames)
        if (met.first == i)
          name = &met.second;
      if (!name || name->isEmpty())
        return count;
      if (!skipped && *name == htmlCopy)
        skipped = true;
      else
        ++count;
    }
  }
};

MessagesListView::RowValues::RowValues(xcptref<Message> message) : mMessage(std::move(message))
{
  Walk walk(*this);
  mMessage->iterateAbstractChildren(&Walk::Meet, &walk);
  mAttachments = walk.attachments();
}

std::optional<MessagesListView::RowValues> MessagesListView::RowValues::Of(xcptref<SmartObject> const& object,
                                                                           int kind)
{
  xcptref<Message> message = MessageOf(object, kind);
  if (!message)
    return std::nullopt;
  return RowValues(std::move(message));
}

PTime MessagesListView::RowValues::sent() const
{
  if (!mHasSent)
    return mMessage->getDateTimeSent();
  PTime time;
  time.setUTC(mSent);
  return time;
}

namespace
{
enum RowIconKind
{
  kMessage,
  kAttachment,
  kOutbox,
  kOutboxError,
  kIcons
};

// Made once: a folder of many messages asks for the same few pictures, plain and shared.
std::array<QPixmap, 2 * kIcons> const& RowIcons()
{
  static std::array<QPixmap, 2 * kIcons> const icons = [] {
    std::array<QPixmap, 2 * kIcons> made;
    char const* const names[kIcons] = {"message.png", "attachment.png", "outbox.png", "outbox_error.png"};
    for (int i = 0; i < kIcons; ++i) {
      made[size_t(i)] = QtMIMEfactory::GetPixmap(QString::fromLatin1(names[i]));
      made[size_t(kIcons + i)] = SmartListView::GetSharedPixmap(made[size_t(i)]);
    }
    return made;
  }();
  return icons;
}

// Rows that differ only in their pictures then share one height.
bool RowIconsShareOneSize()
{
  static bool const sharing = [] {
    std::array<QPixmap, 2 * kIcons> const& icons = RowIcons();
    return std::all_of(icons.begin(), icons.end(),
                       [&](QPixmap const& icon) { return icon.size() == icons.front().size(); });
  }();
  return sharing;
}
} // namespace

QPixmap const& MessagesListView::RowIcon(RowValues const* values, int kind)
{
  std::array<QPixmap, 2 * kIcons> const& icons = RowIcons();
  RowIconKind icon = kMessage;
  if (values) {
    unsigned const type = values->type();
    bool const attachments = values->attachments() != 0;
    if (kind == MessagesListView::kOutboxEntry && (type == 1 || type == 2 || type == 3 || type == 8))
      icon = kOutbox;
    else if (kind == MessagesListView::kOutboxEntry && (type == 9 || type == 10))
      icon = kOutboxError;
    else if (type <= 10 && attachments)
      icon = kAttachment;
  }
  bool const shared = values && values->refcount() != 0;
  return icons[size_t(shared ? kIcons + icon : icon)];
}

// What a column shows, found from its title once for all the rows of a fill.
struct MessagesListView::Column
{
  enum Role
  {
    kDate,
    kFrom,
    kTo,
    kSubject,
    kPath,
    kLocation,
    kValue
  };

  explicit Column(XString shownTitle) : title(std::move(shownTitle))
  {
    QString const text = Text(title);
    role = text == QLatin1String("Date")              ? kDate
           : text == QLatin1String("From")            ? kFrom
           : text == QLatin1String("To")              ? kTo
           : text == QLatin1String("Subject")         ? kSubject
           : text == QLatin1String("Path")            ? kPath
           : text == QLatin1String(SmartListView::kLocation) ? kLocation
                                                       : kValue;
  }

  XString title;
  Role role = kValue;
};

// A row made before it joins the view, with what it takes once it has joined.
struct MessagesListView::MadeRow
{
  std::unique_ptr<MessagesListViewItem> row;
  xcptref<SmartObject> object;
  QPixmap const* icon = nullptr;
  XString name;
};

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
  std::vector<Column> const columns = view->tableColumns();
  // Every row shows one line of text per column beside its picture.
  view->setRowsShareHeight(RowIconsShareOneSize());
  Fill const filling(*view);
  SmartTransaction listing;
  // The members come a page at a time with their messages, and each stretch of rows brings in
  // its messages' values together for the dates: a folder of many messages is not read object by
  // object.
  std::vector<SmartObject::NamedChild> children;
  collection->collectAbstractChildren(children);
  std::vector<MadeRow> made;
  made.reserve(children.size());
  std::span<SmartObject::NamedChild> const listed(children);
  // The messages of a folder keep their time sent at one place among their values.
  SmartValuePlace sentPlace(Message::self_class, Message::kDateTimeSent);
  std::vector<SmartData> sent;
  try {
    for (size_t first = 0; first < listed.size(); first += kRowsReadTogether) {
      std::span<SmartObject::NamedChild> const stretch =
        listed.subspan(first, std::min(kRowsReadTogether, listed.size() - first));
      SmartObject::LoadValuesOf(stretch);
      // A request under way is locked until the service answers: it is neither waited for nor listed.
      if (kind == kOutboxEntry && Outbox::IsInstantiated())
        for (SmartObject::NamedChild& named : stretch)
          if (Outbox::Get().isUnderWay(named.name))
            named.child = nullptr;
      // The first sort by date needs every row's time.
      sent.clear();
      std::exception_ptr const unread = sentPlace.getEach(stretch, SmartData{uint32_t(0)}, sent);
      for (size_t i = 0; i < sent.size(); ++i)
        if (std::optional<MadeRow> row =
              makeListed(collection, stretch[i], sent[i].getUint32(), kind, showAllOutbox, now, columns))
          made.push_back(std::move(*row));
      if (unread)
        std::rethrow_exception(unread);
    }
  } catch (...) {
    // The rows read before a message that cannot be read are shown.
    view->placeRows(made);
    throw;
  }
  view->placeRows(made);
  view->viewport()->update();
}

std::optional<MessagesListView::MadeRow> MessagesListView::makeListed(xcptref<SmartObject> const& collection,
                                                                      SmartObject::NamedChild& listed, uint32_t sent,
                                                                      int kind, bool showAllOutbox, PTime const& now,
                                                                      std::span<Column const> columns)
{
  XString const& name = listed.name;
  xcptref<SmartObject> const& child = listed.child;
  if (!child)
    return std::nullopt;
  // A message without a time sent gets it now.
  if (sent == 0) {
    sent = static_cast<uint32_t>(now.getUTC());
    modify(child)->setValue(Message::kDateTimeSent, sent);
  }
  // A member of the folder is most often its message's parent link: told without the parent.
  if (!collection->isParentOf(listed) && !child->getParent(1))
    collection->becomeParentOf(name);
  if (kind == kOutboxEntry && !showAllOutbox &&
      !(child->isDerivedFrom(Message::GetType()) && Outbox::IsVisibleOutboxMessage(xcptref<Message>(child))))
    return std::nullopt;
  if ((kind == kBinEntry && name == SmartVFS::kBinLastID) || columns.empty())
    return std::nullopt;
  // A bin entry's time is its message's; a row without a message has none.
  unsigned long time = 0;
  if (kind != kBinEntry) {
    if (child->isDerivedFrom(Message::GetType()))
      time = sent;
  } else if (xcptref<Message> const message = MessageOf(child, kind)) {
    time = static_cast<unsigned long>(message->getDateTimeSent().getUTC());
  }
  auto row = std::make_unique<MessagesListViewItem>(static_cast<MessagesListViewItem*>(nullptr));
  row->setDragEnabled(kind != kBinEntry);
  row->setTime(time);
  row->makeLater(kind);
  // The picture of a row without values until the row is made: rows have one height either way.
  return MadeRow{std::move(row), std::move(listed.child), &RowIcon(nullptr, kind), name};
}

SmartListViewItem* MessagesListView::addToList(xcptref<SmartObject> object, bool announce, int kind)
{
  std::optional<RowValues> const values = RowValues::Of(object, kind);
  if (announce)
    viewport()->repaint(QRect(0, 0, 1, 1));
  std::vector<Column> const columns = tableColumns();
  if (columns.empty())
    return nullptr;
  return placeRow(makeRow(object, values ? &*values : nullptr, kind, columns), true);
}

SmartListViewItem* MessagesListView::rowNamed(XString const& name) const
{
  auto const found = mRowsByName.constFind(QByteArray(name.getConst()));
  if (found == mRowsByName.cend() || !*found || found->get()->listView() != this)
    return nullptr;
  return AsSmartRow(found->get());
}

void MessagesListView::clear()
{
  VesklistView::clear();
  mRowsByName.clear();
}

MessagesListView::MadeRow MessagesListView::makeRow(xcptref<SmartObject> const& object, RowValues const* values,
                                                    int kind, std::span<Column const> columns)
{
  // The row takes its flags and texts before it joins the view: a change of flags makes the view
  // look the row up among all its rows, from the last one on, and a new row goes first.
  auto row = std::make_unique<MessagesListViewItem>(static_cast<MessagesListViewItem*>(nullptr));
  // Only the view's built-in dragging reads the flag; a bin entry is never dragged out of it.
  row->setDragEnabled(kind != kBinEntry);
  row->setTime(values ? static_cast<unsigned long>(values->sent().getUTC()) : 0);
  Look look = LookOf(object, values, kind, columns);
  row->setUnseenTexts(std::move(look.texts));
  return MadeRow{std::move(row), object, look.icon, SmartListView::NameOf(object)};
}

MessagesListView::Look MessagesListView::LookOf(xcptref<SmartObject> const& object, RowValues const* values, int kind,
                                                std::span<Column const> columns)
{
  Look look;
  look.texts.reserve(qsizetype(columns.size()));
  for (Column const& column : columns)
    look.texts.append(cellText(column, object, values, kind));
  look.icon = &RowIcon(values, kind);
  return look;
}

MessagesListView::Look MessagesListView::readLook(xcptref<SmartObject> const& object, int kind) const
{
  std::vector<Column> const columns = tableColumns();
  try {
    SmartTransaction reading;
    std::optional<RowValues> const values = RowValues::Of(object, kind);
    return LookOf(object, values ? &*values : nullptr, kind, columns);
  } catch (std::exception const&) {
    // The message went or cannot be read any more: its row stays, without texts.
    return Look{QList<QString>(), &RowIcon(nullptr, kind)};
  }
}

SmartListViewItem* MessagesListView::placeRow(MadeRow made, bool inOrder)
{
  MessagesListViewItem* const row = made.row.release();
  if (inOrder)
    insertItemInOrder(row);
  else
    insertItem(row);
  mRowsByName.insert(QByteArray(made.name.getConst()), LegacyItemRef(row));
  // After it joined: a picture taller than a line changes how the view lays its rows out.
  row->setPixmap(0, *made.icon);
  setDataForItem(row, std::move(made.object));
  return row;
}

void MessagesListView::placeRows(std::vector<MadeRow>& made)
{
  std::vector<MadeRow> rows = std::exchange(made, {});
  mRowsByName.reserve(mRowsByName.size() + qsizetype(rows.size()));
  int const sortColumn = this->sortColumn();
  bool const byDate = sortColumn >= 0 && sortColumn == MessagesListViewItem::DateColumn(*this);
  if (!byDate) {
    for (MadeRow& row : rows)
      placeRow(std::move(row), false);
    return;
  }
  // Each row goes in first, so the view holds them last made first; its sort is stable. Put in in
  // the reverse of the order that sort makes, the rows are already in order when it runs, which
  // takes a large folder's sort about half the comparisons. Their times are sorted beside their
  // places: the rows themselves lie apart in memory.
  struct Placing
  {
    uint32_t time;
    uint32_t row;
  };
  std::vector<Placing> order;
  order.reserve(rows.size());
  for (size_t i = rows.size(); i-- > 0;)
    order.push_back(Placing{rows[i].row->time(), static_cast<uint32_t>(i)});
  bool const ascending = sortAscending();
  std::stable_sort(order.begin(), order.end(), [ascending](Placing const& a, Placing const& b) {
    return ascending ? a.time < b.time : a.time > b.time;
  });
  for (auto placing = order.rbegin(); placing != order.rend(); ++placing)
    placeRow(std::move(rows[placing->row]), false);
  // Held by the fill, they join in the order that sort would leave them in.
  heldRowsAreSorted();
}

std::vector<MessagesListView::Column> MessagesListView::tableColumns() const
{
  std::vector<Column> shown;
  for (int column = 0; column < columns(); ++column)
    shown.emplace_back(getSafeColumnTitle(static_cast<unsigned char>(column)));
  return shown;
}

QString MessagesListView::cellText(Column const& column, xcptref<SmartObject> const& object,
                                   RowValues const* values, int kind)
{
  switch (column.role) {
  case Column::kDate:
    if (!values)
      return QString();
    try {
      return Text(values->sent().toString(nullptr, PTime::kDefaultMaxDateStringLen));
    } catch (XException const&) {
      // A message that cannot be read shows no date.
      return QString();
    }
  case Column::kFrom:
    return values ? values->sender() : QString();
  case Column::kTo:
    return values ? values->recipient() : QString();
  case Column::kSubject:
    return values ? QString(values->subject()).replace(QLatin1Char('\n'), QLatin1Char(' ')) : QString();
  case Column::kPath: {
    SmartPath path;
    Outbox::Get().getVFS().getPath(object, path);
    path.removeFirstBranch(nullptr);
    path.removeLastBranch(nullptr);
    return Text(path).replace(QLatin1Char('~'), QLatin1Char('/'));
  }
  case Column::kLocation:
    return Text(object->getXString(SmartVFS::kBinItemPath, "")).replace(QLatin1Char('~'), QLatin1Char('/'));
  case Column::kValue:
    break;
  }
  if (kind == kBinEntry && !values)
    return QString();
  return Text(object->getXString(column.title, ""));
}

XString MessagesListView::getValue(xcptref<SmartObject> object, char const* columnTitle, int kind)
{
  std::optional<RowValues> const values = RowValues::Of(object, kind);
  return Utf8(cellText(Column(XString(columnTitle)), object, values ? &*values : nullptr, kind));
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

void MessagesListViewItem::makeLater(int kind)
{
  mKind = static_cast<uint8_t>(kind);
  mUnmade = true;
}

// Made in the view's columns of the time: a row is made only in a view.
void MessagesListViewItem::makeLook() const
{
  auto const* const view = dynamic_cast<MessagesListView const*>(listView());
  if (!view)
    return;
  mUnmade = false;
  MessagesListView::Look look = view->readLook(getObjectRef(), mKind);
  auto* const self = const_cast<MessagesListViewItem*>(this);
  self->setUnseenTexts(std::move(look.texts));
  QPixmap const* const shown = LegacyListViewItem::pixmap(0);
  if (!shown || shown->cacheKey() != look.icon->cacheKey())
    self->setPixmap(0, *look.icon);
}

QString MessagesListViewItem::text(int column) const
{
  if (mUnmade)
    makeLook();
  return SmartListViewItem::text(column);
}

void MessagesListViewItem::setText(int column, QString const& text)
{
  if (mUnmade)
    makeLook();
  SmartListViewItem::setText(column, text);
}

QPixmap const* MessagesListViewItem::pixmap(int column) const
{
  if (mUnmade)
    makeLook();
  return SmartListViewItem::pixmap(column);
}

int MessagesListViewItem::DateColumn(LegacyListView const& view)
{
  static QString const date = QStringLiteral("Date");
  return ListViewRows::ColumnWithText(view, date, true);
}

// Asked at every comparison of a sort: the title is matched without making a text of it each time.
bool MessagesListViewItem::isDateColumn(int column) const
{
  LegacyListView const* const view = listView();
  return view && column == DateColumn(*view);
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
