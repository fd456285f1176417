#pragma once
#include <QList>
#include <QObject>

class QtCommand;

// The commands carried out in a window, undone and redone in turn, at most `limit` of them kept, with
// whether the document differs from its last saved state. A new command may be merged into the one
// added before it (when that one agrees).
class QtCommandHistory : public QObject
{
  Q_OBJECT

public:
  explicit QtCommandHistory(int limit);
  ~QtCommandHistory() override;

  // Records a command that the caller has carried out; the history owns it, unless it was merged into
  // the one before (then it stays the caller's).
  void addCommand(QtCommand* command, bool merge = false);
  void undo();
  void redo();
  bool isModified() const;
  // False records a save (the current state is the saved one); true only sets the flag.
  void setModified(bool modified);

  // The commands kept, oldest first, and the index of the last one carried out (-1 for none).
  QList<QtCommand*> commands() const;
  int currentIndex() const;

signals:
  void modificationChanged(bool modified);
  void undoRedoChanged(bool undoAvailable, bool redoAvailable, QString const& undoCommand, QString const& redoCommand);

public slots:
  // Where a pending merge ends; nothing here.
  void checkCompressedCommand();

private:
  void emitUndoRedo();
  void setModifiedFromIndexes();

  QList<QtCommand*> m_commands;
  int m_current = -1;
  int m_limit;
  bool m_modified = false;
  // The current index at the last save; -2 or lower once that state cannot be reached again.
  int m_saved = -1;
  QtCommand* m_mergeTarget = nullptr;
};
