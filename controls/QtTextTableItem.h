#pragma once
#include "controls/LegacyTableItem.h"

#include <QPointer>

// A table cell holding a text, edited with the text field with its "..." button (QtTextEditor). While
// its editor is open the cell reads the editor's text.
class QtTextTableItem : public LegacyTableItem
{
public:
  static int const RTTI;

  QtTextTableItem(LegacyTable* table, QString const& text, EditType editType);
  QtTextTableItem(LegacyTable* table, QString const& text, QPixmap const& pixmap, EditType editType);
  ~QtTextTableItem() override;

  QString text() const override;
  // A text field on the table's viewport, named "qt_editor_te", holding the cell's text; its changes
  // and Return reach the table's doValueChanged.
  QWidget* createEditor() const override;
  void setContentFromEditor(QWidget* editor) override;
  int rtti() const override;

private:
  mutable QPointer<QWidget> m_editor;
  QString m_text;
};
