#include "workflowdata/client/RecentProjects.h"

#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "session/MemberProfile.h"
#include "utility/PTime.h"
#include "workflowdata/client/NamedChildren.h"
#include "workflowdata/client/VedureraZeraruv.h"


char const* const RecentProjects::kProjectID = "ProjectID";
char const* const RecentProjects::kProjectName = "ProjectName";
char const* const RecentProjects::kRecentProjects = "RecentProjects";

CallBacks RecentProjects::MrecentProjectsChanged;

RecentProjects::RecentProjects(SmartManager& db, char const* member) : db(db), member(member)
{
}

RecentProjects::RecentProjects(RecentProjects const& other) : db(other.db), member(other.member)
{
}

RecentProjects::~RecentProjects() = default;

SmartPath RecentProjects::getListPath() const
{
  SmartPath path = MemberProfile::GetLocalMemberPath(member);
  path << VedureraZeraruv::kVendor << VedureraZeraruv::kSkillSet << kRecentProjects;
  return path;
}

xcptref<SmartObject> RecentProjects::getRecentProjectsList()
{
  SmartPath const path = getListPath();
  xcptref<SmartObject> list = db.getObject(path);
  if (list.isNull()) {
    db.set(path, true);
    list = db.getObject(path);
  }
  return list;
}

void RecentProjects::recordRecentOpening(char const* projectID, char const* projectName)
{
  XString const id(projectID ? projectID : "");
  {
    SmartTransaction recording(db);
    xcptref<SmartObject> const entry(new SmartObject());
    xcptref<SmartObject> const list = getRecentProjectsList();
    for (auto const& [name, earlier] : NamedChildrenOf(list)) {
      if (earlier->getXString(kProjectID, "") == id.getConst())
        modify(list)->deleteChild(earlier);
    }
    XString name(PTime::Now(), false);
    name.padTo(10, '0', false);
    modify(entry)->setValue(kProjectID, id.getConst());
    modify(entry)->setValue(kProjectName, projectName ? projectName : "");
    modify(list)->addChild(name, entry);
    NamedChildren const entries = NamedChildrenOf(list);
    if (entries.size() > kMaxEntries)
      modify(list)->deleteChild(entries.front().second);
  }
  MrecentProjectsChanged.execute();
}
