#pragma once
// The form of the program's main window: a tab widget with one tab per skill set (tabs at the
// bottom, a placeholder page until the skill sets are loaded), the menu bar with File, Edit and
// Help, and the actions of the menus. The form names itself "VeskofficeDlgBase": windows find the
// main window by walking up to the ancestor of that name, and its geometry is kept under it.
// The slots do nothing here; the main window gives them their work.
#include "utility/XObject.h"

#include <QMainWindow>

class QAction;
class QHBoxLayout;
class QMenu;
class QMenuBar;
class QTabWidget;
class QWidget;

class VeskofficeDlgBase : public QMainWindow, public XObject
{
  Q_OBJECT

public:
  VeskofficeDlgBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags f = Qt::Window);
  ~VeskofficeDlgBase() override;

  QWidget* centralWidgetOfForm;
  QHBoxLayout* VeskofficeDlgBaseLayout;
  QTabWidget* mSkillSetTabs;
  QWidget* tab;
  QMenuBar* mMainMenuBar;
  QMenu* fileMenu;
  QMenu* editMenu;
  QMenu* helpMenu;

  QAction* exitAction;
  QAction* editUndoAction;
  QAction* editRedoAction;
  QAction* editCutAction;
  QAction* editCopyAction;
  QAction* editPasteAction;
  QAction* editFindAction;
  QAction* editFindAgainAction;
  QAction* editFindAgainReverseAction;
  QAction* editIndexedFindAction;
  QAction* editConnectionsAction;
  QAction* editOptionsAction;
  QAction* editAutoCorrectAction;
  QAction* editPasswordAction;
  QAction* helpContentsAction;
  QAction* helpGettingStartedAction;
  QAction* helpAboutAction;
  QAction* helpIndexAction;
  QAction* helpVeskServiceLnkAction;

signals:
  void redoButtonActivated();
  void pasteButtonActivated();
  void copyButtonActivated();
  void cutButtonActivated();
  void undoButtonActivated();

public slots:
  virtual void editCopy();
  virtual void editCut();
  virtual void editFind();
  virtual void editPaste();
  virtual void editRedo();
  virtual void editUndo();
  virtual void exitVesk();
  virtual void helpAbout();
  virtual void helpContents();
  virtual void showConnections();
  virtual void showOptions();
  virtual void tabSelected(QString const& label);
  virtual void viewPreferences();
  virtual void dumpSmartObjects();
  virtual void dumpSmartObjectsSummary();
  virtual void enableEditCopy(bool on);
  virtual void enableEditCut(bool on);
  virtual void enableEditRedo(bool on);
  virtual void enableEditUndo(bool on);
  virtual void dumpSmartObjectsSummaryInListView();
  virtual void dumpSnapshotDelta();
  virtual void snapshotSmartObjects1();
  virtual void snapshotSmartObjects2();
  virtual void helpGettingStarted();
  virtual void helpVeskServiceLnk();
  virtual void editFindAgain();
  virtual void editFindAgainReverse();
  virtual void editAutoCorrect();
  virtual void editIndexedFind();
  virtual void editPasswordActionActivated();

protected slots:
  virtual void languageChange();

private slots:
  // The tab widget tells the index; the slots take the tab's label.
  void currentTabChanged(int index);

private:
  QAction* makeAction(char const* name, bool withIconSet);
};
