// The Vorn credit history panel offscreen: the table's cell editors and their keys, the tick of
// "Completed", the actions, sorting, and the panel's adding, copying, cutting, pasting, deleting
// and saving of entries with its toolbar and status notes.
#include "plugins/creditinfo-a/VornHistoryListView.h"
#include "plugins/creditinfo-a/VornHistoryListViewItem.h"
#include "plugins/creditinfo-a/VornHistoryPanel.h"
#include "plugins/creditinfo-common/PixelWidthLineEdit.h"
#include "plugins/creditinfo-common/VornHistoryEntry.h"
#include "plugins/creditinfo-common/testsupport/HistoryTestSupport.h"
#include "controls/QtDateEdit.h"
#include "objects/model/SmartIterator.h"
#include "tests/support/WidgetTestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using E = VornHistoryEntry;

// This is a file-level counter because the beeper hook gets a lambda without captures, which can't
// reach the fixture. It belongs to the whole process, so SetUp zeroes it before each test.
int gBeeps = 0;

// Gives each test its own shown panel, a cleared clipboard and a zeroed beep count. Tests load
// entries with copyFrom, then drive the table through edit, typeInto and typeKey, and check both
// sides: what the cell shows and what the entry behind the row holds. The two can differ until the
// next load, so a check of one does not stand for the other.
class VornHistoryPanelTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The application must exist before the clipboard or a widget is touched, so this call stays
    // first.
    ensureWidgetApplication();
    // The clipboard outlives a test. Text left by an earlier one would enable the paste action,
    // which a test expects to be disabled at its start.
    QApplication::clipboard()->clear();
    gBeeps = 0;
    PixelWidthLineEdit::SetBeeper([] { ++gBeeps; });
    panel = std::make_unique<VornHistoryPanel>(nullptr, nullptr, "History", Qt::WindowFlags());
    panel->resize(1100, 400);
    panel->show();
    // Lets the show and resize events through, so that tests start from a panel that is laid out.
    QApplication::processEvents();
  }

  void TearDown() override
  {
    // The panel goes first, while the hook its fields may call is still set, and only then is the
    // hook withdrawn.
    panel.reset();
    PixelWidthLineEdit::SetBeeper(nullptr);
  }

  VornHistoryListView& table() const { return *panel->mHistory; }

  // The rows in table order.
  std::vector<VornHistoryListViewItem*> rows() const
  {
    std::vector<VornHistoryListViewItem*> found;
    // The cast is unchecked: it relies on the table holding no other kind of row. The result is a
    // snapshot, so take it again after a sort, a paste or a deletion.
    for (LegacyListViewItem* row = table().firstChild(); row; row = row->nextSibling())
      found.push_back(static_cast<VornHistoryListViewItem*>(row));
    return found;
  }

  // Compares the text shown in column 5, not the stored name, and returns the first match in table
  // order or null. An empty string therefore finds a row whose company is blank, which is how a
  // newly added row is found.
  VornHistoryListViewItem* rowWithCompany(char const* company) const
  {
    for (VornHistoryListViewItem* row : rows())
      if (row->text(5) == QLatin1String(company))
        return row;
    return nullptr;
  }

  // Opens the cell's editor as a click on the cell of a selected row would.
  QWidget* edit(VornHistoryListViewItem* row, int column)
  {
    row->startRename(column);
    // The editor is looked up only after pending events have run, so that what the rename posted
    // has taken effect.
    QApplication::processEvents();
    return openEditor(table());
  }

  // Works for a line edit or an editable combo box. The second cast is unchecked and a fixed
  // choice box has no line edit, so neither a date editor nor a fixed choice box may be passed.
  void typeInto(QWidget* editor, QString const& text)
  {
    auto* field = qobject_cast<QLineEdit*>(editor);
    if (!field)
      field = static_cast<QComboBox*>(editor)->lineEdit();
    // With everything selected, the first key replaces the old text instead of adding to it.
    field->selectAll();
    QTest::keyClicks(field, text);
  }

  // Holds the current day still for the whole test, so that the date of a new entry can be
  // compared with a fixed text.
  FixedToday today;
  // Gathers the panel's status notes in the order they were given. Tests compare the whole list,
  // so an extra or missing note fails too.
  StatusNotes notes;
  std::unique_ptr<VornHistoryPanel> panel;
};

// Three entries chosen to differ where the tests look. Acme Bank has a plain action and no tick,
// Brook Loans is the completed one, and Cole Cards has no reported date, a balance with a comma,
// and an action "Other" explained by its comments.
xcptref<SmartObject> sampleEntries()
{
  // The entries are named by position, "1" to "3", and the test of resetting actions fetches them
  // by those names. Changing the order here changes what it checks.
  return makeEntries({
      makeEntry({{E::kReportedDate, uint32_t(20240105)}, {E::kBureau, "EquiFax"}, {E::kCompanyName, "Acme Bank"},
                 {E::kAccountNo, "10"}, {E::kBalance, "10"}, {E::kAction, "No action"}}),
      makeEntry({{E::kReportedDate, uint32_t(20231120)}, {E::kBureau, "Experian"}, {E::kCompanyName, "Brook Loans"},
                 {E::kAccountNo, "9.5"}, {E::kBalance, "9.5"}, {E::kCompleted, true}}),
      makeEntry({{E::kBureau, "Trans Union"}, {E::kCompanyName, "Cole Cards"}, {E::kAccountNo, "7"},
                 {E::kBalance, "1,200"}, {E::kAction, "Other"}, {E::kComments, "Disputed by letter"}}),
  });
}
} // namespace

TEST_F(VornHistoryPanelTest, RowsShowTheirEntriesAndSortByDateNumbersAndBalances)
{
  panel->copyFrom(sampleEntries());
  ASSERT_EQ(rows().size(), 3u);
  // Sorted on "Reported On": the row without a date first, then by date across years.
  EXPECT_EQ(rows()[0]->text(5), "Cole Cards");
  // A missing date shows as two dashes, in both date columns.
  EXPECT_EQ(rows()[0]->text(0), "--");
  // The stored number 20231120 shows as 11/20/2023. Sorted as shown, 01/05/2024 would come before
  // it, so this order proves that the stored dates are compared and not the cell texts.
  EXPECT_EQ(rows()[1]->text(0), "11/20/2023");
  EXPECT_EQ(rows()[2]->text(0), "01/05/2024");
  EXPECT_EQ(rows()[0]->text(1), "--");
  // The tick is a picture, never text; the comments stand in for an action "Other".
  EXPECT_TRUE(rowWithCompany("Brook Loans")->pixmap(2) && !rowWithCompany("Brook Loans")->pixmap(2)->isNull());
  EXPECT_TRUE(rowWithCompany("Brook Loans")->text(2).isEmpty());
  // An entry that has no value for "Completed" has no picture at all.
  EXPECT_FALSE(rowWithCompany("Acme Bank")->pixmap(2));
  EXPECT_EQ(rowWithCompany("Cole Cards")->text(8), "Disputed by letter");
  EXPECT_EQ(rowWithCompany("Acme Bank")->text(8), "No action");

  // Balances as numbers (a text that is no number counts as 0), account numbers as text.
  table().setSorting(VornHistoryListViewItem::kBalanceColumn, true);
  // "1,200" is no number because of its comma, so it counts as 0 and comes before 9.5 and 10.
  // Compared as text, "10" would precede "9.5".
  table().sort();
  EXPECT_EQ(rows()[0]->text(5), "Cole Cards");
  EXPECT_EQ(rows()[1]->text(7), "9.5");
  EXPECT_EQ(rows()[2]->text(7), "10");
  // The same figures in the account column come out as 10, 7, 9.5, since text is compared
  // character by character and "1" precedes "7" and "9".
  table().setSorting(6, true);
  table().sort();
  EXPECT_EQ(rows()[0]->text(6), "10");
  EXPECT_EQ(rows()[1]->text(6), "7");
  EXPECT_EQ(rows()[2]->text(6), "9.5");
  // The columns grow to the widest texts painted so far, once the event loop runs after a paint.
  table().viewport()->repaint();
  QApplication::processEvents();
  saveScreenshot(*panel, "VornHistoryPanel");
}

TEST_F(VornHistoryPanelTest, ReturnAndShiftReturnMoveAlongTheRowAndEscapeLeavesTheEntry)
{
  panel->copyFrom(sampleEntries());
  VornHistoryListViewItem* const row = rowWithCompany("Acme Bank");
  // Keeping the entry at hand lets the test read what was stored, apart from what the cell shows.
  xcptref<SmartObject> const entry = row->getObjectRef();

  typeInto(edit(row, 5), "Acme Savings");
  // Return does two things: it stores the text in the entry and the cell, and it opens the editor
  // of the next column, here from 5 to 6.
  typeKey(table(), Qt::Key_Return);
  EXPECT_STREQ(entry->getXString(E::kCompanyName, ""), "Acme Savings");
  EXPECT_EQ(row->text(5), "Acme Savings");
  EXPECT_EQ(row->getCellBeingRenamed(), 6);
  // The limit of 20 characters shows that the editor now open is the account number's own and not
  // the company's left over.
  EXPECT_EQ(qobject_cast<QLineEdit*>(openEditor(table()))->maxLength(), 20);

  // Back from the account number to the account type's fixed choice box.
  typeKey(table(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(row->getCellBeingRenamed(), 5);
  typeKey(table(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(row->getCellBeingRenamed(), 4);
  auto* types = qobject_cast<QComboBox*>(openEditor(table()));
  ASSERT_TRUE(types);
  EXPECT_FALSE(types->isEditable());
  EXPECT_EQ(types->count(), 14);
  types->setCurrentText(QStringLiteral("Mortgage"));
  // Return stores the choice and moves forward again to column 5, whose open editor the Escape
  // step below uses.
  typeKey(table(), Qt::Key_Return);
  EXPECT_STREQ(entry->getXString(E::kAccountType, ""), "Mortgage");

  // Escape abandons the edit: nothing stored, no editor.
  EXPECT_EQ(row->getCellBeingRenamed(), 5);
  typeInto(openEditor(table()), "Never stored");
  typeKey(table(), Qt::Key_Escape);
  EXPECT_FALSE(table().isRenaming());
  EXPECT_FALSE(row->isCellBeingRenamed());
  EXPECT_STREQ(entry->getXString(E::kCompanyName, ""), "Acme Savings");

  // Return in the last column stores and opens nothing more.
  typeInto(edit(row, 8), "Was never late");
  typeKey(table(), Qt::Key_Return);
  EXPECT_FALSE(table().isRenaming());
  EXPECT_EQ(table().getItemBeingRenamed(), nullptr);
  EXPECT_STREQ(entry->getXString(E::kAction, ""), "Was never late");
}

// The action box takes free text. Text that matches a listed action is stored as that action, and
// other text is stored as the action "Other" with the text in the comments.
TEST_F(VornHistoryPanelTest, TheActionBoxStoresListedActionsAndOtherTextAsComments)
{
  panel->copyFrom(sampleEntries());
  VornHistoryListViewItem* const row = rowWithCompany("Acme Bank");
  xcptref<SmartObject> const entry = row->getObjectRef();
  auto* box = qobject_cast<QComboBox*>(edit(row, 8));
  ASSERT_TRUE(box && box->isEditable());
  EXPECT_TRUE(box->completer());
  EXPECT_EQ(box->currentText(), "No action");
  // Typed with the wrong capitals on purpose: the match ignores case. The entry receives the
  // list's spelling, while the cell keeps the text as typed.
  typeInto(box, "didn't GET permission");
  typeKey(table(), Qt::Key_Return);
  EXPECT_STREQ(entry->getXString(E::kAction, ""), "Didn't get permission");
  EXPECT_EQ(row->text(8), "didn't GET permission");

  // This text is in no list, so two values of the entry change, the action and the comments.
  typeInto(edit(row, 8), "Paid, see receipt");
  typeKey(table(), Qt::Key_Return);
  EXPECT_STREQ(entry->getXString(E::kAction, ""), "Other");
  EXPECT_STREQ(entry->getXString(E::kComments, ""), "Paid, see receipt");
  // Loading the panel's own copy rebuilds the cells from the entries, which proves that the text
  // comes from the stored comments and is not just left in the cell.
  panel->copyFrom(panel->cloneEntries());
  EXPECT_EQ(rowWithCompany("Acme Bank")->text(8), "Paid, see receipt");
}

TEST_F(VornHistoryPanelTest, TheCompletedTickFollowsItsBoxEscapeAndTheSpaceBar)
{
  panel->copyFrom(sampleEntries());
  VornHistoryListViewItem* const done = rowWithCompany("Brook Loans");
  auto* box = qobject_cast<QComboBox*>(edit(done, 2));
  ASSERT_TRUE(box);
  // Index 1 of the box stands for completed and index 0 for not completed.
  EXPECT_EQ(box->currentIndex(), 1);
  // The picture is taken away while the box is open over the cell. Escape has to bring it back,
  // although nothing was stored.
  EXPECT_FALSE(done->pixmap(2) && !done->pixmap(2)->isNull());
  typeKey(table(), Qt::Key_Escape);
  EXPECT_TRUE(done->pixmap(2) && !done->pixmap(2)->isNull());
  EXPECT_TRUE(done->getObjectRef()->getBoolean(E::kCompleted, false));

  static_cast<QComboBox*>(edit(done, 2))->setCurrentIndex(0);
  typeKey(table(), Qt::Key_Return);
  // The default passed is the opposite of the value expected, so the check fails if the value is
  // missing as well as if it is wrong. The other checks of stored values here do the same.
  EXPECT_FALSE(done->getObjectRef()->getBoolean(E::kCompleted, true));
  EXPECT_FALSE(done->pixmap(2) && !done->pixmap(2)->isNull());
  static_cast<QComboBox*>(edit(done, 2))->setCurrentIndex(1);
  typeKey(table(), Qt::Key_Return);
  EXPECT_TRUE(done->getObjectRef()->getBoolean(E::kCompleted, false));

  // Space flips each of three selected rows on its own: the completed one opens, the others close.
  table().clearSelection();
  for (VornHistoryListViewItem* row : rows())
    table().setSelected(row, true);
  table().setFocus();
  QTest::keyClick(&table(), Qt::Key_Space);
  QApplication::processEvents();
  EXPECT_FALSE(rowWithCompany("Brook Loans")->getObjectRef()->getBoolean(E::kCompleted, true));
  EXPECT_TRUE(rowWithCompany("Acme Bank")->getObjectRef()->getBoolean(E::kCompleted, false));
  EXPECT_TRUE(rowWithCompany("Cole Cards")->getObjectRef()->getBoolean(E::kCompleted, false));
}

// With nothing selected, the space bar falls back to the current row. The other two rows must keep
// their values, the ticked one as well as the unticked one.
TEST_F(VornHistoryPanelTest, SpaceWithoutSelectionFlipsTheCurrentRowOnly)
{
  panel->copyFrom(sampleEntries());
  table().clearSelection();
  VornHistoryListViewItem* const current = rowWithCompany("Acme Bank");
  table().setCurrentItem(current);
  // Cleared again after the current row is set, so that the test does not depend on whether making
  // a row current also selects it.
  table().clearSelection();
  table().handleSpacePressed(current);
  EXPECT_TRUE(current->getObjectRef()->getBoolean(E::kCompleted, false));
  EXPECT_TRUE(rowWithCompany("Brook Loans")->getObjectRef()->getBoolean(E::kCompleted, false));
  EXPECT_FALSE(rowWithCompany("Cole Cards")->getObjectRef()->getBoolean(E::kCompleted, false));
}

TEST_F(VornHistoryPanelTest, DatesAreEditedAsDatesAndThoseBefore1970AreNoDate)
{
  panel->copyFrom(sampleEntries());
  VornHistoryListViewItem* const row = rowWithCompany("Acme Bank");
  xcptref<SmartObject> const entry = row->getObjectRef();
  auto* dates = qobject_cast<QtDateEdit*>(edit(row, 1));
  ASSERT_TRUE(dates);
  // The entry has no resolved date, so the editor opens without a valid date instead of offering
  // one.
  EXPECT_FALSE(dates->date().isValid());
  dates->setDate(QDate(2025, 3, 4));
  typeKey(table(), Qt::Key_Return);
  // Dates are stored as year, month and day in one number: 2025 * 10000 + 3 * 100 + 4 = 20250304.
  EXPECT_EQ(entry->getUint32(E::kResolvedDate, 0), 20250304u);
  EXPECT_EQ(row->text(1), "03/04/2025");
  // Return moved on to the tick's box.
  EXPECT_EQ(row->getCellBeingRenamed(), 2);
  // Closes the editor that Return opened in the next column, so that the next edit starts from a
  // table without one.
  typeKey(table(), Qt::Key_Escape);

  // An unknown date given up with Escape leaves the stored one. The same step with Return, below,
  // stores 0, which is how the entry holds "no date".
  static_cast<QtDateEdit*>(edit(row, 1))->setDateUnknown();
  typeKey(table(), Qt::Key_Escape);
  EXPECT_EQ(entry->getUint32(E::kResolvedDate, 0), 20250304u);
  static_cast<QtDateEdit*>(edit(row, 1))->setDateUnknown();
  typeKey(table(), Qt::Key_Return);
  EXPECT_EQ(row->text(1), "--");
  // The default is 1, so only a stored 0 passes.
  EXPECT_EQ(entry->getUint32(E::kResolvedDate, 1), 0u);
  typeKey(table(), Qt::Key_Escape);

  // For a date before 1970 the cell and the entry part: the cell shows 07/01/1965 but the entry
  // gets 0. The next load builds the cell from the entry and shows two dashes.
  static_cast<QtDateEdit*>(edit(row, 0))->setDate(QDate(1965, 7, 1));
  typeKey(table(), Qt::Key_Return);
  typeKey(table(), Qt::Key_Escape);
  EXPECT_EQ(row->text(0), "07/01/1965");
  EXPECT_EQ(entry->getUint32(E::kReportedDate, 1), 0u);
  panel->copyFrom(panel->cloneEntries());
  EXPECT_EQ(rowWithCompany("Acme Bank")->text(0), "--");
}

TEST_F(VornHistoryPanelTest, ACompanyNameWiderThanTheLetterColumnBeepsButIsStored)
{
  panel->copyFrom(sampleEntries());
  VornHistoryListViewItem* const row = rowWithCompany("Acme Bank");
  QWidget* const editor = edit(row, 5);
  ASSERT_TRUE(qobject_cast<PixelWidthLineEdit*>(editor));
  QString const wide = QStringLiteral("The Very Long Name Of A Consolidated Lending Company");
  typeInto(editor, wide);
  // Only checks that it beeped at all, since how many of the keys beep depends on the width of the
  // text in the font used.
  EXPECT_GT(gBeeps, 0);
  // The first round is given up, so the name found in the entry at the end can only come from the
  // second.
  typeKey(table(), Qt::Key_Escape);
  typeInto(edit(row, 5), wide);
  QApplication::processEvents();
  typeKey(table(), Qt::Key_Return);
  // The whole name is stored, not cut to the width that beeped. It is plain ASCII, so turning it
  // into Latin-1 loses nothing.
  EXPECT_STREQ(row->getObjectRef()->getXString(E::kCompanyName, ""), wide.toLatin1().constData());
}

TEST_F(VornHistoryPanelTest, CopyCutAndPasteCarryRowsThroughTheClipboardWithNotes)
{
  panel->copyFrom(sampleEntries());
  table().clearSelection();
  // Copying without a selection leaves the clipboard empty but still gives a note, the "0 entry
  // copied" at the head of the list below.
  panel->copyEntries();
  EXPECT_EQ(QApplication::clipboard()->text(), "");
  // Paste depends on the clipboard, copy on the selection, and adding on neither.
  EXPECT_FALSE(panel->mEditPasteAction->isEnabled());
  EXPECT_FALSE(panel->mEditCopyAction->isEnabled());
  EXPECT_TRUE(panel->mAddAction->isEnabled());

  table().setSelected(rowWithCompany("Acme Bank"), true);
  table().setSelected(rowWithCompany("Cole Cards"), true);
  EXPECT_TRUE(panel->mEditCutAction->isEnabled());
  EXPECT_TRUE(panel->mDeleteAction->isEnabled());
  panel->editCut();
  QString const cut = QApplication::clipboard()->text();
  // Each row becomes one line with its own line end, the last one included, so two rows give two
  // line ends.
  EXPECT_EQ(cut.count(QLatin1Char('\n')), 2);
  EXPECT_TRUE(cut.endsWith(QLatin1Char('\n')));
  // Lines follow the table order, so Cole Cards, which has no date and sorts first, leads although
  // it was selected last. Dates stand without quotes, and the other values are quoted even when
  // empty.
  EXPECT_TRUE(cut.startsWith(QLatin1String("--,--,\"\",\"Trans Union\",\"\",\"Cole Cards\"")));
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_TRUE(panel->mEditPasteAction->isEnabled());

  panel->editPaste();
  ASSERT_EQ(rows().size(), 3u);
  // Pasted rows come back selected. With more than one of them no bureau editor opens, unlike
  // after pasting a single line.
  EXPECT_TRUE(rowWithCompany("Acme Bank")->isSelected());
  EXPECT_TRUE(rowWithCompany("Cole Cards")->isSelected());
  EXPECT_FALSE(table().isRenaming());
  EXPECT_EQ(panel->cloneEntries()->getNumChildren(), 3u);
  // The notes use the singular for 0 and 1 and the plural from 2 on.
  EXPECT_EQ(notes.taken(), (QStringList{"0 entry copied", "2 entries cut", "2 entries pasted"}));
}

TEST_F(VornHistoryPanelTest, PastedLinesBecomeEntriesAndASingleOneOpensItsBureau)
{
  // A null reference is a valid load and leaves the table empty.
  panel->copyFrom(xcptref<SmartObject>());
  // One line holds the nine columns in table order. The line end closes the line and does not
  // start a second, empty entry.
  QApplication::clipboard()->setText(QStringLiteral("01/02/2024,--,\"False\",\"Experian\",\"\",\"One\",\"1\",\"5\",\"\"\n"));
  panel->editPaste();
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_TRUE(rows()[0]->isSelected());
  EXPECT_EQ(rows()[0]->getCellBeingRenamed(), VornHistoryListViewItem::kBureauColumn);
  auto* bureaus = qobject_cast<QComboBox*>(openEditor(table()));
  ASSERT_TRUE(bureaus);
  EXPECT_EQ(bureaus->currentText(), "Experian");
  // The open editor has to go before the next paste, after which the test expects none.
  typeKey(table(), Qt::Key_Escape);

  // An empty line between two rows is an entry without values.
  QApplication::clipboard()->setText(QStringLiteral("01/03/2024,--,\"False\",\"EquiFax\",\"\",\"Two\"\n\n"
                                                    "01/04/2024,--,\"False\",\"EquiFax\",\"\",\"Three\"\n"));
  panel->editPaste();
  ASSERT_EQ(rows().size(), 4u);
  // The entry from the empty line has no reported date, so it sorts to the top. These lines also
  // stop after the company, which shows that a line may have fewer than nine fields.
  EXPECT_EQ(rows()[0]->text(5), "");
  // No children means that no value was set at all, not even an empty one.
  EXPECT_EQ(rows()[0]->getObjectRef()->getNumChildren(), 0u);
  EXPECT_FALSE(table().isRenaming());
  EXPECT_EQ(notes.taken(), (QStringList{"1 entry pasted", "3 entries pasted"}));
}

TEST_F(VornHistoryPanelTest, NewEntriesAreDatedTodayAndOpenTheBureau)
{
  panel->copyFrom(makeEntries({makeEntry({{E::kCompanyName, "First"}}), makeEntry({{E::kCompanyName, "Second"}}),
                               makeEntry({{E::kCompanyName, "Third"}})}));
  table().clearSelection();
  table().setSelected(rowWithCompany("Second"), true);
  panel->deleteEntries();
  // Entries 1 and 3 remain: the new one asks for name 3 and gets another.
  panel->addEntry();
  ASSERT_EQ(rows().size(), 3u);
  // The new row has no company yet, so the empty name finds it.
  VornHistoryListViewItem* const added = rowWithCompany("");
  ASSERT_TRUE(added);
  EXPECT_EQ(added->text(0), "12/19/2026");
  EXPECT_EQ(added->text(1), "--");
  EXPECT_EQ(added->getCellBeingRenamed(), VornHistoryListViewItem::kBureauColumn);
  auto* bureaus = qobject_cast<QComboBox*>(openEditor(table()));
  ASSERT_TRUE(bureaus);
  EXPECT_EQ(bureaus->count(), 3);
  EXPECT_EQ(notes.taken(), (QStringList{"1 entry deleted"}));
  saveScreenshot(*panel, "VornHistoryPanelNewEntry");
  typeKey(table(), Qt::Key_Escape);
  // Escape closes the bureau box but keeps the new entry. Three children show that it replaced
  // neither of the two that remained.
  EXPECT_EQ(panel->cloneEntries()->getNumChildren(), 3u);
}

TEST_F(VornHistoryPanelTest, TheSavedCopyHoldsAnOpenEditAndIsNullWithoutEntries)
{
  panel->copyFrom(xcptref<SmartObject>());
  // Without entries the copy is a null reference and not an empty list, so callers must test for
  // it.
  EXPECT_TRUE(panel->cloneEntries().isNull());
  panel->copyFrom(sampleEntries());
  typeInto(edit(rowWithCompany("Acme Bank"), 6), "ACC-42");
  // The editor is still open here. Taking the copy first stores its text and closes it, so an edit
  // is not lost when the user saves without pressing Return.
  xcptref<SmartObject> const saved = panel->cloneEntries();
  EXPECT_FALSE(table().isRenaming());
  bool found = false;
  // The loop has no step of its own because next() moves the iterator on.
  for (SmartIterator it = saved->getIterToFirstAbstractChild(); !it.isNull();)
    if (it.next(nullptr)->getXString(E::kAccountNo, "") == "ACC-42")
      found = true;
  EXPECT_TRUE(found);
  // The copy is deep: later edits leave it.
  modify(rowWithCompany("Acme Bank")->getObjectRef())->setValue(E::kAccountNo, "changed");
  // The value was changed in the entry without touching the cell, and the new copy differs from
  // the saved one, so the copy is made from the entries.
  EXPECT_FALSE(panel->cloneEntries()->isDeepClone(saved));
}

TEST_F(VornHistoryPanelTest, ResettingActionsClearsThoseOfOpenItemsOnly)
{
  xcptref<SmartObject> const entries = sampleEntries();
  // A resolved date makes the first entry a closed item, so its action has to survive. The third
  // has none and loses its action and its comments.
  modify(entries->getChildWithName("1"))->setValue(E::kResolvedDate, uint32_t(20240301));
  panel->copyFrom(entries);
  panel->resetActions();
  // The checks read the list that was handed in: copyFrom works on these very entries, so a reset
  // in the panel shows in them. The default "none" marks a value that is gone.
  EXPECT_STREQ(entries->getChildWithName("1")->getXString(E::kAction, "none"), "No action");
  EXPECT_STREQ(entries->getChildWithName("3")->getXString(E::kAction, "none"), "none");
  EXPECT_STREQ(entries->getChildWithName("3")->getXString(E::kComments, "none"), "none");
  // The cells keep their text until the next load.
  EXPECT_EQ(rowWithCompany("Cole Cards")->text(8), "Disputed by letter");
}
