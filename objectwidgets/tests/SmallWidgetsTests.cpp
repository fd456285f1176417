// The small object-bound widgets on real stored objects: padlocked rows, combo boxes and line edits
// that write objects, saved selections, and events that carry an object across threads.
#include "objectwidgets/SecureListViewItem.h"
#include "objectwidgets/SelectionSaver.h"
#include "objectwidgets/SmartComboBox.h"
#include "objectwidgets/SmartEvent.h"
#include "objectwidgets/SmartLineEdit.h"
#include "objectwidgets/SmartListView.h"
#include "objectwidgets/tests/ObjectWidgetTestSupport.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "utility/XStringList.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace
{

template <typename Call>
std::string smartFailure(Call call)
{
  try {
    call();
  } catch (SmartException const& e) {
    return e.what();
  }
  return "";
}

// A view whose rows are known by their objects' names, as the task list knows its rows.
class NamedRowsView : public SmartListView
{
public:
  NamedRowsView() { itemIDkind = kSmartName; }
};

class SmallWidgetsTest : public WithDatabase
{
};

} // namespace

TEST_F(SmallWidgetsTest, SecureRowsHoldTheirPadlocks)
{
  SmartListView view;
  view.addColumn("Project");
  xcptref<SmartObject> const locks = add(base, "locks");
  auto* top = new SecureListViewItem(&view, locks);
  auto* child = new SecureListViewItem(top, nullptr);
  auto* after = new SecureListViewItem(&view, top, locks);
  EXPECT_EQ(top->getPadlocks(), locks);
  EXPECT_EQ(child->parent(), top);
  EXPECT_EQ(child->getPadlocks(), nullptr);
  EXPECT_EQ(top->nextSibling(), after);
  EXPECT_EQ(after->rtti(), SmartListViewItem::kRTTIid);
  xcptref<SmartObject> const other = add(base, "other locks");
  child->setPadlocks(other);
  child->setPadlocks(other);
  EXPECT_EQ(child->getPadlocks(), other);
}

TEST_F(SmallWidgetsTest, ComboBoxesAndLineEditsWriteTheirTextIntoTheObject)
{
  xcptref<SmartObject> const contact = add(base, "contact", {{"State", "NY"}, {"Title", "Dr."}});
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  auto* state = new SmartComboBox(&window, "mState");
  auto* title = new SmartComboBox(true, &window, "mTitle");
  auto* city = new SmartLineEdit(&window, "mCity");
  layout->addWidget(state);
  layout->addWidget(title);
  layout->addWidget(city);

  SmartComboBox::LoadStateAbbrevs(state);
  ASSERT_EQ(state->count(), 51);
  EXPECT_EQ(state->itemText(0), "");
  EXPECT_EQ(state->itemText(1), "AL");
  EXPECT_EQ(state->itemText(50), "WY");
  SmartComboBox::SetText(state, contact, "State");
  EXPECT_EQ(state->currentText(), "NY");

  title->addItem("Mr.");
  title->addItem("Ms.");
  SmartComboBox::SetText(title, contact, "Title");
  EXPECT_EQ(title->currentText(), "Dr.") << "an editable box shows a value it does not list";
  EXPECT_EQ(title->count(), 2);
  city->setText("Albany");
  showWidget(window, QSize(420, 60));
  saveScreenshot(window, "contact");

  // A box that is not editable keeps its entry for a value it does not list.
  modify(contact)->setValue("State", "ZZ");
  SmartComboBox::SetText(state, contact, "State");
  EXPECT_EQ(state->currentText(), "NY");

  state->setCurrentIndex(state->findText("CA"));
  state->copyTo(contact, "State");
  city->copyTo(contact, "City");
  EXPECT_STREQ(contact->getXString("State", ""), "CA");
  EXPECT_STREQ(contact->getXString("City", ""), "Albany");

  // An empty text stores the null text.
  city->clear();
  city->copyTo(contact, "City");
  SmartData stored;
  EXPECT_TRUE(contact->get("City", stored));
  EXPECT_STREQ(contact->getXString("City", "missing"), "");
  title->setEditText("");
  title->copyTo(contact, "Title");
  EXPECT_STREQ(contact->getXString("Title", "missing"), "");

  EXPECT_EQ(smartFailure([&] { city->copyTo(nullptr, "City"); }), "NULL SmartRef write dereference");
  EXPECT_EQ(smartFailure([&] { SmartComboBox::SetText(state, nullptr, "State"); }), "NULL SmartRef read dereference");
}

TEST_F(SmallWidgetsTest, SavedSelectionComesBackByIdentifierThenByPosition)
{
  NamedRowsView view;
  view.addColumn("Name", 200);
  view.setSorting(-1);
  view.setSelectionMode(LegacyListView::Extended);
  xcptref<SmartObject> const list = add(base, "list");
  for (int i = 30; i >= 1; --i) {
    std::string const name = "Item " + std::to_string(i);
    add(list, name.c_str(), {{"Name", name.c_str()}});
  }
  auto refill = [&] {
    view.clear();
    for (SmartIterator it = list->getIterToFirstAbstractChild(); !it.isNull();)
      view.addToList(it.next(nullptr));
  };
  refill();
  showWidget(view, QSize(260, 160));
  view.setSelected(view.getItemAtIndex(3), true);
  view.setSelected(view.getItemAtIndex(20), true);
  view.setCurrentItem(view.getItemAtIndex(20));
  view.ensureItemVisible(view.getItemAtIndex(20));
  QApplication::processEvents();
  XStringList before;
  view.getSelectedNames(before);
  int const scrolled = view.contentsY();
  EXPECT_GT(scrolled, 0);
  saveScreenshot(view, "before");

  {
    SelectionSaver saved(view, true);
    view.clear();
    // The same objects, in another order: found again by name.
    for (SmartIterator it = list->getIterToLastAbstractChild(); !it.isNull();)
      view.addToList(it.back(nullptr));
  }
  XStringList after;
  view.getSelectedNames(after);
  std::vector<std::string> selectedBefore = listed(before);
  std::vector<std::string> selectedAfter = listed(after);
  std::sort(selectedBefore.begin(), selectedBefore.end());
  std::sort(selectedAfter.begin(), selectedAfter.end());
  EXPECT_EQ(selectedAfter, selectedBefore) << "the same rows, by name";
  EXPECT_EQ(view.getCurrentName(), before.getLast());
  saveScreenshot(view, "by-name");

  // Objects under new names: the rows at the old positions.
  QList<int> positions;
  view.getSelectedItemIndices(positions);
  int const current = view.getCurrentItemIndex();
  int const shownFrom = view.contentsY();
  {
    SelectionSaver saved(view, false);
    view.clear();
    xcptref<SmartObject> const renamed = add(base, "renamed");
    for (int i = 30; i >= 1; --i) {
      std::string const name = "Row " + std::to_string(i);
      view.addToList(add(renamed, name.c_str(), {{"Name", name.c_str()}}));
    }
  }
  QList<int> restored;
  view.getSelectedItemIndices(restored);
  EXPECT_EQ(restored, positions);
  EXPECT_EQ(view.getCurrentItemIndex(), current);
  EXPECT_EQ(view.contentsY(), shownFrom);
  saveScreenshot(view, "by-position");
}

TEST_F(SmallWidgetsTest, OpenRowsComeBackWhenAsked)
{
  SmartListView view;
  view.addColumn("Name");
  view.setSorting(-1);
  for (char const* name : {"Beta", "Alpha"}) {
    auto* row = view.addToList(add(base, name, {{"Name", name}}));
    auto* child = new SmartListViewItem(row);
    child->setText(0, "child");
  }
  view.setOpen(view.getItemWithSmartName("Beta"), true);
  auto refill = [&] {
    view.clear();
    for (char const* name : {"Beta", "Alpha"}) {
      auto* row = view.addToList(base->getChildWithName(name));
      new SmartListViewItem(row);
    }
  };
  {
    SelectionSaver saved(view, true);
    refill();
  }
  EXPECT_TRUE(view.getItemWithSmartName("Beta")->isOpen());
  EXPECT_FALSE(view.getItemWithSmartName("Alpha")->isOpen());
  {
    SelectionSaver saved;
    saved.copyFrom(view);
    refill();
    saved.copyTo(view);
  }
  EXPECT_FALSE(view.getItemWithSmartName("Beta")->isOpen()) << "open rows only when asked";
}

TEST_F(SmallWidgetsTest, EventsCarryListsAndAnObjectFromAWorkerThread)
{
  SmartEvent event(1025);
  XStringList values("A", "B");
  event.setAttributeValues("Names", values);
  EXPECT_EQ(event.getValueFor("Names"), "A\nB\n");
  XStringList read;
  EXPECT_TRUE(event.getAttributeValues("Names", read));
  EXPECT_EQ(listed(read), (std::vector<std::string>{"A", "B"}));
  event.setAttributeValue("Gaps", "x\n\ny");
  EXPECT_TRUE(event.getAttributeValues("Gaps", read));
  EXPECT_EQ(listed(read), (std::vector<std::string>{"A", "B", "x", "", "y"})) << "appended, empty pieces kept";
  EXPECT_FALSE(event.getAttributeValues("Missing", read));
  EXPECT_EQ(read.getLength(), 5u);
  EXPECT_EQ(SmartEvent::CopyToKeysValues(XStringList("x", "y", "x"), event), 3u);
  EXPECT_EQ(event.getValueFor("x"), "x");
  EXPECT_EQ(event.getValueFor("y"), "y");

  // Built whole on a worker and posted; read on the GUI thread.
  xcptref<SmartObject> const answer = add(base, "answer", {{"Status", "done"}});
  struct Receiver : QObject
  {
    std::string status;
    std::string names;
    bool event(QEvent* e) override
    {
      if (e->type() != QEvent::Type(1025))
        return QObject::event(e);
      auto* carried = static_cast<SmartEvent*>(e);
      status = carried->getObjectRef()->getXString("Status", "").getConst();
      names = carried->getValueFor("Names").toStdString();
      return true;
    }
  } receiver;
  std::thread worker([&] {
    auto* posted = new SmartEvent(1025);
    posted->setObjectRef(answer);
    posted->setAttributeValues("Names", XStringList("one", "two"));
    QCoreApplication::postEvent(&receiver, posted);
  });
  worker.join();
  QCoreApplication::sendPostedEvents(&receiver);
  EXPECT_EQ(receiver.status, "done");
  EXPECT_EQ(receiver.names, "one\ntwo\n");

  std::unique_ptr<SmartEvent> const copy(static_cast<SmartEvent*>(SmartEvent(1030).clone()));
  copy->setObjectRef(answer);
  std::unique_ptr<SmartEvent> const again(copy->clone());
  EXPECT_EQ(again->getObjectRef(), answer);
  EXPECT_EQ(again->type(), QEvent::Type(1030));
}
