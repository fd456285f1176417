#pragma once
// The composer's text cells that edit through an editor widget of their own (a text field with a
// "..." button): the cell keeps its text, makes its editor on the table's viewport with that text,
// and while the editor is open reports the editor's text.
#include "controls/LegacyTable.h"
#include "controls/LegacyTableItem.h"

#include <QPixmap>
#include <QString>

template <class Editor>
class EditorTextCell : public LegacyTableItem
{
public:
  // The two kinds of cell share the number.
  static constexpr int RTTI = 1002;

  EditorTextCell(LegacyTable* table, QString const& text, EditType et)
    : LegacyTableItem(table, et, text)
    , m_text(text)
  {
    setReplaceable(false);
  }
  EditorTextCell(LegacyTable* table, QString const& text, QPixmap const& p, EditType et)
    : LegacyTableItem(table, et, text, p)
    , m_text(text)
  {
    setReplaceable(false);
  }

  QString text() const override
  {
    if (Editor* const editor = openEditor())
      return editor->text();
    return m_text;
  }

  // The editor "qt_editor_te" holding the cell's text; its changes and Return reach the table's
  // doValueChanged.
  QWidget* createEditor() const override
  {
    if (!table())
      return nullptr;
    auto* const editor = new Editor(table()->viewport(), "qt_editor_te");
    editor->setText(m_text);
    QObject::connect(editor, &Editor::textChanged, table(), &LegacyTable::doValueChanged);
    QObject::connect(editor, &Editor::returnPressed, table(), &LegacyTable::doValueChanged);
    return editor;
  }

  int rtti() const override { return RTTI; }

protected:
  // Takes the text of an editor of the cell's kind; any other widget changes nothing.
  void takeFrom(QWidget* w)
  {
    if (!w || !w->inherits(Editor::staticMetaObject.className()))
      return;
    m_text = static_cast<Editor*>(w)->text();
    LegacyTableItem::setText(m_text);
  }

private:
  Editor* openEditor() const
  {
    if (!table() || row() < 0)
      return nullptr;
    QWidget* const widget = table()->cellWidget(row(), col());
    return widget && widget->inherits(Editor::staticMetaObject.className()) ? static_cast<Editor*>(widget) : nullptr;
  }

  QString m_text;
};
