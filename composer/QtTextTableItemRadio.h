#pragma once
// The description cell: edited in place in a text field whose "..." button opens the description
// editor; the end of an edit stores the field's text.
#include "composer/EditorTextCell.h"
#include "composer/QtTextEditorRadio.h"

class QtTextTableItemRadio : public EditorTextCell<QtTextEditorRadio>
{
public:
  QtTextTableItemRadio(LegacyTable* table, QString const& text, EditType et);
  QtTextTableItemRadio(LegacyTable* table, QString const& text, QPixmap const& p, EditType et);
  ~QtTextTableItemRadio() override;

  void setContentFromEditor(QWidget* w) override;
};
