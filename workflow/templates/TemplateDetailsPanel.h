#pragma once
// TemplateDetailsPanel: the project details panel of the template windows. Its New Task command
// goes to the host window (event 1017), which lets the selection panel make the task, so that the
// task also gets its overview entry and its editor.
#include "workflow/projects/ProjectDetailsPanel.h"

class TemplateDetailsPanel : public ProjectDetailsPanel
{
  Q_OBJECT

public:
  static constexpr int kNewTaskEvent = 1017;

  // The panel in the box's layout, its events going to host.
  static TemplateDetailsPanel* CreateTemplateDetailsPanel(VedureraZeraruvInbox& inbox, QWidget* host, QGroupBox* box,
                                                          bool templateMode, bool inDialog, char const* name,
                                                          bool existingProject, unsigned char rights,
                                                          bool fixedStructure);
  TemplateDetailsPanel(QWidget* host, QWidget* parent, VedureraZeraruvInbox& inbox, bool templateMode, bool inDialog,
                       char const* name, bool existingProject, unsigned char rights, bool fixedStructure);

public slots:
  void ProjectNewTaskActivated() override;
};
