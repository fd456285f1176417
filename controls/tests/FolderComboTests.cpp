// The folder combo: its path in both forms, the drop-down filled by the owner, and how a choice, Escape
// and clicks outside end it.
#include "controls/QtListViewCombo.h"

#include "controls/QtPopListView.h"
#include "controls/tests/ListViewTestSupport.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{

class FolderComboTest : public testing::Test, public WithApplication
{
protected:
  void SetUp() override
  {
    window.setObjectName("comboWindow");
    auto* layout = new QVBoxLayout(&window);
    combo = new QtListViewCombo(&window, "folderCombo");
    layout->addWidget(combo);
    layout->addStretch();
    popup = static_cast<QtPopListView*>(combo->getListView());
    // The owner fills the drop-down each time it is about to open.
    QObject::connect(combo, &QtListViewCombo::sLoadFolders, combo, [this] {
      ++loads;
      popup->clear();
      if (folders.isEmpty())
        return;
      for (QString const& name : folders) {
        auto* item = new LegacyListViewItem(popup);
        item->setText(0, name);
      }
      LegacyListViewItem* inbox = popup->findItem("Inbox", 0);
      for (char const* name : {"Sub", "A/B"})
        (new LegacyListViewItem(inbox))->setText(0, name);
    });
    window.move(50, 50);
    showView(window, QSize(260, 120));
  }

  QPushButton* button() { return combo->findChild<QPushButton*>("mButton"); }

  // Mouse events as the platform delivers them: to the window under the mouse, from where an open
  // pop-up takes them.
  static void mouseAt(QTest::MouseAction action, QWidget* widget, QPoint at, Qt::MouseButton which = Qt::LeftButton)
  {
    QWidget* const top = widget->window();
    QTest::mouseEvent(action, top->windowHandle(), which, Qt::NoModifier, widget->mapTo(top, at));
  }
  void clickButton() { mouseAt(QTest::MouseClick, button(), button()->rect().center()); }
  // A click at a point of the window above the combo, outside the drop-down.
  void clickOutside() { mouseAt(QTest::MouseClick, &window, QPoint(window.width() - 4, 3)); }

  QWidget window;
  QtListViewCombo* combo = nullptr;
  QtPopListView* popup = nullptr;
  QStringList folders{"Sent", "Inbox", "Drafts"};
  int loads = 0;
};

TEST_F(FolderComboTest, PathsShowWithSlashesAndComeBackWithTildes)
{
  QSignalSpy changed(combo, &QtListViewCombo::sPathChanged);
  combo->setPath("Inbox~Sub");
  EXPECT_EQ(combo->getLineEdit()->text(), "Inbox/Sub");
  EXPECT_EQ(combo->getPath(), "Inbox~Sub");
  combo->setPath("Inbox~A/B");
  EXPECT_EQ(combo->getPath(), "Inbox~A~B") << "a name with a slash comes back split";
  EXPECT_EQ(changed.count(), 0);
  combo->setResultedPath("Sent");
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(combo->getLineEdit()->text(), "Sent");
  EXPECT_TRUE(combo->getLineEdit()->isReadOnly());

  emit combo->sLoadFolders();
  EXPECT_TRUE(combo->doesPathExist("Inbox~Sub"));
  EXPECT_TRUE(combo->doesPathExist("Inbox"));
  EXPECT_FALSE(combo->doesPathExist("inbox~Sub")) << "case-sensitive";
  EXPECT_FALSE(combo->doesPathExist("Sub")) << "whole paths only";
  EXPECT_EQ(popup->getPathForItem(popup->findItem("A/B", 0)), "Inbox~A/B");
  saveScreenshot(window, "combo");
}

TEST_F(FolderComboTest, TheDropDownOpensBelowWithThePathSelectedAndOutlivesItsOpeningRelease)
{
  combo->setPath("Inbox~Sub");
  QPoint const onButton = button()->rect().center();
  mouseAt(QTest::MousePress, button(), onButton);
  EXPECT_EQ(loads, 1);
  ASSERT_TRUE(popup->isVisible());
  EXPECT_EQ(QApplication::activePopupWidget(), popup);
  EXPECT_EQ(popup->geometry().topLeft(), combo->mapToGlobal(combo->rect().bottomLeft()));
  EXPECT_EQ(popup->size(), QSize(combo->width(), 300));
  LegacyListViewItem* const sub = popup->findItem("Sub", 0);
  EXPECT_TRUE(sub->isSelected());
  EXPECT_TRUE(sub->parent()->isOpen());
  saveScreenshot(*popup, "drop-down");

  QSignalSpy changed(combo, &QtListViewCombo::sPathChanged);
  mouseAt(QTest::MouseRelease, button(), onButton);
  EXPECT_TRUE(popup->isVisible()) << "the release of the opening click";
  clickOutside();
  EXPECT_FALSE(popup->isVisible()) << "a later click outside closes it";
  EXPECT_FALSE(button()->isDown());
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(combo->getPath(), "Inbox~Sub");
}

TEST_F(FolderComboTest, AClickedFolderOrReturnChoosesEscapeDoesNot)
{
  QSignalSpy changed(combo, &QtListViewCombo::sPathChanged);
  auto open = [this] {
    clickButton();
    ASSERT_TRUE(popup->isVisible());
  };

  open();
  LegacyListViewItem* const inbox = popup->findItem("Inbox", 0);
  popup->setOpen(inbox, true);
  QApplication::processEvents();
  LegacyListViewItem* const folder = popup->findItem("A/B", 0);
  mouseAt(QTest::MouseClick, popup->viewport(), rowPoint(*popup, folder));
  EXPECT_FALSE(popup->isVisible());
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(combo->getLineEdit()->text(), "Inbox/A/B");
  saveScreenshot(window, "chosen");

  open();
  QTest::keyClick(popup, Qt::Key_Down);
  QTest::keyClick(popup, Qt::Key_Escape);
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(changed.count(), 1) << "Escape changes nothing";
  EXPECT_EQ(combo->getLineEdit()->text(), "Inbox/A/B");

  combo->setPath("Sent");
  open();
  QTest::keyClick(popup, Qt::Key_Up);
  QTest::keyClick(popup, Qt::Key_Return);
  EXPECT_FALSE(popup->isVisible());
  ASSERT_EQ(changed.count(), 2);
  EXPECT_EQ(combo->getPath(), popup->getPathForItem(popup->currentItem()));
  EXPECT_NE(combo->getPath(), "Sent");
}

TEST_F(FolderComboTest, AMissingPathSelectsTheFirstFolderAndAnEmptyTreeNothing)
{
  combo->setPath("Inbox~Gone");
  clickButton();
  ASSERT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->selectedItem(), popup->firstChild());
  EXPECT_EQ(popup->firstChild()->text(0), "Drafts");
  clickOutside();
  ASSERT_FALSE(popup->isVisible());

  folders.clear();
  clickButton();
  EXPECT_EQ(popup->selectedItem(), nullptr);
  saveScreenshot(*popup, "empty");
  QTest::keyClick(popup, Qt::Key_Return);
  EXPECT_TRUE(popup->isVisible()) << "Return without a current folder does nothing";
  QTest::keyClick(popup, Qt::Key_Escape);
  EXPECT_FALSE(popup->isVisible());
}

TEST_F(FolderComboTest, TheFieldOpensOnALeftPressAndReportsARightOne)
{
  QSignalSpy right(combo, &QtListViewCombo::sRightMouseClicked);
  combo->setPath("Sent");
  mouseAt(QTest::MouseClick, combo->getLineEdit(), QPoint(5, 5), Qt::RightButton);
  EXPECT_EQ(right.count(), 1);
  EXPECT_FALSE(popup->isVisible());
  EXPECT_FALSE(combo->getLineEdit()->hasSelectedText());

  mouseAt(QTest::MouseClick, combo->getLineEdit(), QPoint(5, 5));
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(combo->getLineEdit()->cursorPosition(), 4) << "the press places no cursor";
  QTest::keyClick(popup, Qt::Key_Escape);
}

} // namespace
