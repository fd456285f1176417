/*
 * Narrows the projects panel to a plain picker fed by the inbox. The constructor registers a
 * callback, chooses the department and asks for new summaries, leaving the list disabled. The
 * callback only posts an event to the panel, whose handler enables and refills the list. The
 * destructor takes the callback back.
 */
#include "guides/SimpleProjectSelectPanel.h"

#include "controls/LegacyListView.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "workflow/projects/ProjectListView.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QToolBar>

SimpleProjectSelectPanel::SimpleProjectSelectPanel(QWidget* parent)
  : ProjectsPanel(VedureraZeraruvInbox::Get(), parent, nullptr, Qt::Widget)
{
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  // The inbox calls back through the XObject base.
  VedureraZeraruvInbox::Get().addProjectSummariesUpdateCB(
    static_cast<XObject*>(this), static_cast<VedureraZeraruvInbox::Method>(&SimpleProjectSelectPanel::updateProjectSummariesGUI), nullptr);
  XString const department = ResourceCache::Get().getDeptFor(member);
  mProjectList2->hide();
  // The inbox fetches the summaries of the chosen department.
  VedureraZeraruv::SaveDepartment(db, member, department, true);
  mProjectList->showSyncingWithServer();
  mProjectList->setEnabled(false);
  mProjectList->setSelectionMode(LegacyListView::Single);
  Toolbar->hide();
  Toolbar->setEnabled(false);
  VedureraZeraruvInbox::Get().invalidateProjectSummaries(nullptr);
}

SimpleProjectSelectPanel::~SimpleProjectSelectPanel()
{
  // Names the same object and method as the registration, so the inbox no longer calls a panel
  // that is gone.
  VedureraZeraruvInbox::Get().removeProjectSummariesUpdateCB(
    static_cast<XObject*>(this), static_cast<VedureraZeraruvInbox::Method>(&SimpleProjectSelectPanel::updateProjectSummariesGUI));
}

void SimpleProjectSelectPanel::updateProjectSummariesGUI(void const*)
{
  // postEvent() may be called from any thread and takes ownership of the event, so the widgets are
  // touched only in event().
  QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kSummariesChangedEvent)));
}

bool SimpleProjectSelectPanel::event(QEvent* e)
{
  if (int(e->type()) == kSummariesChangedEvent) {
    mProjectList->setEnabled(true);
    updateProjectList(false);
  }
  return ProjectsPanel::event(e);
}

void SimpleProjectSelectPanel::ProjectListSelectionChanged()
{
  ProjectsPanel::ProjectListSelectionChanged();
  // Runs after the base handler, so the details button ends up disabled whatever that handler did.
  mProjectDetailsButton->setEnabled(false);
}

// Left empty so that Return on a row does not start the base panel's action.
void SimpleProjectSelectPanel::projectListReturnPressed(LegacyListViewItem*) {}

void SimpleProjectSelectPanel::ProjectListDoubleClicked(LegacyListViewItem*) {}
