/*
 * Checks the form base of the history page by itself, with no contact window or service. The first
 * test looks at what the constructor builds, the second at which slot each action or shortcut
 * reaches, and the third at what those slots do when no subclass overrides them. Routing is read
 * from a subclass that notes slot names in call order, the bare form from the warnings it prints.
 * The expected lists are compared in order, so a slot or button that is added or moved has to be
 * changed here too.
 */
#include "plugins/creditinfo-b/MirefoldHistoryListView.h"
#include "plugins/creditinfo-b/MirefoldHistoryPanelBase.h"
#include "plugins/creditinfo-common/testsupport/FormTestSupport.h"
#include "tests/support/WidgetTestSupport.h"

#include <QAction>
#include <QLayout>
#include <QToolBar>

#include <gtest/gtest.h>

namespace
{
// Overrides the seven editing and printing slots to note their names. None calls the base version,
// which would only warn, so the list holds exactly the slots that were reached.
class NotingMirefoldHistoryPanel : public MirefoldHistoryPanelBase
{
public:
  QStringList called;
  void editCut() override { called << "editCut"; }
  void addEntry() override { called << "addEntry"; }
  void editPaste() override { called << "editPaste"; }
  void deleteEntries() override { called << "deleteEntries"; }
  void copyEntries() override { called << "copyEntries"; }
  void printMasterDeleteForm() override { called << "printMasterDeleteForm"; }
  void previewMasterDeleteForm() override { called << "previewMasterDeleteForm"; }
};

class MirefoldHistoryPanelBaseTest : public ::testing::Test
{
protected:
  // Widgets can't be built before a QApplication exists, so each test makes sure of it first.
  void SetUp() override { ensureWidgetApplication(); }
};
} // namespace

TEST_F(MirefoldHistoryPanelBaseTest, BuildsTheMasterDeleteTableAndAToolbarOfSevenButtonsInThreeGroups)
{
  MirefoldHistoryPanelBase form(nullptr, "history");
  EXPECT_EQ(form.objectName(), "history");
  // A form built without a name takes its class name instead.
  EXPECT_EQ(MirefoldHistoryPanelBase().objectName(), "MirefoldHistoryPanelBase");
  EXPECT_EQ(form.centralWidget()->layout()->objectName(), "MirefoldHistoryPanelBaseLayout");
  EXPECT_GE(form.width(), 600);
  EXPECT_GE(form.height(), 480);
  QStringList columns;
  for (int i = 0; i < form.mHistory->columns(); ++i)
    columns << form.mHistory->columnText(i);
  EXPECT_EQ(columns, QStringList({"Reported On", "Resolved On", "Service", "Item", "Company Name", "Account No.",
                                  "Comment / Reason"}));
  EXPECT_TRUE(form.mHistory->whatsThis().startsWith("This is the \"Master Delete\" information table.  Each row"));
  EXPECT_FALSE(form.mHistory->whatsThis().contains("Space bar"));

  QList<QAction*> const shown = form.mToolBar->actions();
  // Seven buttons and two separators make nine actions. The separators sit at indexes 2 and 6,
  // which leaves groups of two, three and two. The assertion stops the test here on another count,
  // before those indexes are read.
  ASSERT_EQ(shown.size(), 9);
  EXPECT_EQ(shown, QList<QAction*>({form.mAddAction, form.mDeleteAction, shown[2], form.mEditCutAction,
                                    form.mEditCopyAction, form.mEditPasteAction, shown[6], form.mPreviewAction,
                                    form.mPrintAction}));
  EXPECT_TRUE(shown[2]->isSeparator());
  EXPECT_TRUE(shown[6]->isSeparator());
  EXPECT_TRUE(form.mPrintAction->shortcut().isEmpty());
  EXPECT_TRUE(form.mPreviewAction->shortcut().isEmpty());
  EXPECT_EQ(form.mEditPasteAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
  EXPECT_EQ(form.mPrintAction->text(), "Print Master Delete Form");
  EXPECT_EQ(form.mPreviewAction->whatsThis(),
            "Click this button to preview the \"Master Delete\" forms for this contact in Microsoft Word.\n\n"
            "<b>Note:</b> you must have Microsoft Word installed on your computer to preview or print the Master "
            "Delete form.");

  showLaidOut(form);
  saveScreenshot(form, "MirefoldHistoryPanelBase");
}

TEST_F(MirefoldHistoryPanelBaseTest, ActionsAndShortcutsReachTheSlots)
{
  // The slots are listed with their signatures, languageChange() among them, which the noting
  // subclass leaves alone.
  EXPECT_EQ(ownSlots(MirefoldHistoryPanelBase::staticMetaObject),
            QStringList({"editCut()", "addEntry()", "editPaste()", "deleteEntries()", "copyEntries()",
                         "printMasterDeleteForm()", "previewMasterDeleteForm()", "languageChange()"}));
  NotingMirefoldHistoryPanel form;
  form.show();
  form.activateWindow();
  // Shortcuts are delivered only to the active window, so there is no point in going on without
  // it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(slotsOfEditShortcuts(form.mHistory, form.called),
            QStringList({"addEntry", "deleteEntries", "editCut", "copyEntries", "editPaste"}));
  // The print pair has no shortcuts and is triggered directly. Clearing the list first keeps the
  // five names noted from the keys out of this comparison.
  form.called.clear();
  form.mPreviewAction->trigger();
  form.mPrintAction->trigger();
  EXPECT_EQ(form.called, QStringList({"previewMasterDeleteForm", "printMasterDeleteForm"}));
}

TEST_F(MirefoldHistoryPanelBaseTest, EverySlotOfTheFormAloneWarnsThatItIsNotImplemented)
{
  MirefoldHistoryPanelBase form;
  CapturedWarnings warnings;
  // The triggers run in the order of the expected warnings below, so both lists have to change
  // together. A slot that warned twice or not at all would fail the comparison as well.
  for (QAction* action : {form.mEditCutAction, form.mAddAction, form.mEditPasteAction, form.mDeleteAction,
                          form.mEditCopyAction, form.mPrintAction, form.mPreviewAction})
    action->trigger();
  EXPECT_EQ(warnings.lines, QStringList({"MirefoldHistoryPanelBase::editCut(): Not implemented yet",
                                         "MirefoldHistoryPanelBase::addEntry(): Not implemented yet",
                                         "MirefoldHistoryPanelBase::editPaste(): Not implemented yet",
                                         "MirefoldHistoryPanelBase::deleteEntries(): Not implemented yet",
                                         "MirefoldHistoryPanelBase::copyEntries(): Not implemented yet",
                                         "MirefoldHistoryPanelBase::printMasterDeleteForm(): Not implemented yet",
                                         "MirefoldHistoryPanelBase::previewMasterDeleteForm(): Not implemented yet"}));
}
