#pragma once
// What the list-view tests share: a shown view and ways to read and click its rows.
#include "controls/LegacyListView.h"

#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

// A base of test fixtures whose widgets are members: the application is there before they are made.
struct WithApplication
{
  WithApplication() { ensureWidgetApplication(); }
};

// The column-0 texts of the rows, top to bottom (children of open items included).
inline QStringList rowTexts(LegacyListView const& view)
{
  QStringList texts;
  LegacyListViewItem* row = view.firstChild();
  while (row && !row->isVisible())
    row = row->nextSibling();
  for (; row; row = row->itemBelow())
    texts << row->text(0);
  return texts;
}

// The column-0 texts of a branch's children, in order.
inline QStringList childTexts(LegacyListViewItem const* parent)
{
  QStringList texts;
  for (LegacyListViewItem* child = parent->firstChild(); child; child = child->nextSibling())
    texts << child->text(0);
  return texts;
}

inline QStringList topTexts(LegacyListView const& view)
{
  QStringList texts;
  for (LegacyListViewItem* item = view.firstChild(); item; item = item->nextSibling())
    texts << item->text(0);
  return texts;
}

// Shows the view in a window of its own, active and with its layout done.
inline void showView(QWidget& view, QSize size = QSize(320, 240))
{
  ensureWidgetApplication();
  view.resize(size);
  view.show();
  view.activateWindow();
  QApplication::setActiveWindow(&view);
  QApplication::processEvents();
}

// The point in the viewport of a row at `x` pixels from the row's left edge (middle by default).
inline QPoint rowPoint(LegacyListView const& view, LegacyListViewItem const* item, int x = -1)
{
  QRect const row = view.itemRect(item);
  return QPoint(x < 0 ? row.width() / 2 : x, row.center().y());
}

inline void clickRow(LegacyListView& view, LegacyListViewItem const* item, Qt::MouseButton button = Qt::LeftButton,
                     int x = -1)
{
  QTest::mouseClick(view.viewport(), button, Qt::NoModifier, rowPoint(view, item, x));
}

// The editor of the rename under way, or null.
inline QLineEdit* renameEditor(LegacyListView const& view)
{
  return view.viewport()->findChild<QLineEdit*>("qt_renamebox");
}

// Types a name into the open rename editor, presses Return and lets the rename end; false when no
// rename is under way.
inline bool typeIntoRename(LegacyListView& view, QString const& name)
{
  QLineEdit* const editor = renameEditor(view);
  if (!editor)
    return false;
  editor->selectAll();
  QTest::keyClicks(editor, name);
  QTest::keyClick(editor, Qt::Key_Return);
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
  return true;
}
