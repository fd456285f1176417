#pragma once
#include "controls/LegacyTableItem.h"

#include <QDate>
#include <QPointer>

// A table cell holding a date, shown as "M/d/yyyy" (empty for no date) and edited with a date entry
// (QtDateEdit). While its editor is open the cell reads the editor's date.
class QtDateTableItem : public LegacyTableItem
{
public:
  static int const RTTI;

  QtDateTableItem(LegacyTable* table, QDate const& date, EditType editType);
  ~QtDateTableItem() override;

  QString text() const override;
  // A date entry on the table's viewport, named "qt_editor_de", showing the cell's date; its changes
  // reach the table's doValueChanged.
  QWidget* createEditor() const override;
  void setContentFromEditor(QWidget* editor) override;
  int rtti() const override;

  QDate date() const;
  virtual void setDate(QDate const& date);

  static QString DateText(QDate const& date);

private:
  mutable QPointer<QWidget> m_editor;
  QDate m_date;
};
