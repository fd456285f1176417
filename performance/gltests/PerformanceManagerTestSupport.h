#pragma once
// What the performance manager's window tests share: jo's office online (outbox, dispatcher,
// digital-file manager) on the stand-in post office, whose service also answers as the gallery,
// the contact centre and the digital-file store; the Overseer, whose meta tree and graph data
// come from the gallery stand-in; a host that turns the Overseer's callbacks into the window's
// events, as the performance-manager skill set does; and graph trees built in code.
#include "chart3d/QtPerformanceGraph.h"
#include "chart3d/QtPerformanceGraphWidget.h"
#include "composerdata/MetaGraph.h"
#include "composerdata/Overseer.h"
#include "composerdata/tests/PirenneTestSupport.h"
#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"
#include "officedata/contacts/Contact.h"
#include "performance/GraphListView.h"
#include "performance/PerformanceManagerDlg.h"
#include "performance/ReportDisplayDlg.h"
#include "performance/SavedGraphDlg.h"
#include "performance/tests/GraphWindowHost.h"
#include "tests/support/ContactCentreStandIn.h"
#include "tests/support/TestFolder.h"

#include <QApplication>
#include <QLabel>

#include <map>
#include <memory>
#include <string>
#include <vector>

// A wedge of a graph template: its name, its key, its four core keys (Cash, Customers, Growth,
// Return; none for a wedge without core), its tip and the template it drills down to.
struct Wedge
{
  char const* name;
  char const* key;
  std::vector<char const*> core;
  char const* tip = nullptr;
  xcptref<MetaGraph> drillDown = xcptref<MetaGraph>();
};

class PerformanceManagerTest : public DispatchedOfficeTest
{
protected:
  void SetUp() override
  {
    DispatchedOfficeTest::SetUp();
    MemberProfile::SetStartMinimized(session, "jo", false);
    postOffice.on("getMetaTree", [this](ServiceStandIn::Request const&) {
      return ServiceStandIn::Answer::text(metaTreeExport);
    });
    postOffice.on("getCustomData", [this](ServiceStandIn::Request const& request) {
      auto const found = graphData.find(request.param("path"));
      return ServiceStandIn::Answer::text(found == graphData.end() ? std::string() : found->second);
    });
    postOffice.service().on("Vevoruv", "generateReport", [](ServiceStandIn::Request const&) {
      return ServiceStandIn::Answer::text("200 OK<html><body><h1>Sales report</h1></body></html>");
    });
    postOffice.service().on("Vevoruv", "save",
                            [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK"); });
    folder = TestFolder::make("performance");
  }

  void TearDown() override
  {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (qobject_cast<ReportDisplayDlg*>(window) || qobject_cast<SavedGraphDlg*>(window))
        delete window;
    window.reset();
    Dispatcher::Destroy();
    Overseer::Destroy();
    host.reset();
    DispatchedOfficeTest::TearDown();
  }

  // A graph template titled title, its primary ring made of wedges, with a secondary ring when
  // secondary is not empty.
  // A secondary wedge holds its status itself: the data fill in the primary ring only.
  static xcptref<MetaGraph> graph(char const* title, std::vector<Wedge> const& wedges,
                                  std::vector<std::pair<char const*, int>> const& secondary = {})
  {
    xcptref<MetaGraph> const made = graphTitled(title);
    for (Wedge const& wedge : wedges) {
      char const* segments[4] = {};
      for (size_t i = 0; i < wedge.core.size() && i < 4; ++i)
        segments[i] = wedge.core[i];
      xcptref<SmartObject> const node = addNode(made, wedge.name, wedge.key, wedge.core.empty() ? nullptr : segments);
      if (wedge.tip)
        modify(node)->setValue(PerformanceGraph::kToolTip, wedge.tip);
      if (wedge.drillDown)
        modify(node)->addChild(PerformanceGraph::kDrillDown, wedge.drillDown);
    }
    for (auto const& [name, status] : secondary) {
      XString path(PerformanceGraph::kSecondary);
      path << "~" << name;
      modify(made)->setValue(path, uint8_t(status));
    }
    return made;
  }

  // A report node of a tree.
  static xcptref<SmartObject> reportNode(char const* title, char const* module, char const* type = nullptr)
  {
    xcptref<SmartObject> const node(new SmartObject());
    modify(node)->setValue("ReportTitle", title);
    modify(node)->setValue("ReportModule", module);
    if (type)
      modify(node)->setValue("Type", type);
    return node;
  }

  // Data in which each key holds its status.
  static xcptref<SmartObject> dataOf(std::map<std::string, int> const& statuses)
  {
    xcptref<SmartObject> const data(new SmartObject());
    for (auto const& [key, status] : statuses)
      modify(data)->setValue(key.c_str(), uint8_t(status));
    return data;
  }

  // The usual tree: "Corporate" (a two-ring graph whose wedge Sales drills down to "Sales
  // Detail" and its Cash quadrant to "Cash Flow"), "Regions" (one ring) and the report node
  // "Quarterly" (without type or criteria).
  xcptref<MetaGraph> usualTree()
  {
    xcptref<MetaGraph> const root = graphTitled("Performance");
    xcptref<MetaGraph> const detail = graph("Sales Detail", {{"North", "north", {}}, {"South", "south", {}}});
    xcptref<MetaGraph> const cash = graph("Cash Flow", {{"In", "in", {}}, {"Out", "out", {}}});
    xcptref<MetaGraph> const corporate =
      graph("Corporate",
            {{"Sales", "sales", {"sales.cash", "sales.customers", "sales.growth", "sales.return"}, "Sales this quarter",
              detail},
             {"Costs", "costs", {"costs.cash", "costs.customers", "costs.growth", "costs.return"}, "Costs"},
             {"Staff", "staff", {"staff.cash", "staff.customers", "staff.growth", "staff.return"}}},
            {{"Outer", 3}, {"Rim", 1}});
    xcptref<SmartObject> const cashSegment =
      corporate->getChildWithName("Primary~Sales~Core~Cash");
    modify(cashSegment)->addChild(PerformanceGraph::kDrillDown, cash);
    modify(root)->addChild("Corporate", corporate);
    modify(root)->addChild("Regions", graph("Regions", {{"East", "east", {}}, {"West", "west", {}}}));
    modify(root)->addChild("Quarterly", reportNode("Quarterly", "repQuarterly.pio"));
    return root;
  }

  // The gallery's answers: the meta tree and each graph's data by title.
  void serve(std::function<xcptref<SmartObject>()> const& makeTree)
  {
    metaTreeExport = exportOf(makeTree);
    auto const add = [&](char const* title, std::map<std::string, int> const& statuses) {
      graphData[title] = exportOf([&] { return dataOf(statuses); });
    };
    add("Corporate", {{"sales", 1},         {"costs", 2},         {"staff", 0},         {"sales.cash", 1},
                      {"sales.customers", 2}, {"sales.growth", 3}, {"sales.return", 200}, {"outer", 2},
                      {"rim", 1}});
    add("Regions", {{"east", 2}, {"west", 3}});
    add("Sales Detail", {{"north", 1}, {"south", 2}});
    add("Cash Flow", {{"in", 2}, {"out", 1}});
  }

  // The window with its host, shown, then the office online: the Overseer's request for the
  // tree waits in the outbox until the host listens.
  void open()
  {
    Outbox::InitializePrimary(session, "jo", "s3cret");
    Overseer::InitializePrimary(session, "jo", "s3cret");
    window = std::make_unique<PerformanceManagerDlg>(skillSet, nullptr, "jo");
    host = std::make_unique<GraphWindowHost>(window.get());
    window->resize(760, 520);
    window->show();
    startOffice(true);
  }

  // Opens the window and waits for the tree of the usual answers.
  void openWithTree()
  {
    serve([this] { return xcptref<SmartObject>(usualTree()); });
    open();
    ASSERT_TRUE(runEventsUntil([&] { return tree()->isInitialized(); }));
  }

  GraphListView* tree() { return window->mReportsTree; }
  QtPerformanceGraphWidget* chart() { return window->tPerformanceGraph2->graphWidget; }

  LegacyListViewItem* item(QString const& title) { return tree()->findItem(title, 0); }

  // Selects the item as the member does and waits for its chart.
  bool drawn(QString const& title)
  {
    int const before = host->data;
    tree()->setSelected(item(title), true);
    return runEventsUntil([&] { return host->data > before && window->mPerfgraphTitle->text() == title; }) &&
           runEventsUntil([&] { return chart()->isVisible(); });
  }

  // Lets the shown windows lay out and paint (their columns grow to the texts painted).
  static void settle()
  {
    for (int round = 0; round < 3; ++round) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }

  std::vector<ReportDisplayDlg*> reportWindows()
  {
    std::vector<ReportDisplayDlg*> found;
    for (QWidget* each : QApplication::topLevelWidgets())
      if (auto* report = qobject_cast<ReportDisplayDlg*>(each))
        found.push_back(report);
    return found;
  }

  HostSkillSet skillSet;
  // Nothing until a test serves a tree.
  std::string metaTreeExport = "200 OK";
  std::map<std::string, std::string> graphData;
  ContactCentreStandIn centre{postOffice.service()};
  std::unique_ptr<PerformanceManagerDlg> window;
  std::unique_ptr<GraphWindowHost> host;
  std::string folder;
};
