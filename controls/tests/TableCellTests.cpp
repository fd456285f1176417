// The Qt 3 table layer, the date, text, drop-down and read-only cells, and the drop indicator.
#include "controls/LegacyComboTableItem.h"
#include "controls/LegacyTable.h"
#include "controls/QtDateEdit.h"
#include "controls/QtDateLineEdit.h"
#include "controls/QtDateTableItem.h"
#include "controls/QtDropIndicator.h"
#include "controls/QtReadOnlyTableItem.h"
#include "controls/QtTextEditor.h"
#include "controls/QtTextTableItem.h"
#include "controls/TextEditDialog.h"

#include "platform/modal/ModalQuestion.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace
{

class TableCells : public testing::Test
{
protected:
  void SetUp() override
  {
    ensureWidgetApplication();
    table = std::make_unique<LegacyTable>(3, 3, nullptr, "mTable");
    table->setHorizontalHeaderLabels({"Name", "Due", "Notes"});
    table->resize(420, 180);
  }
  void TearDown() override { ModalQuestion::SetDialogAnswerer(nullptr); }

  void showTable()
  {
    table->show();
    table->activateWindow();
    QApplication::setActiveWindow(table.get());
    QApplication::processEvents();
    table->setFocus();
  }

  // Makes a cell current with a click, as the user does.
  void clickCell(int row, int column)
  {
    QRect const cell = table->visualRect(table->model()->index(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QApplication::processEvents();
  }

  std::unique_ptr<LegacyTable> table;
};

TEST_F(TableCells, KindsAndTexts)
{
  auto* date = new QtDateTableItem(table.get(), QDate(2008, 6, 7), LegacyTableItem::WhenCurrent);
  auto* noDate = new QtDateTableItem(table.get(), QDate(), LegacyTableItem::WhenCurrent);
  auto* text = new QtTextTableItem(table.get(), "The client's first name.", LegacyTableItem::WhenCurrent);
  auto* readOnly = new QtReadOnlyTableItem(table.get(), "Forms\\Estate Planning");
  auto* plain = new LegacyTableItem(table.get(), LegacyTableItem::OnTyping, "42");
  EXPECT_EQ(date->rtti(), 1001);
  EXPECT_EQ(QtDateTableItem::RTTI, 1001);
  EXPECT_EQ(text->rtti(), 1002);
  EXPECT_EQ(readOnly->rtti(), 1003);
  EXPECT_EQ(plain->rtti(), 0);
  EXPECT_EQ(date->text(), "6/7/2008");
  EXPECT_EQ(noDate->text(), "");
  EXPECT_FALSE(date->isReplaceable());
  EXPECT_FALSE(text->isReplaceable());
  EXPECT_TRUE(plain->isReplaceable());
  EXPECT_EQ(readOnly->editType(), LegacyTableItem::Never);
  EXPECT_EQ(plain->alignment(), int(Qt::AlignRight | Qt::AlignVCenter)) << "numbers to the right";
  EXPECT_EQ(date->row(), -1);

  table->setItem(0, 0, readOnly);
  table->setItem(0, 1, date);
  table->setItem(0, 2, text);
  table->setItem(1, 1, noDate);
  table->setItem(1, 0, plain);
  table->setItem(7, 0, new LegacyTableItem(table.get(), LegacyTableItem::Never, "outside"));  // deleted
  EXPECT_EQ(date->row(), 0);
  EXPECT_EQ(date->col(), 1);
  EXPECT_EQ(table->item(0, 1), date);
  EXPECT_EQ(table->text(0, 1), "6/7/2008");
  EXPECT_EQ(table->text(2, 2), "");
  EXPECT_EQ(table->model()->index(0, 2).data().toString(), "The client's first name.");

  // Another editor's content is not for these cells.
  QLineEdit other("12/25/2007");
  date->setContentFromEditor(&other);
  text->setContentFromEditor(&other);
  EXPECT_EQ(date->date(), QDate(2008, 6, 7));
  EXPECT_EQ(text->text(), "The client's first name.");
  // A plain cell takes a line edit's text.
  plain->setContentFromEditor(&other);
  EXPECT_EQ(plain->text(), "12/25/2007");

  date->setDate(QDate(2008, 7, 4));
  EXPECT_EQ(table->text(0, 1), "7/4/2008");
  table->setText(2, 0, "Added");
  EXPECT_EQ(table->item(2, 0)->editType(), LegacyTableItem::OnTyping);

  showTable();
  table->clearSelection();
  table->setCurrentCell(-1, -1);
  saveScreenshot(*table, "cells");
  EXPECT_EQ(table->cellWidget(0, 1), nullptr) << "no editor until the cell is current";

  // The read-only cell is never edited, its text in dark grey.
  table->editCell(0, 0);
  EXPECT_EQ(table->cellWidget(0, 0), nullptr);
  EXPECT_FALSE(table->isEditing());
  QImage const shot = table->viewport()->grab().toImage();
  QRect const cell = table->visualRect(table->model()->index(0, 0));
  bool grey = false;
  for (int x = cell.left(); x < cell.right() && !grey; ++x)
    for (int y = cell.top(); y < cell.bottom() && !grey; ++y)
      grey = shot.pixelColor(x, y) == QColor(Qt::darkGray);
  EXPECT_TRUE(grey);
}

TEST_F(TableCells, ADateCellFollowsItsOpenEditor)
{
  auto* date = new QtDateTableItem(table.get(), QDate(2008, 6, 7), LegacyTableItem::WhenCurrent);
  table->setItem(1, 1, date);
  table->setText(0, 0, "Review");
  showTable();
  QSignalSpy changed(table.get(), &LegacyTable::valueChanged);

  clickCell(1, 1);
  auto* editor = qobject_cast<QtDateEdit*>(table->cellWidget(1, 1));
  ASSERT_NE(editor, nullptr) << "the editor opens when the cell is current";
  EXPECT_EQ(editor->objectName(), "qt_editor_de");
  EXPECT_EQ(editor->minimumSize(), QSize(5, 18));
  EXPECT_EQ(editor->getDate(), QByteArray("6/7/2008"));
  EXPECT_EQ(editor->date(), QDate(2008, 6, 7));
  EXPECT_TRUE(table->isEditing());
  EXPECT_EQ(table->currEditRow(), 1);
  EXPECT_EQ(table->currEditCol(), 1);

  QTest::keyClick(editor->findChild<QtDateLineEdit*>(), Qt::Key_Up);
  EXPECT_EQ(date->date(), QDate(2008, 6, 8)) << "read while the editor is open";
  EXPECT_EQ(date->text(), "6/8/2008");
  EXPECT_EQ(table->text(1, 1), "6/8/2008");
  ASSERT_EQ(changed.count(), 1) << "the editor's change reaches the table";
  EXPECT_EQ(changed.at(0), (QList<QVariant>{1, 1}));
  saveScreenshot(*table, "date-editor");

  // The month sheet of the editor's button picks a date without ending the edit.
  ModalQuestion::SetDialogAnswerer([](QDialog& sheet) {
    saveScreenshot(sheet, "picking");
    QTest::mouseClick(&sheet, Qt::LeftButton, Qt::NoModifier, QPoint(sheet.width() / 2, sheet.height() - 10));
  });
  QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, QPoint(editor->width() - 10, editor->height() / 2));
  QApplication::processEvents();
  ASSERT_EQ(table->cellWidget(1, 1), editor);
  EXPECT_TRUE(date->date().isNull()) << "cleared in the sheet";
  EXPECT_EQ(changed.count(), 2);

  // The cell's own date given while the editor is open goes into the editor.
  date->setDate(QDate(2008, 12, 24));
  EXPECT_EQ(editor->getDate(), QByteArray("12/24/2008"));

  // Leaving the cell ends the edit with the editor's date.
  clickCell(0, 0);
  EXPECT_EQ(table->cellWidget(1, 1), nullptr);
  EXPECT_FALSE(table->isEditing());
  EXPECT_EQ(date->date(), QDate(2008, 12, 24));
  EXPECT_EQ(date->text(), "12/24/2008");
  EXPECT_EQ(changed.last(), (QList<QVariant>{1, 1}));
}

TEST_F(TableCells, ATextCellFollowsItsOpenEditor)
{
  auto* text = new QtTextTableItem(table.get(), "The client's first name.", LegacyTableItem::WhenCurrent);
  table->setItem(0, 2, text);
  showTable();
  QSignalSpy changed(table.get(), &LegacyTable::valueChanged);

  clickCell(0, 2);
  auto* editor = qobject_cast<QtTextEditor*>(table->cellWidget(0, 2));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->objectName(), "qt_editor_te");
  auto* field = editor->findChild<QPlainTextEdit*>("lineEdit");
  EXPECT_TRUE(field->hasFocus());
  field->moveCursor(QTextCursor::End);
  QTest::keyClicks(field, " Required");
  EXPECT_EQ(text->text(), "The client's first name. Required");
  EXPECT_GE(changed.count(), 1);
  saveScreenshot(*table, "text-editor");

  // Escape gives the edit up; the cell keeps its own text.
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(table->cellWidget(0, 2), nullptr);
  EXPECT_EQ(text->text(), "The client's first name.");

  // The dialog of the "..." button runs while the edit goes on; Return ends it with the text.
  table->editCell(0, 2);
  editor = qobject_cast<QtTextEditor*>(table->cellWidget(0, 2));
  ASSERT_NE(editor, nullptr);
  ModalQuestion::SetDialogAnswerer([](QDialog& shown) {
    auto& dialog = static_cast<TextEditDialog&>(shown);
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    dialog.textEdit->setPlainText("First name, as on the passport.");
    QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
  });
  QTest::mouseClick(editor->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(table->cellWidget(0, 2), editor) << "still editing";
  EXPECT_EQ(text->text(), "First name, as on the passport.");
  changed.clear();
  QTest::keyClick(editor->findChild<QPlainTextEdit*>("lineEdit"), Qt::Key_Return);
  EXPECT_EQ(table->cellWidget(0, 2), nullptr);
  EXPECT_EQ(text->text(), "First name, as on the passport.");
  EXPECT_EQ(table->text(0, 2), "First name, as on the passport.");
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0), (QList<QVariant>{0, 2}));
}

TEST_F(TableCells, CellsAreEditedOnTyping)
{
  table->setText(0, 0, "Draft");
  auto* kept = new QtTextTableItem(table.get(), "Kept", LegacyTableItem::OnTyping);
  table->setItem(1, 0, kept);
  showTable();
  table->setCurrentCell(0, 0);
  EXPECT_FALSE(table->isEditing()) << "current is not enough";
  QTest::keyClick(table.get(), 'F');
  ASSERT_TRUE(table->isEditing());
  auto* fresh = qobject_cast<QLineEdit*>(table->cellWidget(0, 0));
  ASSERT_NE(fresh, nullptr);
  QTest::keyClicks(fresh, "inal");
  EXPECT_EQ(fresh->text(), "Final") << "typing replaces the text";
  EXPECT_EQ(table->text(0, 0), "Draft") << "until the edit ends";
  QTest::keyClick(fresh, Qt::Key_Return);
  EXPECT_FALSE(table->isEditing());
  EXPECT_EQ(table->text(0, 0), "Final");

  // A cell that is not replaceable is edited in its own editor, from its own text.
  table->setCurrentCell(1, 0);
  QTest::keyClick(table.get(), '!');
  auto* editor = qobject_cast<QtTextEditor*>(table->cellWidget(1, 0));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "Kept!");
  table->endEdit(1, 0, false);
  EXPECT_EQ(table->text(1, 0), "Kept");
  table->editCell(1, 0);
  qobject_cast<QtTextEditor*>(table->cellWidget(1, 0))->setText("Changed");
  table->endEdit(1, 0, true);
  EXPECT_EQ(table->text(1, 0), "Changed");

  // A double click opens a plain cell's own editor; replacing or clearing a cell ends its edit.
  QRect const draft = table->visualRect(table->model()->index(0, 0));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, draft.center());
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, draft.center());
  auto* own = qobject_cast<QLineEdit*>(table->cellWidget(0, 0));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->text(), "Final");
  table->clearCell(0, 0);
  EXPECT_FALSE(table->isEditing());
  EXPECT_EQ(table->item(0, 0), nullptr);
  QApplication::processEvents();
}

TEST_F(TableCells, ACellEditedAlways)
{
  auto* always = new QtDateTableItem(table.get(), QDate(2008, 6, 7), LegacyTableItem::Always);
  table->setItem(2, 1, always);
  table->setText(0, 0, "Review");
  showTable();
  auto* editor = qobject_cast<QtDateEdit*>(table->cellWidget(2, 1));
  ASSERT_NE(editor, nullptr) << "open from the start";
  EXPECT_FALSE(table->isEditing());
  clickCell(2, 1);
  editor->setDate(QDate(2009, 1, 1));
  clickCell(0, 0);
  EXPECT_EQ(table->cellWidget(2, 1), editor) << "stays open";
  EXPECT_EQ(always->date(), QDate(2009, 1, 1));
  saveScreenshot(*table, "always");
  table->clearCell(2, 1);
  QApplication::processEvents();
  EXPECT_EQ(table->cellWidget(2, 1), nullptr);
}

TEST_F(TableCells, ADropDownCellShowsItsEntryAndTakesTheChoiceOrATypedOne)
{
  auto* const fixed = new LegacyComboTableItem(table.get(), {"Text", "SSN", "BOOL"});
  auto* const open = new LegacyComboTableItem(table.get(), {"Low", "High"}, true);
  table->setItem(0, 1, fixed);
  table->setItem(1, 1, open);
  EXPECT_EQ(fixed->rtti(), 1);
  EXPECT_EQ(fixed->text(), "Text");
  EXPECT_EQ(fixed->currentItem(), 0);
  EXPECT_EQ(table->text(0, 1), "Text");
  showTable();
  saveScreenshot(*table, "drop-down cells");

  // While the combo box is open the cell follows it; the end of the edit keeps the choice.
  table->setCurrentCell(0, 1);
  table->editCell(0, 1);
  auto* const combo = qobject_cast<QComboBox*>(table->cellWidget(0, 1));
  ASSERT_NE(combo, nullptr);
  EXPECT_FALSE(combo->isEditable());
  combo->setCurrentIndex(1);
  EXPECT_EQ(fixed->currentText(), "SSN");
  table->endEdit(0, 1, true);
  EXPECT_EQ(fixed->text(), "SSN");
  EXPECT_EQ(fixed->stringList(), QStringList({"Text", "SSN", "BOOL"}));
  // A cancelled edit keeps the entry as it was.
  table->editCell(0, 1);
  qobject_cast<QComboBox*>(table->cellWidget(0, 1))->setCurrentIndex(2);
  table->endEdit(0, 1, false);
  EXPECT_EQ(fixed->text(), "SSN");

  // An editable cell takes a typed text as a further entry.
  table->setCurrentCell(1, 1);
  table->editCell(1, 1);
  auto* const typed = qobject_cast<QComboBox*>(table->cellWidget(1, 1));
  ASSERT_NE(typed, nullptr);
  EXPECT_TRUE(typed->isEditable());
  typed->setEditText("Medium");
  table->endEdit(1, 1, true);
  EXPECT_EQ(open->text(), "Medium");
  EXPECT_EQ(open->stringList(), QStringList({"Low", "High", "Medium"}));

  fixed->setCurrentItem(7);
  EXPECT_EQ(fixed->text(), "SSN") << "no such entry";
  fixed->setCurrentItem(2);
  EXPECT_EQ(table->text(0, 1), "BOOL");
}

TEST_F(TableCells, TheDropIndicator)
{
  QWidget list;
  list.resize(200, 100);
  auto* indicator = new QtDropIndicator(&list, "mDropIndicator");
  EXPECT_EQ(indicator->objectName(), "mDropIndicator");
  indicator->setGeometry(10, 40, 150, 10);
  EXPECT_EQ(indicator->height(), 2) << "two pixels high whatever it is given";
  list.show();
  QApplication::processEvents();
  QImage const line = indicator->grab().toImage();
  for (QPoint at : {QPoint(0, 0), QPoint(75, 1), QPoint(149, 0)})
    EXPECT_EQ(line.pixelColor(at), QColor(Qt::red)) << at.x() << "," << at.y();
  saveScreenshot(list, "indicator");
}

} // namespace
