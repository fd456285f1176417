// The tool tips of the digital file views: the padlock tip of a folder of the tree, with the
// member's rights (and, in the member's own view, the rights the digital-file manager's padlocks
// give the file's contact, fetched from the store's stand-in), and the shared-locations tip, with
// contact names from a window's cache fed through the real round trip.
#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"

#include "controls/LegacyHeader.h"
#include "documents/transfer/QtDigitalDirCache.h"
#include "documents/window/DigitalFileToolTip.h"
#include "documents/window/DigitalFileTreeView.h"
#include "documents/window/DigitalTreeViewItem.h"
#include "documents/window/PadlockListView.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalFolderRights.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/Padlock.h"
#include "officedata/documents/PadlockKey.h"
#include "utility/MeatRack.h"

#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <tuple>

namespace {

// The legend for the rights that every padlock grants, in the tip's order.
QString legendWith(std::initializer_list<char const*> granted)
{
  // The six labels are walked in this fixed order, so the order in which a test names the granted
  // ones does not matter. A right that is not named still gets its line, with the no-right icon.
  QString legend;
  for (char const* label : {"Administrative", "Visible", "Read", "Edit", "Add", "Delete"}) {
    // The labels are compared by content, since two equal string literals need not share an
    // address.
    bool const on = std::find_if(granted.begin(), granted.end(), [&](char const* each) {
                      return std::strcmp(each, label) == 0;
                    }) != granted.end();
    legend += DigitalFileToolTip::ImageTag(on ? PadlockListView::GetRightPixmap() : PadlockListView::GetNoRightPixmap()) +
              QString::fromUtf8(label) + QStringLiteral("<br>");
  }
  return legend;
}

// The label goes in as it stands, without escaping, so a caller passes the text expected in the
// tip: a padlock labelled with markup is expected with its angle brackets as entities. An empty
// colour gives an invalid QColor, which stands for a padlock without a colour.
QString padlockLine(char const* colour, char const* label)
{
  return DigitalFileToolTip::ImageTag(PadlockListView::GetPadlockPixmap(*colour ? QColor(colour) : QColor())) +
         QString::fromUtf8(label) + QStringLiteral("<br>");
}

class ToolTipTest : public DispatchedOfficeTest
{
protected:
  void SetUp() override
  {
    DispatchedOfficeTest::SetUp();
    tree = std::make_unique<DigitalFileTreeView>(nullptr, "DigitalFileTree");
    tree->setListViewFlag(false);
    // Padlocks has to stay the second column: the padlock test hovers over header section 1 to
    // reach it, and over column 0 for the opposite case.
    for (char const* column : {"Name", "Padlocks", "Size"})
      tree->addColumn(QString::fromUtf8(column), 150);
    tree->setContactID("c101");
    tree->initialize();
    tree->resize(480, 240);
  }

  void TearDown() override
  {
    // QToolTip is shared by the whole application, so a tip left showing here would still be
    // visible to the next test that waits for one.
    QToolTip::hideText();
    tree.reset();
    // The rack goes here, while its entries still exist: held is declared after rights, so the
    // fixture's destructor would destroy the entries first.
    rights.reset();
    DispatchedOfficeTest::TearDown();
  }

  // The member's rights: padlock identifier and rights word.
  void holdRights(std::initializer_list<std::pair<uint32_t, uint32_t>> entries)
  {
    // The rack is given raw pointers while held owns the entries. Assigning the new rack destroys
    // the old one before held is cleared, so no rack is left pointing at entries that are gone.
    rights = std::make_unique<MeatRack>();
    held.clear();
    for (auto [id, word] : entries)
      held.push_back(std::make_unique<DigitalFolderRights>(id, word));
    for (auto const& entry : held)
      rights->addLast(entry.get());
  }

  // A folder row of the tree with padlocks of these identifiers, colours and labels.
  DigitalTreeViewItem* folderWithPadlocks(std::initializer_list<std::tuple<char const*, char const*, char const*>> padlocks)
  {
    xcptref<SmartObject> const folder(new DigitalFolder());
    modify(folder)->setName("Contracts");
    auto* const row = new DigitalTreeViewItem(tree.get());
    row->createFor(folder);
    xcptref<SmartObject> const collection(new SmartObject());
    for (auto [id, colour, label] : padlocks) {
      xcptref<Padlock> const padlock(new Padlock());
      modify(padlock)->setColor(colour);
      modify(padlock)->setLabel(label);
      // The child's name is the padlock's identifier and is what links it to an entry of
      // holdRights: the child "1" goes with the entry for padlock 1. The padlock's own identifier
      // is not set here.
      modify(collection)->addChild(id, xcptref<SmartObject>(padlock));
    }
    // An empty list still hands the row a collection, one without children, which is a different
    // case from a row that was never given one. The first test checks both.
    row->setPadlocks(collection);
    return row;
  }

  std::unique_ptr<DigitalFileTreeView> tree;
  std::unique_ptr<MeatRack> rights;
  std::vector<std::unique_ptr<DigitalFolderRights>> held;
};

// Stands in for a window as the receiver of a WindowCache, so that a test can wait for the cache's
// notice by watching a counter.
class EventCounter : public QObject
{
public:
  bool event(QEvent* event) override
  {
    // Qt's own event types lie below QEvent::User and are not counted, so a count above zero means
    // that an application-defined event arrived.
    if (event->type() >= QEvent::User)
      ++events;
    return QObject::event(event);
  }
  int events = 0;
};

} // namespace

TEST_F(ToolTipTest, ThePadlockTipListsEveryPadlockUnderTheRightsAllOfThemGrant)
{
  // The rights of a row's padlocks are intersected: padlock 1 grants Read and Edit, padlock 2 Read
  // alone, which leaves Read lit in the legend.
  holdRights({{1, DigitalFolderRights::kRead | DigitalFolderRights::kEdit}, {2, DigitalFolderRights::kRead}});
  DigitalFileToolTip tip(tree->viewport(), tree.get(), rights.get(), nullptr);
  DigitalTreeViewItem* const row = folderWithPadlocks({{"1", "red", "Contracts"}, {"2", "", "<b>x"}});
  EXPECT_EQ(tip.padlockText(row).toStdString(),
            (QStringLiteral("<PRE>") + legendWith({"Read"}) + QStringLiteral("----------------<br>") +
             padlockLine("red", "Contracts") + padlockLine("", "&lt;b&gt;x") + QStringLiteral("</PRE>"))
              .toStdString());

  // A padlock the member holds no rights on is listed and grants nothing.
  DigitalTreeViewItem* const unheld = folderWithPadlocks({{"1", "red", "Contracts"}, {"3", "blue", "Board"}});
  // Padlock 3 has no entry in the rack and so counts as granting nothing. That empties the
  // intersection, although padlock 1 by itself grants Read and Edit.
  EXPECT_EQ(tip.padlockText(unheld).toStdString(),
            (QStringLiteral("<PRE>") + legendWith({}) + QStringLiteral("----------------<br>") +
             padlockLine("red", "Contracts") + padlockLine("blue", "Board") + QStringLiteral("</PRE>"))
              .toStdString());
  // Without padlocks, or without any padlock, no tip.
  auto* const bare = new DigitalTreeViewItem(tree.get());
  EXPECT_TRUE(tip.padlockText(bare).isEmpty());
  EXPECT_TRUE(tip.padlockText(folderWithPadlocks({})).isEmpty());

  // Over the padlock column the tip shows over the row.
  tree->show();
  // The position is asked for after show, when the rows have been laid out.
  QRect const rect = tree->itemRect(row);
  int const x = tree->header()->sectionPosition(1) + 5;
  tip.maybeTip(QPoint(x, rect.center().y()));
  // The tip comes up through the event loop. The test stops here if it does not, since the checks
  // below would read the text of no tip.
  ASSERT_TRUE(runEventsUntil([] { return QToolTip::isVisible(); }));
  EXPECT_EQ(QToolTip::text(), tip.padlockText(row));
  // QTipLabel is private to Qt, so the tip's widget is found by its class name among the top-level
  // widgets.
  for (QWidget* shown : QApplication::topLevelWidgets())
    if (shown->inherits("QTipLabel") && shown->isVisible())
      saveScreenshot(*shown, "padlock-tip");
  saveScreenshot(*tree, "padlock-tip-tree");
  // Column 0 of an unshared folder: nothing.
  QToolTip::hideText();
  // hideText takes effect with a delay, so the old tip must be seen to go; otherwise the last
  // check could find it still showing and blame column 0.
  ASSERT_TRUE(runEventsUntil([] { return !QToolTip::isVisible(); }));
  tip.maybeTip(QPoint(5, rect.center().y()));
  QApplication::processEvents();
  EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(ToolTipTest, InTheMembersOwnViewTheFileContactsRightsJoinWithoutChangingAnything)
{
  // The exported text is made once, in the capture, and the same text answers each request. Its
  // padlock 1 has one key, given to the file's contact.
  store.answer("getPadlocks", [text = exportOf([] {
                                 xcptref<SmartObject> const root(new SmartObject());
                                 xcptref<Padlock> const padlock(new Padlock());
                                 modify(padlock)->setPadlockID(1);
                                 xcptref<PadlockKey> const key = modify(padlock)->newKey();
                                 modify(key)->giveThisKeyToDigitalFilesContact(true);
                                 // The sixth of the seven flags is the one that comes back as kAdd
                                 // from getRightsForDigitalFilesContact at the end of the test.
                                 modify(key)->setRights(false, false, false, false, false, true, false);
                                 modify(root)->addChild("1", xcptref<SmartObject>(padlock));
                                 return root;
                               })](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(text); });
  store.setCompiledPadlocks(exportOf([] {
    xcptref<SmartObject> const root(new SmartObject());
    xcptref<SmartObject> const entry(new SmartObject());
    modify(entry)->setValue("dfrPadlockID", uint32_t(1));
    modify(entry)->setValue("dfrRights", uint32_t(DigitalFolderRights::kRead));
    modify(root)->addChild("e1", entry);
    return root;
  }));
  // The answers are registered before the office starts, so that they are in place when it asks.
  // The padlocks then arrive through the event loop, hence the wait.
  startOffice(true);
  ASSERT_TRUE(runEventsUntil([] { return !DFileManager::Get().getPadlocks().isNull(); }));

  holdRights({{1, DigitalFolderRights::kRead}});
  DigitalFileToolTip tip(tree->viewport(), tree.get(), rights.get(), nullptr);
  DigitalTreeViewItem* const row = folderWithPadlocks({{"1", "green", "Contracts"}});
  QString const tail = QStringLiteral("----------------<br>") + padlockLine("green", "Contracts") + QStringLiteral("</PRE>");
  // With "jo" the view is the member's own, and the two sources are united: Read from the rack and
  // Add from the contact's key. With "ann" the same tip and row give Read alone, so nothing of the
  // first result may be carried over.
  tree->setMemberName("jo");
  EXPECT_EQ(tip.padlockText(row).toStdString(), (QStringLiteral("<PRE>") + legendWith({"Read", "Add"}) + tail).toStdString());
  tree->setMemberName("ann");
  EXPECT_EQ(tip.padlockText(row).toStdString(), (QStringLiteral("<PRE>") + legendWith({"Read"}) + tail).toStdString())
    << "another member's view";
  // The union must not be written back: after both tips the rack's entry still lacks Add, and the
  // manager's padlock still reports Add without Read.
  EXPECT_EQ(held.front()->getRights(), DigitalFolderRights::kRead) << "the member's rights stay as compiled";
  xcptref<SmartObject> const padlock = DFileManager::Get().getPadlocks()->getChildWithName("1");
  EXPECT_EQ(xcptref<Padlock>(padlock)->getRightsForDigitalFilesContact(), DigitalFolderRights::kAdd);
  EXPECT_FALSE(xcptref<Padlock>(padlock)->isReadOnly()) << "the manager's padlocks stay as fetched";
}

TEST_F(ToolTipTest, TheSharedTipShowsTheHomeInBoldAndEachLinkWithContactNamesOnlyForItems)
{
  // The cache's contact summaries come with the file's item list.
  store.answer("summarizeDigitalFoldersItems", [text = exportOf([] {
                                                  // The summaries are keyed by contact identifier. c7,
                                                  // which is used in a path below, is left out on
                                                  // purpose to get the "unknown" line.
                                                  xcptref<SmartObject> const root(new SmartObject());
                                                  modify(root)->addChild("DigitalFile", xcptref<SmartObject>(new SmartObject()));
                                                  xcptref<SmartObject> const contacts(new SmartObject());
                                                  modify(root)->addChild("Contacts", contacts);
                                                  for (auto [id, first, last] : {std::tuple{"c1", "Jo", "Smith"},
                                                                                 std::tuple{"c2", "Bob", "<Lee>"}}) {
                                                    xcptref<SmartObject> const summary(new ContactSummary());
                                                    modify(summary)->setValue(ContactSummary::kFirstName, first);
                                                    modify(summary)->setValue(ContactSummary::kLastName, last);
                                                    modify(contacts)->addChild(id, summary);
                                                  }
                                                  return root;
                                                })](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text(text);
  });
  startOffice(true);
  // Declared before the cache that is given its address, so that it is destroyed after it.
  EventCounter window;
  WindowCache cache(&window, 1003);
  cache.setContactID("c1");
  DFileManager::Get().addCache(&cache);
  ASSERT_TRUE(runEventsUntil([&] { return window.events > 0; }));
  {
    SmartTransaction reading(session);
    // The update is taken once the cache's event has arrived, inside a transaction that ends with
    // this block, before the option below is set.
    cache.takeUpdate();
  }
  MemberProfile::SetOption(session, "jo", nullptr, MemberProfile::kNameFormat, SmartData("#FirstName# #LastName#"));

  DigitalFileToolTip tip(tree->viewport(), tree.get(), nullptr, &cache);
  xcptref<SmartObject> const item(new DigitalItem());
  modify(item)->setValue(DigitalItem::kLinkPath, "c1:Letters~a.doc");
  // Links are separated by line breaks, and blank lines count for nothing: this text holds two
  // links, c2's and c7's, in spite of the empty line between them and the break at the end.
  modify(item)->setValue(DigitalItem::kSharedLinkPaths, "c2:Projects~Alpha~a.doc\n\nc7:In~a.doc\n");
  EXPECT_EQ(tip.sharedLocationsText(item).toStdString(),
            "<html>Shared locations:<ul><li><b>Jo Smith:<br/>Letters~a.doc</b></li>\n"
            "<li>Bob &lt;Lee&gt;:<br/>Projects~Alpha~a.doc</li>\n"
            "<li>unknown:<br/>In~a.doc</li>\n"
            "</ul></html>");

  xcptref<SmartObject> const folder(new DigitalFolder());
  modify(folder)->setName("Shared");
  // For a folder the contact part is dropped from both kinds of line and the path is shown with
  // its closing separator, while markup in the path is still escaped.
  modify(folder)->setValue(DigitalItem::kLinkPath, "c1:Letters~Shared~");
  modify(folder)->setValue(DigitalItem::kSharedLinkPaths, "c2:Projects~<i>~");
  EXPECT_EQ(tip.sharedLocationsText(folder).toStdString(),
            "<html>Shared locations:<ul><li><b>Letters~Shared~</b></li>\n"
            "<li>Projects~&lt;i&gt;~</li>\n"
            "</ul></html>");

  // Garbage where paths belong shows as text.
  xcptref<SmartObject> const odd(new DigitalItem());
  modify(odd)->setValue(DigitalItem::kLinkPath, ":::~~");
  modify(odd)->setValue(DigitalItem::kSharedLinkPaths, std::string(3000, '~').c_str());
  // What these 3000 separators without a contact look like is left open; the rule is that they do
  // not throw.
  EXPECT_NO_THROW(tip.sharedLocationsText(odd));

  // Over column 0 of a shared folder of the tree.
  auto* const row = new DigitalTreeViewItem(tree.get());
  // This folder has shared links, which is what makes column 0 answer; the padlock test hovers
  // over the same column of an unshared folder and gets no tip.
  row->createFor(folder);
  tree->show();
  tip.maybeTip(QPoint(5, tree->itemRect(row).center().y()));
  ASSERT_TRUE(runEventsUntil([] { return QToolTip::isVisible(); }));
  EXPECT_EQ(QToolTip::text(), tip.sharedLocationsText(folder));
  for (QWidget* shown : QApplication::topLevelWidgets())
    if (shown->inherits("QTipLabel") && shown->isVisible())
      saveScreenshot(*shown, "shared-locations-tip");
}
