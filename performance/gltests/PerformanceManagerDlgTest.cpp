// The performance manager window over the real round trip: the Overseer's requests go out
// through the outbox and come back through the post office and the dispatcher from the gallery
// stand-in; the host turns them into the window's events, and the chart draws with OpenGL.
#include "performance/gltests/PerformanceManagerTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "composerdata/ReportCriteria.h"
#include "objectwidgets/SmartListViewItem.h"
#include "performance/PerformanceManagerDlgBase.h"

#include <QTextBrowser>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace
{

// Drives a shown performance manager window through its tree, its chart's signals and its toolbar
// actions, and checks what it displays and what it asks of the service. A test that needs graphs
// serves a tree first and waits until the tree view holds it; selecting an item then leads to a
// getCustomData or a generateReport request. A graph's answer arrives later, so those tests run
// the event loop before they look at the chart, while a report's window is expected as soon as the
// selection returns. Texts that the window shows in message boxes collect in the fixture's asked
// list, whose size the tests compare before and after a step.
class PerformanceManagerDlgTest : public PerformanceManagerTest
{
protected:
  std::vector<ServiceStandIn::Request> dataRequests() { return postOffice.service().requestsFor("getCustomData"); }
  std::vector<ServiceStandIn::Request> reportRequests() { return postOffice.service().requestsFor("generateReport"); }

  // Walks the top level by sibling links and does not descend, so a graph nested under another,
  // such as "Cash Flow" under "Corporate", is left out of the list.
  QStringList topTexts()
  {
    QStringList texts;
    for (LegacyListViewItem* row = tree()->firstChild(); row; row = row->nextSibling())
      texts << row->text(0);
    return texts;
  }
};

} // namespace

TEST_F(PerformanceManagerDlgTest, TheFormCarriesItsTextsActionsAndTheWaitingTree)
{
  open();
  EXPECT_EQ(window->objectName(), QStringLiteral("PerformanceManagerDlgBase"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Performance Manager"));
  EXPECT_EQ(window->qObject(), window.get());
  EXPECT_EQ(tree()->columnText(0), QStringLiteral("Performance Graphs"));
  EXPECT_THAT(tree()->whatsThis().toStdString(), HasSubstr("departments, groups, and sub-levels"));
  EXPECT_EQ(topTexts(), QStringList{QStringLiteral("syncing with server...")});
  EXPECT_TRUE(window->mPerfgraphTitle->text().isEmpty());
  EXPECT_EQ(window->mPerfgraphTitle->font().pointSize(), 16);
  EXPECT_EQ(window->mPerfgraphTitle->font().weight(), QFont::Bold);
  EXPECT_FALSE(chart()->isVisible());
  EXPECT_EQ(window->Toolbar->windowTitle(), QStringLiteral("Tools"));

  struct Row
  {
    QAction* action;
    char const* text;
    char const* key;
    char const* tip;
    bool enabled;
  } const rows[] = {
    {window->mOpenAction, "&Open", "Ctrl+O", "Open", true},
    {window->mSaveAsAction, "&Save As...", "Ctrl+S", "", true},
    {window->mCutAction, "Cu&t", "Ctrl+X", "Cut", false},
    {window->mCopyAction, "&Copy", "Ctrl+C", "Copy", true},
    {window->mPasteAction, "&Paste", "Ctrl+V", "Paste", false},
    {window->mPrintAction, "&Print...", "Ctrl+P", "", true},
    {window->mReportsAction, "Report", "", "Report", true},
    {window->mWhatsThisAction, "Action", "", "Context Sensitive Help", true},
    {window->mHelpAction, "Action", "", "On-Line Help", true},
  };
  QList<QAction*> const onBar = window->Toolbar->actions();
  // The position is kept from row to row, which turns a plain search into a check of order: each
  // action must stand at or after the place of the one before it. Separators and other actions in
  // between are stepped over. Once an action is not found the position stays at the end, so the
  // rows after it fail as well.
  int position = 0;
  for (Row const& row : rows) {
    EXPECT_EQ(row.action->text(), QString::fromUtf8(row.text));
    EXPECT_EQ(row.action->shortcut(), QKeySequence(QString::fromUtf8(row.key))) << row.text;
    EXPECT_EQ(row.action->statusTip(), QString::fromUtf8(row.tip)) << row.text;
    EXPECT_EQ(row.action->isEnabled(), row.enabled) << row.text;
    while (position < onBar.size() && onBar[position] != row.action)
      ++position;
    EXPECT_LT(position, onBar.size()) << row.text << " is out of order";
  }
  EXPECT_EQ(window->mPrintAction->whatsThis(), QStringLiteral("Click this button to print the performance graph."));

  // A selection before any graph is loaded does nothing, not even for the placeholder.
  tree()->setSelected(tree()->firstChild(), true);
  EXPECT_TRUE(window->mPerfgraphTitle->text().isEmpty());
  EXPECT_TRUE(dataRequests().empty());

  // Zero gives a smoothing of 1 and the two other values both give 8, so the setting acts here as
  // a switch and not as a scale: 65535 smooths no more than 1 does.
  for (auto [quality, expected] : {std::pair{0, 1.0f}, {1, 8.0f}, {65535, 8.0f}}) {
    window->setGraphicsQuality(static_cast<unsigned short>(quality));
    EXPECT_EQ(chart()->perfGraph.smoothQuality, expected) << quality;
  }
  settle();
  saveScreenshot(*window, "performanceManagerSyncing");
}

// Follows one selection from request to drawn chart, then moves on to a second graph and to a
// report node, to show what each kind of node changes in the title and the chart.
TEST_F(PerformanceManagerDlgTest, ASelectedGraphIsDrawnFromTheDataTheGalleryRetrieves)
{
  openWithTree();
  EXPECT_EQ(topTexts(), (QStringList{"Corporate", "Quarterly", "Regions"}));
  LegacyListViewItem* const corporate = item("Corporate");
  ASSERT_NE(corporate, nullptr);
  QStringList children;
  for (LegacyListViewItem* row = corporate->firstChild(); row; row = row->nextSibling())
    children << row->text(0);
  EXPECT_EQ(children, (QStringList{"Cash Flow", "Sales Detail"}));

  tree()->setSelected(corporate, true);
  // Checked before any event runs: the selection itself puts up the waiting text, and the graph's
  // own title replaces it once the data are there.
  EXPECT_EQ(window->mPerfgraphTitle->text(), QStringLiteral("syncing with server..."));
  EXPECT_FALSE(chart()->isVisible());
  ASSERT_TRUE(runEventsUntil([&] { return chart()->isVisible(); }));
  EXPECT_EQ(window->mPerfgraphTitle->text(), QStringLiteral("Corporate"));
  // This local list of requests hides the fixture's asked, which holds message boxes. The size of
  // one shows that a single selection fetches its data once.
  std::vector<ServiceStandIn::Request> const asked = dataRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].param("path"), "Corporate");
  EXPECT_EQ(chart()->perfGraph.ringNum, 2);
  EXPECT_EQ(chart()->perfGraph.numWedges, 3);
  // The wedges carry upper-case names in alphabetical order, although usualTree() lists Sales
  // before Costs. Drill-down signals use these upper-case names too.
  EXPECT_EQ(chart()->perfGraph.wedgeNames, (QStringList{"COSTS", "SALES", "STAFF"}));
  EXPECT_EQ(chart()->perfGraph.numSecWedges, 2);
  // The secondary ring takes its statuses from the template, lowered by one: Outer holds 3 and
  // gives 2, Rim holds 1 and gives 0. The data's own value of 2 for "outer" would have given 1, so
  // this also shows that the data do not reach this ring.
  EXPECT_EQ(chart()->perfGraph.secStatus[0], 2);
  EXPECT_EQ(chart()->perfGraph.secStatus[1], 0);
  settle();
  saveScreenshot(*window, "performanceManagerTwoRings");

  // Event 1001 draws the graph of the selected item; a report node selected leaves the chart.
  tree()->setSelected(item("Regions"), true);
  // Both conditions are needed: the chart may still be visible from "Corporate", and the title
  // alone does not tell that the new chart is shown.
  ASSERT_TRUE(runEventsUntil([&] { return window->mPerfgraphTitle->text() == "Regions" && chart()->isVisible(); }));
  EXPECT_EQ(chart()->perfGraph.ringNum, 1);
  tree()->setSelected(item("Quarterly"), true);
  EXPECT_EQ(window->mPerfgraphTitle->text(), QStringLiteral("Regions"));
  EXPECT_TRUE(chart()->isVisible());
}

TEST_F(PerformanceManagerDlgTest, AWedgeOrQuadrantDrillsDownToTheGraphOfExactlyThatTitle)
{
  openWithTree();
  ASSERT_TRUE(drawn("Corporate"));

  // The signal is emitted directly in place of a mouse click on the chart. Its first text is the
  // wedge and its second the quadrant; an empty quadrant means the wedge as a whole, whose
  // drill-down is "Sales Detail".
  emit chart()->drillDownRequested(QStringLiteral("SALES"), QString());
  ASSERT_TRUE(
    runEventsUntil([&] { return window->mPerfgraphTitle->text() == "Sales Detail" && chart()->isVisible(); }));
  // The drill-down moves the tree's selection along, so the tree and the chart name the same
  // graph.
  EXPECT_EQ(tree()->getFirstSelectedItem(), item("Sales Detail"));
  EXPECT_EQ(dataRequests().back().param("path"), "Sales Detail");

  ASSERT_TRUE(drawn("Corporate"));
  // The same wedge with a quadrant leads elsewhere: the Cash segment has a drill-down of its own,
  // "Cash Flow", which is taken instead of the wedge's "Sales Detail".
  emit chart()->drillDownRequested(QStringLiteral("SALES"), QStringLiteral("Cash"));
  ASSERT_TRUE(runEventsUntil([&] { return window->mPerfgraphTitle->text() == "Cash Flow" && chart()->isVisible(); }));
  EXPECT_TRUE(asked.empty());

  // A wedge without a drill-down graph says so; a title whose item differs in case, or is gone,
  // does nothing and says nothing.
  ASSERT_TRUE(drawn("Corporate"));
  // Counted after "Corporate" is drawn again, since that drawing asks for data itself. The
  // comparison at the end then covers just the two drill-downs that must lead nowhere.
  size_t const requests = dataRequests().size();
  emit chart()->drillDownRequested(QStringLiteral("COSTS"), QString());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "DrillDown");
  EXPECT_EQ(asked[0].text, "No DrillDown information available for this selection.");
  // Renames the tree's item alone. The graph template still leads to "Sales Detail", so the lookup
  // by title meets a text that differs in case and must not accept it.
  item("Sales Detail")->setText(0, QStringLiteral("SALES DETAIL"));
  emit chart()->drillDownRequested(QStringLiteral("SALES"), QString());
  // Still the one box from COSTS: the failed lookup added none.
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(tree()->getFirstSelectedItem(), item("Corporate"));
  EXPECT_EQ(window->mPerfgraphTitle->text(), QStringLiteral("Corporate"));
  EXPECT_EQ(dataRequests().size(), requests);
}

TEST_F(PerformanceManagerDlgTest, AReportNodeOpensTheReportTheGalleryGeneratesWithItsDefaults)
{
  serve([this] {
    xcptref<MetaGraph> const root = usualTree();
    // This node names a report type and gets criteria below, while "Quarterly" from the usual tree
    // has neither. The two together show which values are defaults and which come from the node.
    xcptref<SmartObject> const typed = reportNode("Typed", "repTyped.pio", "ContactReports");
    xcptref<SmartObject> const criteria(new ReportCriteria());
    modify(criteria)->setValue(ReportCriteria::kStartingPageNumber, int32_t(7));
    modify(typed)->addChild(ReportCriteria::kReportCriteria, criteria);
    modify(root)->addChild("Typed", typed);
    return xcptref<SmartObject>(root);
  });
  open();
  ASSERT_TRUE(runEventsUntil([&] { return tree()->isInitialized(); }));

  tree()->setSelected(item("Quarterly"), true);
  // No events are run between the selection and this check, so the report must have been generated
  // and its window created by the time setSelected() returns.
  ASSERT_EQ(reportWindows().size(), 1u);
  EXPECT_THAT(reportWindows()[0]->mTextBrowser->toHtml().toStdString(), HasSubstr("Sales report"));
  tree()->setSelected(item("Typed"), true);
  std::vector<ServiceStandIn::Request> const asked = reportRequests();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].param("name"), "Quarterly");
  EXPECT_EQ(asked[0].param("module"), "repQuarterly.pio");
  // "Quarterly" has no type, so the request falls back to "PerformanceReports"; its body holds a
  // ReportCriteria even though the node has none. "Typed" sends its own type and its own starting
  // page number.
  EXPECT_EQ(asked[0].param("type"), "PerformanceReports");
  EXPECT_THAT(asked[0].body, HasSubstr("ReportCriteria"));
  EXPECT_EQ(asked[1].param("type"), "ContactReports");
  EXPECT_THAT(asked[1].body, HasSubstr("StartingPageNumber"));
  EXPECT_EQ(reportWindows().size(), 2u);
}

TEST_F(PerformanceManagerDlgTest, AWindowClosedWithADataRequestInFlightLeavesTheOutboxAndHearsNothing)
{
  openWithTree();
  // Shared with the stand-in's thread, which may outlive the test's frame.
  struct Held
  {
    std::atomic<bool> holding{false};
    std::atomic<bool> released{false};
  };
  // The handler holds this state and the answer by value, so it touches neither the fixture nor
  // graphData from its own thread. The flags are atomic because the test and the handler read and
  // write them from different threads.
  auto const held = std::make_shared<Held>();
  std::string const answer = graphData["Corporate"];
  postOffice.on("getCustomData", [held, answer](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::held([held, answer](ServiceStandIn::Hold& hold, ServiceStandIn::Answer& reply) {
      held->holding = true;
      // Waits in steps of 5 milliseconds until the test releases the answer. The second condition
      // ends the loop when the held request is no longer there, so a test that fails early does
      // not leave the thread spinning.
      while (!held->released && hold.stillThere(std::chrono::milliseconds(5))) {
      }
      reply = ServiceStandIn::Answer::text(answer);
    });
  });
  tree()->setSelected(item("Corporate"), true);
  // The window may be closed only once the handler has the request; closing sooner would test a
  // request that had not yet reached the service.
  ASSERT_TRUE(runEventsUntil([&] { return held->holding.load(); }));
  window->close();
  window.reset();
  // The selection leaving the removed items opened nothing.
  EXPECT_TRUE(reportWindows().empty());
  EXPECT_TRUE(reportRequests().empty());
  held->released = true;
  // The host outlives the window and still counts the late answer, which proves that the callback
  // ran after the window was gone. Events posted on the way are then delivered, so that a use of
  // the destroyed window would show here.
  ASSERT_TRUE(runEventsUntil([&] { return host->data == 1; }));
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(Outbox::IsInstantiated());
}

TEST_F(PerformanceManagerDlgTest, SavingAndOpeningWarnWhileNotConnected)
{
  Outbox::InitializePrimary(session, "jo", "s3cret");
  Overseer::InitializePrimary(session, "jo", "s3cret");
  // Built by hand and not through open(), which would also start the office: without that step the
  // window finds itself not connected, and both actions warn instead of opening a dialog.
  window = std::make_unique<PerformanceManagerDlg>(skillSet, nullptr, "jo");
  window->mSaveAsAction->trigger();
  window->mOpenAction->trigger();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].caption, "Save Performance Data");
  EXPECT_EQ(asked[0].text, "Cannot save to your digital folder while you are not connected \n"
                           "to the Vesk server.  Please connect to the Vesk Server before \n"
                           "saving.  You may want to check your internet connection \n"
                           "settings under \"Edit > Connections...\" ");
  EXPECT_EQ(asked[1].caption, "Open Performance Data");
  EXPECT_EQ(asked[1].text, "Cannot view your digital folder to open a saved graph while \n"
                           "you are not connected to the Vesk server.  Please connect to \n"
                           "the Vesk Server and try again.  You may want to check your \n"
                           "internet connection settings under \"Edit > Connections...\" ");
}

TEST_F(PerformanceManagerDlgTest, CopyTakesTheWindowsPictureAndPrintPrintsTheChart)
{
  openWithTree();
  ASSERT_TRUE(drawn("Corporate"));
  // Emptied first, so that an image found afterwards can come only from the copy action.
  QApplication::clipboard()->clear();
  window->mCopyAction->trigger();
  QImage const copied = QApplication::clipboard()->image();
  // Compared with a grab of the whole window, so a picture of the chart alone would have the wrong
  // size.
  EXPECT_EQ(copied.size(), window->grab().size());

  std::string const pdf = folder + "/chart.pdf";
  // Answers the print dialog from code and turns its printer to a PDF file in the test's folder,
  // so no real printer is needed. The cast to a reference throws if another kind of dialog
  // appears.
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto& print = dynamic_cast<QPrintDialog&>(dialog);
    print.printer()->setOutputFormat(QPrinter::PdfFormat);
    print.printer()->setOutputFileName(QString::fromStdString(pdf));
    // Accepting would apply the dialog's own choice of printer.
    dialog.done(QDialog::Accepted);
  });
  window->mPrintAction->trigger();
  QFile printed(QString::fromStdString(pdf));
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  // A PDF file begins with these characters, so this shows that a document was written, though not
  // what is drawn in it.
  EXPECT_TRUE(printed.readAll().startsWith("%PDF"));
}
