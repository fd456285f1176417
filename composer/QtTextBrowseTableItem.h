#pragma once
// The browse cell: a form's path, edited in a text field whose "..." button shows the forms browser.
// The end of an edit keeps the cell's text (the table's line-edit rule takes nothing from this
// editor); setContentFromBrowseDlg stores the editor's text.
#include "composer/EditorTextCell.h"
#include "composer/QtTextBrowseEditor.h"

class QtTextBrowseTableItem : public EditorTextCell<QtTextBrowseEditor>
{
public:
  QtTextBrowseTableItem(LegacyTable* table, QString const& text, EditType et);
  QtTextBrowseTableItem(LegacyTable* table, QString const& text, QPixmap const& p, EditType et);
  ~QtTextBrowseTableItem() override;

  virtual void setContentFromBrowseDlg(QWidget* w);
};
