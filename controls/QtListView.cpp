#include "controls/QtListView.h"

#include "controls/LegacyHeader.h"
#include "controls/ListViewRows.h"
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

QtListView::~QtListView()
{
  // The base's destructor still empties the view and resizes columns: those signals must not reach
  // the part of this object that is already gone.
  disconnect(header(), nullptr, this, nullptr);
  disconnect(this, &LegacyListView::contentsMoving, this, &QtListView::prepareForContentsMove);
}

void QtListView::listenForEvents()
{
  // Presses on the header reach its viewport.
  header()->viewport()->installEventFilter(this);
  connect(header(), &LegacyHeader::sizeChange, this, &QtListView::columnResized);
  connect(this, &LegacyListView::contentsMoving, this, &QtListView::prepareForContentsMove);
}

LegacyListViewItem* QtListView::addFirst(char const*)
{
  return new LegacyListViewItem(this);
}

LegacyListViewItem* QtListView::addLast(char const*)
{
  return new LegacyListViewItem(this, ListViewRows::LastTopLevel(*this));
}

unsigned long QtListView::getCount() const
{
  return ListViewRows::Count(*this);
}

unsigned long QtListView::getSelectedCount() const
{
  return ListViewRows::SelectedCount(*this);
}

LegacyListViewItem* QtListView::getFirstSelectedItem() const
{
  return ListViewRows::FirstSelected(*this);
}

int QtListView::getItemIndex() const
{
  return ListViewRows::FirstSelectedPosition(*this);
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
  ListViewRows::ForEach(*this, [&](LegacyListViewItem* row, int position) {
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
  ListViewRows::ForEach(*this, [&](LegacyListViewItem* row, int position) {
    chosen = row;
    return position < index;
  });
  if (chosen)
    setCurrentItem(chosen);
}

LegacyListViewItem* QtListView::getItemAtIndex(int index) const
{
  return ListViewRows::At(*this, index);
}

int QtListView::getFirstItem(QString text, int column) const
{
  return ListViewRows::FirstWithText(*this, text, column);
}

unsigned long QtListView::getNumItemsWithText(QString const& text, int column) const
{
  unsigned long count = 0;
  ListViewRows::ForEach(*this, [&](LegacyListViewItem* row, int) {
    count += row->text(column) == text ? 1 : 0;
    return true;
  });
  return count;
}

LegacyListViewItem* QtListView::getItemWithText(char const* text, unsigned long column, LegacyListViewItem* parent) const
{
  QString const wanted = QString::fromUtf8(text);
  if (parent)
    return ListViewRows::ChildWithText(parent, wanted, int(column));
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
  return ListViewRows::ChildWithText(parent, QString::fromUtf8(name), 0);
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
  ListViewRows::ForEach(*this, [&](LegacyListViewItem* row, int position) {
    if (row->isSelected())
      out.append(position);
    return true;
  });
}

void QtListView::selectItemsAtIndices(QList<int> const& positions)
{
  qsizetype next = 0;
  ListViewRows::ForEach(*this, [&](LegacyListViewItem* row, int position) {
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
  ListViewRows::UnselectAllBut(*this, keep);
}

void QtListView::removeSelectedItems()
{
  ListViewRows::RemoveSelected(*this);
}

signed char QtListView::getColumnWithText(char const* text, bool exact) const
{
  return ListViewRows::ColumnWithText(*this, QString::fromUtf8(text), exact);
}

void QtListView::removeLastColumn()
{
  ListViewRows::RemoveLastColumn(*this);
}

void QtListView::removeColumnsAfter(char const* text)
{
  ListViewRows::RemoveColumnsAfter(*this, QString::fromUtf8(text));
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
  // Qt gives a press's focus to the first widget up from the pressed one that takes focus: from the
  // header, the view, which would end every rename by the loss of focus. While the rename editor has
  // the focus, the header hands it to the editor instead, so that the press leaves the focus where it is.
  if (isRenaming() && object->objectName() == QLatin1String("qt_renamebox")) {
    if (event->type() == QEvent::FocusIn)
      header()->setFocusProxy(static_cast<QWidget*>(object));
    else if (event->type() == QEvent::FocusOut)
      header()->setFocusProxy(nullptr);
  }
  // A press on the header ends a rename as a loss of focus does, when a row is selected.
  if (object == header()->viewport() && event->type() == QEvent::MouseButtonPress && isRenaming() &&
      selectionModel()->hasSelection())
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
