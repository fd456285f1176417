#pragma once
#include <QAbstractItemDelegate>

class LegacyTable;

// The one delegate of a LegacyTable: every cell is painted by its item, every editor is made by the
// item (or, for a replaceable cell that the user types on, is a fresh line edit) and read back by it.
// It watches the editor and the widgets that take its focus for the keys and focus changes that end
// an edit.
class LegacyTableDelegate : public QAbstractItemDelegate
{
public:
  explicit LegacyTableDelegate(LegacyTable* table);

  void paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const override;
  QSize sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const override;
  QWidget* createEditor(QWidget* parent, QStyleOptionViewItem const& option, QModelIndex const& index) const override;
  // The item filled its editor when it made it.
  void setEditorData(QWidget* editor, QModelIndex const& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, QModelIndex const& index) const override;
  void updateEditorGeometry(QWidget* editor, QStyleOptionViewItem const& option,
                            QModelIndex const& index) const override;
  void destroyEditor(QWidget* editor, QModelIndex const& index) const override;
  // The table is going: editors that still get events while it is torn down are none of its own.
  void tableGone();

protected:
  bool eventFilter(QObject* object, QEvent* event) override;

private:
  LegacyTable* m_table;
};
