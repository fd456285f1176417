#pragma once
#include "controls/LegacyTableItem.h"

#include <QStringList>

// Qt 3's drop-down cell: one of a list of texts, chosen in a combo box that opens while the cell is
// current; an editable one also takes a typed text. The cell draws itself as a combo box showing the
// current entry, and keeps its own copy of the list.
class LegacyComboTableItem : public LegacyTableItem
{
public:
  static int const RTTI;

  LegacyComboTableItem(LegacyTable* table, QStringList const& list, bool editable = false);
  ~LegacyComboTableItem() override;

  QStringList stringList() const;
  virtual void setStringList(QStringList const& list);
  int count() const;
  // The entry's text; empty for an index out of range.
  QString text(int index) const;
  // The entry shown, -1 for an empty list; while the combo box is open, its current entry.
  int currentItem() const;
  virtual void setCurrentItem(int index);
  QString currentText() const;
  bool isEditable() const;
  virtual void setEditable(bool editable);

  // The current entry's text.
  QString text() const override;
  QWidget* createEditor() const override;
  void setContentFromEditor(QWidget* editor) override;
  void paint(QPainter* painter, QPalette const& colourGroup, QRect const& cell, bool selected) override;
  int rtti() const override;

private:
  QStringList m_list;
  int m_current;
  bool m_editable;
};
