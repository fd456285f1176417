// The task editor's notes page and related items: the progress notes listed and shown, a new note
// with its time spent, the selected notes printed or saved as an HTML report, and the project's
// digital file loaded when its page is first shown and made the target of scanned documents
// while it is shown.
#include "workflow/inbox/TaskDetailsPanel.h"

#include "workflow/inbox/NoteListView.h"
#include "workflow/projects/ProjectDigitalFileDlg.h"

#include "documents/transfer/DigitalFilePrinter.h"
#include "platform/modal/ModalQuestion.h"
#include "objects/model/SmartTransaction.h"
#include "platform/nembry/MshtmlLibrary.h"
#include "skillsdk/FileDialog.h"
#include "utility/XException.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProgressNote.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSaveFile>
#include <QTabWidget>
#include <QTextBrowser>

void TaskDetailsPanel::setNotes(xcptref<WorkflowTask> shown)
{
  mTaskNotesList->setSorting(0, false);
  NoteListView::CopyFromToList(shown ? shown->getNotes() : xcptref<SmartObject>(), mTaskNotesList, mInbox, -1);
}

void TaskDetailsPanel::taskNotesListSelectionChanged()
{
  NoteListView::SelectNotes(mTaskNotesList, mTaskDetailsNoteDisplay, mInbox);
}

void TaskDetailsPanel::newNoteButtonClicked()
{
  xcptref<WorkflowTask> const edited = task();
  if (!edited)
    return;
  xcptref<SmartObject> notes;
  {
    SmartTransaction making(mInbox.getDB());
    notes = modify(edited)->getNotesNoFail();
  }
  XString caption("Record time spent for task \"");
  caption << mTaskName->text().toUtf8().constData() << "\"";
  NoteListView::NewNote(notes, mTaskNotesList, mInbox, ProgressNote::Action(0), -1, true, caption.getConst(), false);
}

void TaskDetailsPanel::taskNotesListContextMenuRequested(LegacyListViewItem*, QPoint const& point, int)
{
  enableWidgets();
  if (!mNotesMenu) {
    mNotesMenu = new QMenu(this);
    mNotesMenu->setObjectName(QStringLiteral("TaskNotesListMenu"));
    mNotesMenu->addAction(mNewNoteAction);
  }
  mNotesMenu->popup(point);
}

XString TaskDetailsPanel::getReportBody()
{
  XString report("<B>Task: ");
  report << mTaskName->text().toHtmlEscaped().toUtf8().constData() << "</B><BR><BR>";
  // The selected notes as the display shows them; their comments are sanitised there.
  for (LegacyListViewItem* row = mTaskNotesList->firstChild(); row; row = row->itemBelow())
    if (row->isSelected())
      if (auto* const noteRow = dynamic_cast<NoteListViewItem*>(row))
        NoteListView::AddToDisplayStr(mTaskNotesList, report, noteRow, mInbox);
  return report;
}

void TaskDetailsPanel::printButtonClicked()
{
  XString report = getReportBody();
  XString const failed = MshtmlLibrary::PrintHtml(report, false, nullptr, nullptr, nullptr);
  if (!failed.isEmpty())
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Cannot Print Report"), QString::fromUtf8(failed.getConst()));
}

void TaskDetailsPanel::saveAsClicked()
{
  QString const path = FileDialog::GetSaveFileNameA(QString(), QStringLiteral("HTML (*.html *.htm)"), this);
  if (path.isEmpty())
    return;
  XString const report = getReportBody();
  // Written beside the target and renamed when complete: a failed save leaves the old file whole.
  QSaveFile file(path);
  bool const saved = file.open(QIODevice::WriteOnly) &&
                     file.write(report.getConst(), qint64(report.getLength())) == qint64(report.getLength()) &&
                     file.commit();
  if (!saved)
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Cannot Save Report"),
                       tr("The report could not be saved to \"%1\": %2").arg(path, file.errorString()));
}

void TaskDetailsPanel::loadRelatedItems()
{
  if (mRelatedItemsLoaded || !mRelatedItems)
    return;
  try {
    XString contact;
    XString path;
    XString name;
    getProjectDigitalFileInfo(&contact, &path, &name);
    if (path.isEmpty())
      return;
    QString const folder = QString::fromUtf8(path.getConst());
    mRelatedItems->setRootItemName(QString::fromUtf8(name.getConst()));
    mRelatedItems->setProjectRootPath(folder.left(qMax<qsizetype>(0, folder.lastIndexOf(QLatin1Char('~')))));
    mRelatedItems->loadDigitalFiles(folder, QString::fromUtf8(contact.getConst()));
    mRelatedItemsLoaded = true;
  } catch (XException const& e) {
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Cannot load related items"),
                       QString::fromUtf8(e.what()));
  }
}

void TaskDetailsPanel::taskAdvancedTabCurrentChanged(QWidget*)
{
  if (!mRelatedItems)
    return;
  if (mTaskAdvancedTab->currentIndex() == kRelatedItemsPage) {
    loadRelatedItems();
    DigitalFilePrinter::Get().setFocus(mRelatedItems);
  } else {
    DigitalFilePrinter::Get().scanTargetDestroyed(mRelatedItems);
  }
}
