// Performance graphs turned into the chart's rings and status codes, on a real chart widget and
// graphs stored in a real Marlobase2.
#include "performance/gltests/PerformanceManagerTestSupport.h"

#include <gmock/gmock.h>

namespace
{

// Fixture with a visible chart widget and a builder for stored graphs. The tests fill a graph with
// raw status numbers, convert it through the static methods of PerformanceManagerDlg, and compare
// the codes, labels and ring settings that arrive in the widget.
class ChartConversionTest : public PerformanceManagerTest
{
protected:
  void SetUp() override
  {
    PerformanceManagerTest::SetUp();
    widget = std::make_unique<QtPerformanceGraphWidget>();
    widget->resize(400, 300);
    widget->show();
  }

  // Reverses the order of SetUp: the widget goes before the base class takes down what it had set
  // up.
  void TearDown() override
  {
    widget.reset();
    PerformanceManagerTest::TearDown();
  }

  // A filled graph: each wedge's own status and, for those given, its four core statuses in the
  // order Cash, Customers, Growth, Return; a negative status leaves the value out (a
  // wedge keeps its core's other values).
  struct Filled
  {
    char const* name;
    int own;
    std::vector<int> core;
  };
  // Builds the graph by paths joined with "~", one for each wedge's own status and one for each
  // core status, so a wedge node can carry a value and children at once. The caller holds the
  // transaction and shatters the result.
  static xcptref<SmartObject> filledGraph(std::vector<Filled> const& wedges, bool withSecondary = false)
  {
    xcptref<SmartObject> const made(new PerformanceGraph());
    for (Filled const& wedge : wedges) {
      XString path(PerformanceGraph::kPrimary);
      path << "~" << wedge.name;
      if (wedge.own >= 0)
        modify(made)->setValue(path, uint8_t(wedge.own));
      else
        modify(made)->setNode(path.getConst(), xcptref<SmartObject>(new SmartObject()));
      for (size_t i = 0; i < wedge.core.size(); ++i) {
        XString segment(path);
        segment << "~" << PerformanceGraph::kCore << "~" << PerformanceGraph::kSegments[i];
        if (wedge.core[i] >= 0)
          modify(made)->setValue(segment, uint8_t(wedge.core[i]));
      }
    }
    if (withSecondary) {
      // Stored as b before a on purpose of no order: the test of two rings expects the labels A
      // and B in that sequence.
      modify(made)->setValue("Secondary~b", uint8_t(2));
      modify(made)->setValue("Secondary~a", uint8_t(0));
    }
    return made;
  }

  std::unique_ptr<QtPerformanceGraphWidget> widget;
};

} // namespace

// Stored 1, 2 and 0 become the codes 0, 1 and 6, and larger numbers such as 3 or 200 become 2. A
// missing value depends on its place: 2 for a wedge's own status, 6 for a core status. Wedge b
// covers both kinds in its core, with 200 for Cash giving 2 and no value for Customers giving 6.
TEST_F(ChartConversionTest, StoredStatusesBecomeChartCodesAndMissingOnesTheirDefaults)
{
  SmartTransaction building(session);
  // Core order in storage: Cash, Customers, Growth, Return; the chart's rows are Cash, Customers,
  // Return, Growth.
  xcptref<SmartObject> const graph = filledGraph({{"a", 1, {1, 2, 0, 3}},
                                                  {"b", 2, {200, -1, 1, 2}},
                                                  {"c", 0, {}},
                                                  {"d", 3, {}},
                                                  {"e", 200, {}},
                                                  {"f", -1, {}}});
  struct Case
  {
    char const* wedge;
    char const* measure;
    int code;
  } const cases[] = {
    {"a", nullptr, 0}, {"b", nullptr, 1}, {"c", nullptr, 6}, {"d", nullptr, 2}, {"e", nullptr, 2},
    {"f", nullptr, 2}, {"a", "Cash", 0},  {"a", "Customers", 1}, {"a", "Growth", 6}, {"a", "Return", 2},
    {"b", "Cash", 2},  {"b", "Customers", 6}, {"c", "Cash", 6},
  };
  xcptref<SmartObject> const primary = graph->getChildWithName(PerformanceGraph::kPrimary);
  for (Case const& c : cases)
    EXPECT_EQ(PerformanceManagerDlg::GetGLcolor(primary->getChildWithName(c.wedge), c.measure), c.code)
      << c.wedge << " " << (c.measure ? c.measure : "own");

  QStringList labels;
  QStringList tips;
  int codes[5][PerformanceManagerDlg::kMaxWedges] = {};
  EXPECT_EQ(PerformanceManagerDlg::GetNamesAndColors(widget.get(), primary, labels, codes, tips), 6u);
  EXPECT_EQ(labels, (QStringList{"A", "B", "C", "D", "E", "F"}));
  EXPECT_EQ(tips.size(), 6);
  EXPECT_EQ(widget->perfGraph.coreRender, 1);
  // The first four rows are the core and the last is the wedge's own code. Wedge a stores 1, 2, 0,
  // 3, which converts to 0, 1, 6, 2; with Growth and Return exchanged for the chart, its column
  // reads 0, 1, 2, 6, followed by its own 0.
  int const expected[5][6] = {{0, 2, 6, 6, 6, 6}, {1, 6, 6, 6, 6, 6}, {2, 1, 6, 6, 6, 6}, {6, 0, 6, 6, 6, 6},
                              {0, 1, 6, 2, 2, 2}};
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 6; ++column)
      EXPECT_EQ(codes[row][column], expected[row][column]) << row << ", " << column;
  modify(graph)->shatter();
}

TEST_F(ChartConversionTest, TheChartStartsAtItsFirstWedgeWithOneOrTwoRings)
{
  SmartTransaction building(session);
  xcptref<SmartObject> const oneRing = filledGraph({{"x", 1, {}}, {"y", 2, {}}});
  // Leaves the widget turned and its two wedges swapped, so the zero angles and the positions 0
  // and 1 expected below can only come from a reset by CopyToWidget.
  widget->perfGraph.spinAngle = 40;
  widget->perfGraph.rotAngle = 15;
  widget->perfGraph.wedgePos[0] = 1;
  widget->perfGraph.wedgePos[1] = 0;
  EXPECT_EQ(PerformanceManagerDlg::CopyToWidget(oneRing, widget.get()), (QStringList{"X", "Y"}));
  EXPECT_EQ(widget->perfGraph.ringNum, 1);
  EXPECT_EQ(widget->perfGraph.numWedges, 2);
  EXPECT_EQ(widget->perfGraph.coreRender, 0);
  EXPECT_EQ(widget->perfGraph.spinAngle, 0.0f);
  EXPECT_EQ(widget->perfGraph.rotAngle, 0.0f);
  EXPECT_EQ(widget->perfGraph.wedgePos[0], 0);
  EXPECT_EQ(widget->perfGraph.wedgePos[1], 1);

  // The secondary ring shows each wedge's own code; the core stays the primary ring's.
  xcptref<SmartObject> const twoRings = filledGraph({{"x", 1, {1, 1, 1, 1}}, {"y", 2, {2, 2, 2, 2}}}, true);
  // One list holds the labels of both rings, primary first, while secNames has the secondary ones
  // alone. The stored statuses 0 for a and 2 for b arrive as the codes 6 and 1.
  EXPECT_EQ(PerformanceManagerDlg::CopyToWidget(twoRings, widget.get()), (QStringList{"X", "Y", "A", "B"}));
  EXPECT_EQ(widget->perfGraph.ringNum, 2);
  EXPECT_EQ(widget->perfGraph.coreRender, 1);
  EXPECT_EQ(widget->perfGraph.numSecWedges, 2);
  EXPECT_EQ(widget->perfGraph.secNames, (QStringList{"A", "B"}));
  EXPECT_EQ(widget->perfGraph.secStatus[0], 6);
  EXPECT_EQ(widget->perfGraph.secStatus[1], 1);
  modify(oneRing)->shatter();
  modify(twoRings)->shatter();
}

TEST_F(ChartConversionTest, ARingOfMoreThanTwentyWedgesShowsItsFirstTwenty)
{
  SmartTransaction building(session);
  std::vector<Filled> wedges;
  // The names are completed before any pointer to them is taken. Wedges keep only c_str(), and a
  // vector that grew afterwards could move its strings and leave those pointers dangling.
  std::vector<std::string> names;
  // Starting at 100 gives every name three digits, so alphabetical and numerical order agree. The
  // 23 names run from w100 to w122, which makes w119 the twentieth and last one shown.
  for (int i = 0; i < 23; ++i)
    names.push_back("w" + std::to_string(100 + i));
  for (std::string const& name : names)
    wedges.push_back({name.c_str(), 1, {}});
  xcptref<SmartObject> const wide = filledGraph(wedges);
  QStringList const labels = PerformanceManagerDlg::CopyToWidget(wide, widget.get());
  ASSERT_EQ(labels.size(), 20);
  EXPECT_EQ(labels.last(), QStringLiteral("W119"));
  EXPECT_EQ(widget->perfGraph.numWedges, 20);
  modify(wide)->shatter();
}

// Covers two separate cases: first a graph without the primary branch, then one whose primary
// branch exists but holds no wedge. SavedGraphDlg catches this same XException and keeps its chart
// hidden.
TEST_F(ChartConversionTest, AGraphWithoutPrimaryOrWedgesFailsWithTheNullReferenceError)
{
  SmartTransaction building(session);
  xcptref<SmartObject> const bare(new PerformanceGraph());
  EXPECT_THROW(PerformanceManagerDlg::CopyToWidget(bare, widget.get()), XException);
  modify(bare)->setNode(PerformanceGraph::kPrimary, xcptref<SmartObject>(new SmartObject()));
  EXPECT_THROW(PerformanceManagerDlg::CopyToWidget(bare, widget.get()), XException);
  modify(bare)->shatter();
}
