#pragma once
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <QTableWidgetItem>

class LegacyTable;
class QPainter;
class QWidget;

// Qt 3's table cell on a QTableWidgetItem: a text and a picture, drawn by paint(); an edit type that
// says when the table opens the cell's editor; the editor made by createEditor() and read back by
// setContentFromEditor() when the edit ends. Subclasses keep their own value and override these, so
// that the table edits any kind of cell in place. A cell belongs to the table it was made for and is
// owned by it once placed with LegacyTable::setItem.
class LegacyTableItem : public QTableWidgetItem
{
  friend class LegacyTable;

public:
  enum EditType
  {
    Never,        // never edited
    OnTyping,     // edited when the user types on it or double-clicks it
    WhenCurrent,  // the editor is open while the cell is current
    Always        // the editor is always open
  };

  // The QTableWidgetItem type of every cell of the layer.
  static constexpr int kItemType = QTableWidgetItem::UserType + 0x5154;

  LegacyTableItem(LegacyTable* table, EditType editType);
  LegacyTableItem(LegacyTable* table, EditType editType, QString const& text);
  LegacyTableItem(LegacyTable* table, EditType editType, QString const& text, QPixmap const& pixmap);
  ~LegacyTableItem() override;

  LegacyTableItem(LegacyTableItem const&) = delete;
  LegacyTableItem& operator=(LegacyTableItem const&) = delete;

  LegacyTable* table() const;
  EditType editType() const;
  // The cell's place, -1 while it is in no table.
  int row() const;
  int col() const;

  virtual QString text() const;
  virtual void setText(QString const& text);
  virtual QPixmap pixmap() const;
  virtual void setPixmap(QPixmap const& pixmap);
  // Numbers to the right, other texts to the left, both centred vertically.
  virtual int alignment() const;
  virtual void setWordWrap(bool wrap);
  bool wordWrap() const;
  // The editor, a child of the table's viewport, holding the cell's value; null for none. The default
  // is a frameless line edit with the cell's text.
  virtual QWidget* createEditor() const;
  // Takes the edited value from the editor when an edit is accepted; the default takes a line edit's
  // text and ignores any other widget.
  virtual void setContentFromEditor(QWidget* editor);
  // A replaceable cell that the user types on gets a fresh empty editor, whose text it takes.
  virtual void setReplaceable(bool replaceable);
  bool isReplaceable() const;
  // Paints the cell at (0, 0) of the painter, `cell` giving its size.
  virtual void paint(QPainter* painter, QPalette const& colourGroup, QRect const& cell, bool selected);
  virtual void setEnabled(bool enabled);
  bool isEnabled() const;
  // 0 for plain cells; subclasses give their own.
  virtual int rtti() const;

protected:
  QVariant data(int role) const override;

private:
  void applyFlags();

  LegacyTable* m_table;
  EditType m_editType;
  QPixmap m_pixmap;
  bool m_wordWrap = false;
  bool m_replaceable = true;
  bool m_enabled = true;
};
