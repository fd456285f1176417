#include "composerdata/MetaGraph.h"
#include "composerdata/tests/PirenneTestSupport.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartValue.h"
#include "utility/XStringList.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

char const* const kAllSegments[] = {"cashKey", "customersKey", "growthKey", "returnKey"};

std::vector<std::string> childNames(xcptref<SmartObject> const& object)
{
  XStringList names;
  object->getChildNames(names);
  return namesOf(names);
}

std::string text(XString const& s)
{
  return s.getConst();
}

} // namespace

class MetaGraphTest : public ComposerDatabaseTest
{
protected:
  // The template of the drill-down case: a node Sales with its four segments, whose own
  // drill-down graph is titled Area~Region and whose Growth segment's is titled Trend.
  xcptref<MetaGraph> salesTemplate()
  {
    SmartTransaction building(session);
    xcptref<MetaGraph> const graph = graphTitled("Sales~#Veskmember#");
    xcptref<SmartObject> const node = addNode(graph, "Sales", "salesKey", kAllSegments);
    modify(node)->addChild(PerformanceGraph::kDrillDown, graphTitled("Area~Region"));
    modify(node->getChildWithName("Core~Growth"))->addChild(PerformanceGraph::kDrillDown, graphTitled("Trend"));
    addNode(graph, "Costs", "costsKey", kAllSegments);
    return stored(session, graph);
  }
};

TEST_F(MetaGraphTest, TheTitleIsGivenForEachNameWhileTheTemplateKeepsItsToken)
{
  xcptref<MetaGraph> graph;
  {
    SmartTransaction building(session);
    graph = stored(session, graphTitled("Sales~#DepartmentName# of #Veskmember#"));
  }
  EXPECT_EQ(text(graph->getTitle("Smith")), "#DepartmentName# of Smith");
  // The token stays in the template, so that the next member gets their own name.
  EXPECT_EQ(text(graph->getXString(PerformanceGraph::kTitle)), "Sales~#DepartmentName# of #Veskmember#");
  EXPECT_EQ(text(graph->getTitle("Jones")), "#DepartmentName# of Jones");
  EXPECT_EQ(text(graph->getTitle("")), "#DepartmentName# of #Veskmember#");

  struct Case
  {
    char const* title;
    char const* expected;
  } const cases[] = {{"Plain", "Plain"}, {"a~b~#Veskmember#", "Smith"}, {"", ""}};
  for (Case const& c : cases) {
    SmartTransaction building(session);
    EXPECT_EQ(text(graphTitled(c.title)->getTitle("Smith")), c.expected) << c.title;
  }
}

TEST_F(MetaGraphTest, SubGraphsGatherTheDrillDownGraphsAndRememberTheirTitlesByUpperCaseNode)
{
  xcptref<MetaGraph> const graph = salesTemplate();
  EXPECT_EQ(text(graph->getDrillDownTitle("SALES", "")), "");

  xcptref<SmartObject> subGraphs;
  {
    SmartTransaction gathering(session);
    subGraphs = modify(graph)->getSubGraphs("Smith");
  }
  EXPECT_THAT(childNames(subGraphs), ElementsAre("Region", "Trend"));
  // The drill-down graphs themselves, not copies.
  EXPECT_TRUE(subGraphs->getChildWithName("Trend") == graph->getChildWithName("Primary~Sales~Core~Growth~DrillDown"));
  EXPECT_FALSE(subGraphs->hasParent());

  struct Case
  {
    char const* node;
    char const* segment;
    char const* expected;
  } const cases[] = {{"SALES", "", "Region"},   {"SALES", "Growth", "Trend"}, {"SALES", "Cash", ""},
                     {"Sales", "", ""},          {"SALESGrowth", "", "Trend"}, {"COSTS", "", ""}};
  for (Case const& c : cases)
    EXPECT_EQ(text(graph->getDrillDownTitle(c.node, c.segment)), c.expected) << c.node << "/" << c.segment;
}

TEST_F(MetaGraphTest, APerformanceGraphIsATitledCopyWithEveryKeyReplacedByItsStatus)
{
  xcptref<MetaGraph> graph;
  xcptref<SmartObject> data;
  {
    SmartTransaction building(session);
    xcptref<MetaGraph> const made = graphTitled("Sales~#Veskmember#");
    char const* const segments[] = {"cashKey", "missingKey", "", nullptr};
    addNode(made, "Sales", "salesKey", segments);
    addNode(made, "Costs", "costsKey", kAllSegments);
    addNode(made, "Empty", "", nullptr);
    graph = stored(session, made);
    xcptref<SmartObject> const values(new SmartObject());
    modify(values)->setValue("cashKey", uint8_t(7));
    modify(values)->setValue("costsKey", uint8_t(1));
    modify(values)->setValue("customersKey", uint8_t(2));
    data = stored(session, values);
  }

  xcptref<SmartObject> performance;
  {
    SmartTransaction filling(session);
    performance = graph->getPerformanceGraph(data, "Smith");
  }
  EXPECT_FALSE(performance == graph);
  EXPECT_TRUE(performance->isOfType(MetaGraph::GetType()));
  EXPECT_EQ(text(performance->getXString(PerformanceGraph::kTitle)), "Smith");

  struct Case
  {
    char const* path;
    int status;  // -1: stays the empty text
  } const cases[] = {
    {"Primary~Sales", 3},                  // a node's own key that names no value
    {"Primary~Sales~Core~Cash", 7},        // a segment's key with a value
    {"Primary~Sales~Core~Customers", 0},   // a segment's key that names no value
    {"Primary~Sales~Core~Growth", -1},     // an empty key
    {"Primary~Costs", 1},
    {"Primary~Costs~Core~Customers", 2},
    {"Primary~Costs~Core~Return", 0},
    {"Primary~Empty", -1},
  };
  for (Case const& c : cases) {
    if (c.status < 0) {
      EXPECT_EQ(text(performance->getXString(c.path)), "") << c.path;
      continue;
    }
    EXPECT_EQ(performance->getUint8(c.path), c.status) << c.path;
  }
  // A segment that the node lacks is not made.
  EXPECT_FALSE(performance->getChildWithName("Primary~Sales~Core~Return"));
  // The template keeps its keys and its title.
  EXPECT_EQ(text(graph->getXString("Primary~Sales~Core~Cash")), "cashKey");
  EXPECT_EQ(text(graph->getXString("Primary~Sales")), "salesKey");
  EXPECT_EQ(text(graph->getXString(PerformanceGraph::kTitle)), "Sales~#Veskmember#");
}

TEST_F(MetaGraphTest, GraphsWithoutTitleOrPrimaryOrWithAnIncompleteCoreFailClearly)
{
  xcptref<MetaGraph> untitled;
  xcptref<MetaGraph> withoutPrimary;
  xcptref<MetaGraph> incomplete;
  xcptref<MetaGraph> emptyDrillDownTitle;
  xcptref<MetaGraph> untitledDrillDown;
  xcptref<SmartObject> data;
  {
    SmartTransaction building(session);
    xcptref<MetaGraph> made = graphTitled(nullptr);
    addNode(made, "Sales", "salesKey", kAllSegments);
    untitled = stored(session, made);
    withoutPrimary = stored(session, graphTitled("Sales"));
    made = graphTitled("Sales");
    char const* const threeSegments[] = {"cashKey", "customersKey", "growthKey", nullptr};
    addNode(made, "Sales", "salesKey", threeSegments);
    incomplete = stored(session, made);
    made = graphTitled("Sales");
    modify(addNode(made, "Sales", "salesKey"))->addChild(PerformanceGraph::kDrillDown, graphTitled("Area~"));
    emptyDrillDownTitle = stored(session, made);
    made = graphTitled("Sales");
    modify(addNode(made, "Sales", "salesKey"))->addChild(PerformanceGraph::kDrillDown, graphTitled(nullptr));
    untitledDrillDown = stored(session, made);
    data = xcptref<SmartObject>(new SmartObject());
  }
  SmartTransaction working(session);
  EXPECT_EQ(smartFailure([&] { untitled->getTitle("Smith"); }).first, 7u);
  EXPECT_EQ(smartFailure([&] { untitled->getPerformanceGraph(data, "Smith"); }).first, 7u);
  EXPECT_EQ(smartFailure([&] { modify(untitledDrillDown)->getSubGraphs("Smith"); }).first, 7u);
  for (auto const& call : std::initializer_list<std::function<void()>>{
           [&] { modify(withoutPrimary)->getSubGraphs("Smith"); },
           [&] { withoutPrimary->getPerformanceGraph(data, "Smith"); },
           [&] { modify(incomplete)->getSubGraphs("Smith"); }})
    EXPECT_EQ(smartFailure(call).second, "NULL SmartRef read dereference");
  // A drill-down graph whose title comes out empty cannot be named.
  EXPECT_NE(smartFailure([&] { modify(emptyDrillDownTitle)->getSubGraphs("Smith"); }).first, ~0u);

  // A missing segment is an empty key when the graph is filled.
  xcptref<SmartObject> const filled = incomplete->getPerformanceGraph(data, "Smith");
  EXPECT_EQ(filled->getUint8("Primary~Sales~Core~Cash"), 0);
  EXPECT_EQ(filled->getUint8("Primary~Sales"), 3);
}
