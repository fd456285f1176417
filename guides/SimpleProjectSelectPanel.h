#pragma once
// The project list of the share-project wizard: the projects panel cut down to the main list of the
// member's department, in single selection, without tool bar, sub-project pane or details command.
// It asks the inbox for fresh summaries at once and shows "syncing with server..." in a disabled
// list until they arrive.
#include "workflow/projects/ProjectsPanel.h"

class SimpleProjectSelectPanel : public ProjectsPanel
{
  Q_OBJECT

public:
  // Posted to the panel when the inbox's project summaries have changed.
  static constexpr int kSummariesChangedEvent = 1047;

  explicit SimpleProjectSelectPanel(QWidget* parent);
  ~SimpleProjectSelectPanel() override;

  // The inbox's callback, on the thread that runs it: posts kSummariesChangedEvent and nothing else.
  void updateProjectSummariesGUI(void const*);

public slots:
  bool event(QEvent* e) override;
  void ProjectListSelectionChanged() override;
  void projectListReturnPressed(LegacyListViewItem* item) override;
  virtual void ProjectListDoubleClicked(LegacyListViewItem* item);
};
