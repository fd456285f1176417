#include "controls/QtCommandHistory.h"

#include "controls/QtCommand.h"

QtCommandHistory::QtCommandHistory(int limit)
  : m_limit(limit)
{
}

QtCommandHistory::~QtCommandHistory()
{
  qDeleteAll(m_commands);
}

void QtCommandHistory::addCommand(QtCommand* command, bool merge)
{
  if (!command)
    return;
  if (merge) {
    if (m_mergeTarget && m_mergeTarget->type() == command->type() && m_mergeTarget->canMerge(command)) {
      m_mergeTarget->merge(command);
      m_modified = true;
      emit modificationChanged(true);
      return;
    }
    checkCompressedCommand();
    m_mergeTarget = command;
  } else {
    checkCompressedCommand();
    m_mergeTarget = nullptr;
  }

  // Commands that were undone go; the saved state goes with them when it lay among them.
  while (m_commands.size() - 1 > m_current)
    delete m_commands.takeLast();
  if (m_current < m_saved)
    m_saved = -2;
  m_commands.append(command);
  if (m_commands.size() > qMax(m_limit, 1)) {
    QtCommand* const oldest = m_commands.takeFirst();
    if (oldest == m_mergeTarget)
      m_mergeTarget = nullptr;
    delete oldest;
    --m_saved;
  } else {
    ++m_current;
  }
  emitUndoRedo();
  m_modified = true;
  emit modificationChanged(true);
}

void QtCommandHistory::undo()
{
  checkCompressedCommand();
  m_mergeTarget = nullptr;
  if (m_current >= 0) {
    m_commands.at(m_current)->unexecute();
    --m_current;
  }
  emitUndoRedo();
  setModifiedFromIndexes();
}

void QtCommandHistory::redo()
{
  checkCompressedCommand();
  m_mergeTarget = nullptr;
  // A command that fails to run again stays the next to redo.
  if (m_current + 1 < m_commands.size()) {
    m_commands.at(m_current + 1)->execute();
    ++m_current;
  }
  emitUndoRedo();
  setModifiedFromIndexes();
}

bool QtCommandHistory::isModified() const
{
  return m_modified;
}

void QtCommandHistory::setModified(bool modified)
{
  if (!modified)
    m_saved = m_current;
  m_modified = modified;
  emit modificationChanged(modified);
}

QList<QtCommand*> QtCommandHistory::commands() const
{
  return m_commands;
}

int QtCommandHistory::currentIndex() const
{
  return m_current;
}

void QtCommandHistory::checkCompressedCommand()
{
}

void QtCommandHistory::emitUndoRedo()
{
  QtCommand* const undoCommand = m_current >= 0 ? m_commands.at(m_current) : nullptr;
  QtCommand* const redoCommand = m_current + 1 < m_commands.size() ? m_commands.at(m_current + 1) : nullptr;
  emit undoRedoChanged(undoCommand, redoCommand, undoCommand ? undoCommand->name() : QString(),
                       redoCommand ? redoCommand->name() : QString());
}

void QtCommandHistory::setModifiedFromIndexes()
{
  m_modified = m_saved != m_current;
  emit modificationChanged(m_modified);
}
