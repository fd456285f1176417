// The buddy list offscreen over jo's real buddy records: its cells, its tool tips, the double click
// that starts chats or offers a message instead, and the selected names.
#include "messenger/BuddiesListView.h"
#include "messenger/tests/dialogs/ChatTestSupport.h"

#include "objects/model/SmartData.h"
#include "session/MemberProfile.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QToolTip>

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
class BuddiesListViewTest : public ChatTest
{
protected:
  void SetUp() override
  {
    ChatTest::SetUp();
    clock.setNow(20261217143500);
    MemberProfile::SetOption(session, "jo", nullptr, MemberProfile::kNameFormat, SmartData("#VeskmemberName#"));
    addBuddy("ann", BuddyStatus::kOnline, "Desk 4\nfloor 2", PTime::Now() + 3600);
    addBuddy("bob", BuddyStatus::kAtLunch, "<b>back</b> soon", PTime::Now() + 1800);
    addBuddy("cy", BuddyStatus::kVacation);
    struct Column
    {
      char const* title;
      int width;
    };
    for (Column const& column : {Column{"Buddy", 70}, Column{"Return Time", 190}, Column{"Comments", 140},
                                 Column{"Last Modified", 110}})
      view.addColumn(QString::fromLatin1(column.title), column.width);
    view.setSelectionMode(LegacyListView::Extended);
    view.resize(520, 160);
    BuddiesListView::PopulateList(Buddy::GetBuddyList(session, "jo"), &view, "jo");
    view.show();
  }

  void TearDown() override
  {
    view.clear();
    ChatTest::TearDown();
  }

  LegacyListViewItem* row(char const* name)
  {
    for (LegacyListViewItem* item = view.firstChild(); item; item = item->nextSibling())
      if (item->text(0) == QLatin1String(name))
        return item;
    return nullptr;
  }

  void select(std::initializer_list<char const*> names)
  {
    view.clearSelection();
    for (char const* name : names)
      view.setSelected(row(name), true);
  }

  FixedClock clock;
  BuddiesListView view;
};
} // namespace

TEST_F(BuddiesListViewTest, CellsShowNameReturnTimeAndCommentsOnOneLine)
{
  PTime bobBack;
  bobBack.setUTC(PTime::Now() + 1800);
  ASSERT_NE(row("ann"), nullptr);
  // Online: no return time, even with one stored; comments on one line.
  EXPECT_EQ(row("ann")->text(1), "");
  EXPECT_EQ(row("ann")->text(2), "Desk 4  floor 2");
  EXPECT_EQ(row("bob")->text(1), QString::fromUtf8(bobBack.toString().getConst()));
  EXPECT_EQ(row("cy")->text(1), "Unknown Return Time");
  // Any other title: the buddy's value of that name.
  xcptref<SmartObject> const cy = Buddy::GetBuddy(session, "jo", "cy");
  EXPECT_EQ(row("cy")->text(3), QString::fromUtf8(cy->getXString(Buddy::kLastModified, "").getConst()));
  EXPECT_FALSE(row("cy")->text(3).isEmpty());
  ASSERT_NE(row("bob")->pixmap(0), nullptr);
  EXPECT_FALSE(row("bob")->pixmap(0)->isNull());

  select({"ann", "cy"});
  EXPECT_EQ(std::string(view.getSelectedBuddies(',').getConst()), "ann,cy");
  view.clearSelection();
  EXPECT_EQ(std::string(view.getSelectedBuddies(',').getConst()), "");

  // A view without columns makes no rows.
  BuddiesListView bare;
  EXPECT_EQ(bare.addToList(xcptref<Buddy>(Buddy::GetBuddy(session, "jo", "ann")), "#VeskmemberName#"), nullptr);
  BuddiesListView::PopulateList(xcptref<SmartObject>(), &bare, "jo");
}

TEST_F(BuddiesListViewTest, TheToolTipShowsStatusReturnTimeAndCommentsAsText)
{
  BuddiesListToolTip tip(view.viewport(), &view);
  QRect const bobRow = view.itemRect(row("bob"));
  QHelpEvent help(QEvent::ToolTip, bobRow.center(), view.viewport()->mapToGlobal(bobRow.center()));
  QApplication::sendEvent(view.viewport(), &help);
  QString const shown = QToolTip::text();
  EXPECT_TRUE(shown.startsWith("<html><body><table>\n<tr><td><b>Status:</b></td><td>At Lunch</td></tr>\n"));
  EXPECT_TRUE(shown.contains("<tr><td><b>Will Return:</b></td><td>"));
  EXPECT_TRUE(shown.contains("<tr><td><b>Comments:</b></td><td>&lt;b&gt;back&lt;/b&gt; soon</td></tr>\n"));
  EXPECT_TRUE(shown.endsWith("</table></body></html>"));

  // Screenshot: the list with the tip drawn over it where it shows.
  QPixmap shot = view.grab();
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->inherits("QTipLabel") && top->isVisible()) {
      QPainter painter(&shot);
      painter.drawPixmap(bobRow.bottomLeft() + QPoint(20, 10), top->grab());
    }
  QLabel shown_(nullptr);
  shown_.setPixmap(shot);
  shown_.resize(shot.size());
  saveScreenshot(shown_, "buddyListWithTip");

  // An online buddy: no return time, even though one is stored.
  EXPECT_FALSE(BuddiesListView::ToolTipText(xcptref<Buddy>(Buddy::GetBuddy(session, "jo", "ann"))).contains("Will Return"));
  QToolTip::hideText();
  ASSERT_TRUE(runEventsUntil([] { return QToolTip::text().isEmpty(); }));
  // Over empty space: nothing new.
  QPoint const below(5, view.viewport()->height() - 2);
  QHelpEvent nowhere(QEvent::ToolTip, below, view.viewport()->mapToGlobal(below));
  QApplication::sendEvent(view.viewport(), &nowhere);
  EXPECT_TRUE(QToolTip::text().isEmpty());

  // Static tips: status and comments, escaped.
  view.setToolTips();
  EXPECT_EQ(QtToolTip::TextFor(view.viewport(), bobRow.center()), "At Lunch<br/>\n&lt;b&gt;back&lt;/b&gt; soon");
}

TEST_F(BuddiesListViewTest, ADoubleClickChatsWithAvailableBuddiesOrOffersAMessage)
{
  QSignalSpy composing(&view, SIGNAL(composeMessage()));
  // One away buddy: the singular question; No does nothing.
  ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
    asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    return ModalQuestion::Answer{QMessageBox::No, 1, {}};
  });
  select({"bob"});
  view.onDoubleClickItem(row("bob"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Vesk Messenger");
  EXPECT_EQ(asked[0].text,
            "The buddy you have selected is not available for chat.  Would you like to send a message instead?");
  EXPECT_EQ(composing.count(), 0);

  // Two, one of them away: the plural question; Yes asks for a message.
  ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
    asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    return ModalQuestion::Answer{QMessageBox::Yes, 0, {}};
  });
  select({"ann", "cy"});
  view.onDoubleClickItem(row("ann"));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].text, "At least one of the buddies you have selected is not available for chat.  Would you "
                           "like to send a message instead?");
  EXPECT_EQ(composing.count(), 1);
  EXPECT_EQ(ChatDlgs::Get().getLength(), 0u);

  // Everyone available: a chat with each.
  select({"ann"});
  view.onDoubleClickItem(row("ann"));
  EXPECT_NE(ChatDlgs::Get().getForMember("ann"), nullptr);
  EXPECT_EQ(asked.size(), 2u);
}
