#pragma once
// The form of the Projects panel: the two project lists one above the other in a splitter, and a
// tool bar of the project commands, the padlock drop-down and the five view filters. Built without
// a name it is "ProjectsPanelBase", the name by which the lists hand it their drops. Its slots do
// nothing, except that What's This enters "What's This" mode.
#include "utility/XObject.h"

#include <QMainWindow>
#include <QStringList>

class LegacyListViewItem;
class ProjectListView;
class QAction;
class QActionGroup;
class QGroupBox;
class QSplitter;
class QToolBar;
class QToolButton;
class QVBoxLayout;

class ProjectsPanelBase : public QMainWindow, public XObject
{
  Q_OBJECT

public:
  ProjectsPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = {});
  ~ProjectsPanelBase() override;

  QSplitter* mProjectsPanelSplitter;
  ProjectListView* mProjectList;
  QGroupBox* mProjectList2Group;
  ProjectListView* mProjectList2;
  QToolBar* Toolbar;
  QAction* mHelpButton;
  QAction* mWhatsThisButton;
  QAction* mTemplatesButton;
  QAction* mStartSubProjectButton;
  QAction* mProjectDuviZovi;
  QAction* mProjectDetailsButton;
  // The padlock drop-down: its button applies a padlock, its menu holds mEditPadlockAction and
  // whatever padlocks the panel adds to the group.
  QActionGroup* mPadlockOptions;
  QToolButton* mPadlockButton;
  QAction* mEditPadlockAction;
  QAction* mProjectDelete;
  QAction* mViewActive;
  QAction* mViewSuspended;
  QAction* mViewWithError;
  QAction* mViewClosed;
  QAction* mProjectCancel;
  QAction* mViewPerpetual;
  QAction* mExport;
  QAction* mGenerateReport;

public slots:
  virtual void projectDetailsClicked();
  virtual void ProjectDuviZoviClicked();
  virtual void StartSubProjectButtonClicked();
  virtual void TemplatesButtonClicked();
  virtual void onApplyPadlockClicked();
  virtual void ProjectListContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column);
  virtual void ProjectListSelectionChanged();
  virtual void onEditPadlockActionToggled(bool on);
  virtual void ProjectDeleteActivated();
  virtual void onRemoveAllPadlocks();
  virtual void onEditPadlocks();
  virtual void ViewClosedToggled(bool on);
  virtual void ViewWithErrorToggled(bool on);
  virtual void ViewSuspendedToggled(bool on);
  virtual void ViewActiveToggled(bool on);
  virtual void WhatsThisButtonActivated();
  virtual void projectCancelActivated();
  virtual void onHelpClicked();
  virtual void ViewPerpetualToggled(bool on);
  virtual void exportActivated();
  virtual void projectListReturnPressed(LegacyListViewItem* item);
  virtual void generateReportActivated();
  virtual void projectList2ContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column);
  virtual void onDetachFromParentSecondPane();
  virtual void reactivateProjects();

protected:
  // Empties the tool bar and fills it for small or big buttons.
  void addToolbarActions(bool big);

  QWidget* qt_central_widget;
  QAction* mPadlockButtonAction = nullptr;
  QVBoxLayout* ProjectsPanelBaseLayout;
  QVBoxLayout* mProjectList2GroupLayout;

protected slots:
  virtual void languageChange();

private:
  static QStringList columnLabels();
  ProjectListView* makeList(QWidget* parent, char const* name);
  void fillToolbar();
  void connectActions();
};
