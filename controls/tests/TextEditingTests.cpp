// The removable list box, the text edit dialog and the text field with its external editor.
#include "controls/QtTextEditor.h"
#include "controls/RemovableListBox.h"
#include "controls/TextEditDialog.h"

#include "platform/modal/ModalQuestion.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <functional>

#include <gtest/gtest.h>

namespace
{

class TextEditing : public testing::Test
{
protected:
  void SetUp() override { ensureWidgetApplication(); }
  void TearDown() override { ModalQuestion::SetDialogAnswerer(nullptr); }

  static void showActive(QWidget& widget)
  {
    widget.show();
    widget.activateWindow();
    QApplication::setActiveWindow(&widget);
    QApplication::processEvents();
  }

  static QStringList entries(LegacyListBox const& list)
  {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
      texts << list.text(row);
    return texts;
  }
};

TEST_F(TextEditing, DeleteRemovesTheSelectedEntry)
{
  RemovableListBox list(nullptr, "mRecent");
  list.insertStringList({"invoice", "Boston", "meeting"});
  showActive(list);
  list.setFocus();
  QSignalSpy removed(&list, &RemovableListBox::itemRemoved);

  list.setCurrentItem(1);
  saveScreenshot(list, "before");
  QTest::keyClick(&list, Qt::Key_Delete);
  EXPECT_EQ(entries(list), (QStringList{"invoice", "meeting"}));
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed.at(0).at(0).toString(), "Boston");
  EXPECT_EQ(list.currentItem(), 1) << "the entry below takes its place";
  EXPECT_TRUE(list.isSelected(1));
  saveScreenshot(list, "after");

  QTest::keyClick(&list, Qt::Key_Delete);
  EXPECT_EQ(list.currentText(), "invoice") << "at the end, the entry above";
  EXPECT_TRUE(list.isSelected(0));
  QTest::keyClick(&list, Qt::Key_Delete);
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(removed.count(), 3);
  EXPECT_EQ(list.currentItem(), -1);

  // Nothing selected: nothing removed, and the key goes no further.
  list.insertStringList({"a", "b"});
  list.setCurrentItem(0);
  list.setSelected(0, false);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(&list, &press);
  EXPECT_TRUE(press.isAccepted());
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(removed.count(), 3);
  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_EQ(list.currentItem(), 1) << "other keys as in any list";
}

TEST_F(TextEditing, AsTheDropDownOfAComboBox)
{
  QComboBox combo;
  auto* list = new RemovableListBox(nullptr, "mSearchList");
  combo.setView(list);
  combo.addItems({"first", "second", "third"});
  showActive(combo);
  QSignalSpy removed(list, &RemovableListBox::itemRemoved);
  combo.showPopup();
  QApplication::processEvents();
  list->setCurrentItem(2);
  saveScreenshot(*list->window(), "drop-down");
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.itemText(1), "second");
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed.at(0).at(0).toString(), "third");
  combo.hidePopup();
}

TEST_F(TextEditing, TheDialogAsBuilt)
{
  TextEditDialog dialog;
  EXPECT_EQ(dialog.objectName(), "TextEditDialog");
  EXPECT_EQ(dialog.windowTitle(), "TextEditDialog");
  EXPECT_EQ(dialog.size(), QSize(406, 278));
  EXPECT_TRUE(dialog.isSizeGripEnabled());
  EXPECT_FALSE(dialog.isModal());
  EXPECT_EQ(dialog.textEdit->objectName(), "textEdit");
  EXPECT_EQ(dialog.TextEditDialogLayout->objectName(), "TextEditDialogLayout");
  EXPECT_EQ(dialog.Layout3->objectName(), "Layout3");
  EXPECT_EQ(dialog.buttonOk->text(), "&OK");
  EXPECT_EQ(dialog.buttonCancel->text(), "&Cancel");
  EXPECT_EQ(dialog.buttonHelp->text(), "&Help");
  EXPECT_TRUE(dialog.buttonOk->isDefault());
  EXPECT_FALSE(dialog.buttonCancel->isDefault());
  for (QPushButton* button : {dialog.buttonOk, dialog.buttonCancel, dialog.buttonHelp})
    EXPECT_TRUE(button->autoDefault()) << button->objectName().toStdString();
  EXPECT_EQ(dialog.buttonOk->icon().availableSizes().value(0), QSize(19, 18));
  EXPECT_EQ(dialog.buttonCancel->icon().availableSizes().value(0), QSize(19, 18));
  EXPECT_EQ(dialog.buttonHelp->icon().availableSizes().value(0), QSize(32, 32));
  EXPECT_EQ(TextEditDialog(nullptr, "mNotes").objectName(), "mNotes");
}

TEST_F(TextEditing, TheDialogIsAcceptedOrRejected)
{
  struct Case
  {
    char const* name;
    std::function<void(TextEditDialog&)> act;
    int result;
  };
  Case const cases[] = {
    {"ok", [](TextEditDialog& d) { QTest::mouseClick(d.buttonOk, Qt::LeftButton); }, QDialog::Accepted},
    {"cancel", [](TextEditDialog& d) { QTest::mouseClick(d.buttonCancel, Qt::LeftButton); }, QDialog::Rejected},
    {"escape", [](TextEditDialog& d) { QTest::keyClick(d.textEdit, Qt::Key_Escape); }, QDialog::Rejected},
    {"close", [](TextEditDialog& d) { d.close(); }, QDialog::Rejected},
  };
  for (Case const& c : cases) {
    bool helpKeptItOpen = false;
    ModalQuestion::SetDialogAnswerer([&](QDialog& shown) {
      auto& dialog = static_cast<TextEditDialog&>(shown);
      QTest::mouseClick(dialog.buttonHelp, Qt::LeftButton);
      helpKeptItOpen = dialog.isVisible();
      dialog.textEdit->setFocus();
      dialog.textEdit->moveCursor(QTextCursor::End);
      QTest::keyClicks(dialog.textEdit, " <b>more</b>");
      saveScreenshot(dialog, c.name);
      c.act(dialog);
    });
    TextEditDialog dialog;
    dialog.textEdit->setPlainText("Notes");
    EXPECT_EQ(ModalQuestion::Run(&dialog), c.result) << c.name;
    EXPECT_TRUE(helpKeptItOpen);
    EXPECT_EQ(dialog.textEdit->toPlainText(), "Notes <b>more</b>") << "typed markup stays text";
  }
}

TEST_F(TextEditing, TheTextFieldAndItsButton)
{
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  auto* editor = new QtTextEditor(&window, "mDescription");
  auto* plain = new QtTextEditor(&window);
  layout->addWidget(editor);
  layout->addWidget(plain);
  window.resize(420, 40);
  showActive(window);
  EXPECT_EQ(plain->objectName(), "QtTextEditor");
  EXPECT_EQ(plain->windowTitle(), "QtTextEditor");
  auto* field = editor->findChild<QPlainTextEdit*>("lineEdit");
  auto* button = editor->findChild<QPushButton*>("pushButton");
  ASSERT_NE(field, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_NE(editor->findChild<QHBoxLayout*>("QtTextEditorLayout"), nullptr);
  EXPECT_EQ(button->text(), "...");
  EXPECT_LE(button->width(), 22);
  EXPECT_EQ(field->width() + button->width(), editor->width()) << "the field takes the rest";

  editor->setFocus();
  EXPECT_TRUE(field->hasFocus()) << "the focus goes to the field";
  QSignalSpy changed(editor, &QtTextEditor::textChanged);
  QSignalSpy returned(editor, &QtTextEditor::returnPressed);
  editor->setText("Intake for");
  changed.clear();
  field->moveCursor(QTextCursor::End);
  QTest::keyClick(field, Qt::Key_M);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toString(), "Intake form") << "the whole text";
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(returned.count(), 1);
  EXPECT_EQ(editor->text(), "Intake form") << "Return ends the line";
  saveScreenshot(window, "text-fields");
}

TEST_F(TextEditing, TheExternalEditor)
{
  QtTextEditor editor(nullptr, "mDescription");
  editor.resize(200, 24);
  showActive(editor);
  editor.setText("The client's first name.");
  auto* field = editor.findChild<QPlainTextEdit*>("lineEdit");
  auto* button = editor.findChild<QPushButton*>("pushButton");
  QSignalSpy changed(&editor, &QtTextEditor::textChanged);
  QSignalSpy fieldChanged(field, &QPlainTextEdit::textChanged);

  QString offered;
  auto answer = [&](std::function<void(TextEditDialog&)> act) {
    ModalQuestion::SetDialogAnswerer([&offered, act](QDialog& shown) {
      auto& dialog = static_cast<TextEditDialog&>(shown);
      offered = dialog.textEdit->toPlainText();
      act(dialog);
    });
  };

  answer([](TextEditDialog& dialog) { QTest::mouseClick(dialog.buttonOk, Qt::LeftButton); });
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(offered, "The client's first name.");
  EXPECT_EQ(changed.count(), 0) << "confirmed unchanged";

  answer([](TextEditDialog& dialog) {
    dialog.textEdit->setPlainText("Something else");
    QTest::mouseClick(dialog.buttonCancel, Qt::LeftButton);
  });
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(changed.count(), 0) << "cancelled";
  EXPECT_EQ(editor.text(), "The client's first name.");

  answer([](TextEditDialog& dialog) {
    dialog.textEdit->setPlainText("The client's first name,\nas on the passport.");
    saveScreenshot(dialog, "editing");
    QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
  });
  QTest::mouseClick(button, Qt::LeftButton);
  QString const expected = "The client's first name,\nas on the passport.";
  EXPECT_EQ(editor.text(), expected);
  ASSERT_EQ(changed.count(), fieldChanged.count() + 1) << "once from the dialog, besides the field's own";
  EXPECT_EQ(changed.last().at(0).toString(), expected);
  saveScreenshot(editor, "after");
}

} // namespace
