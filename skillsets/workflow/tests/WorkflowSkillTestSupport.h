#pragma once
// What the workflow skill set's tests share: jo's office against the stand-in post office (which
// also serves as the workflow centre and the resource centre) on a real Marlobase2, with jo in
// the department "Estates" and its group "Probate"; the bundles of task and project summaries
// that the centre answers (BundleMasters); the skill set added to a main window that records its
// status notes and tray refreshes, between placeholder tabs of the contact manager and the
// messenger.
#include "skillsets/workflow/VedureraZeraruvDlg.h"
#include "skillsets/workflow/VedureraZeraruvSkill.h"

#include "documents/transfer/NowCheckedOutDlg.h"
#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "tests/support/ResourceCentreStandIn.h"
#include "tests/support/WorkflowCentreStandIn.h"
#include "workflow/inbox/TaskInboxPanel.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/projects/DeptListView.h"
#include "workflowdata/client/InboxUpdateMessages.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/client/tests/BundleCentreTestSupport.h"

#include <QMainWindow>
#include <QTabWidget>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace workflow_skill_test
{
// The main window's part: the notes and tray rebuilds the skill set asks of it.
class AgentWindow : public QMainWindow
{
public:
  bool event(QEvent* e) override
  {
    if (int(e->type()) == StatusNoteEvent::kType)
      notes.push_back(static_cast<StatusNoteEvent*>(e)->getNote().toStdString());
    else if (int(e->type()) == kTrayRefresh)
      ++trayRefreshes;
    return QMainWindow::event(e);
  }

  static constexpr int kTrayRefresh = 1008;
  std::vector<std::string> notes;
  int trayRefreshes = 0;
};

// The skill set as the loader holds it; deleted as FreeLibrary deletes it.
class LoadedSkill : public VedureraZeraruvSkill
{
public:
  using VedureraZeraruvSkill::postGUIupdate;
  void free() { delete this; }
};

class WorkflowSkillTest : public DispatchedOfficeTest
{
protected:
  static constexpr char const* kAssignedKey = "assigned";
  static constexpr char const* kGroupKey = "Estates|Probate";

  using Request = ServiceStandIn::Request;
  using Answer = ServiceStandIn::Answer;

  void SetUp() override
  {
    DispatchedOfficeTest::SetUp();
    masters = std::make_unique<BundleMasters>(session);
    centre = std::make_unique<WorkflowCentreStandIn>(server.configPath(), postOffice.service());
    SkillSet::MprogramFolder = program.path().toUtf8().constData();
    SkillSetManager::MagentDlg = &window;
    SkillSet::Mmanager = &manager;
    auto const bundles = [this](Request const& request) { return answerBundle(request); };
    for (char const* function : BundleMasters::kBundleFunctions) {
      postOffice.on(function, bundles);
      postOffice.service().on(WorkflowCentreStandIn::kExpert, function, bundles);
    }
    for (char const* function : {"watchAssignedTasks", "watchAvailableTasks"})
      postOffice.on(function, [](Request const&) { return Answer::text("200 OK"); });
    resources.answer(office());
    postOffice.on("listProjectTemplates", [this](Request const&) { return Answer::text(templates()); });
    tabs = new QTabWidget(&window);
    window.setCentralWidget(tabs);
    for (char const* label : {"RuzizorEdezivu", "Messenger"})
      tabs->addTab(new QWidget(tabs), QString::fromUtf8(label));
    window.resize(900, 560);
  }

  void TearDown() override
  {
    delete tabs;
    if (skill)
      skill->free();
    NowCheckedOutDlg::Destroy();
    SkillSet::Mmanager = nullptr;
    SkillSetManager::MagentDlg = nullptr;
    SkillSet::MprogramFolder = "";
    // The outbox's worker may still be asking for bundles: it ends before what answers them goes.
    Outbox::Destroy();
    Dispatcher::Destroy();
    centre.reset();
    masters.reset();
    DispatchedOfficeTest::TearDown();
  }

  // The skill set's tab added, the office online, and the lists as the centre first answers them.
  void start(bool waitForTasks = true)
  {
    startOffice(false);
    skill = new LoadedSkill();
    skill->addTabbedPage(&window, tabs);
    page = skill->getDlg();
    tabs->setCurrentWidget(page);
    window.show();
    if (waitForTasks) {
      ASSERT_TRUE(runEventsUntil([&] { return !inboxRows().empty() && !groupRows().empty(); }));
    }
  }

  Answer answerBundle(Request const& request)
  {
    std::string const function = request.param("function");
    if (function == "getAssignedTaskSummaries")
      return masters->answerFor(kAssignedKey, request);
    if (function == "getAvailableTaskSummaries")
      return masters->answerFor(request.param("department") + "|" + request.param("group"), request);
    return masters->answerFor(function + "|" + request.param("department") + "|" + request.param("prjStatus"), request);
  }

  // jo (c1) in Estates and its group Probate.
  static std::string office()
  {
    xcptref<SmartObject> const root(new SmartObject());
    xcptref<SmartObject>::WriteAccess const write(root);
    write->setNode("Contacts~c1", ResourceCentreTrees::contact("Jo", "Smith", "jo"));
    write->setValue("Your Departments~Estates", "c1");
    return ResourceCentreTrees::officeExport(write, {"Estates~Resources~c1", "Estates~Groups~Probate~c1"}, {});
  }

  static std::string templates()
  {
    xcptref<SmartObject> const root(new SmartObject());
    modify(root)->setNode((std::string(VedureraZeraruv::kDepartments) + "~Estates").c_str(), new SmartObject());
    XString text;
    root->exportTo(text);
    modify(root)->shatter();
    return text.getConst();
  }

  // The task names of a list, in display order; empty while it syncs.
  static std::vector<std::string> namesOf(TaskListView* list)
  {
    std::vector<std::string> names;
    int column = 0;
    for (int each = 0; each < list->columns(); ++each)
      if (list->columnText(each) == QString::fromUtf8(TaskListView::kTaskName))
        column = each;
    for (LegacyListViewItem* row = list->firstChild(); row; row = row->itemBelow()) {
      if (row->text(0) == QString::fromUtf8(ServerComm::kSyncingWithServer))
        return {};
      names.push_back(row->text(column).toStdString());
    }
    return names;
  }

  std::vector<std::string> inboxRows() { return namesOf(page->getTaskInboxPanel()->getTaskList()); }
  std::vector<std::string> groupRows() { return namesOf(page->AvailableTasksListView); }

  // The member's assigned tasks changed at the centre: it tells the member.
  void deliverAssignedUpdate()
  {
    xcptref<UpdateAssignedTasksMessage> message;
    {
      SmartTransaction making(session);
      message = new UpdateAssignedTasksMessage();
      modify(message)->setSender("jo");
      modify(message)->setRecipient("jo");
    }
    XString text;
    message->exportTo(text);
    {
      SmartTransaction dropping(session);
      modify(message)->shatter();
    }
    postOffice.queue("jo", text.getConst());
  }

  void putTask(char const* key, uint32_t id, char const* name) { masters->putTask(key, id, name); }

  // The member's own task and two of his group's, listed.
  void startWithTwoGroupTasks()
  {
    putTask(kAssignedKey, 501, "Draft the will");
    putTask(kGroupKey, 601, "Value the house");
    putTask(kGroupKey, 602, "Read the will");
    start();
    ASSERT_TRUE(runEventsUntil([&] { return groupRows().size() == 2; }));
  }

  QTemporaryDir program;
  ResourceCentreStandIn resources{postOffice};
  std::unique_ptr<BundleMasters> masters;
  std::unique_ptr<WorkflowCentreStandIn> centre;
  SkillSetManager manager;
  AgentWindow window;
  QTabWidget* tabs = nullptr;
  LoadedSkill* skill = nullptr;
  VedureraZeraruvDlg* page = nullptr;
};
} // namespace workflow_skill_test
