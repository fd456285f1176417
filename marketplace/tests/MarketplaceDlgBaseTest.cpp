// The marketplace form: its widgets, the browser's palette, the slots in their order, a clicked
// link reaching the slot without being followed, and the module's dependency block.
#include "marketplace/MarketplaceDlgBase.h"

#include "tests/support/WidgetTestSupport.h"
#include "tests/support/UntouchedFiles.h"
#include "tests/support/TestFolder.h"

#include <QAction>
#include <QLayout>
#include <QMenuBar>
#include <QMetaMethod>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace
{
// Keeps the links handed to slotHyperlinkClicked in the order they arrive, so a test can tell one
// call from none or several.
class RecordingMarketplace : public MarketplaceDlgBase
{
public:
  QStringList links;
  void slotHyperlinkClicked(QString const& link) override { links << link; }
};

// The point of the first character of the document's first link.
QPoint firstLinkPoint(QTextBrowser& browser)
{
  // A cursor made from the document starts at position 0.
  QTextCursor cursor(browser.document());
  // charFormat describes the character before the cursor, except at the start of a block with
  // text, where it describes the one after. A link that opens the paragraph therefore ends the
  // loop at position 0. The atEnd test stops the search in a document without links.
  while (!cursor.atEnd() && !cursor.charFormat().isAnchor())
    cursor.movePosition(QTextCursor::NextCharacter);
  // For a link that opens the paragraph this goes from position 0 to 1, just behind the link's
  // first character.
  cursor.movePosition(QTextCursor::NextCharacter);
  // cursorRect lies at the right edge of that character, so three pixels to the left fall inside
  // it. The result is in viewport coordinates, which is why the click is sent to the viewport.
  return browser.cursorRect(cursor).center() - QPoint(3, 0);
}

TEST(MarketplaceDlgBaseTest, APageReadsNoFileThatItsBackgroundsName)
{
  ensureWidgetApplication();
  // Set up before the form exists, so that the whole life of the page falls under its watch.
  UntouchedFiles untouched;
  MarketplaceDlgBase form;
  form.browser->setHtml(QString::fromStdString(untouched.backgroundsPage(TestFolder::make("named"))));
  form.show();
  saveScreenshot(form, "backgrounds");
  // Shows that the page's text was really loaded; an empty browser would pass the next check
  // without proving anything.
  EXPECT_TRUE(form.browser->toPlainText().contains(QStringLiteral("cell")));
  // Asked only after the form was shown and the screenshot taken, so files opened for laying out
  // or painting the page would count too.
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

TEST(MarketplaceDlgBaseTest, TheFormsWidgetsNamesAndPalette)
{
  ensureWidgetApplication();
  MarketplaceDlgBase form;
  EXPECT_EQ(form.objectName(), "MarketplaceDlgBase");
  // A given name replaces the class name, which stands in only when the name is null.
  EXPECT_EQ(MarketplaceDlgBase(nullptr, "shop").objectName(), "shop");
  EXPECT_EQ(form.windowTitle(), "Vesk Marketplace");
  EXPECT_FALSE(form.windowIcon().isNull());
  EXPECT_NE(form.statusBar(), nullptr);
  // Lower bounds rather than exact sizes, since the layout's minimum size can make the window
  // larger.
  EXPECT_GE(form.width(), 596);
  EXPECT_GE(form.height(), 481);
  // ASSERT rather than EXPECT, because the following lines dereference the pointer; the same holds
  // for the layout below.
  ASSERT_NE(form.centralWidget(), nullptr);
  EXPECT_EQ(form.centralWidget()->objectName(), "qt_central_widget");
  QLayout* const layout = form.centralWidget()->layout();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->objectName(), "MarketplaceDlgBaseLayout");
  EXPECT_EQ(layout->spacing(), 6);
  EXPECT_EQ(layout->contentsMargins(), QMargins(11, 11, 11, 11));
  EXPECT_EQ(layout->indexOf(form.browser), 0);
  EXPECT_EQ(form.mActionTemp->text(), "Action");
  EXPECT_EQ(form.mActionTemp->iconText(), "Action");
  // The action exists but has been added to no widget or menu, in keeping with the empty menu bar.
  EXPECT_TRUE(form.mActionTemp->associatedObjects().isEmpty());
  EXPECT_TRUE(form.menubar->actions().isEmpty());

  QPalette const palette = form.browser->palette();
  // Samples of the palette across the three colour groups. Some roles appear in two groups because
  // their colours differ there: Midlight is 160 when active and 147 when inactive.
  struct Expected
  {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    QColor colour;
  } const table[] = {
    {QPalette::Active, QPalette::WindowText, Qt::black},
    {QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128)},
    {QPalette::Active, QPalette::Midlight, QColor(160, 160, 160)},
    {QPalette::Inactive, QPalette::Midlight, QColor(147, 147, 147)},
    {QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128)},
    {QPalette::Inactive, QPalette::ButtonText, Qt::white},
    {QPalette::Disabled, QPalette::Base, QColor(102, 102, 102)},
    {QPalette::Active, QPalette::BrightText, QColor(191, 191, 191)},
    {QPalette::Active, QPalette::Highlight, QColor(10, 36, 106)},
    {QPalette::Disabled, QPalette::Text, Qt::black},
    {QPalette::Inactive, QPalette::LinkVisited, QColor(255, 0, 255)},
    {QPalette::Active, QPalette::Link, QColor(0, 0, 255)},
  };
  // Group and role are printed on a mismatch, as all entries share this one line.
  for (Expected const& entry : table)
    EXPECT_EQ(palette.color(entry.group, entry.role), entry.colour) << entry.group << " " << entry.role;
}

TEST(MarketplaceDlgBaseTest, TheSlotsInTheirOrderAndAClickedLinkReachesTheSlotUnfollowed)
{
  ensureWidgetApplication();
  QMetaObject const& meta = MarketplaceDlgBase::staticMetaObject;
  QStringList declared;
  // Starting at methodOffset leaves out the methods inherited from QMainWindow and its bases, so
  // the list holds only what the form itself declares.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    if (meta.method(i).methodType() == QMetaMethod::Slot)
      declared << QString::fromLatin1(meta.method(i).methodSignature()) +
                 (meta.method(i).access() == QMetaMethod::Public ? " public" : " protected");
  // The meta-object lists slots in the order of their declaration, so moving one in the header
  // fails here. Signatures are in normalized form: QString const& appears as QString.
  EXPECT_EQ(declared, QStringList({"onBack() public", "onForward() public", "onHome() public",
                                "slotHyperlinkClicked(QString) public", "languageChange() protected",
                                "retrieveClientIndexPage() protected"}));

  RecordingMarketplace window;
  window.browser->setHtml(QStringLiteral("<p><a href=\"vesk://shop/item?id=7\">A product</a> and text</p>"));
  window.show();
  // The click needs a window that is laid out and exposed, otherwise the computed point could miss
  // the link.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Taken before the click, to show afterwards that the page was not replaced.
  QString const before = window.browser->toHtml();
  QPoint const at = firstLinkPoint(*window.browser);
  QTest::mouseClick(window.browser->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(window.links, QStringList{"vesk://shop/item?id=7"});
  EXPECT_EQ(window.browser->toHtml(), before);
  // setHtml leaves the source empty, while following the link would have set it to the link's
  // address.
  EXPECT_TRUE(window.browser->source().isEmpty());
  saveScreenshot(window, "marketplace");

  // The form's own slots do nothing.
  MarketplaceDlgBase form;
  // The page gives the slots something to change; with an empty browser the comparison below would
  // say little.
  form.browser->setHtml(QStringLiteral("<a href=\"x\">x</a>"));
  QString const html = form.browser->toHtml();
  form.onBack();
  form.onForward();
  form.onHome();
  form.slotHyperlinkClicked("x");
  EXPECT_EQ(form.browser->toHtml(), html);
}

TEST(VarlishModuleTest, TheModuleNamesItsDependenciesInOrderWithoutATrailingLineFeed)
{
  std::ifstream file(Varlish_PATH, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as the declaration
  // of a function.
  std::string const bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string const marker = "PLibraryDependencies\n";
  size_t const at = bytes.find(marker);
  ASSERT_NE(at, std::string::npos);
  // The comparison runs to the block's terminating null character, so a trailing line feed or a
  // third name would fail it.
  EXPECT_STREQ(bytes.c_str() + at + marker.size(), "Pelthan\nPendrith");
}
} // namespace
