/*
 * Checks the history form without its working subclass: the table's columns and settings, the
 * toolbar, the list of slots and the way to them. One test uses a subclass that only notes which
 * slot was called, to show that shortcuts and clicks arrive. Another uses the plain form, whose
 * slots answer with a warning, and compares the warnings in order. Together they pin down names,
 * texts and order, so a change to the form must be repeated here.
 */
#include "plugins/creditinfo-a/VornHistoryListView.h"
#include "plugins/creditinfo-a/VornHistoryPanelBase.h"
#include "plugins/creditinfo-common/testsupport/FormTestSupport.h"
#include "tests/support/WidgetTestSupport.h"

#include <QAction>
#include <QLayout>
#include <QToolBar>

#include <gtest/gtest.h>

namespace
{
// Overrides the slots and writes down their names, so a test can compare the calls and their
// order. The two master delete form slots are not overridden.
class NotingVornHistoryPanel : public VornHistoryPanelBase
{
public:
  QStringList called;
  void editCut() override { called << "editCut"; }
  void addEntry() override { called << "addEntry"; }
  void editPaste() override { called << "editPaste"; }
  void deleteEntries() override { called << "deleteEntries"; }
  void copyEntries() override { called << "copyEntries"; }
  void historyClicked(LegacyListViewItem*, QPoint const&, int column) override
  {
    // Only the column is noted, so column 2 gives "historyClicked 2"; the item and the point are
    // not checked.
    called << QStringLiteral("historyClicked %1").arg(column);
  }
};

class VornHistoryPanelBaseTest : public ::testing::Test
{
protected:
  // Qt needs an application object before the first widget is made.
  void SetUp() override { ensureWidgetApplication(); }
};
} // namespace

TEST_F(VornHistoryPanelBaseTest, BuildsTheTableAndAToolbarOfFiveButtonsInTwoGroups)
{
  VornHistoryPanelBase form;
  EXPECT_EQ(form.objectName(), "VornHistoryPanelBase");
  EXPECT_EQ(form.windowTitle(), "History");
  // Only a lower limit, because the layout may ask for more than 600 by 480 with another font or
  // style.
  EXPECT_GE(form.width(), 600);
  EXPECT_GE(form.height(), 480);
  EXPECT_EQ(form.centralWidget()->objectName(), "qt_central_widget");
  EXPECT_EQ(form.centralWidget()->layout()->objectName(), "VornHistoryPanelBaseLayout");
  // A name given to the form must not pass to the layout. The temporary form lives until the end
  // of the expression, long enough for the name to be read.
  EXPECT_EQ(VornHistoryPanelBase(nullptr, "panel").centralWidget()->layout()->objectName(),
            "VornHistoryPanelBaseLayout");

  ASSERT_EQ(form.mHistory->objectName(), "mHistory");
  QStringList columns;
  for (int i = 0; i < form.mHistory->columns(); ++i)
    columns << form.mHistory->columnText(i);
  EXPECT_EQ(columns, QStringList({"Reported On", "Resolved On", "Completed", "Bureau", "Account Type", "Company Name",
                                  "Account No.", "Balance", "Action"}));
  EXPECT_EQ(form.mHistory->selectionMode(), SmartListView::Extended);
  EXPECT_TRUE(form.mHistory->allColumnsShowFocus());
  EXPECT_TRUE(form.mHistory->showSortIndicator());
  EXPECT_EQ(form.mHistory->defaultRenameAction(), SmartListView::Reject);
  EXPECT_TRUE(form.mHistory->whatsThis().contains("hilite the row(s) and press the Space bar."));
  EXPECT_TRUE(form.mHistory->whatsThis().endsWith(
      "data more quickly:\n- The enter key moves to the next cell in the row.\n- Holding down the shift key while "
      "pressing the enter key moves to the previous cell in the row.\n- The escape key aborts any changes made to the "
      "current cell being edited."));

  EXPECT_EQ(form.toolBarArea(form.mToolBar), Qt::TopToolBarArea);
  EXPECT_EQ(form.mToolBar->windowTitle(), "Tools");
  QList<QAction*> const shown = form.mToolBar->actions();
  // Five buttons and the separator between the groups: two, one and three actions. The fixed
  // positions below rely on this count, hence the ASSERT.
  ASSERT_EQ(shown.size(), 6);
  EXPECT_EQ(shown[0], form.mAddAction);
  EXPECT_EQ(shown[1], form.mDeleteAction);
  EXPECT_TRUE(shown[2]->isSeparator());
  EXPECT_EQ(shown.mid(3), QList<QAction*>({form.mEditCutAction, form.mEditCopyAction, form.mEditPasteAction}));
  // The separator has no icon and is let through; each of the other actions must have one.
  for (QAction* action : shown)
    EXPECT_TRUE(action->isSeparator() || !action->icon().isNull()) << action->objectName().toStdString();
  // The "&" marks the shortcut letter in the menu text, and the toolbar's text must come without
  // it.
  EXPECT_EQ(form.mEditCopyAction->text(), "C&opy");
  EXPECT_EQ(form.mEditCopyAction->iconText(), "Copy");
  EXPECT_EQ(form.mAddAction->whatsThis(), "Click this button to create a new row in the table.");

  showLaidOut(form);
  saveScreenshot(form, "VornHistoryPanelBase");
}

TEST_F(VornHistoryPanelBaseTest, ShortcutsAndTheTablesClickReachTheSlots)
{
  // The full list in the order of declaration, so a slot added, renamed or moved in the form
  // changes this result.
  EXPECT_EQ(ownSlots(VornHistoryPanelBase::staticMetaObject),
            QStringList({"editCut()", "addEntry()", "editPaste()", "deleteEntries()", "copyEntries()",
                         "printMasterDeleteForm()", "previewMasterDeleteForm()",
                         "historyClicked(LegacyListViewItem*,QPoint,int)", "languageChange()"}));
  EXPECT_STREQ(VornHistoryPanelBase::staticMetaObject.superClass()->className(), "QMainWindow");

  NotingVornHistoryPanel form;
  form.show();
  form.activateWindow();
  // Shortcuts reach only the active window, so the keys must not be sent before the window system
  // has made it active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(slotsOfEditShortcuts(form.mHistory, form.called),
            QStringList({"addEntry", "deleteEntries", "editCut", "copyEntries", "editPaste"}));
  // Drops what the shortcuts noted, so the click is compared alone.
  form.called.clear();
  // The signal is emitted directly with a null item, which is allowed here because the noting slot
  // does not use it.
  emit form.mHistory->clicked(nullptr, QPoint(3, 4), 2);
  EXPECT_EQ(form.called, QStringList("historyClicked 2"));
}

TEST_F(VornHistoryPanelBaseTest, EverySlotOfTheFormAloneWarnsThatItIsNotImplemented)
{
  VornHistoryPanelBase form;
  // Made after the form, so warnings given while the form is built are not among the lines
  // compared.
  CapturedWarnings warnings;
  // The order of this list is the order of the first five expected lines, so both must be changed
  // together.
  for (QAction* action : {form.mEditCutAction, form.mAddAction, form.mEditPasteAction, form.mDeleteAction,
                          form.mEditCopyAction})
    action->trigger();
  // Called directly, since neither slot belongs to one of the five actions above. With the click
  // they bring the total to 5 + 2 + 1 = 8 lines.
  form.printMasterDeleteForm();
  form.previewMasterDeleteForm();
  emit form.mHistory->clicked(nullptr, QPoint(), 0);
  // The last message names QListViewItem although the slot takes a LegacyListViewItem. The
  // comparison is by exact text, so the message and this line have to agree letter for letter.
  EXPECT_EQ(warnings.lines,
            QStringList({"VornHistoryPanelBase::editCut(): Not implemented yet",
                         "VornHistoryPanelBase::addEntry(): Not implemented yet",
                         "VornHistoryPanelBase::editPaste(): Not implemented yet",
                         "VornHistoryPanelBase::deleteEntries(): Not implemented yet",
                         "VornHistoryPanelBase::copyEntries(): Not implemented yet",
                         "VornHistoryPanelBase::printMasterDeleteForm(): Not implemented yet",
                         "VornHistoryPanelBase::previewMasterDeleteForm(): Not implemented yet",
                         "VornHistoryPanelBase::historyClicked(QListViewItem*,const QPoint&,int): Not implemented "
                         "yet"}));
}
