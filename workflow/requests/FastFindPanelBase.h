#pragma once
// The form of the "Document Search" window: the search row, then one results area per kind of
// object (digital items, contact notes, e-mail messages, projects, tasks), each a title row with
// its expander and a list that starts disabled with the row "no results to display". The
// "More Options" row is built but stays hidden. Its slots only warn; FastFindPanel overrides them.
#include <QWidget>

#include <initializer_list>

class DigitalFileTreeView;
class LegacyListView;
class LegacyListViewItem;
class ProjectListView;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TaskListView;

class FastFindPanelBase : public QWidget
{
  Q_OBJECT

public:
  static constexpr int kMinimumWidth = 506;
  static constexpr int kMinimumHeight = 671;
  static char const* const kNoResults;

  FastFindPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = {});
  ~FastFindPanelBase() override;

  QLabel* mSearchLabel;
  QLineEdit* mSearchFor;
  QPushButton* mSearchButton;
  QPushButton* mOptionsExpander;
  QPushButton* mMoreOptions;
  QFrame* mMoreOptionsFrame;
  QGroupBox* mResultsSeparator;
  QPushButton* mItemsExpander;
  QPushButton* mDigitalItems;
  DigitalFileTreeView* mDigitalItemList;
  QGroupBox* mDigitalItemsEdge;
  QPushButton* mContactNotesExpander;
  QPushButton* mContactNotes;
  DigitalFileTreeView* mContactNoteList;
  QGroupBox* mContactNotesEdge;
  QPushButton* mEmailsExpander;
  QPushButton* mEmails;
  DigitalFileTreeView* mEmailList;
  QGroupBox* mEmailsEdge;
  QPushButton* mProjectsExpander;
  QPushButton* mProjects;
  ProjectListView* mProjectList;
  QGroupBox* mProjectsEdge;
  QPushButton* mTasksExpander;
  QPushButton* mTasks;
  TaskListView* mTaskList;

public slots:
  virtual void itemDoubleClicked(LegacyListViewItem* item, QPoint const& position, int column);
  virtual void search();
  virtual void showContactNotes();
  virtual void showEmails();
  virtual void showItems();
  virtual void showProjects();
  virtual void showTasks();

protected:
  QVBoxLayout* FastFindPanelBaseLayout;

protected slots:
  virtual void languageChange();

private:
  // An expander and its title button in a row of the layout.
  void addAreaTitle(QPushButton*& expander, char const* expanderName, QPushButton*& title, char const* titleName,
                    char const* icon);
  QGroupBox* addEdge(char const* name, int maximumHeight);
  // Disabled, with the columns and the one row "no results to display".
  void dressList(LegacyListView* list, std::initializer_list<char const*> labels);
  void connectWidgets();
};
