// The list-view layer driven as the user drives it: clicks, keys, renames, check items, drops, scrolling.
#include "controls/LegacyCheckListItem.h"
#include "controls/LegacyHeader.h"
#include "controls/LegacyListView.h"

#include "controls/tests/ListViewTestSupport.h"
#include "platform/modal/ModalQuestion.h"

#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace
{

// A view that notes where its contents handlers were called and what it painted as empty area.
class NotingView : public LegacyListView
{
public:
  // Positions as the press handler received them, in contents coordinates: with the view scrolled
  // down by 200, a press at viewport y 12 is noted as y 212.
  QList<QPoint> presses;
  QList<QRect> emptyAreas;

protected:
  // The position is noted before the base class handles the press. The base call must stay, since
  // the tests read the current item and the selection that a click leaves behind.
  void contentsMousePressEvent(QMouseEvent* event) override
  {
    presses << event->position().toPoint();
    LegacyListView::contentsMousePressEvent(event);
  }
  // Does not call the base class: the fill here is all that is painted for the noted area, in a
  // pale colour that shows up in the screenshots.
  void paintEmptyArea(QPainter* painter, QRect const& rect) override
  {
    emptyAreas << rect;
    painter->fillRect(rect, QColor(250, 240, 200));
  }
};

// An item that notes how its renames ended, and may act on them as real windows do.
class RenamingItem : public LegacyListViewItem
{
public:
  using LegacyListViewItem::LegacyListViewItem;
  // Runs after the base class has handled the end of the rename, when the item already holds the
  // new text. It may stay empty.
  std::function<void(RenamingItem*)> onOk;
  std::function<void(RenamingItem*)> onCancel;
  // The ends in the order they came, such as "ok 0 editor gone" or "cancel 1", where the number is
  // the column.
  QStringList ends;

protected:
  // The view is asked about its editor before the base class runs, so the entry tells whether the
  // editor had already closed when the item was called. The callback comes last because it may
  // start another rename or change the item.
  void okRename(int column) override
  {
    ends << QStringLiteral("ok %1 editor %2").arg(column).arg(listView()->isRenaming() ? "open" : "gone");
    LegacyListViewItem::okRename(column);
    if (onOk)
      onOk(this);
  }
  // The callback may delete this item, so it has to be the last statement: nothing here may touch
  // a member after it returns.
  void cancelRename(int column) override
  {
    ends << QStringLiteral("cancel %1").arg(column);
    LegacyListViewItem::cancelRename(column);
    if (onCancel)
      onCancel(this);
  }
};

// Bases are constructed before members, so whatever WithApplication sets up exists before the view
// does. The same order in reverse destroys the view first.
class Interaction : public testing::Test, public WithApplication
{
protected:
  void SetUp() override
  {
    view.addColumn("Name", 150);
    view.addColumn("Size", 80);
    // Unsorted, so that rows stay where insertion put them and a rename cannot move the row under
    // test.
    view.setSorting(-1);
    // A new item goes to the top of an unsorted view, so the names are added from last to first
    // and show as Alpha, Beta, Gamma.
    for (char const* name : {"Gamma", "Beta", "Alpha"}) {
      auto* item = new RenamingItem(&view);
      item->setText(0, name);
      item->setText(1, QString::number(qstrlen(name)));
      // Column 1 is left without renaming, which the tests use to check that a click or a
      // startRename there opens no editor.
      item->setRenameEnabled(0, true);
      // Inserted at the front to match the rows: items[0] is the top row. The vector holds plain
      // pointers, so an entry must not be used once its item has been deleted.
      items.insert(items.begin(), item);
    }
    showView(view);
  }

  // The answerer is static and may hold a lambda that refers to locals of a finished test, so it
  // is taken away after every test.
  void TearDown() override { ModalQuestion::SetDialogAnswerer(nullptr); }

  // Lets queued calls (the ends of renames) run.
  static void settle()
  {
    // Several rounds, because a call that runs in one round may queue another, as when the end of
    // one rename starts the next.
    for (int i = 0; i < 3; ++i)
      QApplication::processEvents();
    // Outside an event loop, processEvents leaves DeferredDelete events waiting. Sending them here
    // deletes the objects that were handed to deleteLater.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  NotingView view;
  std::vector<RenamingItem*> items; // Alpha, Beta, Gamma
};

TEST_F(Interaction, ClicksCarryTheItemOrNullOverEmptySpace)
{
  // The signal has two overloads and both are watched: one carries the item alone, the other also
  // the global position and the column.
  QSignalSpy clicked(&view, qOverload<LegacyListViewItem*>(&LegacyListView::clicked));
  QSignalSpy clickedAt(&view, qOverload<LegacyListViewItem*, QPoint const&, int>(&LegacyListView::clicked));
  QSignalSpy pressed(&view, qOverload<LegacyListViewItem*>(&LegacyListView::pressed));
  QSignalSpy buttonClicked(&view, &LegacyListView::mouseButtonClicked);
  QSignalSpy menu(&view, &LegacyListView::contextMenuRequested);
  QSignalSpy rightClicked(&view, &LegacyListView::rightButtonClicked);

  // The first column is 150 wide, so x 170 lies 20 pixels into the second one, and column 1 is
  // expected below.
  clickRow(view, items[1], Qt::LeftButton, 170);
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked.at(0).at(0).value<LegacyListViewItem*>(), items[1]);
  EXPECT_EQ(clickedAt.at(0).at(2).toInt(), 1) << "the column clicked";
  EXPECT_EQ(clickedAt.at(0).at(1).toPoint(), view.viewport()->mapToGlobal(rowPoint(view, items[1], 170)));
  EXPECT_EQ(pressed.count(), 1);
  EXPECT_EQ(buttonClicked.at(0).at(0).toInt(), int(Qt::LeftButton));
  EXPECT_EQ(view.currentItem(), items[1]);
  EXPECT_TRUE(items[1]->isSelected());

  // Five pixels above the bottom edge, well below the three rows, so no item lies under the point.
  QPoint const empty(20, view.viewport()->height() - 5);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, empty);
  ASSERT_EQ(clicked.count(), 2);
  EXPECT_EQ(clicked.at(1).at(0).value<LegacyListViewItem*>(), nullptr);
  EXPECT_EQ(clickedAt.at(1).at(2).toInt(), 0);

  QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, empty);
  ASSERT_EQ(menu.count(), 1);
  EXPECT_EQ(menu.at(0).at(0).value<LegacyListViewItem*>(), nullptr);
  // The menu position is global, ready for popping up a menu, while the mouse event was sent in
  // viewport coordinates.
  EXPECT_EQ(menu.at(0).at(1).toPoint(), view.viewport()->mapToGlobal(empty));
  ASSERT_EQ(rightClicked.count(), 1);
  EXPECT_EQ(rightClicked.at(0).at(0).value<LegacyListViewItem*>(), nullptr);

  clickRow(view, items[2], Qt::RightButton);
  EXPECT_EQ(menu.at(1).at(0).value<LegacyListViewItem*>(), items[2]);

  // Pressed on one item, released on another: no click.
  QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(view, items[0]));
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(view, items[2]));
  // Still the two left clicks from above: neither the right clicks nor this press and release
  // added one.
  EXPECT_EQ(clicked.count(), 2);
}

TEST_F(Interaction, DoubleClicksAndKeys)
{
  // Gives Alpha something to open. The child's row appears in the list of rows once the double
  // click has opened its parent.
  auto* child = new LegacyListViewItem(items[0]);
  child->setText(0, "Alpha's child");
  QSignalSpy doubleClicked(&view, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked));
  QSignalSpy returnPressed(&view, &LegacyListView::returnPressed);
  QSignalSpy spacePressed(&view, &LegacyListView::spacePressed);

  QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(view, items[0]));
  ASSERT_EQ(doubleClicked.count(), 1);
  EXPECT_EQ(doubleClicked.at(0).at(0).value<LegacyListViewItem*>(), items[0]);
  EXPECT_TRUE(items[0]->isOpen()) << "a double click opens an item with children";
  EXPECT_EQ(rowTexts(view), (QStringList{"Alpha", "Alpha's child", "Beta", "Gamma"}));

  view.setFocus();
  // Moves the current item away from the one double clicked, so the key signals can be seen to
  // carry the current item. Up then leads from Gamma to Beta.
  view.setCurrentItem(items[2]);
  QTest::keyClick(&view, Qt::Key_Return);
  ASSERT_EQ(returnPressed.count(), 1);
  EXPECT_EQ(returnPressed.at(0).at(0).value<LegacyListViewItem*>(), items[2]);
  QTest::keyClick(&view, Qt::Key_Space);
  ASSERT_EQ(spacePressed.count(), 1);
  QTest::keyClick(&view, Qt::Key_Up);
  EXPECT_EQ(view.currentItem(), items[1]);
}

// Each step builds on the one before: the first click selects Beta, and the later clicks find it
// current and selected. The rename waits for the double-click interval to pass, because until then
// a second click could still make it a double click.
TEST_F(Interaction, AClickOnTheCurrentSelectedItemRenamesItsColumnUnlessADoubleClickFollows)
{
  clickRow(view, items[1]);
  settle();
  ASSERT_TRUE(items[1]->isSelected());
  EXPECT_FALSE(view.isRenaming()) << "the click that selects the item renames nothing";

  clickRow(view, items[1], Qt::LeftButton, 170);
  // That nothing happens can be seen only after the delay has run out, so the wait is twice the
  // double-click interval.
  QTest::qWait(QApplication::doubleClickInterval() * 2);
  EXPECT_FALSE(view.isRenaming()) << "its column 1 may not be renamed";

  clickRow(view, items[1]);
  // The editor opens from a timer, so this polls while events run. The ten seconds are an upper
  // limit for slow machines, not a fixed wait.
  QTRY_VERIFY_WITH_TIMEOUT(view.isRenaming(), 10000);
  // The view gives its rename editor this object name and makes it a descendant of the viewport,
  // which is how the tests get hold of it.
  auto* const editor = view.viewport()->findChild<QLineEdit*>(QStringLiteral("qt_renamebox"));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("Beta"));
  // Closes the editor and leaves Beta current and selected, the state in which a single click
  // would rename, before the double click is tried.
  QTest::keyClick(editor, Qt::Key_Escape);
  settle();
  EXPECT_FALSE(view.isRenaming());

  QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(view, items[1]));
  QTest::qWait(QApplication::doubleClickInterval() * 2);
  EXPECT_FALSE(view.isRenaming()) << "a double click is no click that renames";
}

// Return works in two stages: the view closes the editor at once, and the item's okRename follows
// from the event loop. Code in okRename may therefore open a new editor or a dialog without
// meeting the old one.
TEST_F(Interaction, ARenameAcceptedByReturnEndsAfterTheEditorHasGone)
{
  QSignalSpy renamed(&view, qOverload<LegacyListViewItem*, int, QString const&>(&LegacyListView::itemRenamed));
  QSignalSpy renamedShort(&view, qOverload<LegacyListViewItem*, int>(&LegacyListView::itemRenamed));
  items[1]->startRename(0);
  ASSERT_TRUE(view.isRenaming());
  auto* editor = view.viewport()->findChild<QLineEdit*>("qt_renamebox");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "Beta");
  EXPECT_EQ(view.currentItem(), items[1]);
  saveScreenshot(view, "renaming");
  // The text is typed, not set. The expected result is "Bravo" and not "BetaBravo", so the old
  // name has to be selected when the editor opens.
  QTest::keyClicks(editor, "Bravo");
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_FALSE(view.isRenaming());
  EXPECT_TRUE(items[1]->ends.isEmpty()) << "the item hears of it from the event loop";
  settle();
  // "gone" was noted inside okRename, which shows that the view had stopped renaming before it
  // told the item.
  EXPECT_EQ(items[1]->ends, QStringList{"ok 0 editor gone"});
  EXPECT_EQ(items[1]->text(0), "Bravo");
  ASSERT_EQ(renamed.count(), 1);
  EXPECT_EQ(renamed.at(0).at(2).toString(), "Bravo");
  // Both overloads of the signal report the same rename, once each.
  EXPECT_EQ(renamedShort.count(), 1);

  // A column whose renaming is not enabled opens nothing.
  items[1]->startRename(1);
  EXPECT_FALSE(view.isRenaming());
}

// An item whose column 1 is edited in a spin box, a composite editor that hands its focus to its
// field. The view places it and watches that field; the item reads the box and closes it itself.
class SpinRenamingItem : public RenamingItem
{
public:
  using RenamingItem::RenamingItem;
  // Stays -1 until a commit finds an open spin box. A spin box with its default range of 0 to 99
  // can never give that value.
  int committed = -1;

  // What a window's own key handling does with Return: the item commits while its box is open.
  void commit()
  {
    // The cast gives null when no editor is open or when it is of another kind. Nothing is
    // recorded then, but the removal below still runs.
    if (auto* box = qobject_cast<QSpinBox*>(renameBox()))
      committed = box->value();
    // Closes the editor without an ok or a cancel: the item's text stays as it was, and neither
    // okRename nor cancelRename is called.
    removeRenameBox();
  }

protected:
  // Columns other than 1 keep the usual editor. The name is not set on the box here, yet the test
  // finds the box under it, so the naming is left to the caller.
  QWidget* createRenamer(int column, QWidget* parent, char const* name) override
  {
    if (column != 1)
      return RenamingItem::createRenamer(column, parent, name);
    auto* box = new QSpinBox(parent);
    // Text that is no number gives 0, and the box limits the value to its range. The test's "4"
    // opens as 4.
    box->setValue(text(1).toInt());
    return box;
  }
};

// A view that hands Return in an open editor to its item, as the windows with such editors do.
class CommittingView : public LegacyListView
{
public:
  // Set by the test and not owned. The filter checks it for null, since events can arrive before
  // it is set.
  SpinRenamingItem* item = nullptr;

protected:
  // Return is taken before the base class sees it; otherwise the view would end the rename in its
  // own way. All other events, Escape among them, go on to the view's filter.
  bool eventFilter(QObject* object, QEvent* event) override
  {
    // The type is checked first because the cast to QKeyEvent holds only for key events. Without
    // an open editor, Return passes through as usual.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return && item &&
        isRenaming()) {
      item->commit();
      // True ends the delivery here, so the field does not handle a Return for a box that has just
      // been removed.
      return true;
    }
    return LegacyListView::eventFilter(object, event);
  }
};

TEST(ListViewEditors, AnItemMayEditInAnyWidgetWhoseFieldTheViewWatches)
{
  // This test has no fixture, and a widget cannot be created before the QApplication exists.
  ensureWidgetApplication();
  CommittingView view;
  view.addColumn("Name", 150);
  view.addColumn("Size", 80);
  auto* item = new SpinRenamingItem(&view);
  item->setText(1, "4");
  item->setRenameEnabled(1, true);
  view.item = item;
  showView(view);
  item->startRename(1);
  auto* box = view.viewport()->findChild<QSpinBox*>("qt_renamebox");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->value(), 4);
  EXPECT_EQ(renameEditor(view), nullptr);
  // Differs from the 4 the box opened with, so the committed 7 can have come only from the open
  // editor.
  box->setValue(7);
  QWidget* field = box;
  // Keys have to go to the widget that would hold the focus, found at the end of the chain of
  // focus proxies. Without a proxy this is the box itself.
  while (field->focusProxy())
    field = field->focusProxy();
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_FALSE(view.isRenaming());
  EXPECT_EQ(item->committed, 7);
  // Closing the box told the item nothing, and no text was stored for it.
  QApplication::processEvents();
  EXPECT_TRUE(item->ends.isEmpty());
  EXPECT_EQ(item->text(1), "4");

  // Escape in the field is the view's own: the rename is cancelled.
  item->startRename(1);
  box = view.viewport()->findChild<QSpinBox*>("qt_renamebox");
  ASSERT_NE(box, nullptr);
  field = box;
  while (field->focusProxy())
    field = field->focusProxy();
  QTest::keyClick(field, Qt::Key_Escape);
  // The cancel reaches the item through the event loop, so events must run before its notes are
  // read.
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
  EXPECT_EQ(item->ends, QStringList{"cancel 1"});
}

// Covers the bulk selection's three rules: a null entry is passed over, a later call adds to the
// selection instead of replacing it, and no selectionChanged is sent.
TEST_F(Interaction, ManyItemsAreSelectedSilentlyInOneStep)
{
  // The mode has to allow more than one selected item, which Single does not.
  view.setSelectionMode(LegacyListView::Extended);
  QSignalSpy changed(&view, qOverload<>(&LegacyListView::selectionChanged));
  view.selectItemsSilently({items[0], items[2], nullptr});
  EXPECT_TRUE(items[0]->isSelected());
  EXPECT_FALSE(items[1]->isSelected());
  EXPECT_TRUE(items[2]->isSelected());
  view.selectItemsSilently({items[1]});
  EXPECT_TRUE(items[1]->isSelected());
  EXPECT_TRUE(items[0]->isSelected());
  EXPECT_EQ(changed.count(), 0);
}

// One table drives the three ways out of an open editor. In every row the editor holds "Gamma 2",
// so the item's text afterwards tells whether that was stored or dropped.
TEST_F(Interaction, ARenameEndsByEscapeOrLossOfFocusAsTheDefaultActionSays)
{
  // A second window for the focus to move to when a case leaves the editor without a key.
  QLineEdit elsewhere;
  elsewhere.show();
  struct Case
  {
    char const* name;
    LegacyListView::RenameAction action;
    bool escape;
    char const* end;
    char const* text;
  };
  // Escape is paired with Accept on purpose: its "cancel 0" then cannot come from the default
  // action. The two losses of focus differ in that action alone.
  Case const cases[] = {{"Escape", LegacyListView::Accept, true, "cancel 0", "Gamma"},
                        {"focus lost, Reject (the default)", LegacyListView::Reject, false, "cancel 0", "Gamma"},
                        {"focus lost, Accept", LegacyListView::Accept, false, "ok 0 editor gone", "Gamma 2"}};
  EXPECT_EQ(view.defaultRenameAction(), LegacyListView::Reject);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one item, so its notes and its name are put back first. Otherwise the end of
    // an earlier case would stay in the list compared below.
    items[2]->ends.clear();
    items[2]->setText(0, "Gamma");
    view.setDefaultRenameAction(c.action);
    view.activateWindow();
    // Focus changes take effect only in the active window. It is set directly as well, so that the
    // case does not depend on a window manager granting the request.
    QApplication::setActiveWindow(&view);
    items[2]->startRename(0);
    auto* editor = view.viewport()->findChild<QLineEdit*>("qt_renamebox");
    ASSERT_NE(editor, nullptr);
    editor->setText("Gamma 2");
    if (c.escape) {
      QTest::keyClick(editor, Qt::Key_Escape);
    } else {
      elsewhere.activateWindow();
      QApplication::setActiveWindow(&elsewhere);
      elsewhere.setFocus();
      QApplication::processEvents();
    }
    // Checked before settle: the editor closes at once, and only the item's part comes later.
    EXPECT_FALSE(view.isRenaming());
    settle();
    EXPECT_EQ(items[2]->ends, QStringList{c.end});
    EXPECT_EQ(items[2]->text(0), c.text);
  }
}

// Follows one item through three ends in a row: a rename refused with a message box, the editor
// opened again from within okRename, and an Escape upon which the item deletes itself.
TEST_F(Interaction, TheEndOfARenameMayRenameAgainAskOrDeleteTheItem)
{
  // Refused: a box, and the editor opens again on the old name, as a folder tree does with a duplicate.
  int asked = 0;
  // Answers in the user's place. Closing the box lets the modal call return; without an answerer
  // the test would wait for a click. The lambda holds a reference to the local counter.
  ModalQuestion::SetDialogAnswerer([&](QDialog& box) {
    ++asked;
    saveScreenshot(box, "duplicate-name");
    box.close();
  });
  // The new text is already stored when this runs, so a refusal has to put the old name back
  // before it opens the editor again.
  items[0]->onOk = [&](RenamingItem* item) {
    if (item->text(0) == "Beta") {
      ModalQuestion::Box(QMessageBox::Information, nullptr, "Unable to Rename Item.", "An Item already exists with that name");
      item->setText(0, "Alpha");
      item->startRename(0);
    }
  };
  items[0]->startRename(0);
  auto* editor = view.viewport()->findChild<QLineEdit*>("qt_renamebox");
  ASSERT_NE(editor, nullptr);
  editor->setText("Beta");
  QTest::keyClick(editor, Qt::Key_Return);
  settle();
  EXPECT_EQ(asked, 1);
  ASSERT_TRUE(view.isRenaming()) << "the editor opened again";
  // Looked up anew, since the earlier pointer belongs to the rename that has ended and may no
  // longer be valid.
  auto* again = view.viewport()->findChild<QLineEdit*>("qt_renamebox");
  EXPECT_EQ(again->text(), "Alpha");

  // Cancelled: a new item that the user did not name takes itself away.
  items[0]->onCancel = [](RenamingItem* item) { delete item; };
  // The cancel runs inside settle, and the item deletes itself there. From then on items[0] points
  // to nothing usable, so what follows reads the view alone.
  QTest::keyClick(again, Qt::Key_Escape);
  settle();
  EXPECT_EQ(topTexts(view), (QStringList{"Beta", "Gamma"}));
  EXPECT_FALSE(view.isRenaming());
}

// An open editor must not outlive its item. Both ways of losing the item end the rename at once,
// before events run.
TEST_F(Interaction, DeletingTheItemOrClearingTheViewEndsItsRename)
{
  items[1]->startRename(0);
  ASSERT_TRUE(view.isRenaming());
  delete items[1];
  EXPECT_FALSE(view.isRenaming());
  // Runs whatever the ended rename may have queued; none of it may reach the deleted item.
  settle();
  items[2]->startRename(0);
  view.clear();
  EXPECT_FALSE(view.isRenaming());
  settle();
  EXPECT_EQ(view.childCount(), 0);
}

// Toggling has several possible triggers for one gesture, so the states are checked after each
// step: a change handled twice would show the old state again.
TEST_F(Interaction, ACheckItemTogglesOnlyThroughActivationAndOnce)
{
  // A view of its own, as the fixture's rows are plain renaming items without boxes.
  LegacyListView checks;
  checks.addColumn("Option", 200);
  checks.setSorting(-1);
  auto* box = new LegacyCheckListItem(&checks, "Remind me", LegacyCheckListItem::CheckBox);
  auto* controller = new LegacyCheckListItem(&checks, "Priority", LegacyCheckListItem::RadioButtonController);
  auto* low = new LegacyCheckListItem(controller, "Low", LegacyCheckListItem::RadioButton);
  auto* high = new LegacyCheckListItem(controller, "High", LegacyCheckListItem::RadioButton);
  // The radio buttons are children of the controller and have no row to click while it is closed.
  controller->setOpen(true);
  showView(checks);
  EXPECT_EQ(box->rtti(), 1);
  EXPECT_EQ(box->type(), LegacyCheckListItem::CheckBox);

  // The box's rectangle is in contents coordinates and the click needs viewport ones, so the
  // horizontal scroll offset is taken off. The helper takes only the x from it.
  QPoint const onBox = box->boxRect().center() - QPoint(checks.contentsX(), 0);
  clickRow(checks, box, Qt::LeftButton, onBox.x());
  EXPECT_TRUE(box->isOn()) << "a click on the box";
  clickRow(checks, box, Qt::LeftButton, 150);
  EXPECT_TRUE(box->isOn()) << "a click on the text does not toggle";
  checks.setFocus();
  // Goes to the current item, which is the check box clicked last. It was on, so one toggle gives
  // off and a second one would give on.
  QTest::keyClick(&checks, Qt::Key_Space);
  EXPECT_FALSE(box->isOn()) << "Space toggles once";
  QTest::mouseDClick(checks.viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(checks, box, onBox.x()));
  EXPECT_FALSE(box->isOn()) << "press toggles, double click press toggles back";

  clickRow(checks, low, Qt::LeftButton, low->boxRect().center().x());
  EXPECT_TRUE(low->isOn());
  // Low was on until now; its controller switches it off as High goes on.
  clickRow(checks, high, Qt::LeftButton, high->boxRect().center().x());
  EXPECT_TRUE(high->isOn());
  EXPECT_FALSE(low->isOn()) << "one radio button of a controller is on";
  clickRow(checks, high, Qt::LeftButton, high->boxRect().center().x());
  EXPECT_TRUE(high->isOn()) << "a radio button is switched on, never off, by a click";
  saveScreenshot(checks, "check-items");
}

// A controller's state is worked out from its boxes: all on gives On, none gives Off, a mixture
// gives NoChange. Clicks move through these states, and the mixed choice is remembered so that it
// can come back.
TEST_F(Interaction, ACheckBoxControllerShowsItsBoxesAndCyclesThroughTheMixedChoice)
{
  LegacyListView checks;
  checks.addColumn("Calendar", 200);
  checks.setSorting(-1);
  // Created from last to first, as new items go to the top. The rows read First, Second, Third,
  // the order used in the strings of boxes below.
  auto* controller = new LegacyCheckListItem(&checks, "Team", LegacyCheckListItem::CheckBoxController);
  auto* empty = new LegacyCheckListItem(&checks, "Empty", LegacyCheckListItem::CheckBoxController);
  auto* third = new LegacyCheckListItem(controller, "Third", LegacyCheckListItem::CheckBox);
  auto* second = new LegacyCheckListItem(controller, "Second", LegacyCheckListItem::CheckBox);
  auto* first = new LegacyCheckListItem(controller, "First", LegacyCheckListItem::CheckBox);
  controller->setOpen(true);
  // The boxes set one by one, as a window fills them: the controller shows them without being set.
  first->setOn(true);
  third->setOn(true);
  showView(checks);
  // First and Third are on and Second is off, hence NoChange, which does not count as on.
  EXPECT_EQ(controller->state(), LegacyCheckListItem::NoChange);
  EXPECT_FALSE(controller->isOn());
  saveScreenshot(checks, "check-controller");

  // Each box becomes 1 or 0, so "101" stands for First and Third on and Second off.
  auto boxes = [&] { return QString("%1%2%3").arg(first->isOn()).arg(second->isOn()).arg(third->isOn()); };
  auto click = [&] { clickRow(checks, controller, Qt::LeftButton, controller->boxRect().center().x() - checks.contentsX()); };
  struct Step
  {
    char const* boxes;
    LegacyCheckListItem::ToggleState state;
  };
  // Starts at the mixed 101. The clicks turn every box on, then every box off, then bring back the
  // remembered 101, and then turn every box on again.
  for (Step const& step : {Step{"111", LegacyCheckListItem::On}, Step{"000", LegacyCheckListItem::Off},
                           Step{"101", LegacyCheckListItem::NoChange}, Step{"111", LegacyCheckListItem::On}}) {
    click();
    EXPECT_EQ(boxes(), step.boxes);
    EXPECT_EQ(controller->state(), step.state);
  }
  // A box changed by itself changes what the controller shows. A click on a controller that is off
  // brings back the mixed choice kept when it last turned every box on, once; then every box goes on.
  second->setOn(false);
  EXPECT_EQ(controller->state(), LegacyCheckListItem::NoChange);
  // Turns every box off, so the next click starts from 000. The mixture kept from the last time
  // all were turned on, 101, comes back.
  controller->setOn(false);
  click();
  EXPECT_EQ(boxes(), "101");
  // The kept choice was used up by the click above, so from 000 this click goes straight to 111.
  controller->setOn(false);
  click();
  EXPECT_EQ(boxes(), "111");
  // A controller without boxes is a plain box.
  EXPECT_EQ(empty->state(), LegacyCheckListItem::Off);
  clickRow(checks, empty, Qt::LeftButton, empty->boxRect().center().x() - checks.contentsX());
  EXPECT_TRUE(empty->isOn());
}

// An item that takes drops of text.
class DropItem : public LegacyListViewItem
{
public:
  using LegacyListViewItem::LegacyListViewItem;
  // One entry for each drop, the text and the number of the action: a moved "letter.txt" is noted
  // as "letter.txt/2".
  QStringList received;
  int entered = 0;
  int left = 0;
  // Asked by what the drag carries: data without text is refused.
  bool acceptDrop(QMimeData const* data) const override { return data->hasText(); }

protected:
  void dropped(QDropEvent* event) override
  {
    received << event->mimeData()->text() + "/" + QString::number(LegacyListView::dropAction(event));
  }
  void dragEntered() override { ++entered; }
  void dragLeft() override { ++left; }
};

// Where a drop goes depends on what lies under it: an item that has drops enabled and accepts the
// data gets it, otherwise the view sends its signal.
TEST_F(Interaction, DropsReachTheItemThatTakesThemOrTheView)
{
  auto* target = new DropItem(&view);
  target->setText(0, "Inbox");
  target->setDropEnabled(true);
  // The viewport is the widget that receives the drag events, so it needs the flag as well as the
  // view.
  view.setAcceptDrops(true);
  view.viewport()->setAcceptDrops(true);
  QApplication::processEvents();
  // Lets the signal spy record arguments of this pointer type. The events live only as long as the
  // helper's call, so the test reads the count and not the pointers.
  qRegisterMetaType<QDropEvent*>();
  QSignalSpy dropped(&view, &LegacyListView::dropped);
  QMimeData data;
  data.setText("letter.txt");

  // Sends the events in the order of a real drag: enter, move, drop. A drop event starts out
  // ignored, so the returned flag shows that a handler accepted it.
  auto drop = [&](QPoint at, Qt::DropAction action) {
    QDragEnterEvent enter(at, action, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    QDragMoveEvent move(at, action, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    QDropEvent event(at, action, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
    return event.isAccepted();
  };
  EXPECT_TRUE(drop(rowPoint(view, target), Qt::MoveAction));
  EXPECT_EQ(target->received, QStringList{"letter.txt/2"});
  EXPECT_EQ(target->entered, 1);
  EXPECT_EQ(dropped.count(), 0);

  EXPECT_TRUE(drop(QPoint(10, view.viewport()->height() - 5), Qt::CopyAction));
  EXPECT_EQ(dropped.count(), 1) << "on empty space: the view's signal";
  EXPECT_TRUE(drop(rowPoint(view, items[0]), Qt::LinkAction)) << "an item that takes no drops: the view";
  EXPECT_EQ(dropped.count(), 2);
  EXPECT_EQ(target->received.size(), 1);

  // The viewport's own flag stays on, so the refusal below comes from the view's flag alone.
  view.setAcceptDrops(false);
  EXPECT_FALSE(drop(QPoint(10, view.viewport()->height() - 5), Qt::CopyAction));

  // Qt 3's numbers of drop actions.
  for (auto [action, number] : {std::pair{Qt::CopyAction, 0}, {Qt::LinkAction, 1}, {Qt::MoveAction, 2},
                                {Qt::TargetMoveAction, 3}, {Qt::IgnoreAction, 100}}) {
    // The constructor takes the actions that are possible; the one chosen is set separately on the
    // next line.
    QDropEvent event(QPointF(), action, &data, Qt::NoButton, Qt::NoModifier);
    event.setDropAction(action);
    EXPECT_EQ(LegacyListView::dropAction(&event), number);
  }
}

TEST_F(Interaction, ContentsCoordinatesFollowTheScrolling)
{
  // Enough rows to make the view scroll, on top of the fixture's three.
  for (int i = 0; i < 100; ++i)
    (new LegacyListViewItem(&view))->setText(0, QStringLiteral("Row %1").arg(i));
  QApplication::processEvents();
  QSignalSpy moving(&view, &LegacyListView::contentsMoving);
  view.setContentsPos(0, 200);
  EXPECT_EQ(view.contentsY(), 200);
  ASSERT_FALSE(moving.isEmpty());
  // The signal carries x and then y, so index 1 is the new vertical position.
  EXPECT_EQ(moving.last().at(1).toInt(), 200);
  EXPECT_GT(view.contentsHeight(), 100 * 10);

  view.presses.clear();
  // Viewport y 12 with the contents scrolled by 200 is contents y 212, the position expected of
  // the press.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 12));
  ASSERT_EQ(view.presses.size(), 1);
  EXPECT_EQ(view.presses.first(), QPoint(30, 212)) << "contents coordinates";
  LegacyListViewItem* const clicked = view.currentItem();
  ASSERT_NE(clicked, nullptr);
  // Together with the next check this says that the clicked row covers y 212: it starts at or
  // above it and ends below it.
  EXPECT_LE(clicked->itemPos(), 212);
  EXPECT_GT(clicked->itemPos() + clicked->height(), 212);
  EXPECT_EQ(view.itemAt(view.contentsToViewport(QPoint(5, 212))), clicked);
  EXPECT_EQ(view.viewportToContents(QPoint(1, 2)), QPoint(1, 202));
  // Scrolled into the rows: the rows are painted, not covered by the empty area.
  QImage const shot = view.viewport()->grab().toImage();
  // Counts dark pixels in the top left corner. The fill of the empty area is pale and adds none,
  // so the count shows that text was painted there.
  int ink = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x)
      ink += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
  EXPECT_GT(ink, 20);
  saveScreenshot(view, "scrolled");
}

TEST_F(Interaction, WhatNoItemCoversIsPaintedAsEmptyArea)
{
  // Drops what the first showing noted, so the areas checked come from the repaint below, which
  // paints before it returns.
  view.emptyAreas.clear();
  view.viewport()->repaint();
  ASSERT_FALSE(view.emptyAreas.isEmpty());
  // Below the last row, and behind each cell.
  int const rowsBottom = view.itemRect(items[2]).bottom();
  bool below = false;
  // One area below the last row is enough: the list also holds the areas behind the cells, which
  // lie higher up.
  for (QRect const& rect : view.emptyAreas)
    below = below || rect.top() > rowsBottom;
  EXPECT_TRUE(below);
  saveScreenshot(view, "empty-area");
}

TEST_F(Interaction, ColumnsGrowToFitAndAnyCanBeRemoved)
{
  LegacyListView list;
  // Without a width the column follows its widest text (Maximum). With a width given, as for Size,
  // it is Manual and keeps that width.
  int const name = list.addColumn("Name");
  int const size = list.addColumn("Size", 60);
  list.addColumn("Kind");
  EXPECT_EQ(list.columnWidthMode(name), LegacyListView::Maximum);
  EXPECT_EQ(list.columnWidthMode(size), LegacyListView::Manual);
  EXPECT_EQ(list.columnWidth(size), 60);
  auto* item = new LegacyListViewItem(&list);
  item->setText(0, "A rather long name of a document.pdf");
  item->setText(1, "12 KB");
  item->setText(2, "PDF");
  showView(list, QSize(500, 200));
  // Columns grow as rows are painted, so the widths are read only after a paint and a round of
  // events.
  list.viewport()->repaint();
  QApplication::processEvents();
  EXPECT_GE(list.columnWidth(name), QFontMetrics(list.font()).horizontalAdvance(item->text(0)));
  EXPECT_EQ(list.columnWidth(size), 60) << "a manual column keeps its width";
  saveScreenshot(list, "three-columns");

  // The columns after the removed one move down by one with their texts, widths and labels: Size
  // goes from 1 to 0 and keeps its 60 pixels, Kind goes from 2 to 1.
  list.removeColumn(0);
  EXPECT_EQ(list.columns(), 2);
  EXPECT_EQ(list.columnText(0), "Size");
  EXPECT_EQ(list.columnText(1), "Kind");
  EXPECT_EQ(item->text(0), "12 KB");
  EXPECT_EQ(item->text(1), "PDF");
  EXPECT_EQ(list.columnWidth(0), 60);
  EXPECT_EQ(list.header()->label(1), "Kind");
  saveScreenshot(list, "name-removed");
}

TEST_F(Interaction, APaintThatGrowsAColumnPaintsTheCellsAtTheGrownWidths)
{
  // Keeps the width each column's cell was last painted at.
  class WidthNotingItem : public LegacyListViewItem
  {
  public:
    using LegacyListViewItem::LegacyListViewItem;
    void paintCell(QPainter* painter, QPalette const& colourGroup, int column, int width, int alignment) override
    {
      // Overwritten at every paint, so the map ends with the width of the last one.
      painted[column] = width;
      LegacyListViewItem::paintCell(painter, colourGroup, column, width, alignment);
    }
    std::map<int, int> painted;
  };
  LegacyListView list;
  int const size = list.addColumn("Size", 60);
  int const name = list.addColumn("Name");
  auto* const item = new WidthNotingItem(&list);
  item->setText(size, "12 KB");
  item->setText(name, "A rather long name of a document that no first width fits.pdf");
  list.resize(600, 200);
  // Never shown before: the grab's paint is the first, and grows the name's column to its text.
  EXPECT_FALSE(list.grab().isNull());
  EXPECT_GE(list.columnWidth(name), QFontMetrics(list.font()).horizontalAdvance(item->text(name)));
  // Had the cell been painted before the column grew and not again, the noted width would be the
  // smaller one.
  EXPECT_EQ(item->painted[name], list.columnWidth(name));
  EXPECT_EQ(item->painted[size], 60);
  saveScreenshot(list, "grown-in-a-grab");
}

TEST_F(Interaction, TakenItemsAreDeletedLaterUnlessTheyComeBack)
{
  // The references turn false when their item is deleted, which a plain pointer could not show.
  LegacyItemRef alpha(items[0]);
  LegacyItemRef beta(items[1]);
  view.takeItem(items[0]);
  view.takeItem(items[1]);
  LegacyListView::deleteItemLater(items[0]);
  LegacyListView::deleteItemLater(items[1]);
  // Beta is put back before events run, and being in a view again is what saves it from the
  // deletion already asked for.
  view.insertItem(items[1]);
  EXPECT_TRUE(alpha);
  QApplication::processEvents();
  EXPECT_FALSE(alpha) << "deleted once the event loop ran";
  EXPECT_TRUE(beta) << "back in a view, so kept";
  EXPECT_EQ(topTexts(view), (QStringList{"Beta", "Gamma"}));
}

} // namespace
