// Check and radio rows bound to stored objects, clicked as the user clicks them.
#include "objectwidgets/SmartCheckListItem.h"
#include "objectwidgets/SmartListView.h"
#include "objectwidgets/tests/ObjectWidgetTestSupport.h"
#include "objects/model/SmartException.h"
#include "utility/XStringList.h"

#include <QTest>

#include <gtest/gtest.h>

namespace
{

class SmartCheckListTest : public WithDatabase
{
protected:
  SmartCheckListTest()
  {
    view.addColumn("Member", 200);
    view.setSorting(-1);
  }

  // Rows for the names, top to bottom.
  std::vector<SmartCheckListItem*> rows(std::vector<char const*> const& names, LegacyCheckListItem::Type type)
  {
    std::vector<SmartCheckListItem*> made;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
      auto* row = new SmartCheckListItem(&view, type);
      row->setText(0, *name);
      row->setObjectRef(add(base, *name));
      made.insert(made.begin(), row);
    }
    showWidget(view);
    return made;
  }

  // A click on the row's text, or on its box.
  void clickText(SmartCheckListItem* row)
  {
    QRect const shown = view.itemRect(row);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(shown.left() + 120, shown.center().y()));
  }
  void clickBox(SmartCheckListItem* row)
  {
    QPoint const box = row->boxRect().center() - QPoint(view.contentsX(), 0);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(box.x(), view.itemRect(row).top() + box.y()));
  }

  static std::vector<bool> states(std::vector<SmartCheckListItem*> const& rows)
  {
    std::vector<bool> on;
    for (SmartCheckListItem* row : rows)
      on.push_back(row->isOn());
    return on;
  }

  SmartListView view;
};

} // namespace

TEST_F(SmartCheckListTest, OneRadioRowOfTheViewIsOnWhereverItIsClicked)
{
  std::vector<SmartCheckListItem*> const radio = rows({"Ann", "Bob", "Cid"}, LegacyCheckListItem::RadioButton);
  clickBox(radio[0]);
  EXPECT_EQ(states(radio), (std::vector<bool>{true, false, false}));
  radio[1]->toggleRadio();
  EXPECT_EQ(states(radio), (std::vector<bool>{false, true, false}));
  // A click on the text of a row that is off switches it on and the others off.
  clickText(radio[2]);
  EXPECT_EQ(states(radio), (std::vector<bool>{false, false, true}));
  saveScreenshot(view, "radio");
  // On the text of the row that is on: it stays on, and any other row that is on goes off.
  radio[0]->setOn(true);
  clickText(radio[2]);
  EXPECT_EQ(states(radio), (std::vector<bool>{false, false, true}));

  // Without automatic toggling only the box counts, and rows keep each other's state.
  for (SmartCheckListItem* row : radio)
    row->setAutoToggle(false);
  clickText(radio[0]);
  EXPECT_EQ(states(radio), (std::vector<bool>{false, false, true}));
  clickBox(radio[0]);
  EXPECT_EQ(states(radio), (std::vector<bool>{true, false, true}));
}

TEST_F(SmartCheckListTest, CheckRowsToggleOncePerClickOnTheBoxOrTheText)
{
  std::vector<SmartCheckListItem*> const boxes = rows({"Ann", "Bob", "Cid"}, LegacyCheckListItem::CheckBox);
  clickText(boxes[0]);
  EXPECT_EQ(states(boxes), (std::vector<bool>{true, false, false}));
  clickBox(boxes[1]);
  EXPECT_EQ(states(boxes), (std::vector<bool>{true, true, false}));
  clickBox(boxes[1]);
  EXPECT_EQ(states(boxes), (std::vector<bool>{true, false, false}));
  clickText(boxes[0]);
  EXPECT_EQ(states(boxes), (std::vector<bool>{false, false, false}));
  boxes[2]->setAutoToggle(false);
  clickText(boxes[2]);
  EXPECT_FALSE(boxes[2]->isOn());
  view.setEnabled(false);
  clickText(boxes[1]);
  EXPECT_FALSE(boxes[1]->isOn()) << "a disabled view changes nothing";
  view.setEnabled(true);
  saveScreenshot(view, "boxes");
}

TEST_F(SmartCheckListTest, CheckedObjectsAreFoundByNameAndGathered)
{
  std::vector<SmartCheckListItem*> const boxes = rows({"Ann", "Bob", "Cid", "Dee"}, LegacyCheckListItem::CheckBox);
  XStringList names;
  EXPECT_EQ(view.checkItemsWithSmartNames(names), nullptr);
  names.addLast("Cid");
  names.addLast("Bob");
  names.addLast("Zed");
  EXPECT_EQ(view.checkItemsWithSmartNames(names), boxes[1]);
  EXPECT_EQ(states(boxes), (std::vector<bool>{false, true, true, false}));

  xcptref<SmartObject> const chosen = add(base, "chosen");
  view.getCheckedCollection(chosen);
  EXPECT_EQ(abstractNames(chosen), (std::vector<std::string>{"Bob", "Cid"}));
  EXPECT_EQ(chosen->getChildWithName("Bob"), boxes[1]->getObjectRef());

  boxes[0]->setOn(true);
  view.uncheckAllBut(boxes[2]);
  EXPECT_EQ(states(boxes), (std::vector<bool>{false, false, true, false}));
  view.uncheckAllBut(nullptr);
  EXPECT_EQ(states(boxes), (std::vector<bool>{false, false, false, false}));

  // A row without object is read as one with an object: the object model says so.
  boxes[3]->setObjectRef(nullptr);
  EXPECT_THROW(view.checkItemsWithSmartNames(names), SmartException);
}
