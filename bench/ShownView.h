#pragma once
// For the benchmarks that fill a list view against a plain QTreeWidget: the view shown under the
// offscreen platform before a fill, and a fill brought to the screen.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QList>
#include <QSize>
#include <QTreeWidget>
#include <QWidget>

#include <memory>

template <class View>
std::unique_ptr<View> shown(std::unique_ptr<View> view)
{
  view->resize(400, 600);
  view->show();
  QApplication::processEvents();
  return view;
}

// Shows the view at that size under the offscreen platform, laid out before anything is timed.
inline void showAt(QWidget& view, QSize size)
{
  view.resize(size);
  view.show();
  QApplication::processEvents();
}

// Paints the filled rows.
inline void paintRows(QAbstractScrollArea& view)
{
  view.viewport()->repaint();
  QApplication::processEvents();
}

// The reference's fill: the rows, each made into an item by makeItem, put into the tree in one
// step and painted.
template <class Rows, class MakeItem>
void fillAndPaint(QTreeWidget& tree, Rows const& rows, MakeItem const& makeItem)
{
  QList<QTreeWidgetItem*> items;
  items.reserve(rows.size());
  for (auto const& row : rows)
    items.append(makeItem(row));
  tree.addTopLevelItems(items);
  paintRows(tree);
}
