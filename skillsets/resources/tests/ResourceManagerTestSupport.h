#pragma once
// What the resource manager's tests share: jo's office against the stand-in post office (also the
// resource centre and the workflow centre) on a real Marlobase2. jo manages Estates (ann, bob, jo;
// group Lettings with ann) and Tax (cal); bob is in the office-wide group Front Desk. The
// resource centre's direct requests are recorded in order and answered "200 OK" unless a test
// says otherwise; the skill set's tab goes into a main window between placeholder tabs.
#include "skillsets/resources/ResourceManagerDlg.h"
#include "skillsets/resources/ResourceManagerSkill.h"

#include "documents/transfer/NowCheckedOutDlg.h"
#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"
#include "resources/ResourceTreeViewItem.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "tests/support/ResourceCentreStandIn.h"
#include "tests/support/WorkflowCentreStandIn.h"
#include "workflowdata/client/GetResourcesMessage.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/ResourceCentreAPI.h"
#include "workflowdata/client/tests/BundleCentreTestSupport.h"

#include <QMainWindow>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace resource_manager_test
{
// The skill set as the loader holds it; deleted as FreeLibrary deletes it.
class LoadedSkill : public ResourceManagerSkill
{
public:
  void free() { delete this; }
};

inline std::vector<std::string> tabLabels(QTabWidget* tabs)
{
  std::vector<std::string> labels;
  for (int i = 0; i < tabs->count(); ++i)
    labels.push_back(tabs->tabText(i).toStdString());
  return labels;
}

class ResourceManagerTest : public DispatchedOfficeTest
{
protected:
  using Request = ServiceStandIn::Request;
  using Answer = ServiceStandIn::Answer;

  static constexpr char const* kCentreFunctions[] = {
    "changeManager", "copyGroupToOfficeWide", "moveGroupToOfficeWide", "deleteDepartment", "deleteGroup",
    "deleteResource", "moveResource", "newDepartment", "newGroup", "newResource", "removeResourceFromGroup",
    "shareResourceInGroup", "transferAllMemberTasksTo", "getAvailableResources"};

  void SetUp() override
  {
    DispatchedOfficeTest::SetUp();
    masters = std::make_unique<BundleMasters>(session);
    centre = std::make_unique<WorkflowCentreStandIn>(server.configPath(), postOffice.service());
    SkillSet::MprogramFolder = program.path().toUtf8().constData();
    SkillSetManager::MagentDlg = &window;
    SkillSet::Mmanager = &manager;
    auto const bundles = [this](Request const& request) {
      // The office's threads may still ask while the test ends.
      std::lock_guard<std::mutex> guard(mastersLock);
      return masters ? masters->answer(request) : Answer::text("503 Service Unavailable", "503 Service Unavailable");
    };
    for (char const* function : BundleMasters::kBundleFunctions) {
      postOffice.on(function, bundles);
      postOffice.service().on(WorkflowCentreStandIn::kExpert, function, bundles);
    }
    for (char const* function : {"watchAssignedTasks", "watchAvailableTasks"})
      postOffice.on(function, [](Request const&) { return Answer::text("200 OK"); });
    for (char const* function : kCentreFunctions)
      postOffice.service().on(ResourceCentreAPI::kServerSystem, function, [this, function](Request const& r) {
        std::lock_guard<std::mutex> guard(centreLock);
        std::string const query = r.query;
        size_t const start = query.find('&', query.find("function="));
        size_t const end = query.find("&login=");
        centreCalls.push_back(function + (start < end ? query.substr(start, end - start) : std::string()));
        auto const answer = centreAnswers.find(function);
        std::string const text = answer == centreAnswers.end() ? "200 OK" : answer->second;
        // A refusal comes as the HTTP status, as the service refuses; an object as a plain answer.
        bool const status = text.size() > 3 && std::isdigit(static_cast<unsigned char>(text[0]));
        return Answer::text(text, status ? text : "200 OK");
      });
    resources.answer(office());
    tabs = new QTabWidget(&window);
    window.setCentralWidget(tabs);
    for (char const* label : {"RuzizorEdezivu", "VedureraZeraruv", "Composer"})
      tabs->addTab(new QWidget(tabs), QString::fromUtf8(label));
    window.resize(980, 600);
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
    centre.reset();
    {
      std::lock_guard<std::mutex> guard(mastersLock);
      masters.reset();
    }
    DispatchedOfficeTest::TearDown();
  }

  // The office: Estates (manager jo, c1) with ann c2, bob c3 and jo, its group Lettings {ann};
  // Tax (manager jo) with cal c4; the office-wide group Front Desk {bob}.
  static std::string office(char const* estatesManager = "c1", char const* taxManager = "c1")
  {
    xcptref<SmartObject> const root(new SmartObject());
    xcptref<SmartObject>::WriteAccess const write(root);
    write->setNode("Contacts~c1", ResourceCentreTrees::contact("Jo", "Smith", "jo"));
    write->setNode("Contacts~c2", ResourceCentreTrees::contact("Ann", "Lee", "ann"));
    write->setNode("Contacts~c3", ResourceCentreTrees::contact("Bob", "Ray", "bob"));
    write->setNode("Contacts~c4", ResourceCentreTrees::contact("Cal", "Moss", "cal"));
    write->setValue("Your Departments~Estates", estatesManager);
    write->setValue("Your Departments~Tax", taxManager);
    return ResourceCentreTrees::officeExport(write,
                                             {"Estates~Resources~c1", "Estates~Resources~c2", "Estates~Resources~c3",
                                              "Estates~Groups~Lettings~c2", "Tax~Resources~c4"},
                                             {"Front Desk~c3"});
  }

  // The skill set's tab added before or after the office goes online.
  void start(bool online = true)
  {
    if (online)
      startOffice(false);
    skill = new LoadedSkill();
    skill->addTabbedPage(&window, tabs);
    page = skill->getDlg();
    tabs->setCurrentWidget(page);
    window.show();
    if (online) {
      ASSERT_TRUE(waitForTree()) << resources.fetches() << " " << ResourceCache::Get().hasData() << " "
                                 << page->mResourceTreeView->firstChild()->text(0).toStdString();
    }
  }

  bool waitForTree()
  {
    return runEventsUntil([&] { return row({"Your Departments", "Estates"}) != nullptr; });
  }

  // The office changed at the service: it tells jo, whose cache fetches it again.
  void changeOffice(std::string const& tree)
  {
    resources.answer(tree);
    size_t const before = resources.fetches();
    xcptref<Message> message;
    {
      SmartTransaction making(session);
      message = xcptref<Message>(new GetResourcesMessage());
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
    ASSERT_TRUE(runEventsUntil([&] { return resources.fetches() > before; }));
  }

  // The tree row at that path of column-0 texts; null when there is none.
  ResourceTreeViewItem* row(std::vector<char const*> const& path) const
  {
    if (!page)
      return nullptr;
    LegacyListViewItem* item = page->mResourceTreeView->firstChild();
    LegacyListViewItem* found = nullptr;
    for (char const* text : path) {
      found = nullptr;
      for (; item; item = item->nextSibling())
        if (item->text(0) == QString::fromUtf8(text)) {
          found = item;
          break;
        }
      if (!found)
        return nullptr;
      item = found->firstChild();
    }
    return dynamic_cast<ResourceTreeViewItem*>(found);
  }

  void select(std::vector<char const*> const& path)
  {
    ResourceTreeViewItem* const item = row(path);
    ASSERT_NE(item, nullptr) << path.back();
    page->mResourceTreeView->setCurrentItem(item);
    page->mResourceTreeView->setSelected(item, true);
    QApplication::processEvents();
  }

  void answerCentre(char const* function, std::string const& text)
  {
    std::lock_guard<std::mutex> guard(centreLock);
    centreAnswers[function] = text;
  }

  std::vector<std::string> calls()
  {
    std::lock_guard<std::mutex> guard(centreLock);
    return centreCalls;
  }

  void forgetCalls()
  {
    std::lock_guard<std::mutex> guard(centreLock);
    centreCalls.clear();
    asked.clear();
  }

  QTemporaryDir program;
  ResourceCentreStandIn resources{postOffice};
  std::mutex mastersLock;
  std::unique_ptr<BundleMasters> masters;
  std::unique_ptr<WorkflowCentreStandIn> centre;
  SkillSetManager manager;
  QMainWindow window;
  QTabWidget* tabs = nullptr;
  LoadedSkill* skill = nullptr;
  ResourceManagerDlg* page = nullptr;
  std::mutex centreLock;
  std::vector<std::string> centreCalls;
  std::map<std::string, std::string> centreAnswers;
};
} // namespace resource_manager_test
