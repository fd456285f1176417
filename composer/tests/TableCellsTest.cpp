// The description and browse cells in a real table, edited in place and through their pop-ups.
#include "composer/BrowseDlgBase.h"
#include "composer/PopupTextEditorRadioBase.h"
#include "composer/QtTextBrowseEditor.h"
#include "composer/QtTextBrowseTableItem.h"
#include "composer/QtTextEditorRadio.h"
#include "composer/QtTextTableItemRadio.h"
#include "controls/LegacyTable.h"
#include "controls/LegacyTextEdit.h"
#include "platform/modal/ModalQuestion.h"
#include "tests/support/WidgetTestSupport.h"

#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Row 0 of a two by two table holds the description cell in column 0 and the browse cell in column
// 1; row 1 stays empty. The tests reach the cells through the two pointers and open their editors
// with openEditor, which works on row 0 only.
class TableCellsTest : public ::testing::Test
{
protected:
  TableCellsTest()
  {
    table.setNumCols(2);
    table.setNumRows(2);
    table.resize(420, 120);
    table.setColumnWidth(0, 200);
    table.setColumnWidth(1, 200);
    description = new QtTextTableItemRadio(&table, "The client's first name.", LegacyTableItem::WhenCurrent);
    browse = new QtTextBrowseTableItem(&table, "Forms\\Estate Planning\\Standard...", LegacyTableItem::WhenCurrent);
    table.setItem(0, 0, description);
    table.setItem(0, 1, browse);
    table.show();
  }
  // The tests install lambdas that capture their own locals by reference. Left installed, one
  // could be called by a dialog of a later test, when those locals are gone.
  ~TableCellsTest() override { ModalQuestion::SetDialogAnswerer(nullptr); }

  // Makes the cell current, starts its edit and casts the widget found in it. The result is null
  // when the cell has no widget or one of another class, so callers assert before they use it.
  template <class Editor>
  Editor* openEditor(int column)
  {
    table.setCurrentCell(0, column);
    table.editCell(0, column);
    return qobject_cast<Editor*>(table.cellWidget(0, column));
  }

  // The application comes before the table.
  struct Application
  {
    // Members are built in the order of their declaration, and Qt allows no widget before the
    // application object exists.
    Application() { ensureWidgetApplication(); }
  } application;
  LegacyTable table;
  QtTextTableItemRadio* description;
  QtTextBrowseTableItem* browse;
};

TEST_F(TableCellsTest, BothCellsAreOfTheirOwnKindAndOpenTheirEditorOnTheViewport)
{
  // Both cell kinds answer with the same number, so rtti alone cannot tell a description cell from
  // a browse cell.
  EXPECT_EQ(description->rtti(), 1002);
  EXPECT_EQ(browse->rtti(), 1002);
  EXPECT_FALSE(description->isReplaceable());
  EXPECT_FALSE(browse->isReplaceable());

  auto* const editor = openEditor<QtTextEditorRadio>(0);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->objectName(), "qt_editor_te");
  EXPECT_EQ(editor->parentWidget(), table.viewport());
  EXPECT_EQ(editor->text(), "The client's first name.");
  EXPECT_EQ(editor->pushButton->text(), "...");
  EXPECT_EQ(editor->pushButton->maximumWidth(), 22);
  EXPECT_EQ(editor->findChild<QLayout*>("QtTextEditorRadioLayout") != nullptr, true);
  saveScreenshot(table, "description-editor-open");

  // Ending the edit unchanged keeps the text.
  table.endEdit(0, 0, true);
  EXPECT_EQ(description->text(), "The client's first name.");

  // A widget of another kind in the cell: the cell answers with its own text and takes nothing from it.
  auto* const other = new QLineEdit("typed elsewhere", table.viewport());
  table.setCellWidget(0, 0, other);
  EXPECT_EQ(description->text(), "The client's first name.");
  description->setContentFromEditor(other);
  EXPECT_EQ(description->text(), "The client's first name.");
  table.clearCellWidget(0, 0);
}

TEST_F(TableCellsTest, TypingSignalsTheWholeTextOnceAChangeAndReturnStoresIt)
{
  QSignalSpy changed(&table, &LegacyTable::valueChanged);
  auto* const editor = openEditor<QtTextEditorRadio>(0);
  ASSERT_NE(editor, nullptr);
  QSignalSpy edited(editor, &QtTextEditorRadio::textChanged);
  editor->lineEdit->setFocus();
  // Puts the typed keys after the existing text, wherever the cursor stood when the editor opened.
  editor->lineEdit->moveCursor(QTextCursor::End);
  QTest::keyClicks(editor->lineEdit, " Yes");
  // Space, Y, e and s are four key strokes, hence four signals; the last one carries the complete
  // text, not just the added letter.
  ASSERT_EQ(edited.count(), 4);
  EXPECT_EQ(edited.last().at(0).toString(), "The client's first name. Yes");
  EXPECT_EQ(description->text(), "The client's first name. Yes") << "the open editor's text";
  QTest::keyClick(editor->lineEdit, Qt::Key_Return);
  // A lower bound, so that a further signal from ending the edit is accepted too.
  EXPECT_GE(changed.count(), 4);
  EXPECT_EQ(description->text(), "The client's first name. Yes");
  EXPECT_EQ(table.cellWidget(0, 0), nullptr) << "Return ends the edit";

  // Escape throws what was typed away.
  auto* const again = openEditor<QtTextEditorRadio>(0);
  ASSERT_NE(again, nullptr);
  again->lineEdit->setFocus();
  // The cursor is not moved first: where the letters go in does not matter, since Escape discards
  // them.
  QTest::keyClicks(again->lineEdit, " No");
  QTest::keyClick(again->lineEdit, Qt::Key_Escape);
  EXPECT_EQ(table.cellWidget(0, 0), nullptr);
  EXPECT_EQ(description->text(), "The client's first name. Yes");
}

TEST_F(TableCellsTest, TheDescriptionEditorGivesBackAChangedTextOnlyWhenAccepted)
{
  struct Case
  {
    char const* name;
    // A pointer to member lets a row name its radio button before any pop-up exists; it is applied
    // to the open dialog later.
    QRadioButton* PopupTextEditorRadioBase::*choice;  // null: neither
    char const* typed;                                // null: unchanged
    bool accept;
    bool escape;
    char const* result;
    int emitted;
  };
  // The order of the rows matters. All of them edit the same cell, and an accepted text stays for
  // the next row: the fifth starts from "Only here", the sixth from "Everywhere". The first three
  // expect the original text and so must come before any row that changes it.
  Case const cases[] = {
    {"cancelled", nullptr, "Another text", false, false, "The client's first name.", 0},
    {"escape", nullptr, "Another text", false, true, "The client's first name.", 0},
    {"OK unchanged", &PopupTextEditorRadioBase::RadioAll, nullptr, true, false, "The client's first name.", 0},
    {"OK, this only", &PopupTextEditorRadioBase::RadioThisOnly, "Only here", true, false, "Only here", 1},
    {"OK, all", &PopupTextEditorRadioBase::RadioAll, "Everywhere", true, false, "Everywhere", 1},
    {"OK, no choice", nullptr, "No choice", true, false, "No choice", 1},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.name);
    auto* const editor = openEditor<QtTextEditorRadio>(0);
    ASSERT_NE(editor, nullptr);
    // Read anew for each row, because the cell's text depends on the rows before it.
    QString const before = editor->text();
    QSignalSpy edited(editor, &QtTextEditorRadio::textChanged);
    // The checks in the lambda run only if a dialog opens; without this flag a button that opened
    // nothing would skip them unnoticed.
    bool seen = false;
    // Must be installed before the button is clicked, since the lambda is what answers the dialog.
    // It replaces the one of the previous row, whose captured locals no longer exist.
    ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
      auto* const popup = qobject_cast<PopupTextEditorRadioBase*>(&dialog);
      ASSERT_NE(popup, nullptr);
      seen = true;
      EXPECT_EQ(popup->windowTitle(), "Description Editor");
      EXPECT_EQ(popup->text(), before);
      // Checked on each row, so it also shows that a choice made in an earlier pop-up is not
      // carried into the next.
      EXPECT_FALSE(popup->RadioThisOnly->isChecked());
      EXPECT_FALSE(popup->RadioAll->isChecked());
      if (each.choice)
        (popup->*each.choice)->click();
      if (each.typed)
        popup->setText(each.typed);
      if (std::string(each.name) == "OK, all")
        saveScreenshot(*popup, "description-editor");
      // Escape is looked at first; a row with both flags false goes to the Cancel button.
      if (each.escape)
        QTest::keyClick(popup, Qt::Key_Escape);
      else if (each.accept)
        popup->buttonOK->click();
      else
        popup->buttonCancel->click();
    });
    editor->pushButton->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(editor->text().toStdString(), each.result);
    // An assertion rather than an expectation, because the next check reads the first signal and
    // needs it to exist.
    ASSERT_EQ(edited.count(), each.emitted);
    if (each.emitted) {
      EXPECT_EQ(edited.at(0).at(0).toString().toStdString(), each.result);
    }
    // Closes the editor as accepted, so the text read next is the cell's stored one and the next
    // row opens a fresh editor.
    table.endEdit(0, 0, true);
    EXPECT_EQ(description->text().toStdString(), each.result);
  }
}

TEST_F(TableCellsTest, TheDescriptionEditorIsBuiltAsItsFormSays)
{
  PopupTextEditorRadioBase popup;
  EXPECT_EQ(popup.objectName(), "PopupTextEditorRadioBase");
  // Lower bounds, so a style or font that needs more room does not fail the test.
  EXPECT_GE(popup.width(), 335);
  EXPECT_GE(popup.height(), 315);
  EXPECT_TRUE(popup.isSizeGripEnabled());
  EXPECT_EQ(popup.RadioThisOnly->text(), "Apply changes for this selection only");
  EXPECT_EQ(popup.RadioAll->text(), "Apply changes for all selections using this information");
  EXPECT_TRUE(popup.buttonOK->isDefault());
  EXPECT_EQ(popup.buttonHelp->shortcut(), QKeySequence(Qt::Key_F1));
  popup.buttonHelp->click();
  // 0 is QDialog::Rejected and also the result before any answer, so this shows that Help does not
  // accept the dialog.
  EXPECT_EQ(popup.result(), 0);
}

TEST_F(TableCellsTest, TheBrowseCellShowsTheBrowserAndKeepsItsTextWhenTheEditEnds)
{
  auto* const editor = openEditor<QtTextBrowseEditor>(1);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->objectName(), "qt_editor_te");
  EXPECT_EQ(editor->text(), "Forms\\Estate Planning\\Standard...");
  QSignalSpy edited(editor, &QtTextBrowseEditor::textChanged);
  editor->lineEdit->setFocus();
  editor->lineEdit->moveCursor(QTextCursor::End);
  QTest::keyClicks(editor->lineEdit, "X");
  ASSERT_EQ(edited.count(), 1);
  EXPECT_EQ(edited.at(0).at(0).toString(), "Forms\\Estate Planning\\Standard...X");
  EXPECT_EQ(browse->text(), "Forms\\Estate Planning\\Standard...X");

  // A count instead of a flag, to show that one click opens the browser exactly once.
  int shown = 0;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    ASSERT_NE(qobject_cast<BrowseDlgBase*>(&dialog), nullptr);
    ++shown;
    // The browser is accepted, not cancelled, so the unchanged text below cannot be put down to a
    // cancelled dialog.
    static_cast<BrowseDlgBase&>(dialog).buttonOK->click();
  });
  editor->pushButton->click();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(editor->text(), "Forms\\Estate Planning\\Standard...X") << "the browser's choice is not taken";

  // The end of the edit takes nothing from this editor; the browse dialog's rule does.
  table.endEdit(0, 1, true);
  // The X was visible through the cell only while the editor was open; the stored text never had
  // it.
  EXPECT_EQ(browse->text(), "Forms\\Estate Planning\\Standard...");
  auto* const reopened = openEditor<QtTextBrowseEditor>(1);
  ASSERT_NE(reopened, nullptr);
  reopened->setText("Forms\\Tax Planning");
  browse->setContentFromBrowseDlg(reopened);
  // A widget that is not the browse editor changes nothing. The viewport is its parent and deletes
  // it.
  browse->setContentFromBrowseDlg(new QLineEdit("ignored", table.viewport()));
  // Ends the edit as not accepted, yet the text stays: setContentFromBrowseDlg had already stored
  // it.
  table.endEdit(0, 1, false);
  EXPECT_EQ(browse->text(), "Forms\\Tax Planning");
}

} // namespace
