#pragma once
#include <QAbstractItemDelegate>

class LegacyListView;

// The one delegate of a LegacyListView: every cell is drawn by its item's paintCell (and the focus by
// its paintFocus), every row is as high as its item says.
class LegacyItemDelegate : public QAbstractItemDelegate
{
public:
  explicit LegacyItemDelegate(LegacyListView* view);

  void paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const override;
  QSize sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const override;

private:
  LegacyListView* m_view;
};
