#pragma once
// For the benchmarks that fill a list view against a plain QTreeWidget: the view shown under the
// offscreen platform before a fill, and a fill brought to the screen.
#include <QAbstractScrollArea>
#include <QApplication>

#include <memory>

template <class View>
std::unique_ptr<View> shown(std::unique_ptr<View> view)
{
  view->resize(400, 600);
  view->show();
  QApplication::processEvents();
  return view;
}

// Paints the filled rows.
inline void paintRows(QAbstractScrollArea& view)
{
  view.viewport()->repaint();
  QApplication::processEvents();
}
