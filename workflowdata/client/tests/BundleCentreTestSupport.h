#pragma once
// The workflow centre's bundles of summaries, for the tests of the task and project lists: master
// bundles in the test's database (BundleMasters), answered as the service answers a copy (the
// revisions since the copy's, or the step of a full transfer asked for) by whichever stand-in
// the test routes the bundle functions to; BundleCentreTest routes them to the stand-in centre.
// A master is chosen by the request's function and its "department", "group", "assignee" and
// "prjStatus".
#include "objects/model/SmartTransaction.h"
#include "objects/services/SyncedBundle.h"
#include "tests/support/TestFolder.h"
#include "utility/TempFile.h"
#include "workflowdata/client/ProjectBundle.h"
#include "workflowdata/client/TaskBundle.h"
#include "workflowdata/client/tests/WorkflowCentreTestSupport.h"
#include "workflowdata/model/TaskSummary.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>

class BundleMasters
{
public:
  using Request = ServiceStandIn::Request;
  using Answer = ServiceStandIn::Answer;

  static constexpr char const* kBundleFunctions[] = {"getAssignedTaskSummaries", "getAvailableTaskSummaries",
                                                     "getProjectSummaries"};

  explicit BundleMasters(SmartManager& db) : mastersDB(db) {}

  static std::string keyOf(std::string const& function, std::string const& department, std::string const& group,
                           std::string const& extra)
  {
    return function + "|" + department + "|" + group + "|" + extra;
  }

  // The master of that key, made (of the class type) when missing.
  xcptref<SyncedBundle> master(std::string const& key, char const* type)
  {
    std::lock_guard<std::mutex> const guard(mastersLock);
    auto found = masters.find(key);
    if (found == masters.end()) {
      SmartTransaction making(mastersDB);
      xcptref<SmartObject> const bundle(std::string(type) == TaskBundle::GetType()
                                          ? static_cast<SmartObject*>(new TaskBundle())
                                          : static_cast<SmartObject*>(new ProjectBundle()));
      mastersDB.set(("Master" + std::to_string(masters.size())).c_str(), bundle);
      found = masters.emplace(key, SyncedBundle::From(bundle)).first;
    }
    return found->second;
  }

  // Adds or changes the task summary id of that master, named taskName.
  void putTask(std::string const& key, uint32_t id, char const* taskName)
  {
    xcptref<SyncedBundle> const bundle = master(key, TaskBundle::GetType());
    SmartTransaction changing(mastersDB);
    xcptref<SmartObject> const summary = modify(bundle)->getBundledChildWithNameNoFail(WorkflowTask::GetTaskID(id).getConst());
    modify(summary)->setValue(TaskSummary::kTaskID, id);
    modify(xcptref<TaskSummary>(summary))->setTaskName(taskName);
    modify(bundle)->recordRevision(summary);
  }

  // Adds or changes the project summary id (parent 0: none) of that master.
  void putProject(std::string const& key, uint32_t id, uint32_t parent)
  {
    xcptref<SyncedBundle> const bundle = master(key, ProjectBundle::GetType());
    SmartTransaction changing(mastersDB);
    xcptref<SmartObject> const summary = modify(bundle)->getBundledChildWithNameNoFail(XString(id, false).getConst());
    modify(summary)->setValue(ProjectSummary::kProjectID, id);
    modify(summary)->setValue(ProjectSummary::kParentProjectID, parent);
    modify(bundle)->recordRevision(summary);
  }

  // The names of node's children at path, in order.
  static std::vector<std::string> childNames(xcptref<SmartObject> const& node, char const* path)
  {
    std::vector<std::string> names;
    xcptref<SmartObject> const at = path ? node->getChildWithName(path) : node;
    if (at.isNull())
      return names;
    for (SmartIterator it = at->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      it.next(&name);
      names.push_back(name.getConst());
    }
    return names;
  }

  static std::vector<std::string> namesOf(XStringList const& list)
  {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < list.getLength(); ++i)
      names.push_back(list.getAtIndex(i));
    return names;
  }

  // The answer to a bundle request: the revisions of the master since the request's last
  // revision, or the step of a full transfer it asks for.
  Answer answer(Request const& request)
  {
    std::string extra = request.param("assignee") + request.param("prjStatus");
    return answerFor(keyOf(request.param("function"), request.param("department"), request.param("group"), extra),
                     request);
  }

  // The same for the master of key, for bundles chosen by other parameters.
  Answer answerFor(std::string const& key, Request const& request)
  {
    if (breakOff && request.param("step") != "0")
      return Answer::text("Service busy", "503 Service Unavailable");
    mastersDB.attach();
    xcptref<SyncedBundle> bundle;
    {
      std::lock_guard<std::mutex> const guard(mastersLock);
      auto const found = masters.find(key);
      if (found != masters.end())
        bundle = found->second;
    }
    TempFile const file(SyncedBundle::ExportRevisions(bundle, request.param("lastRevision").c_str(),
                                                      request.param("step").c_str(), nullptr));
    return Answer::text(TestFolder::readFile(file.getPath()));
  }

  // While set, requests of a step past 0 are refused with "503 Service Unavailable".
  std::atomic<bool> breakOff{false};

private:
  SmartManager& mastersDB;
  std::mutex mastersLock;
  std::map<std::string, xcptref<SyncedBundle>> masters;
};

class BundleCentreTest : public WorkflowCentreTest, protected BundleMasters
{
protected:
  BundleCentreTest() : BundleMasters(session) {}

  void SetUp() override
  {
    WorkflowCentreTest::SetUp();
    for (char const* function : kBundleFunctions)
      centre.service().on(WorkflowCentreStandIn::kExpert, function, [this](Request const& request) {
        return answer(request);
      });
  }
};
