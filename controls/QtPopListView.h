#pragma once
#include "controls/LegacyListView.h"

#include <QPointer>

class QtListViewCombo;

// The drop-down of the folder combo: a folder tree in a pop-up window below the combo. A click on a
// folder or Return on the current one chooses it (the combo shows its path); Escape or a click outside
// closes it without a choice. The release that ends the opening click never closes it.
//
// Paths are the column-0 names from the top level down joined with "~".
class QtPopListView : public LegacyListView
{
  Q_OBJECT

public:
  // The parent is the combo that receives the chosen path.
  QtPopListView(QWidget* parent, char const* name, Qt::WindowFlags flags);
  ~QtPopListView() override;

  using LegacyListView::show;
  // Opens the pop-up at (x, y) in global coordinates, `width` wide, with the folder of the path
  // selected; `button` is the widget that opened it.
  void show(QWidget* button, char const* path, int x, int y, int width);
  // Selects the folder of the path and shows it (opening its ancestors); the first top-level folder
  // when the path is empty or names no folder.
  void selectItem(char const* path);
  QString getPathForItem(LegacyListViewItem const* item) const;

public slots:
  // Chooses a clicked folder; a click on empty space does nothing.
  virtual void itemClicked(LegacyListViewItem* item);

protected:
  // With a parent: its first child of that name; without: the first item of that name over the whole
  // tree, from the current item on.
  LegacyListViewItem* findChildItem(char const* name, LegacyListViewItem* parent) const;

  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  // A release of the mouse anywhere while the pop-up is open.
  void released(QPointF const& globalPosition);

  int m_popupHeight;
  bool m_firstRelease = false;
  QPointer<QWidget> m_button;
  QtListViewCombo* m_owner;
};
