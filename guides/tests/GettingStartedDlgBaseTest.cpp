// The getting-started page's form: its names, layout and size, and a clicked link reaching the slot
// without being followed.
#include "guides/GettingStartedDlgBase.h"

#include "tests/support/WidgetTestSupport.h"
#include "tests/support/UntouchedFiles.h"
#include "tests/support/TestFolder.h"

#include <QLayout>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace
{
class RecordingPage : public GettingStartedDlgBase
{
public:
  QStringList links;
  void linkClicked(QString const& link) override { links << link; }
};
} // namespace

TEST(GettingStartedDlgBaseTest, TheFormsNamesLayoutAndSize)
{
  ensureWidgetApplication();
  GettingStartedDlgBase page;
  EXPECT_EQ(page.objectName(), "GettingStartedDlgBase");
  EXPECT_EQ(GettingStartedDlgBase(nullptr, "start").objectName(), "start");
  EXPECT_EQ(page.windowTitle(), "GettingStarted");
  EXPECT_EQ(page.size(), QSize(600, 400));
  ASSERT_NE(page.layout(), nullptr);
  EXPECT_EQ(page.layout()->objectName(), "GettingStartedDlgBaseLayout");
  EXPECT_EQ(page.layout()->spacing(), 0);
  EXPECT_EQ(page.layout()->contentsMargins(), QMargins());
  EXPECT_EQ(page.layout()->indexOf(page.mBrowser), 0);
  EXPECT_EQ(page.mBrowser->objectName(), "mBrowser");
  EXPECT_EQ(page.mBrowser->palette().color(QPalette::Window), QColor(64, 128, 128));
}

TEST(GettingStartedDlgBaseTest, AClickedLinkReachesTheSlotAndIsNotFollowed)
{
  ensureWidgetApplication();
  RecordingPage page;
  page.mBrowser->setHtml(QStringLiteral("<p><a href=\"vesk://start/contacts\">Contacts</a> first</p>"));
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  QString const before = page.mBrowser->toHtml();
  QTextCursor cursor(page.mBrowser->document());
  cursor.movePosition(QTextCursor::NextCharacter);
  cursor.movePosition(QTextCursor::NextCharacter);
  QPoint const at = page.mBrowser->cursorRect(cursor).center();
  QTest::mouseClick(page.mBrowser->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(page.links, QStringList({"vesk://start/contacts"}));
  EXPECT_EQ(page.mBrowser->toHtml(), before);
  saveScreenshot(page, "getting-started");

  // The form's own slot does nothing.
  GettingStartedDlgBase plain;
  plain.mBrowser->setHtml(before);
  plain.linkClicked(QStringLiteral("vesk://start/contacts"));
  EXPECT_EQ(plain.mBrowser->toHtml(), before);
}

TEST(GettingStartedDlgBaseTest, APageReadsNoFileThatItsBackgroundsName)
{
  ensureWidgetApplication();
  UntouchedFiles untouched;
  GettingStartedDlgBase page;
  page.mBrowser->setHtml(QString::fromStdString(untouched.backgroundsPage(TestFolder::make("named"))));
  page.show();
  saveScreenshot(page, "backgrounds");
  EXPECT_TRUE(page.mBrowser->toPlainText().contains(QStringLiteral("cell")));
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}
