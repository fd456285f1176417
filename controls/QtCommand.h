#pragma once
#include <QString>

class QObject;

// An undoable command of a window: it does (or does again) and undoes its work; commands of one kind may
// fold a following one into themselves.
class QtCommand
{
public:
  QtCommand(QString const& name, QObject* object);
  virtual ~QtCommand();

  QtCommand(QtCommand const&) = delete;
  QtCommand& operator=(QtCommand const&) = delete;

  virtual void execute() = 0;
  virtual void unexecute() = 0;
  // The kind, for merging.
  virtual int type() const = 0;
  // Folds another command of the same kind into this one (nothing here).
  virtual void merge(QtCommand* other);
  // Whether merge may be used (never here).
  virtual bool canMerge(QtCommand* other);

  // Shown on the undo and redo buttons.
  QString name() const;
  // What the command works on (not owned).
  QObject* getObject() const;

private:
  QString m_name;
  QObject* m_object;
};
