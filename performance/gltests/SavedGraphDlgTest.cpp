// Saved performance graph files opened in their own window: imported into a real Marlobase2,
// drawn with OpenGL from the saved data, and removed again when the window closes.
#include "performance/gltests/PerformanceManagerTestSupport.h"

#include "utility/FileFP.h"

#include <QAction>
#include <QTextBrowser>

#include <gmock/gmock.h>

#include <fstream>

using ::testing::HasSubstr;

namespace
{

// Writes saved graph files to the test's folder, opens them through the manager's window and
// checks the windows, charts, reports and message boxes that follow. A file holds one root with
// two branches, the graph templates and the data, where the data are filed under the graphs'
// titles. import() opens the manager if need be and delivers the import event at once, so its
// outcome can be checked as soon as it returns. The closing test builds the saved window itself
// instead, because it must keep hold of the imported branches after the window is destroyed.
class SavedGraphDlgTest : public PerformanceManagerTest
{
protected:
  void SetUp() override
  {
    PerformanceManagerTest::SetUp();
    // Done after the base set-up and before any window exists: neither importFile() nor the saved
    // window's constructor is handed a session.
    ProgramDatabase::use(&session);
  }

  // A saved graph file: the usual tree's graphs and its report node holding its report text,
  // with data for all graphs but "Cash Flow"; first names the node that sorts first.
  std::string savedFile(std::string const& name, bool reportFirst = false)
  {
    std::string const text = exportOf([&] {
      xcptref<SmartObject> const root(new SmartObject());
      // The whole tree, drill-downs included, goes into the file. "Quarterly" is changed in place
      // to carry its report text, so showing it later needs no request.
      xcptref<MetaGraph> const graphs = usualTree();
      xcptref<SmartObject> const report = graphs->getChildWithName("Quarterly");
      modify(report)->setValue("ReportData", "<h1>Saved quarter</h1>");
      // "AAA" sorts before "Corporate", which makes this report node the first one in the tree. It
      // has neither report text nor an entry among the data.
      if (reportFirst)
        modify(graphs)->addChild("AAA", reportNode("Annual", "repAnnual.pio"));
      modify(root)->addChild(MetaGraph::kMetaGraphs, graphs);
      xcptref<SmartObject> const data(new SmartObject());
      // Covers just a part of the keys: Staff and the core segments have no status here, and the
      // graph must still be drawn.
      modify(data)->addChild("Corporate", dataOf({{"sales", 1}, {"costs", 2}, {"outer", 2}}));
      modify(data)->addChild("Regions", dataOf({{"east", 2}}));
      modify(data)->addChild("Sales Detail", dataOf({{"north", 1}}));
      modify(root)->addChild("Data", data);
      return root;
    });
    return write(name, text);
  }

  std::string write(std::string const& name, std::string const& text)
  {
    std::string const path = folder + "/" + name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before its path is returned.
    std::ofstream(path) << text;
    return path;
  }

  // Imports the file as the manager's host does, through event 1002.
  void import(std::string const& path)
  {
    // The manager's window is kept between imports, so a test can import several files in a row
    // without starting the office again.
    if (!window)
      open();
    host->importFile(path);
    // Delivers the events posted to this window without waiting for the event loop. Callers rely
    // on this when they look for saved windows or boxes right after import().
    QCoreApplication::sendPostedEvents(window.get());
  }

  // Looks among the application's top-level windows, hidden ones included, because the saved
  // window is created by the program and no pointer to it comes back.
  static std::vector<SavedGraphDlg*> savedWindows()
  {
    std::vector<SavedGraphDlg*> found;
    for (QWidget* each : QApplication::topLevelWidgets())
      if (auto* saved = qobject_cast<SavedGraphDlg*>(each))
        found.push_back(saved);
    return found;
  }

  // A saved graph window that shows its branches.
  struct Saved : SavedGraphDlg
  {
    using SavedGraphDlg::SavedGraphDlg;
    using SavedGraphDlg::graphData;
    using SavedGraphDlg::graphTree;
  };
  static QtPerformanceGraphWidget* chartOf(SavedGraphDlg* saved) { return saved->tPerformanceGraph2->graphWidget; }
  static LegacyListViewItem* itemOf(SavedGraphDlg* saved, char const* title)
  {
    return saved->mReportsTree->findItem(QString::fromUtf8(title), 0);
  }
};

} // namespace

TEST_F(SavedGraphDlgTest, ASavedFileOpensCaptionedByItsNameWithItsFirstGraphDrawn)
{
  import(savedFile("q3.report.vpg"));
  std::vector<SavedGraphDlg*> const saved = savedWindows();
  ASSERT_EQ(saved.size(), 1u);
  SavedGraphDlg* const shown = saved[0];
  // Just the last extension is dropped: "q3.report.vpg" gives "q3.report", not "q3".
  EXPECT_EQ(shown->windowTitle(), QStringLiteral("q3.report"));
  EXPECT_EQ(shown->objectName(), QStringLiteral("q3.report"));
  EXPECT_TRUE(shown->testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_FALSE(shown->mSaveAsAction->isEnabled());
  EXPECT_FALSE(shown->mReportsAction->isEnabled());
  EXPECT_TRUE(shown->mOpenAction->isEnabled());
  EXPECT_EQ(shown->mPerfgraphTitle->text(), QStringLiteral("Corporate"));
  EXPECT_TRUE(chartOf(shown)->isVisible());
  EXPECT_EQ(chartOf(shown)->perfGraph.ringNum, 2);
  // Nobody has selected anything yet: opening the file selects its first graph and draws it.
  EXPECT_EQ(shown->mReportsTree->getFirstSelectedItem(), itemOf(shown, "Corporate"));
  // Nothing was asked of the gallery.
  EXPECT_TRUE(postOffice.service().requestsFor("getCustomData").empty());
  settle();
  saveScreenshot(*shown, "savedGraph");

  // Drill-down stays within the saved tree; a graph without saved data leaves the chart hidden.
  emit chartOf(shown)->drillDownRequested(QStringLiteral("SALES"), QString());
  // No waiting is needed here, unlike in the manager's window: the data come from the file, so the
  // new graph is drawn before the signal returns.
  EXPECT_EQ(shown->mPerfgraphTitle->text(), QStringLiteral("Sales Detail"));
  EXPECT_TRUE(chartOf(shown)->isVisible());
  EXPECT_EQ(shown->mReportsTree->getFirstSelectedItem(), itemOf(shown, "Sales Detail"));
  // Goes back to "Corporate" by calling the handler directly, so that its chart is the one shown
  // when the next drill-down starts.
  shown->selectionChanged(itemOf(shown, "Corporate"));
  // The Cash quadrant leads to "Cash Flow", the graph for which savedFile() writes no data. The
  // chart is hidden and the title stays at "Corporate", since no other graph took its place.
  emit chartOf(shown)->drillDownRequested(QStringLiteral("SALES"), QStringLiteral("Cash"));
  EXPECT_FALSE(chartOf(shown)->isVisible());
  EXPECT_EQ(shown->mPerfgraphTitle->text(), QStringLiteral("Corporate"));
  emit chartOf(shown)->drillDownRequested(QStringLiteral("COSTS"), QString());
  // The single box belongs to COSTS, which has no drill-down. It also shows that the step before,
  // with its missing data, passed without a message.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "DrillDown");

  // A report node shows the report saved with it.
  shown->mReportsTree->setSelected(itemOf(shown, "Quarterly"), true);
  ASSERT_EQ(reportWindows().size(), 1u);
  EXPECT_THAT(reportWindows()[0]->mTextBrowser->toHtml().toStdString(), HasSubstr("Saved quarter"));
  // The text came from the node's "ReportData", so no report was generated for it.
  EXPECT_TRUE(postOffice.service().requestsFor("generateReport").empty());
}

// With a report node in first place, opening the file shows the report without a click and leaves
// the chart hidden. The file name has no extension here, so the caption is the whole name.
TEST_F(SavedGraphDlgTest, AReportNodeFirstOpensItsReportAtOnce)
{
  import(savedFile("annual", true));
  std::vector<SavedGraphDlg*> const saved = savedWindows();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]->windowTitle(), QStringLiteral("annual"));
  EXPECT_FALSE(chartOf(saved[0])->isVisible());
  ASSERT_EQ(reportWindows().size(), 1u);
}

TEST_F(SavedGraphDlgTest, ClosingTheWindowRemovesTheWholeImportedFile)
{
  open();
  std::string const path = savedFile("q3.vpg");
  XString text;
  FileFP::ReadFromFile(path.c_str(), text, true);
  xcptref<SmartObject> root;
  {
    // The import has a transaction of its own, which ends with this block, before the window is
    // built on the imported root.
    SmartTransaction importing(session);
    root = session.importFrom(text, nullptr, nullptr);
  }
  // Left to a plain pointer because the window deletes itself when closed; deleting it here as
  // well would free it twice.
  auto* const saved = new Saved(root, nullptr, "q3", Qt::Window);
  saved->show();
  xcptref<SmartObject> graphs;
  xcptref<SmartObject> data;
  {
    SmartTransaction reading(session);
    // These handles keep the two branches within reach once the window is gone, when its members
    // can no longer be read.
    graphs = saved->graphTree;
    data = saved->graphData;
    // Without these checks the zero counts at the end would prove nothing, as branches that were
    // empty from the start would pass too.
    ASSERT_GT(graphs->getNumChildrenOfType(SmartObject::GetType()), 0u);
    ASSERT_GT(data->getNumChildrenOfType(SmartObject::GetType()), 0u);
  }
  saved->close();
  // Closing merely schedules the deletion, and no event loop is running here to carry it out.
  // Sending the deferred deletions by hand destroys the window, and with it the imported objects,
  // before the counts are taken.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(savedWindows().empty());
  SmartTransaction reading(session);
  // The root and both branches are counted separately: emptying the root alone would still leave
  // the graphs and data below their own branches.
  EXPECT_EQ(root->getNumChildrenOfType(SmartObject::GetType()), 0u);
  EXPECT_EQ(graphs->getNumChildrenOfType(SmartObject::GetType()), 0u);
  EXPECT_EQ(data->getNumChildrenOfType(SmartObject::GetType()), 0u);
}

TEST_F(SavedGraphDlgTest, AFileThatIsNoSavedGraphIsRefusedInABoxAndOpensNothing)
{
  std::string const noData = write("noData.vpg", exportOf([&] {
                                      xcptref<SmartObject> const root(new SmartObject());
                                      modify(root)->addChild(MetaGraph::kMetaGraphs, usualTree());
                                      return root;
                                    }));
  std::string const noGraphs = write("noGraphs.vpg", exportOf([&] {
                                        xcptref<SmartObject> const root(new SmartObject());
                                        modify(root)->addChild("Data", dataOf({{"x", 1}}));
                                        return root;
                                      }));
  // Has both branches, so it passes as a saved graph and fails at a later step, when its graph is
  // to be shown. That is why its message differs from those for the files above.
  std::string const graphWithoutRing = write("bare.vpg", exportOf([&] {
                                                xcptref<SmartObject> const root(new SmartObject());
                                                xcptref<MetaGraph> const graphs = graphTitled("Performance");
                                                modify(graphs)->addChild("Bare", graphTitled("Bare"));
                                                modify(root)->addChild(MetaGraph::kMetaGraphs, graphs);
                                                modify(root)->addChild("Data", dataOf({{"x", 1}}));
                                                return root;
                                              }));
  // A saved graph that carries a contact among its data, and one whose tree is a contact.
  std::string const carrier = write("carrier.vpg", exportOf([&] {
                                       xcptref<SmartObject> const root(new SmartObject());
                                       modify(root)->addChild(MetaGraph::kMetaGraphs, usualTree());
                                       xcptref<SmartObject> const data = dataOf({{"x", 1}});
                                       // The contact sits one level down among otherwise valid
                                       // data, so checking the kinds of the two branches alone
                                       // would not find it.
                                       modify(data)->addChild("Stowaway", xcptref<SmartObject>(new Contact()));
                                       modify(root)->addChild("Data", data);
                                       return root;
                                     }));
  std::string const contactTree = write("contact.vpg", exportOf([&] {
                                           xcptref<SmartObject> const root(new SmartObject());
                                           modify(root)->addChild(MetaGraph::kMetaGraphs, xcptref<SmartObject>(new Contact()));
                                           modify(root)->addChild("Data", dataOf({{"x", 1}}));
                                           return root;
                                         }));
  // Pairs a path with the part of the message that tells the reasons apart: the file cannot be
  // read, is no saved graph, or cannot be shown. A folder given as the path counts as unreadable,
  // whereas an empty file is read and then refused for its content.
  struct Case
  {
    std::string path;
    char const* says;
  } const cases[] = {
    {folder + "/missing.vpg", "could not be read"},
    {folder, "could not be read"},
    {carrier, "is not a saved performance graph"},
    {contactTree, "is not a saved performance graph"},
    {write("text.vpg", "a letter, not a graph\n"), "is not a saved performance graph"},
    {write("empty.vpg", ""), "is not a saved performance graph"},
    {noData, "is not a saved performance graph"},
    {noGraphs, "is not a saved performance graph"},
    {graphWithoutRing, "could not be shown"},
  };
  for (Case const& c : cases) {
    // Cleared for each case, so that the size of one means one box for this file and not a total
    // over the cases.
    asked.clear();
    import(c.path);
    EXPECT_TRUE(savedWindows().empty()) << c.path;
    // Stops the test if no box appeared, since the checks below read the first entry.
    ASSERT_EQ(asked.size(), 1u) << c.path;
    EXPECT_EQ(asked[0].caption, "Open Saved Graph");
    EXPECT_THAT(asked[0].text, HasSubstr(c.says)) << c.path;
    EXPECT_THAT(asked[0].text, HasSubstr(c.path));
  }
}

// A primary ring that exists but has no wedges is accepted: the window opens with its caption and
// without a box, and just the chart stays hidden. Compare the file "bare.vpg" in the test before,
// which is refused.
TEST_F(SavedGraphDlgTest, ASavedGraphWithAnEmptyRingOpensWithoutItsChart)
{
  std::string const path = write("empty ring.vpg", exportOf([&] {
                                    xcptref<SmartObject> const root(new SmartObject());
                                    xcptref<MetaGraph> const graphs = graphTitled("Performance");
                                    xcptref<MetaGraph> const hollow = graphTitled("Hollow");
                                    xcptref<SmartObject> const ring(new SmartObject());
                                    modify(hollow)->setNode(PerformanceGraph::kPrimary, ring);
                                    modify(graphs)->addChild("Hollow", hollow);
                                    modify(root)->addChild(MetaGraph::kMetaGraphs, graphs);
                                    xcptref<SmartObject> const data(new SmartObject());
                                    // "Hollow" gets data under its own title, so missing data
                                    // cannot be the reason for the hidden chart; what is left is
                                    // the ring without wedges.
                                    modify(data)->addChild("Hollow", dataOf({{"x", 1}}));
                                    modify(root)->addChild("Data", data);
                                    return root;
                                  }));
  import(path);
  std::vector<SavedGraphDlg*> const saved = savedWindows();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]->windowTitle(), QStringLiteral("empty ring"));
  EXPECT_FALSE(chartOf(saved[0])->isVisible());
  EXPECT_TRUE(asked.empty());
}
