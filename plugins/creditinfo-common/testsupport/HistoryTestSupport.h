#pragma once
// Helpers of the tests of the credit history tables and panels: entries made from values, the open
// cell editor and keys typed into it, and the status notes that the panels give the main window.
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListView.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/PTime.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <variant>

// A value of an entry: a text, a packed date or a flag.
using EntryValue = std::variant<char const*, uint32_t, bool>;

inline xcptref<SmartObject> makeEntry(std::initializer_list<std::pair<char const*, EntryValue>> values)
{
  xcptref<SmartObject> entry(new SmartObject());
  for (auto const& [key, value] : values)
    std::visit([&, key = key](auto const& v) { modify(entry)->setValue(key, v); }, value);
  return entry;
}

// A container of entries named 1, 2, ...
inline xcptref<SmartObject> makeEntries(std::initializer_list<xcptref<SmartObject>> entries)
{
  xcptref<SmartObject> container(new SmartObject());
  int name = 0;
  for (xcptref<SmartObject> const& entry : entries)
    modify(container)->addChild(QByteArray::number(++name).constData(), entry);
  return container;
}

// The open cell editor of the table, or null.
inline QWidget* openEditor(SmartListView const& table)
{
  return table.viewport()->findChild<QWidget*>(QStringLiteral("qt_renamebox"), Qt::FindDirectChildrenOnly);
}

// A key typed into the open editor, where it has its focus (a date entry's field, a box's field).
inline void typeKey(SmartListView const& table, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  QWidget* editor = openEditor(table);
  while (editor && editor->focusProxy())
    editor = editor->focusProxy();
  QTest::keyClick(editor, key, modifiers);
  QApplication::processEvents();
}

// The main window that receives the panels' status notes; records them in order.
class StatusNotes : public QObject
{
public:
  StatusNotes()
  {
    ensureWidgetApplication();
    window = std::make_unique<QMainWindow>();
    window->installEventFilter(this);
    SkillSetManager::MagentDlg = window.get();
  }
  ~StatusNotes() override { SkillSetManager::MagentDlg = nullptr; }

  // Every note posted so far.
  QStringList const& taken()
  {
    QApplication::sendPostedEvents(window.get());
    return notes;
  }

protected:
  bool eventFilter(QObject* object, QEvent* event) override
  {
    if (int(event->type()) == StatusNoteEvent::kType)
      notes << static_cast<StatusNoteEvent*>(event)->getNote();
    return QObject::eventFilter(object, event);
  }

private:
  std::unique_ptr<QMainWindow> window;
  QStringList notes;
};

// "Today" for the tests: 19 December 2026 at noon, local time.
class FixedToday
{
public:
  FixedToday()
  {
    PTime noon;
    noon.buildDateTime(2026, 12, 19, 12, 0, 0);
    PTime::SetClockOverride(noon.getUTC());
  }
  ~FixedToday() { PTime::ClearClockOverride(); }
};
