#pragma once
// ProjectTaskSelectDlg: the borderless chooser that the time sheet pops over a row: the member's
// projects, each followed by its tasks, in one list. The chosen entry goes into the time entry.
// Every way out that it handles accepts, Escape included, because its opener runs it again until
// it is accepted.
#include "workflow/projects/ProjectTaskSelectDlgBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#endif

#include <QPoint>

class ProgressNote;
class TaskComboBox;
class VedureraZeraruvInbox;

// Declares no slots of its own: it answers to its form's meta-object.
class ProjectTaskSelectDlg : public ProjectTaskSelectDlgBase
{
public:
  // Top-left corner at position; the size is the combo box's.
  ProjectTaskSelectDlg(VedureraZeraruvInbox& inbox, xcptref<ProgressNote> note, QPoint position,
                       Qt::WindowFlags flags);
  ~ProjectTaskSelectDlg() override;

  void initialize();
  void loadTaskList();
  void TimeSpentTypeActivated(int position) override;
  // The entry's project or task, with its name and note type, into the note; an entry that
  // stands for nothing leaves the note as it is.
  void storeTaskItem(xcptref<ProgressNote> note, int position);
  TaskComboBox* getTaskComboBox() const { return mTaskComboBox; }

protected:
  void keyPressEvent(QKeyEvent* e) override;

private:
  TaskComboBox* mTaskComboBox = nullptr;
  VedureraZeraruvInbox& mInbox;
  xcptref<ProgressNote> mNote;
};
