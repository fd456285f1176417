#pragma once
#include "controls/LegacyTableItem.h"

#include <QHash>
#include <QPersistentModelIndex>
#include <QTableWidget>

class LegacyTableDelegate;

// Qt 3's table on a QTableWidget whose one delegate hands every cell to its item: the item paints the
// cell, makes the editor when an edit starts (by its edit type: typing or a double click, the cell
// becoming current, or always) and takes the value back from the editor when the edit is accepted.
// The table keeps the open editor of each cell: cellWidget() gives it while the edit runs, so that a
// cell read meanwhile answers with the value being edited. Return or Tab in an editor, a move to
// another cell or the focus leaving the editor accept the edit; Escape cancels it. Every cell of the
// table is a LegacyTableItem.
class LegacyTable : public QTableWidget
{
  Q_OBJECT
  friend class LegacyTableDelegate;

public:
  explicit LegacyTable(QWidget* parent = nullptr, char const* name = nullptr);
  LegacyTable(int rows, int columns, QWidget* parent = nullptr, char const* name = nullptr);
  ~LegacyTable() override;

  int numRows() const;
  int numCols() const;
  virtual void setNumRows(int rows);
  virtual void setNumCols(int columns);

  // Places the cell (the table owns it from now on), deleting the one that was there. A place outside
  // the table deletes the cell.
  virtual void setItem(int row, int column, LegacyTableItem* item);
  LegacyTableItem* item(int row, int column) const;
  // Takes the cell out without deleting it; the caller owns it again.
  virtual void takeItem(LegacyTableItem* item);
  // Deletes the cell at that place.
  virtual void clearCell(int row, int column);
  // The cell's text; empty where there is no cell.
  virtual QString text(int row, int column) const;
  // Sets the cell's text, making a plain cell edited on typing where there is none.
  virtual void setText(int row, int column, QString const& text);

  // The widget in the cell: the open editor while the cell is edited, or a widget placed there.
  QWidget* cellWidget(int row, int column) const;
  virtual void setCellWidget(int row, int column, QWidget* widget);
  virtual void clearCellWidget(int row, int column);
  // Repaints the cell.
  void updateCell(int row, int column);

  // Opens the cell's editor (`replace`: a fresh empty one for a replaceable cell).
  void editCell(int row, int column, bool replace = false);
  // Ends the edit of the cell: its item takes the editor's value when `accept`, and valueChanged
  // follows.
  virtual void endEdit(int row, int column, bool accept, bool replace = false);
  bool isEditing() const;
  // The cell being edited, -1 when none.
  int currEditRow() const;
  int currEditCol() const;

public slots:
  // For editors' change signals: reports valueChanged for the cell of the editor that sent it (or the
  // cell being edited).
  void doValueChanged();

signals:
  // A cell's value changed through its editor.
  void valueChanged(int row, int column);

protected:
  bool edit(QModelIndex const& index, EditTrigger trigger, QEvent* event) override;
  void currentChanged(QModelIndex const& current, QModelIndex const& previous) override;

private:
  void init(char const* name);
  static LegacyTableItem* legacy(QTableWidgetItem* item);
  struct OpenEditor
  {
    QPersistentModelIndex index;
    // A fresh line edit in place of the cell's own editor.
    bool replacing = false;
    // The editor of a cell edited always, which stays open.
    bool persistent = false;
  };

  // An editor was made for a cell, and has gone.
  void editorOpened(QWidget* editor, QModelIndex const& index, bool replacing);
  void editorGone(QWidget* editor);
  // The open editor of the cell, or null.
  QWidget* openEditor(int row, int column) const;
  // The open editor that holds the widget (or is it), or null.
  QWidget* editorHolding(QObject* object) const;
  OpenEditor const* editing() const;
  // Ends any edit of the cell, without taking its value, and closes a cell's editor that is always open.
  void dropEditor(int row, int column);

  LegacyTableDelegate* m_delegate;
  QHash<QWidget*, OpenEditor> m_editors;
  // Set while an edit starts that should replace the cell's content (typed on, or asked for).
  bool m_replaceRequested = false;
};
