#include "controls/QtListView.h"

#include "controls/LegacyHeader.h"
#include "controls/MenuAction.h"
#include "controls/QtMetalStyle.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

QtListView::QtListView(QWidget* parent, char const* name)
  : LegacyListView(parent, name)
{
  listenForEvents();
}

QtListView::~QtListView() = default;

void QtListView::listenForEvents()
{
  header()->installEventFilter(this);
  connect(header(), &LegacyHeader::sizeChange, this, &QtListView::columnResized);
  connect(this, &LegacyListView::contentsMoving, this, &QtListView::prepareForContentsMove);
}

template <typename Visit>
void QtListView::forEachRow(Visit visit) const
{
  LegacyListViewItem* row = firstChild();
  while (row && !row->isVisible())
    row = row->nextSibling();
  for (int position = 0; row; row = row->itemBelow(), ++position)
    if (!visit(row, position))
      return;
}

LegacyListViewItem* QtListView::addFirst(char const*)
{
  return new LegacyListViewItem(this);
}

LegacyListViewItem* QtListView::addLast(char const*)
{
  LegacyListViewItem* const last = lastItem();
  // After the last item: at the top level when it is one, else after its top-level ancestor.
  LegacyListViewItem* after = last;
  while (after && after->parent())
    after = after->parent();
  return new LegacyListViewItem(this, after);
}

unsigned long QtListView::getCount() const
{
  unsigned long count = 0;
  forEachRow([&](LegacyListViewItem*, int) { return ++count, true; });
  return count;
}

unsigned long QtListView::getSelectedCount() const
{
  unsigned long count = 0;
  forEachRow([&](LegacyListViewItem* row, int) {
    count += row->isSelected() ? 1 : 0;
    return true;
  });
  return count;
}

LegacyListViewItem* QtListView::getFirstSelectedItem() const
{
  LegacyListViewItem* found = nullptr;
  forEachRow([&](LegacyListViewItem* row, int) {
    found = row->isSelected() ? row : nullptr;
    return !found;
  });
  return found;
}

int QtListView::getItemIndex() const
{
  int found = -1;
  forEachRow([&](LegacyListViewItem* row, int position) {
    found = row->isSelected() ? position : -1;
    return found < 0;
  });
  return found;
}

QString QtListView::getFirstSelectedText(unsigned long column) const
{
  LegacyListViewItem* const row = getFirstSelectedItem();
  return row ? row->text(int(column)) : QString();
}

int QtListView::getCurrentItemIndex() const
{
  LegacyListViewItem* const current = currentItem();
  int found = -1;
  int count = 0;
  forEachRow([&](LegacyListViewItem* row, int position) {
    ++count;
    if (row == current)
      found = position;
    return found < 0;
  });
  if (!current)
    return count;
  return found;
}

void QtListView::setItemAsCurrent(int index)
{
  LegacyListViewItem* chosen = nullptr;
  forEachRow([&](LegacyListViewItem* row, int position) {
    chosen = row;
    return position < index;
  });
  if (chosen)
    setCurrentItem(chosen);
}

LegacyListViewItem* QtListView::getItemAtIndex(int index) const
{
  LegacyListViewItem* found = nullptr;
  forEachRow([&](LegacyListViewItem* row, int position) {
    if (position >= index)
      found = row;
    return !found;
  });
  return found;
}

int QtListView::getFirstItem(QString text, int column) const
{
  int found = -1;
  forEachRow([&](LegacyListViewItem* row, int position) {
    if (row->text(column) == text)
      found = position;
    return found < 0;
  });
  return found;
}

unsigned long QtListView::getNumItemsWithText(QString const& text, int column) const
{
  unsigned long count = 0;
  forEachRow([&](LegacyListViewItem* row, int) {
    count += row->text(column) == text ? 1 : 0;
    return true;
  });
  return count;
}

namespace
{
LegacyListViewItem* childWithText(LegacyListViewItem* parent, QString const& text, int column)
{
  for (LegacyListViewItem* child = parent ? parent->firstChild() : nullptr; child; child = child->nextSibling())
    if (child->text(column) == text)
      return child;
  return nullptr;
}
} // namespace

LegacyListViewItem* QtListView::getItemWithText(char const* text, unsigned long column, LegacyListViewItem* parent) const
{
  QString const wanted = QString::fromUtf8(text);
  if (parent)
    return childWithText(parent, wanted, int(column));
  return findItem(wanted, int(column), ExactMatch | CaseSensitive);
}

bool QtListView::selectItemWithText(char const* text, unsigned long column, LegacyListViewItem* parent)
{
  LegacyListViewItem* const item = getItemWithText(text, column, parent);
  if (!item)
    return false;
  setSelected(item, true);
  return true;
}

LegacyListViewItem* QtListView::getRootItemWithName(char const* name, unsigned char column) const
{
  QString const wanted = QString::fromUtf8(name);
  for (LegacyListViewItem* item = firstChild(); item; item = item->nextSibling())
    if (item->text(column) == wanted)
      return item;
  return nullptr;
}

LegacyListViewItem* QtListView::getChildItemWithName(LegacyListViewItem* parent, char const* name) const
{
  return childWithText(parent, QString::fromUtf8(name), 0);
}

bool QtListView::deleteChildItemWithName(LegacyListViewItem* parent, char const* name)
{
  LegacyListViewItem* const child = getChildItemWithName(parent, name);
  if (!child)
    return false;
  parent->takeItem(child);
  // Not at once: the caller may be one of the child's own handlers.
  deleteItemLater(child);
  return true;
}

void QtListView::setItemText(LegacyListViewItem* item, unsigned long column, char const* text)
{
  if (item)
    item->setText(int(column), QString::fromUtf8(text));
}

void QtListView::getSelectedItemIndices(QList<int>& out) const
{
  out.clear();
  forEachRow([&](LegacyListViewItem* row, int position) {
    if (row->isSelected())
      out.append(position);
    return true;
  });
}

void QtListView::selectItemsAtIndices(QList<int> const& positions)
{
  qsizetype next = 0;
  forEachRow([&](LegacyListViewItem* row, int position) {
    if (next >= positions.size())
      return false;
    if (positions.at(next) == position) {
      setSelected(row, true);
      ++next;
    }
    return true;
  });
}

void QtListView::unselectAllBut(LegacyListViewItem* keep)
{
  forEachRow([&](LegacyListViewItem* row, int) {
    if (row != keep)
      row->setSelected(false);
    return true;
  });
}

void QtListView::removeSelectedItems()
{
  // The next row is found before a row goes; a row's own branch goes with it, so the walk goes on below
  // that branch, not into it.
  auto nextOutside = [](LegacyListViewItem* row) -> LegacyListViewItem* {
    for (LegacyListViewItem* up = row; up; up = up->parent())
      for (LegacyListViewItem* next = up->nextSibling(); next; next = next->nextSibling())
        if (next->isVisible())
          return next;
    return nullptr;
  };
  LegacyListViewItem* row = getItemAtIndex(0);
  while (row) {
    if (!row->isSelected()) {
      row = row->itemBelow();
      continue;
    }
    LegacyListViewItem* const next = nextOutside(row);
    row->setSelected(false);
    if (LegacyListViewItem* parent = row->parent())
      parent->takeItem(row);
    else
      takeItem(row);
    // Not at once: the caller may be one of the row's own handlers.
    deleteItemLater(row);
    row = next;
  }
}

signed char QtListView::getColumnWithText(char const* text, bool exact) const
{
  QString const wanted = QString::fromUtf8(text);
  // The answer is a signed byte: columns past 127 cannot be named by it.
  int const count = qMin(columns(), 128);
  for (int column = 0; column < count; ++column) {
    QString const title = columnText(column);
    if ((exact && title == wanted) || title.contains(wanted))
      return static_cast<signed char>(column);
  }
  return -1;
}

void QtListView::removeLastColumn()
{
  if (columns() > 0)
    removeColumn(columns() - 1);
}

void QtListView::removeColumnsAfter(char const* text)
{
  if (columns() == 0)
    return;
  QString const wanted = QString::fromUtf8(text);
  QString title = columnText(columns() - 1);
  while (!title.isEmpty() && title != wanted) {
    removeLastColumn();
    if (columns() == 0)
      return;
    title = columnText(columns() - 1);
  }
}

QAction* QtListView::SetMenuItem(QMenu* menu, char const* text, char const* menuText, QKeySequence accel,
                                 QObject* parent, char const* image, char const* overlay)
{
  QString const name = QString::fromUtf8(text);
  return MakeMenuAction(menu, name, menuText ? QString::fromUtf8(menuText) : name, accel, parent, image, overlay,
                        QSize(16, 16));
}

void QtListView::columnResized(int, int, int)
{
  viewport()->update();
}

void QtListView::prepareForContentsMove(int, int)
{
  viewport()->update();
}

bool QtListView::eventFilter(QObject* object, QEvent* event)
{
  // A press on the header ends a rename as a loss of focus does.
  if (object == header() && event->type() == QEvent::MouseButtonPress && isRenaming() && selectionModel()->hasSelection())
    setFocus(Qt::MouseFocusReason);
  return LegacyListView::eventFilter(object, event);
}

void QtListView::resizeEvent(QResizeEvent* event)
{
  LegacyListView::resizeEvent(event);
  viewport()->update();
}

void QtListView::paintEmptyArea(QPainter* painter, QRect const& rect)
{
  if (qstrcmp(QApplication::style()->metaObject()->className(), "QtMetalStyle") == 0)
    QtMetalStyle::DrawBackGradient(painter, this, rect);
  else
    LegacyListView::paintEmptyArea(painter, rect);
}
