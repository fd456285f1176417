#pragma once
// One task tab of the group and member task panels: the "&Status", "&Details" and open-project
// buttons over a transferable task list; and what the buttons do, the same on every tab.
#include <QString>
#include <QStringList>

class QHBoxLayout;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;
class TransferableTaskListView;

struct TaskPanelTab
{
  // Object names of the page, its layout and the button row.
  struct Names
  {
    char const* page;
    char const* layout;
    char const* buttonRow;
    char const* status;
    char const* details;
    char const* project;
    char const* list;
  };
  // The Details button's flags for TaskListView::PickTask.
  struct PickFlags
  {
    bool assigned;
    bool skipActions;
    bool readOnly;
    bool unused;
    bool runActions;
  };
  static constexpr PickFlags kInboxPick{true, true, false, false, false};
  static constexpr PickFlags kGroupInboxPick{false, true, false, true, false};

  // Builds the page into the tab widget (the title is set by SetTexts), the list with these
  // column titles, translated in the form's context.
  TaskPanelTab(QTabWidget* tabs, Names const& names, QStringList const& columns, char const* context);

  // Every text of the tab, translated in the form's context.
  void setTexts(char const* title, char const* listWhatsThis);

  // "&Status" with a task among the selected, the other two with exactly one selected task.
  void selectionChanged();
  // The task-status dialog for the selected tasks, reporting to the panel.
  void openStatus(QWidget* panel);
  // The details of the current task.
  void openDetails(PickFlags const& flags);
  // The project of the first selected task, on its first tab.
  void openProject();

  QWidget* page;
  QVBoxLayout* layout;
  QHBoxLayout* buttonRow;
  QPushButton* status;
  QPushButton* details;
  QPushButton* project;
  TransferableTaskListView* list;

private:
  QTabWidget* tabs;
  QStringList columnTitles;
  char const* context;
};
