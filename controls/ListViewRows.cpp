#include "controls/ListViewRows.h"

#include <vector>

QString ListViewRows::PathOf(LegacyListViewItem const* item)
{
  QString path;
  for (LegacyListViewItem const* up = item; up; up = up->parent())
    path = up == item ? up->text(0) : up->text(0) + QLatin1Char('~') + path;
  return path;
}

LegacyListViewItem* ListViewRows::LastTopLevel(LegacyListView const& view)
{
  LegacyListViewItem* last = view.lastItem();
  while (last && last->parent())
    last = last->parent();
  return last;
}

unsigned long ListViewRows::Count(LegacyListView const& view)
{
  unsigned long count = 0;
  ForEach(view, [&](LegacyListViewItem*, int) { return ++count, true; });
  return count;
}

namespace
{
// Whether a walk of the view's rows meets the row: it and its branches shown, the branches open.
bool Walked(LegacyListViewItem const* row)
{
  if (!row->isVisible())
    return false;
  for (LegacyListViewItem const* up = row->parent(); up; up = up->parent())
    if (!up->isVisible() || !up->isOpen())
      return false;
  return true;
}
} // namespace

unsigned long ListViewRows::SelectedCount(LegacyListView const& view)
{
  return unsigned(Selected(view).size());
}

QList<LegacyListViewItem*> ListViewRows::Selected(LegacyListView const& view)
{
  QList<LegacyListViewItem*> selected = view.selectedRows();
  selected.removeIf([](LegacyListViewItem const* row) { return !Walked(row); });
  return selected;
}

LegacyListViewItem* ListViewRows::FirstSelected(LegacyListView const& view)
{
  // A single selected row is the first without a walk that would sort the list and pass every row
  // above it.
  QList<LegacyListViewItem*> const selected = Selected(view);
  if (selected.size() <= 1)
    return selected.isEmpty() ? nullptr : selected.first();
  LegacyListViewItem* found = nullptr;
  ForEach(view, [&](LegacyListViewItem* row, int) {
    found = row->isSelected() ? row : nullptr;
    return !found;
  });
  return found;
}

int ListViewRows::FirstSelectedPosition(LegacyListView const& view)
{
  int found = -1;
  ForEach(view, [&](LegacyListViewItem* row, int position) {
    found = row->isSelected() ? position : -1;
    return found < 0;
  });
  return found;
}

LegacyListViewItem* ListViewRows::At(LegacyListView const& view, int index)
{
  LegacyListViewItem* found = nullptr;
  ForEach(view, [&](LegacyListViewItem* row, int position) {
    if (position >= index)
      found = row;
    return !found;
  });
  return found;
}

int ListViewRows::FirstWithText(LegacyListView const& view, QString const& text, int column)
{
  int found = -1;
  ForEach(view, [&](LegacyListViewItem* row, int position) {
    if (row->text(column) == text)
      found = position;
    return found < 0;
  });
  return found;
}

void ListViewRows::UnselectAllBut(LegacyListView const& view, LegacyListViewItem* keep)
{
  ForEach(view, [&](LegacyListViewItem* row, int) {
    if (row != keep)
      row->setSelected(false);
    return true;
  });
}

void ListViewRows::RemoveSelected(LegacyListView& view)
{
  // The rows are chosen before any goes: taking a row out makes the next one current, which a
  // single-selection view also selects. A row's own branch goes with it, so the walk goes on below
  // that branch, not into it.
  auto nextOutside = [](LegacyListViewItem* row) -> LegacyListViewItem* {
    for (LegacyListViewItem* up = row; up; up = up->parent())
      for (LegacyListViewItem* next = up->nextSibling(); next; next = next->nextSibling())
        if (next->isVisible())
          return next;
    return nullptr;
  };
  std::vector<LegacyListViewItem*> selected;
  LegacyListViewItem* row = At(view, 0);
  while (row) {
    if (!row->isSelected()) {
      row = row->itemBelow();
      continue;
    }
    selected.push_back(row);
    row = nextOutside(row);
  }
  for (LegacyListViewItem* const going : selected) {
    going->setSelected(false);
    if (LegacyListViewItem* parent = going->parent())
      parent->takeItem(going);
    else
      view.takeItem(going);
    // Not at once: the caller may be one of the row's own handlers.
    LegacyListView::deleteItemLater(going);
  }
}

LegacyListViewItem* ListViewRows::ChildWithText(LegacyListViewItem const* parent, QString const& text, int column)
{
  for (LegacyListViewItem* child = parent ? parent->firstChild() : nullptr; child; child = child->nextSibling())
    if (child->text(column) == text)
      return child;
  return nullptr;
}

signed char ListViewRows::ColumnWithText(LegacyListView const& view, QString const& text, bool exact)
{
  int const count = qMin(view.columns(), 128);
  for (int column = 0; column < count; ++column) {
    QString const title = view.columnText(column);
    if ((exact && title == text) || title.contains(text))
      return static_cast<signed char>(column);
  }
  return -1;
}

void ListViewRows::RemoveLastColumn(LegacyListView& view)
{
  if (view.columns() > 0)
    view.removeColumn(view.columns() - 1);
}

void ListViewRows::RemoveColumnsAfter(LegacyListView& view, QString const& text)
{
  if (view.columns() == 0)
    return;
  QString title = view.columnText(view.columns() - 1);
  while (!title.isEmpty() && title != text) {
    RemoveLastColumn(view);
    if (view.columns() == 0)
      return;
    title = view.columnText(view.columns() - 1);
  }
}
