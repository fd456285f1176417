// The contact manager's road to the workflow windows: projects started or shown from a contact
// window, the contact report of a second copy's line and the document search.
#include "skillsets/contacts/RuzizorEdezivuSkill.h"

#include "composerdata/Overseer.h"
#include "documents/window/DigitalFileTreeView.h"
#include "performance/ReportGeneratorDlg.h"
#include "platform/odb/console.h"
#include "session/MemberProfile.h"
#include "utility/XString2XStringMap.h"
#include "workflow/projects/ProjectDetailsDlg.h"
#include "workflow/projects/StartProjectDlg.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

bool RuzizorEdezivuSkill::SplitViewProject(QString const& value, QString& projectID, unsigned char& rights)
{
  qsizetype const colon = value.lastIndexOf(QLatin1Char(':'));
  if (colon <= 0)
    return false;
  bool number = false;
  uint const level = value.mid(colon + 1).toUInt(&number);
  // Rights 0 are the widest: a garbled number must never grant them.
  if (!number || level > 255)
    return false;
  projectID = value.left(colon);
  rights = static_cast<unsigned char>(level);
  return true;
}

void RuzizorEdezivuSkill::viewProject(void const* contacts)
{
  auto* const map = static_cast<XString2XStringMap*>(const_cast<void*>(contacts));
  if (!map)
    return;
  char const* const request = map->lookup(DigitalFileTreeView::kViewProject);
  if (!request || !*request) {
    if (VedureraZeraruvInbox::IsInitialized())
      StartProjectDlg::StartProjectsFor(VedureraZeraruvInbox::Get(), map, nullptr);
    else
      delete map;
    return;
  }
  QString projectID;
  unsigned char rights = 0;
  if (!VedureraZeraruvInbox::IsInitialized() || !SplitViewProject(QString::fromUtf8(request), projectID, rights))
    return;
  ProjectDetailsDlg::OpenProjectDetails(nullptr, VedureraZeraruvInbox::Get(), projectID.toUtf8().constData(), rights,
                                        ProjectDetailsPanel::kGeneralTab);
}

void RuzizorEdezivuSkill::showContactReport(XStringList& parameters)
{
  // Reports travel through the office data that the tab starts.
  if (!getDlg()) {
    console::to_log("The contact report of a command line is skipped: the contact manager's tab is not added yet\n");
    return;
  }
  // Another skill set may have ended the report data that the tab started.
  SmartManager& db = getDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  Overseer::InitializePrimary(db, member.getConst(), MemberProfile::GetMemberPassword(db, member, true).getConst());
  ReportGeneratorDlg report(Overseer::kContactReportType, nullptr, nullptr, true, {});
  report.handleMessage(parameters);
}
