/*
 * Builds one task tab, a row of three buttons above a task list, and carries out the buttons'
 * actions on the list's rows. The constructor makes the widgets and setTexts gives them their
 * texts, which can be repeated for another language. The tab connects no signals here, so its
 * owner has to call selectionChanged when the selection changes and the open functions when a
 * button is clicked.
 */
#include "resources/TaskPanelTab.h"

#include "resources/TransferableTaskListView.h"

#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "workflow/inbox/TaskStatusDlg.h"
#include "workflow/projects/ProjectDetailsDlg.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>

namespace
{
QPushButton* taskButton(QWidget* page, QHBoxLayout* row, char const* name, char const* icon)
{
  auto* const button = new QPushButton(page);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(QIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(icon))));
  // With nothing selected there is no task to act on; selectionChanged enables the button later.
  button->setEnabled(false);
  row->addWidget(button);
  return button;
}
} // namespace

TaskPanelTab::TaskPanelTab(QTabWidget* tabs, Names const& names, QStringList const& columns, char const* context)
  : tabs(tabs), columnTitles(columns), context(context)
{
  // The page is a child of the tab widget and the controls are children of the page, so Qt's
  // parent ownership deletes them.
  page = new QWidget(tabs);
  page->setObjectName(QString::fromLatin1(names.page));
  layout = new QVBoxLayout(page);
  layout->setObjectName(QString::fromLatin1(names.layout));
  layout->setContentsMargins(11, 11, 11, 11);
  layout->setSpacing(6);
  buttonRow = new QHBoxLayout();
  buttonRow->setObjectName(QString::fromLatin1(names.buttonRow));
  buttonRow->setSpacing(6);
  status = taskButton(page, buttonRow, names.status, "status.png");
  status->setMaximumSize(70, 25);
  details = taskButton(page, buttonRow, names.details, "editTask.png");
  details->setMaximumSize(70, 25);
  project = taskButton(page, buttonRow, names.project, "project.png");
  project->setFixedSize(28, 25);
  buttonRow->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  layout->addLayout(buttonRow);

  list = new TransferableTaskListView(page, names.list);
  list->setObjectName(QString::fromLatin1(names.list));
  for (QString const& title : columns)
    list->addColumn(QCoreApplication::translate(context, title.toUtf8().constData()));
  // Allows several rows to be selected, which is why selectionChanged tells one from more.
  list->setSelectionMode(LegacyListView::Extended);
  list->setAllColumnsShowFocus(true);
  list->setShowSortIndicator(true);
  layout->addWidget(list);
  // Added without a title; the tab stays blank until setTexts runs.
  tabs->addTab(page, QString());
}

void TaskPanelTab::setTexts(char const* title, char const* listWhatsThis)
{
  auto tr = [this](char const* text) { return QCoreApplication::translate(context, text); };
  // The index is looked up each time, so the tab may stand anywhere in the tab widget.
  tabs->setTabText(tabs->indexOf(page), tr(title));
  status->setText(tr("&Status"));
  status->setWhatsThis(tr("Click here to update the <b>Status</b> of a task.  \n\nClick to select  a task on the list "
                          "below, then click this button."));
  details->setText(tr("&Details"));
  details->setWhatsThis(tr("Click here to view the <b>Details</b> of an individual task.  \n\nClick to select  a task "
                           "on the list below, then click this button."));
  project->setToolTip(tr("Open this Task's Project"));
  project->setWhatsThis(tr("Click here to view the project details for the first selected task."));
  // Relies on the columns having been added in the order of columnTitles.
  for (int column = 0; column < columnTitles.size(); ++column)
    list->setColumnText(column, tr(columnTitles[column].toUtf8().constData()));
  list->setWhatsThis(tr(listWhatsThis));
}

void TaskPanelTab::selectionChanged()
{
  LegacyListViewItem* first = nullptr;
  int selected = 0;
  // Stops at the second selected row, since only none, one or more matters. With three tasks
  // selected the count ends at 2: status is enabled, details and project are not.
  for (LegacyListViewItem* row = list->firstChild(); row && selected < 2; row = row->nextSibling())
    if (row->isSelected() && ++selected == 1)
      first = row;
  // A first row without an object disables all three buttons, whatever else is selected.
  bool const firstIsTask = first && SmartListView::ObjectOf(first);
  status->setEnabled(firstIsTask);
  details->setEnabled(firstIsTask && selected == 1);
  project->setEnabled(firstIsTask && selected == 1);
  list->showTaskStatusBarNote();
}

void TaskPanelTab::openStatus(QWidget* panel)
{
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  xcptref<SmartObject> collection;
  {
    // The collection is created and filled within this transaction, whose scope closes before the
    // dialog opens, so it is not held while the user works there.
    SmartTransaction collecting(inbox.getDB());
    collection = xcptref<SmartObject>(new SmartObject());
    list->getSelectedCollection(collection, false, false);
  }
  TaskStatusDlg::OpenTaskStatus(panel, inbox, collection, false, xcptref<WorkflowProject>(), nullptr, nullptr,
                                xcptref<SmartObject>());
}

void TaskPanelTab::openDetails(PickFlags const& flags)
{
  // Works on the current row, not on the selection, and does nothing if that row holds no object.
  LegacyListViewItem* const current = list->currentItem();
  if (!current || !SmartListView::ObjectOf(current))
    return;
  // The flags go in by position, so their order must match PickTask's parameters.
  TaskListView::PickTask(list, VedureraZeraruvInbox::Get(), flags.assigned, flags.skipActions, flags.readOnly,
                         flags.unused, flags.runActions);
}

void TaskPanelTab::openProject()
{
  // Makes no check of its own; selectionChanged enables the project button only while exactly one
  // row is selected and it holds an object.
  ProjectDetailsDlg::GotoProjectForTask(list, ProjectDetailsPanel::kGeneralTab);
}
