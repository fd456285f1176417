// The message lists filled from the outbox's real folder store: a row per message with its icon and
// cells, the fifth column by folder, the Outbox's visible messages, recycle-bin entries, the date
// stamped on a message without one, and the date column sorted by time.
#include "messenger/MessagesListView.h"
#include "messenger/MsgListView.h"
#include "messenger/tests/MessengerWindowTestSupport.h"

#include "controls/QtMIMEfactory.h"
#include "controls/tests/ListViewTestSupport.h"
#include "messenger/MessengerPageEvent.h"
#include "objects/model/SmartIterator.h"
#include "objects/services/SmartVFSFolder.h"
#include "session/RefreshMessage.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
class MessagesListViewTest : public MessengerWindowTest
{
protected:
  void SetUp() override
  {
    MessengerWindowTest::SetUp();
    for (char const* title : {"Date", "From", "To", "Subject"})
      table.addColumn(title);
    table.setSorting(0, true);
  }

  void TearDown() override
  {
    PTime::ClearClockOverride();
    table.clear();
    MessengerWindowTest::TearDown();
  }

  // Lists the folder at the path as the Messages tab does.
  void list(char const* path, bool showAllOutbox = false)
  {
    table.clear();
    SmartPath folderPath(path);
    SmartTransaction listing(session);
    xcptref<SmartObject> collection;
    if (folderPath == "Trash Can")
      collection = vfs().getRecycleBin();
    else if (xcptref<SmartVFSFolder> const folder = vfs().getFolder(path))
      collection = modify(folder)->getItems();
    MessagesListView::PopulateList(collection, &table, folderPath, showAllOutbox);
  }

  QStringList cells(LegacyListViewItem* row)
  {
    QStringList texts;
    for (int column = 0; column < table.columns(); ++column)
      texts << row->text(column);
    return texts;
  }

  LegacyListViewItem* rowWithSubject(char const* subject)
  {
    for (LegacyListViewItem* row = table.firstChild(); row; row = row->nextSibling())
      if (row->text(3) == subject)
        return row;
    ADD_FAILURE() << subject;
    return nullptr;
  }

  static QImage icon(char const* name, bool shared = false)
  {
    QPixmap const plain = QtMIMEfactory::GetPixmap(name);
    return (shared ? SmartListView::GetSharedPixmap(plain) : plain).toImage();
  }

  void setDate(xcptref<Message> const& message, uint32_t seconds)
  {
    SmartTransaction dating(session);
    modify(message)->setValue(Message::kDateTimeSent, seconds);
  }

  MsgListView table{nullptr, "mMsgTable"};
};
} // namespace

TEST_F(MessagesListViewTest, RowsShowTheMessageAndSortTheDateByTime)
{
  xcptref<Message> const newer = store("Saved Messages", "n", "first line\nsecond line");
  xcptref<Message> const older = store("Saved Messages", "o", "older");
  setDate(newer, 1000000000);
  setDate(older, 999999999);
  list("Saved Messages");
  ASSERT_EQ(table.childCount(), 2);
  LegacyListViewItem* const first = table.firstChild();
  EXPECT_EQ(first->text(3), "older") << "the older one sorts first";
  EXPECT_EQ(first->key(0, true), "0999999999");
  EXPECT_EQ(first->nextSibling()->key(0, true), "1000000000");
  PTime sent;
  sent.setUTC(1000000000);
  EXPECT_EQ(cells(first->nextSibling()),
            QStringList({QString::fromUtf8(sent.toString().getConst()), "jo", "bob", "first line second line"}));
  EXPECT_EQ(first->nextSibling()->key(1, true), "jo") << "other columns sort by text";
  EXPECT_EQ(static_cast<SmartListViewItem*>(first)->getObjectRef(), xcptref<SmartObject>(older));

  XString sortText;
  EXPECT_TRUE(MessagesListViewItem::GetSortStr(&table, sortText, older, 0));
  EXPECT_EQ(std::string(sortText.getConst()), std::to_string(PTime(sent).getDateTime() - 1));
  EXPECT_FALSE(MessagesListViewItem::GetSortStr(&table, sortText, older, 1));
}

// A fill places its rows itself: whatever the sorting, they show in the order of rows added one at
// a time, messages of one date among them.
TEST_F(MessagesListViewTest, AFillShowsTheOrderOfRowsAddedOneByOne)
{
  uint32_t const dates[] = {1000000005, 1000000003, 1000000005, 1000000001, 1000000003, 1000000005};
  for (size_t i = 0; i < std::size(dates); ++i) {
    std::string const name = "m" + std::to_string(i);
    setDate(store("Saved Messages", name.c_str(), name.c_str()), dates[i]);
  }
  auto subjects = [](LegacyListView& view) {
    QStringList shown;
    for (LegacyListViewItem* row = view.firstChild(); row; row = row->nextSibling())
      shown << row->text(3);
    return shown;
  };
  struct Sorting
  {
    int column;
    bool ascending;
  };
  for (Sorting const sorting : {Sorting{0, true}, Sorting{0, false}, Sorting{3, false}, Sorting{-1, true}}) {
    SCOPED_TRACE(testing::Message() << "sorting on " << sorting.column << (sorting.ascending ? " up" : " down"));
    table.setSorting(sorting.column, sorting.ascending);
    list("Saved Messages");
    MsgListView single(nullptr, "mMsgTable");
    for (char const* title : {"Date", "From", "To", "Subject"})
      single.addColumn(title);
    single.setSorting(sorting.column, sorting.ascending);
    {
      SmartTransaction adding(session);
      xcptref<SmartObject> const items = modify(vfs().getFolder("Saved Messages"))->getItems();
      for (SmartIterator it = items->getIterToFirstAbstractChild(); !it.isNull();)
        single.addToList(it.next(nullptr), false, MessagesListView::kFolderEntry);
    }
    ASSERT_EQ(single.childCount(), int(std::size(dates)));
    EXPECT_EQ(subjects(table), subjects(single));
  }
}

// The rows read each message's values in one walk: what they show is what the message's own getters
// read, for the shapes of values that the getters treat apart.
TEST_F(MessagesListViewTest, RowsShowWhatTheMessagesGettersRead)
{
  struct Shape
  {
    char const* name;
    std::vector<std::pair<char const*, char const*>> texts;
  };
  std::vector<Shape> const shapes = {
    {"plain", {}},
    {"html copy", {{"FileName_1", "originalMessage.html"}}},
    {"html copy and file", {{"FileName_1", "originalMessage.html"}, {"FileName_2", "a.txt"}}},
    {"two files", {{"FileName_1", "a.txt"}, {"FileName_2", "originalMessage.html"}}},
    {"second only", {{"FileName_2", "a.txt"}}},
    {"leading zero", {{"FileName_01", "a.txt"}}},
    {"empty first", {{"FileName_1", ""}, {"FileName_2", "a.txt"}}},
    {"multi-line", {{"Subject", "one\ntwo"}, {"From", ""}}},
  };
  uint32_t sent = 1000000000;
  for (Shape const& shape : shapes) {
    xcptref<Message> const message = store("Saved Messages", shape.name, shape.name);
    setDate(message, sent++);
    SmartTransaction adding(session);
    for (auto const& [name, text] : shape.texts)
      modify(message)->setValue(name, text);
  }
  {
    xcptref<Message> const numbered = store("Saved Messages", "numbered");
    SmartTransaction numbering(session);
    modify(numbered)->setValue(Message::kSubject, uint32_t(42));
    modify(numbered)->setValue(Message::kDateTimeSent, sent);
  }
  list("Saved Messages");
  ASSERT_EQ(table.childCount(), int(shapes.size()) + 1);
  int withAttachments = 0;
  SmartTransaction reading(session);
  for (LegacyListViewItem* row = table.firstChild(); row; row = row->nextSibling()) {
    xcptref<Message> const message(static_cast<SmartListViewItem*>(row)->getObjectRef());
    QString const subject = QString::fromUtf8(message->getSubject().getConst()).replace('\n', ' ');
    EXPECT_EQ(cells(row), QStringList({QString::fromUtf8(message->getDateTimeSent().toString().getConst()),
                                       QString::fromUtf8(message->getSender().getConst()),
                                       QString::fromUtf8(message->getRecipient().getConst()), subject}));
    EXPECT_EQ(row->key(0, true).toULongLong(), uint64_t(message->getDateTimeSent().getUTC())) << subject.toStdString();
    bool const attached = message->getNumAttachments(false) != 0;
    withAttachments += attached;
    EXPECT_EQ(row->pixmap(0)->toImage(), icon(attached ? "attachment.png" : "message.png")) << subject.toStdString();
  }
  EXPECT_EQ(withAttachments, 2) << "the html copy and one file; two files";
  EXPECT_TRUE(rowWithSubject("42"));
  EXPECT_TRUE(rowWithSubject("one two"));
}

TEST_F(MessagesListViewTest, IconsFollowTypeAttachmentsKindAndSharing)
{
  // The Outbox's own worker stays out of it: the rows come from a collection of the test.
  xcptref<SmartObject> outbox;
  {
    SmartTransaction making(session);
    outbox = xcptref<SmartObject>(new SmartObject());
    for (auto const& [name, type] : std::vector<std::pair<char const*, Message::MessageType>>{
           {"waiting", Message::kStandardMessage}, {"refused", Message::kStandardNotAccepted},
           {"chat", Message::kChatClosed}}) {
      xcptref<Message> const message(new Message());
      modify(message)->setMessageType(type);
      modify(message)->setSubject(name);
      modify(outbox)->addChild(name, message);
    }
    xcptref<Message> const request(new RefreshMessage());
    modify(request)->setSubject("request");
    modify(outbox)->addChild("request", request);
  }
  SmartPath outboxPath("Outbox");
  MessagesListView::PopulateList(outbox, &table, outboxPath, false);
  EXPECT_EQ(table.childCount(), 2) << "a request and a closed chat are not for the member's eyes";
  EXPECT_EQ(rowWithSubject("waiting")->pixmap(0)->toImage(), icon("outbox.png"));
  EXPECT_EQ(rowWithSubject("refused")->pixmap(0)->toImage(), icon("outbox_error.png"));
  table.clear();
  MessagesListView::PopulateList(outbox, &table, outboxPath, true);
  EXPECT_EQ(table.childCount(), 4);

  xcptref<Message> const refused = store("Saved Messages", "refused", "refused", Message::kStandardNotAccepted);
  xcptref<Message> const attached = store("Saved Messages", "attached", "attached");
  {
    SmartTransaction attaching(session);
    modify(attached)->setBody(1, "notes", "text/plain", "notes.txt", "7bit");
  }
  ASSERT_TRUE(vfs().createFolder("Saved Messages~Work", nullptr, 0));
  ASSERT_TRUE(vfs().shareItem("Saved Messages~attached", "Saved Messages~Work~attached"));
  list("Saved Messages");
  EXPECT_EQ(rowWithSubject("refused")->pixmap(0)->toImage(), icon("message.png"));
  EXPECT_EQ(rowWithSubject("attached")->pixmap(0)->toImage(), icon("attachment.png", true));
}

TEST_F(MessagesListViewTest, TheFifthColumnFollowsTheFolder)
{
  ASSERT_TRUE(vfs().createFolder("Saved Messages~Work", nullptr, 0));
  store("Saved Messages~Work", "found", "found");
  ASSERT_TRUE(vfs().shareItem("Saved Messages~Work~found", "Search Results~found"));
  list("Inbox");
  EXPECT_EQ(table.columns(), 4);
  list("Search Results");
  ASSERT_EQ(table.columns(), 5);
  EXPECT_EQ(table.columnText(4), "Path");
  EXPECT_EQ(table.firstChild()->text(4), "Saved Messages/Work");
  list("Inbox");
  EXPECT_EQ(table.columns(), 4);

  store("Saved Messages~Work", "gone", "gone");
  XString folder, name, entry;
  {
    SmartTransaction deleting(session);
    ASSERT_TRUE(vfs().moveItemToBin("Saved Messages~Work~gone", false, folder, name, entry));
  }
  list("Trash Can");
  ASSERT_EQ(table.columns(), 5);
  EXPECT_EQ(table.columnText(4), "Location");
  ASSERT_EQ(table.childCount(), 1);
  EXPECT_EQ(cells(table.firstChild()).mid(1), QStringList({"jo", "bob", "gone", "Saved Messages/Work"}));
  EXPECT_FALSE(table.firstChild()->dragEnabled());
  EXPECT_EQ(static_cast<SmartListViewItem*>(table.firstChild())->getObjectRef(),
            vfs().getRecycleBin()->getChildWithName(entry));
  list("Saved Messages~Work");
  EXPECT_EQ(table.columns(), 4);
  EXPECT_TRUE(table.firstChild()->dragEnabled());
}

TEST_F(MessagesListViewTest, AMessageWithoutDateGetsTheCurrentTimeAndKeepsIt)
{
  xcptref<Message> const message = store("Saved Messages", "undated", "undated");
  PTime::SetClockOverride(1234567890);
  list("Saved Messages");
  EXPECT_EQ(message->getUint32(Message::kDateTimeSent, 0), 1234567890u);
  EXPECT_EQ(table.firstChild()->key(0, true), "1234567890");
  PTime::SetClockOverride(1300000000);
  list("Saved Messages");
  EXPECT_EQ(message->getUint32(Message::kDateTimeSent, 0), 1234567890u);
}

TEST_F(MessagesListViewTest, ABinEntryWithoutItsMessageIsAnEmptyRow)
{
  xcptref<SmartObject> bin;
  {
    SmartTransaction making(session);
    bin = xcptref<SmartObject>(new SmartObject());
    xcptref<SmartObject> const entry(new SmartObject());
    modify(entry)->setValue(SmartVFS::kBinItemPath, "Inbox");
    modify(bin)->addChild("101", entry);
  }
  SmartPath trash("Trash Can");
  MessagesListView::PopulateList(bin, &table, trash, false);
  ASSERT_EQ(table.childCount(), 1);
  EXPECT_EQ(cells(table.firstChild()), QStringList({"", "", "", "", "Inbox"}));
  EXPECT_EQ(table.firstChild()->pixmap(0)->toImage(), icon("message.png"));
}

TEST_F(MessagesListViewTest, AnAnnouncedRowTellsThePageItsMessagesWereSeen)
{
  class Page : public QWidget
  {
  public:
    bool event(QEvent* e) override
    {
      seen += e->type() == QEvent::Type(MessengerPageEvent::MessagesSeen);
      return QWidget::event(e);
    }
    int seen = 0;
  } page;
  page.setObjectName(MessengerPageEvent::kPageName);
  table.setParent(&page);
  table.mAnnounceSeen = true;
  showView(page);
  settle();
  page.seen = 0;
  table.addToList(store("Inbox", "new", "new"), true, MessagesListView::kFolderEntry);
  settle();
  EXPECT_GE(page.seen, 1);
  saveScreenshot(page, "message-list-announced");
  table.setParent(nullptr);
}

// A filled row makes its texts when first asked for them: whatever asks first, it finds what a row
// added one at a time (made at once) shows.
TEST_F(MessagesListViewTest, WhatReadsAFilledRowFindsTheTextsOfARowMadeAtOnce)
{
  struct Stored
  {
    char const* name;
    char const* subject;
    char const* from;
    uint32_t sent;
  };
  for (Stored const& stored : {Stored{"a", "lunch\nplans", "zoe", 1000000002}, Stored{"b", "budget", "al", 1000000001},
                               Stored{"c", "Agenda", "mo", 1000000003}, Stored{"d", "zebra", "", 1000000000}}) {
    xcptref<Message> const message = store("Saved Messages", stored.name, stored.subject);
    setDate(message, stored.sent);
    SmartTransaction sending(session);
    modify(message)->setValue(Message::kFrom, stored.from);
  }
  auto allCells = [this](LegacyListView& view) {
    QStringList shown;
    for (LegacyListViewItem* row = view.firstChild(); row; row = row->nextSibling())
      for (int column = 0; column < view.columns(); ++column)
        shown << row->text(column);
    return shown;
  };
  auto selectedCells = [](MsgListView& view) {
    QStringList shown;
    for (LegacyListViewItem* row = view.firstChild(); row; row = row->nextSibling())
      if (row->isSelected())
        for (int column = 0; column < view.columns(); ++column)
          shown << row->text(column);
    return shown;
  };
  struct Reader
  {
    std::string what;
    std::function<QStringList(MsgListView&)> read;
  };
  std::vector<Reader> readers;
  for (int column = 0; column < 4; ++column)
    for (bool const ascending : {true, false})
      readers.push_back({"sort by " + std::to_string(column) + (ascending ? " up" : " down"), [column, ascending, allCells](MsgListView& view) {
                           view.setSorting(column, ascending);
                           return allCells(view);
                         }});
  for (auto const& wanted : std::vector<std::pair<char const*, bool>>{
         {"plans", true}, {"agenda", false}, {"Agenda", true}, {"AL", false}})
    readers.push_back({std::string("find ") + wanted.first, [=](MsgListView& view) {
                         view.find(wanted.first, true, wanted.second);
                         return selectedCells(view);
                       }});
  readers.push_back({"find an item", [](MsgListView& view) {
                       LegacyListViewItem* const found = view.findItem("mo", 1);
                       return found ? QStringList{found->text(3), found->text(0)} : QStringList();
                     }});
  readers.push_back({"selection", [&](MsgListView& view) {
                       view.setSelectionMode(LegacyListView::Extended);
                       XStringList names;
                       names.addLast("b");
                       names.addLast("d");
                       view.selectItemsWithSmartNames(names, false);
                       return selectedCells(view);
                     }});
  for (Reader const& reader : readers) {
    SCOPED_TRACE(reader.what);
    table.setSorting(0, true);
    list("Saved Messages");
    MsgListView single(nullptr, "mMsgTable");
    for (char const* title : {"Date", "From", "To", "Subject"})
      single.addColumn(title);
    single.setSorting(0, true);
    {
      SmartTransaction adding(session);
      xcptref<SmartObject> const items = modify(vfs().getFolder("Saved Messages"))->getItems();
      for (SmartIterator it = items->getIterToFirstAbstractChild(); !it.isNull();)
        single.addToList(it.next(nullptr), false, MessagesListView::kFolderEntry);
    }
    // Both in the order of their first sort by date, which reads no texts: rows of one text keep it.
    table.firstChild();
    single.firstChild();
    QStringList const made = reader.read(single);
    EXPECT_FALSE(made.isEmpty());
    EXPECT_EQ(reader.read(table), made);
  }
}
