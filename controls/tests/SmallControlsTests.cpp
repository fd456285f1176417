// Combo boxes, list boxes, button groups and the line edit.
#include "controls/LegacyListBox.h"
#include "controls/QtButtonGroup.h"
#include "controls/QtComboBox.h"
#include "controls/QtLineEdit.h"
#include "controls/QtListBox.h"

#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{

class SmallControls : public testing::Test
{
protected:
  void SetUp() override { ensureWidgetApplication(); }

  static void focusWindow(QWidget& window)
  {
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
  }
};

TEST_F(SmallControls, ComboLookupsAndSteps)
{
  QtComboBox combo;
  EXPECT_EQ(QtComboBox::FindIndex(&combo, "Daily"), -1);
  EXPECT_FALSE(QtComboBox::Next(&combo));
  combo.addItems({"WEEKLY", "Weekly", "Daily", "Daily"});
  EXPECT_EQ(QtComboBox::FindIndex(&combo, "Daily"), 2) << "the first of two";
  EXPECT_EQ(QtComboBox::FindIndex(&combo, "daily"), -1);
  QString found = "unchanged";
  EXPECT_TRUE(combo.lookForNonCaseMatch("weekly", found));
  EXPECT_EQ(found, "WEEKLY") << "the first such entry's own text";
  found = "unchanged";
  EXPECT_FALSE(combo.lookForNonCaseMatch("monthly", found));
  EXPECT_EQ(found, "unchanged");

  combo.setCurrentItem(3);
  EXPECT_FALSE(QtComboBox::Next(&combo));
  EXPECT_EQ(combo.currentItem(), 3);
  EXPECT_TRUE(QtComboBox::Previous(&combo));
  EXPECT_EQ(combo.currentItem(), 2);
  combo.setCurrentItem(0);
  EXPECT_FALSE(QtComboBox::Previous(&combo));
  EXPECT_EQ(combo.currentItem(), 0);
  combo.setCurrentItem(-1);
  EXPECT_EQ(combo.currentItem(), 0) << "-1 leaves the entry";
  EXPECT_FALSE(QtComboBox::Next(nullptr));

  // Stepping works on any combo box.
  QComboBox plain;
  plain.addItems({"a", "b"});
  EXPECT_TRUE(QtComboBox::Next(&plain));
  EXPECT_EQ(plain.currentIndex(), 1);
}

TEST_F(SmallControls, TheDropDownSaysWhenItShowsAndHides)
{
  QtComboBox combo;
  combo.addItems({"Available", "In a meeting", "On vacation"});
  focusWindow(combo);
  EXPECT_EQ(combo.listBox()->objectName(), "mQtListBox_1");
  EXPECT_EQ(combo.view(), combo.listBox());
  QStringList order;
  QObject::connect(&combo, &QtComboBox::QtListShow, [&] { order << "show"; });
  QObject::connect(&combo, &QtComboBox::QtListHide,
                   [&] { order << (combo.listBox()->isVisible() ? "hide before" : "hide after"); });
  combo.showPopup();
  EXPECT_EQ(order, QStringList{"show"}) << "as the list shows";
  QApplication::processEvents();
  saveScreenshot(*combo.view()->window(), "drop-down");
  combo.hidePopup();
  QApplication::processEvents();
  EXPECT_EQ(order, (QStringList{"show", "hide after"})) << "after the list is hidden";
}

// A combo box that notes what reaches setCurrentText.
class NotingCombo : public QtComboBox
{
public:
  using QtComboBox::QtComboBox;
  QStringList settled;
  QStringList typed;
  void setCurrentText(QString const& text) override
  {
    settled << text;
    QtComboBox::setCurrentText(text);
  }
  void editTextChanged(QString const& text) override { typed << text; }
};

TEST_F(SmallControls, AnEditableComboSettlesItsTextWhenItLosesTheFocus)
{
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* combo = new NotingCombo(&window);
  combo->addItems({"Boston", "Denver"});
  combo->setEditable(true);
  combo->setEditable(true); // once is enough
  auto* next = new QLineEdit(&window);
  layout->addWidget(combo);
  layout->addWidget(next);
  focusWindow(window);
  QSignalSpy textChanged(combo, &QtComboBox::textChanged);

  combo->lineEdit()->setFocus();
  combo->lineEdit()->clear();
  next->setFocus();
  EXPECT_TRUE(combo->settled.isEmpty()) << "an empty text changes nothing";

  combo->lineEdit()->setFocus();
  QTest::keyClicks(combo->lineEdit(), "Austin");
  next->setFocus();
  EXPECT_EQ(combo->settled, QStringList{"Austin"});
  combo->lineEdit()->setFocus();
  next->setFocus();
  EXPECT_EQ(combo->settled, (QStringList{"Austin", "Austin"})) << "once per focus loss";
  combo->lineEdit()->setFocus();
  combo->lineEdit()->setText("Denver");
  next->setFocus();
  EXPECT_EQ(combo->currentItem(), 1) << "an entry of that text becomes current";
  saveScreenshot(window, "editable-combo");

  // Every change of the edit text is reported, typed or set by the program.
  EXPECT_TRUE(textChanged.count() > 0);
  int const before = int(combo->typed.size());
  combo->setEditText("Chicago");
  EXPECT_EQ(combo->typed.size(), before + 1);
  EXPECT_EQ(combo->typed.last(), "Chicago");
  EXPECT_EQ(textChanged.last().at(0).toString(), "Chicago");

  // Built editable, the combo does not settle its text.
  NotingCombo readWrite(true, &window);
  EXPECT_TRUE(readWrite.isEditable());
  readWrite.lineEdit()->setFocus();
  readWrite.lineEdit()->setText("Reno");
  next->setFocus();
  EXPECT_TRUE(readWrite.settled.isEmpty());
}

TEST_F(SmallControls, AListBoxByIndexes)
{
  LegacyListBox list;
  EXPECT_EQ(list.currentItem(), -1);
  list.insertItem("Beta");
  list.insertItem("Alpha", 0);
  list.insertStringList({"Gamma", "Delta"});
  EXPECT_EQ(list.count(), 4);
  EXPECT_EQ(list.text(0), "Alpha");
  EXPECT_EQ(list.text(3), "Delta");
  EXPECT_TRUE(list.text(9).isNull());
  EXPECT_EQ(list.findItem("Gamma"), 2);
  QSignalSpy highlighted(&list, qOverload<int>(&LegacyListBox::highlighted));
  QSignalSpy highlightedText(&list, qOverload<QString const&>(&LegacyListBox::highlighted));
  QSignalSpy selected(&list, qOverload<int>(&LegacyListBox::selected));
  list.setCurrentItem(2);
  EXPECT_EQ(list.currentItem(), 2);
  EXPECT_EQ(list.currentText(), "Gamma");
  EXPECT_TRUE(list.isSelected(2));
  ASSERT_EQ(highlighted.count(), 1);
  EXPECT_EQ(highlighted.at(0).at(0).toInt(), 2);
  EXPECT_EQ(highlightedText.at(0).at(0).toString(), "Gamma");
  list.setCurrentItem(7);
  EXPECT_EQ(list.currentItem(), 2);

  focusWindow(list);
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_Return);
  ASSERT_EQ(selected.count(), 1);
  EXPECT_EQ(selected.at(0).at(0).toInt(), 2);
  list.changeItem("Epsilon", 3);
  list.removeItem(0);
  EXPECT_EQ(list.text(2), "Epsilon");
  saveScreenshot(list, "list-box");
  list.clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.currentItem(), -1);
}

TEST_F(SmallControls, ArrowKeysGoRoundAButtonGroup)
{
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* group = new QtButtonGroup(&window);
  auto* column = new QVBoxLayout(group);
  QList<QRadioButton*> buttons;
  for (char const* text : {"Low", "Disabled", "Normal", "High"}) {
    auto* button = new QRadioButton(text, group);
    column->addWidget(button);
    buttons << button;
  }
  buttons[1]->setEnabled(false);
  for (QRadioButton* button : buttons)
    group->add(button, true);
  layout->addWidget(group);
  EXPECT_TRUE(group->isFlat());
  EXPECT_EQ(group->count(), 3) << "the disabled button takes no number";
  EXPECT_EQ(group->find(1), buttons[2]);
  EXPECT_EQ(group->selected(), nullptr);
  EXPECT_EQ(group->selectedId(), -1);
  focusWindow(window);

  buttons[3]->click();
  EXPECT_EQ(group->selectedId(), 2);
  buttons[3]->setFocus();
  for (auto [key, expected] : {std::pair{Qt::Key_Down, 0}, {Qt::Key_Up, 2}, {Qt::Key_Right, 0}, {Qt::Key_Left, 2},
                               {Qt::Key_Up, 1}, {Qt::Key_Up, 0}}) {
    QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(group->selectedId(), expected) << key;
    EXPECT_TRUE(group->selected()->hasFocus());
  }
  saveScreenshot(window, "button-group");
  EXPECT_EQ(group->insert(new QRadioButton("Later", group)), 3);
}

TEST_F(SmallControls, TheLineEditSaysWhetherItsTextChanged)
{
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* edit = new QtLineEdit(&window, "mCity");
  auto* other = new QLineEdit(&window);
  layout->addWidget(edit);
  layout->addWidget(other);
  focusWindow(window);
  QSignalSpy lost(edit, &QtLineEdit::lostFocus);

  edit->setFocus();
  QTest::keyClicks(edit, "Boston");
  other->setFocus();
  edit->setFocus();
  other->setFocus();
  ASSERT_EQ(lost.count(), 2);
  EXPECT_TRUE(lost.at(0).at(0).toBool());
  EXPECT_FALSE(lost.at(1).at(0).toBool());

  // A pop-up (the edit's context menu) taking the focus: nothing, and the change is kept.
  edit->setFocus();
  QTest::keyClicks(edit, "!");
  QMenu popup;
  popup.addAction("Copy");
  popup.popup(edit->mapToGlobal(QPoint(5, 5)));
  QApplication::processEvents();
  EXPECT_EQ(lost.count(), 2);
  popup.close();
  QApplication::processEvents();
  other->setFocus();
  ASSERT_EQ(lost.count(), 3);
  EXPECT_TRUE(lost.at(2).at(0).toBool());

  QtLineEdit::SetEnabled(edit, false);
  EXPECT_TRUE(edit->isReadOnly());
  EXPECT_EQ(edit->palette().color(QPalette::Base), window.palette().color(window.backgroundRole()));
  saveScreenshot(window, "read-only-edit");
  QtLineEdit::SetEnabled(edit, true);
  EXPECT_FALSE(edit->isReadOnly());
  EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));
}

} // namespace
