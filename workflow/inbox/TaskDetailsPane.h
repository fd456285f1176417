#pragma once
// The read-only text under the member's inbox list: for the selected task, the task's or its
// project's description, progress notes or both, or the workflow centre's automatic choice, as the
// member chose in the pane's menu (a per-member option, so it survives restarts). The text is
// fetched by one GetWorkflowDetailsMessage at a time; a newer one cancels the one pending, and so
// does the pane's destruction, so no answer reaches a pane that is gone.
#include "workflow/requests/WorkflowDetailsMessage.h"

#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <QTextBrowser>

class LegacyListViewItem;
class QAction;
class QMenu;
class SmartObject;

class TaskDetailsPane : public QTextBrowser
{
  Q_OBJECT

public:
  static constexpr int kErrorEvent = 1000;
  static constexpr int kDetailsEvent = 1001;

  TaskDetailsPane(QWidget* parent, char const* name);
  ~TaskDetailsPane() override;

  // Shows the task of a row of the inbox list (a row of a TaskSummary), or nothing for null.
  void newTaskSelected(LegacyListViewItem* item);
  // The stored choice.
  GetWorkflowDetailsMessage::Details getSelectedAction();
  // The right-click menu: the seven choices, the stored one checked. The caller deletes it.
  virtual QMenu* createPopupMenu(QPoint const& pos);
  bool event(QEvent* e) override;

  // The outbox name of the pending request; empty when none is pending.
  XString const& getPendingMessageName() const { return mPendingMessageName; }

public slots:
  void openLink(QString const& iURL);
  void showAutoDetails();
  void showProjectDescAndNotes();
  void showProjectDescription();
  void showProjectProgressNotes();
  void showTaskDescAndNotes();
  void showTaskDescription();
  void showTaskProgressNotes();

signals:
  // A link of the text was clicked: its address exactly as the text holds it.
  void linkClicked(QString const& address);

protected:
  void initializeTaskDetailActions();
  void queueUpdateMessage();
  void showNotes(xcptref<SmartObject> details);
  void storeSelectedAction(unsigned long choice);
  void updateSelectedAction();

  void contextMenuEvent(QContextMenuEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  // The choice's action made, connected to its slot and given its texts.
  QAction* makeChoice(char const* name, char const* text, char const* menuText, char const* picture,
                      char const* accelerator, void (TaskDetailsPane::*slot)());
  void choose(unsigned long choice);
  void cancelPendingMessage();
  // The answer's object goes once it is shown: it was fetched for this answer alone.
  void removeAnswer(xcptref<SmartObject> const& details);

  XString mPendingMessageName;
  unsigned long mProjectID = 0;
  QAction* mAutomaticAction = nullptr;
  QAction* mShowProjectDescAndNotesAction = nullptr;
  QAction* mShowProjectDescriptionAction = nullptr;
  QAction* mShowProjectProgressNotesAction = nullptr;
  QAction* mShowTaskDescAndNotesAction = nullptr;
  QAction* mShowTaskDescriptionAction = nullptr;
  QAction* mShowTaskProgressNotesAction = nullptr;
  unsigned long mTaskID = 0;
};
