/*
 * Lets the user pick a project or task from a combo box and writes the choice into a progress
 * note. A helper object fills the box and keeps a map from list position to entry, which
 * storeTaskItem reads to find the id and kind. Choosing an entry or pressing Escape, Return or
 * Enter stores first and then accepts.
 */
#include "workflow/projects/ProjectTaskSelectDlg.h"

#include "workflow/inbox/TaskComboBox.h"

#include "objects/model/SmartTransaction.h"
#include "utility/XString2XStringMap.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProgressNote.h"

#include <QComboBox>
#include <QKeyEvent>

ProjectTaskSelectDlg::ProjectTaskSelectDlg(VedureraZeraruvInbox& inbox, xcptref<ProgressNote> note, QPoint position,
                                           Qt::WindowFlags flags)
    : ProjectTaskSelectDlgBase(nullptr, nullptr, false, flags), mInbox(inbox), mNote(note)
{
  move(position);
  initialize();
  // As wide as the longest entry, so that no name is cut.
  mTimeSpentType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  resize(sizeHint());
}

ProjectTaskSelectDlg::~ProjectTaskSelectDlg()
{
  // Goes before the base class frees the combo box that the helper was built on.
  delete mTaskComboBox;
}

void ProjectTaskSelectDlg::initialize()
{
  loadTaskList();
  mTimeSpentType->setFocus();
}

void ProjectTaskSelectDlg::loadTaskList()
{
  delete mTaskComboBox;
  mTaskComboBox = new TaskComboBox(mTimeSpentType, mInbox);
  mTaskComboBox->copyAssignedTo(mNote);
}

void ProjectTaskSelectDlg::TimeSpentTypeActivated(int position)
{
  storeTaskItem(mNote, position);
  accept();
}

void ProjectTaskSelectDlg::keyPressEvent(QKeyEvent* e)
{
  switch (e->key()) {
  case Qt::Key_Escape:
  case Qt::Key_Return:
  case Qt::Key_Enter:
    TimeSpentTypeActivated(mTimeSpentType->currentIndex());
    break;
  default:
    e->ignore();
    break;
  }
}

void ProjectTaskSelectDlg::storeTaskItem(xcptref<ProgressNote> note, int position)
{
  if (!note || !mTaskComboBox)
    return;
  // The map is keyed by the position as decimal text, so position 3 is looked up as "3".
  char const* const found = mTaskComboBox->getIDmap()->lookup(QByteArray::number(position).constData());
  QString const entry = QString::fromUtf8(found ? found : "");
  if (entry.isEmpty())
    return;
  bool readable = false;
  // The id is the part before the first hyphen: "42-" followed by more gives 42. An unreadable
  // number is stored as 0.
  uint const id = entry.section(QLatin1Char('-'), 0, 0).trimmed().toUInt(&readable);
  QByteArray const name = mTimeSpentType->currentText().toUtf8();
  SmartTransaction storing(mInbox.getDB());
  if (entry.contains(QLatin1String(ProgressNote::kTask))) {
    modify(note)->setTask(readable ? id : 0);
    modify(note)->setTaskName(name.constData());
    modify(note)->setNoteType(ProgressNote::kTaskType);
  } else {
    modify(note)->setProject(readable ? id : 0);
    modify(note)->setProjectName(name.constData());
    modify(note)->setNoteType(ProgressNote::kProjectType);
  }
}
