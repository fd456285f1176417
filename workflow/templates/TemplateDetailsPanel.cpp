/*
 * Creates the details panel inside a group box and turns its New Task command into an event for
 * the controller instead of making the task itself.
 */
#include "workflow/templates/TemplateDetailsPanel.h"

#include "controls/LegacyCustomEvent.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLayout>

TemplateDetailsPanel* TemplateDetailsPanel::CreateTemplateDetailsPanel(VedureraZeraruvInbox& inbox, QWidget* host,
                                                                       QGroupBox* box, bool templateMode,
                                                                       bool inDialog, char const* name,
                                                                       bool existingProject, unsigned char rights,
                                                                       bool fixedStructure)
{
  auto* const panel =
    new TemplateDetailsPanel(host, box, inbox, templateMode, inDialog, name, existingProject, rights, fixedStructure);
  // A widget can have only one layout, so an existing one is reused and a new one is made only for
  // a bare box. Adding the panel makes the box its parent.
  QLayout* const layout = box->layout() ? box->layout() : new QVBoxLayout(box);
  layout->addWidget(panel);
  return panel;
}

TemplateDetailsPanel::TemplateDetailsPanel(QWidget* host, QWidget* parent, VedureraZeraruvInbox& inbox,
                                           bool templateMode, bool inDialog, char const* name, bool existingProject,
                                           unsigned char rights, bool fixedStructure)
    : ProjectDetailsPanel(host, parent, inbox, templateMode, inDialog, name, existingProject, rights, fixedStructure)
{
}

void TemplateDetailsPanel::ProjectNewTaskActivated()
{
  // Without a controller the command does nothing. A posted event belongs to the event queue,
  // which deletes it, and is handled only after this slot has returned.
  if (mController)
    QCoreApplication::postEvent(mController, new LegacyCustomEvent(kNewTaskEvent));
}
