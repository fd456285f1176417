#pragma once
// What the tests of the object-bound widgets share: a real database with a folder of the test's own,
// stored objects with values, and a shown view.
#include "controls/LegacyListView.h"
#include "objects/model/tests/BranchTestSupport.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartRoot.h"
#include "platform/odb/tests/OdbServer.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/XStringList.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// A test with a Marlobase2 of its own, a session on it and a stored folder named after the test.
class WithDatabase : public testing::Test
{
protected:
  WithDatabase()
  {
    ensureWidgetApplication();
    SmartManager::Initialize();
    session.connect(server.configPath().c_str(), false, nullptr);
    base = xcptref<SmartObject>(new SmartObject());
    modify(session.getRoot())->addChild(testing::UnitTest::GetInstance()->current_test_info()->name(), base);
  }

  // A new stored object under the parent, with text values.
  static xcptref<SmartObject> add(xcptref<SmartObject> const& parent, char const* name,
                                  std::vector<std::pair<char const*, char const*>> const& values = {})
  {
    xcptref<SmartObject> child(new SmartObject());
    modify(parent)->addChild(name, child);
    for (auto const& [key, value] : values)
      modify(child)->setValue(key, value);
    return child;
  }

  static std::string nameOf(xcptref<SmartObject> const& object)
  {
    XString name;
    object->getName(name);
    return name.getConst();
  }

  // Lets queued calls (the ends of renames, rows deleted later) run.
  static void settle()
  {
    for (int i = 0; i < 3; ++i)
      QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  OdbServer server;
  SmartManager session;
  xcptref<SmartObject> base;
};

// Shows the widget in a window of its own, active and with its layout done.
inline void showWidget(QWidget& widget, QSize size = QSize(360, 240))
{
  widget.resize(size);
  widget.show();
  widget.activateWindow();
  QApplication::setActiveWindow(&widget);
  QApplication::processEvents();
}

// The column-0 texts of the rows, top to bottom.
inline QStringList rowTexts(LegacyListView const& view)
{
  QStringList texts;
  for (LegacyListViewItem* row = view.firstChild(); row; row = row->itemBelow())
    texts << row->text(0);
  return texts;
}

// The entries of a list, in order.
inline std::vector<std::string> listed(XStringList const& list)
{
  std::vector<std::string> texts;
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    texts.emplace_back(list.getNext(it));
  return texts;
}
