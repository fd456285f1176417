// The composer form's pages "Queries/Monitors", "Performance" and "Data".
#include "composer/ComposerDlgBase.h"

#include "composer/ComposerFormBar.h"
#include "composer/FormParts.h"
#include "controls/LegacyListView.h"
#include "controls/LegacyTable.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ComposerFormBar;

namespace
{

// The forms tree and the item table of one page of "Data".
QWidget* makeDataPage(QTabWidget* tabs, char const* name, QVBoxLayout*& layout, char const* splitterName,
                      QSplitter*& splitter, char const* treeName, LegacyListView*& tree, char const* tableName,
                      LegacyTable*& table)
{
  // The page is the return value, while the layout, splitter, tree and table come back through the
  // reference parameters. One call thus sets five members of the form, and the caller must pass
  // the members themselves, not copies.
  auto* const page = new QWidget(tabs);
  page->setObjectName(QLatin1String(name));
  layout = new QVBoxLayout(page);
  // The layout's object name is derived from the page's: "contacts_Data" gives
  // "contacts_DataLayout", which is also the name of the member that holds it. Renaming a page
  // therefore renames its layout for anyone who looks it up with findChild().
  layout->setObjectName(QLatin1String(name) + QStringLiteral("Layout"));
  // Without this the style's default margins would leave an empty border between the tab's frame
  // and the splitter.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The splitter has to be made before the tree and the table, because both take it as parent. A
  // QSplitter lines up its children in the order they are created, so the tree gets the left side
  // and the table the right.
  splitter = makeSplitter(page, splitterName, Qt::Horizontal);
  // A free function has no tr() of its own, so the class's is named in full. This also keeps the
  // texts in the same translation context as those of the member functions.
  tree = FormParts::MakeTree(splitter, treeName, ComposerDlgBase::tr("Forms"));
  table = makeItemTable(splitter, tableName,
                        {ComposerDlgBase::tr("Item Name"), ComposerDlgBase::tr("Type"),
                         ComposerDlgBase::tr("Description")});
  layout->addWidget(splitter);
  // The tab starts without a title; dataPageTexts() supplies it, so the wording of the titles is
  // kept in one place and follows a change of language.
  tabs->addTab(page, QString());
  return page;
}

// Refreshes one inner page made by makeDataPage(). The page is needed only to find its tab; the
// tree and table are passed separately because the page gives no direct way to reach them.
void dataPageTexts(QTabWidget* tabs, QWidget* page, LegacyListView* tree, LegacyTable* table, QString const& title)
{
  tree->setColumnText(0, ComposerDlgBase::tr("Forms"));
  FormParts::FillFormsTree(tree, "ComposerDlgBase", {"dataFolder.png", "dataFolder.png", "dataFolder.png"}, false);
  tree->setWhatsThis(questionnaireWhatsThis());
  // Replaces the headings that makeDataPage() gave the table, with the same three labels in the
  // same order. A column added in one place has to be added in the other, or its heading is lost
  // or left untranslated.
  table->setHorizontalHeaderLabels(
    {ComposerDlgBase::tr("Item Name"), ComposerDlgBase::tr("Type"), ComposerDlgBase::tr("Description")});
  // Asking for the index keeps the title with its page even if tabs are inserted or reordered.
  // indexOf() gives -1 for a page that is not in this tab widget, and the title would then go
  // nowhere.
  tabs->setTabText(tabs->indexOf(page), title);
}

} // namespace

// Works from the top down: first the bar with its buttons, then the splitter with the tree and the
// condition list, and last the tab itself. The buttons carry pictures but no words until
// queriesTexts() has run.
void ComposerDlgBase::buildQueries()
{
  queries = makePage(composerTabWidget, "queries", queriesLayout);
  Layout21_2 = makeRow("Layout21_2", 6);
  Frame3_5 = makeBar(queries, "Frame3_5", Frame3_5Layout);
  // The groups are nested: Layout20_3 takes single buttons and the small groups that pair a button
  // with its drop-down. Buttons and groups join it in call order, which is their order on screen:
  // folder, query pair, monitor pair, calculation, item pair, special values.
  Layout20_3 = makeGroup("Layout20_3", 2);
  newFolderBtn_Queries = addTool(Layout20_3, Frame3_5, "newFolderBtn_Queries", "newFolder.png", Sizing::Fixed);
  Layout23 = makeGroup("Layout23");
  newQuery_Queries = addTool(Layout23, Frame3_5, "newQuery_Queries", "newQuery.png", Sizing::Fixed);
  queryDropDown = addTool(Layout23, Frame3_5, "queryDropDown", "downArrow.png", Sizing::DropDown);
  // The pair joins the outer group only here, after the folder button and before the monitor pair.
  // Moving this line below Layout24's would swap the two pairs on screen. addLayout() also makes
  // the outer layout the owner of the inner one.
  Layout20_3->addLayout(Layout23);
  Layout24 = makeGroup("Layout24");
  newMonitor_Queries = addTool(Layout24, Frame3_5, "newMonitor_Queries", "newMonitor.png", Sizing::Fixed);
  monitorDropDown = addTool(Layout24, Frame3_5, "monitorDropDown", "downArrow.png", Sizing::DropDown);
  Layout20_3->addLayout(Layout24);
  calcBtn_Queries = addTool(Layout20_3, Frame3_5, "calcBtn_Queries", "newCalculation.png", Sizing::Default);
  Layout25 = makeGroup("Layout25");
  newItemBtn_Queries = addTool(Layout25, Frame3_5, "newItemBtn_Queries", "newExpense.png", Sizing::Fixed);
  dataItemDropDown_Queries =
    addTool(Layout25, Frame3_5, "dataItemDropDown_Queries", "downArrow.png", Sizing::DropDown);
  Layout20_3->addLayout(Layout25);
  InsertBtn = addTool(Layout20_3, Frame3_5, "InsertBtn", "insertToken.png", Sizing::Default);
  Frame3_5Layout->addLayout(Layout20_3);
  Layout9_5 = makeGroup("Layout9_5");
  // The helper makes four buttons in one go and hands back their pointers, which are copied into
  // the members below so that other code can reach them. Delete is not among them, which is why it
  // gets its own addTool() call further down.
  ClipboardButtons const clipboard =
    addClipboardButtons(Layout9_5, Frame3_5, "Queries", Sizing::Fixed, Sizing::Preferred);
  cutBtn_Queries = clipboard.cut;
  copyBtn_Queries = clipboard.copy;
  copySharedBtn_Queries = clipboard.copyShared;
  pasteBtn_Queries = clipboard.paste;
  Frame3_5Layout->addLayout(Layout9_5);
  deleteBtn_Queries = addTool(Frame3_5Layout, Frame3_5, "deleteBtn_Queries", "delete.png", Sizing::Preferred);
  printBtn_Queries = addTool(Frame3_5Layout, Frame3_5, "printBtn_Queries", "print.png", Sizing::Fixed);
  whatsThisBtn_Queries = addTool(Frame3_5Layout, Frame3_5, "whatsThisBtn_Queries", "whatThis.png", Sizing::Default);
  helpBtn_Queries = addTool(Frame3_5Layout, Frame3_5, "helpBtn_Queries", "help.png", Sizing::Default);
  // The row is closed only once all groups and buttons are in the bar's layout. The spacer that
  // comes back is kept in a member, as the other rows do.
  Layout21_2Spacer = finishRow(Layout21_2, Frame3_5, queriesLayout);

  // Added to the page's layout after the row with the bar, so it lies beneath it. The tree is
  // created first and so stands to the left of the condition list.
  Splitter4 = makeSplitter(queries, "Splitter4", Qt::Horizontal);
  formsTreeListView_3 = FormParts::MakeTree(Splitter4, "formsTreeListView_3", tr("Queries/Monitors"));
  performanceListView_2 = new LegacyListView(Splitter4, "performanceListView_2");
  // These four columns must exist before queriesTexts() sets the texts of columns 0 to 3. The
  // words reach tr() here through a variable, which Qt's lupdate tool cannot read; it finds them
  // as literals in queriesTexts(), so both places need the same spelling.
  for (char const* column : {"Path", "Operator", "Value", "Logic"})
    performanceListView_2->addColumn(tr(column));
  queriesLayout->addWidget(Splitter4);
  composerTabWidget->addTab(queries, QString());
}

// Differs from the other pages in having two bars in one row and a splitter inside a splitter. The
// words, including the spin box's suffix, are left to performanceTexts().
void ComposerDlgBase::buildPerformance()
{
  performance = makePage(composerTabWidget, "performance", performanceLayout);
  Layout22 = makeRow("Layout22", 6);
  Frame3_3 = makeBar(performance, "Frame3_3", Frame3_3Layout);
  newGraphBtn_Performance =
    addTool(Frame3_3Layout, Frame3_3, "newGraphBtn_Performance", "newGraph.png", Sizing::Fixed);
  Layout9_3 = makeGroup("Layout9_3");
  ClipboardButtons const clipboard =
    addClipboardButtons(Layout9_3, Frame3_3, "Performance", Sizing::Fixed, Sizing::Preferred);
  cutBtn_Performance = clipboard.cut;
  copyBtn_Performance = clipboard.copy;
  copySharedBtn_Performance = clipboard.copyShared;
  pasteBtn_Performance = clipboard.paste;
  Frame3_3Layout->addLayout(Layout9_3);
  deleteBtn_Performance =
    addTool(Frame3_3Layout, Frame3_3, "deleteBtn_Performance", "delete.png", Sizing::Preferred);
  InsertReportBtn_Performance =
    addTool(Frame3_3Layout, Frame3_3, "InsertReportBtn_Performance", "newReport.png", Sizing::Default);
  printBtn_Performance = addTool(Frame3_3Layout, Frame3_3, "printBtn_Performance", "print.png", Sizing::Fixed);
  whatsThisBtn_Performance =
    addTool(Frame3_3Layout, Frame3_3, "whatsThisBtn_Performance", "whatThis.png", Sizing::Default);
  helpBtn_Performance = addTool(Frame3_3Layout, Frame3_3, "helpBtn_Performance", "help.png", Sizing::Default);
  Layout22Spacer = finishRow(Layout22, Frame3_3, performanceLayout);

  // The ring graph's bar stands at the right end of the row, after the spacer.
  Frame7 = new QFrame(performance);
  Frame7->setObjectName(QStringLiteral("Frame7"));
  Frame7->setFrameShape(QFrame::StyledPanel);
  Frame7->setFrameShadow(QFrame::Raised);
  Frame7Layout = new QHBoxLayout(Frame7);
  Frame7Layout->setObjectName(QStringLiteral("Frame7Layout"));
  Frame7Layout->setContentsMargins(0, 0, 0, 0);
  Frame7Layout->setSpacing(6);
  Layout18 = makeGroup("Layout18");
  newGraphBtn_Performance_2 = addTool(Layout18, Frame7, "newGraphBtn_Performance_2", "newGraph.png", Sizing::Fixed);
  coreRingBtn_Performance = addTool(Layout18, Frame7, "coreRingBtn_Performance", "graphCore.png", Sizing::Fixed);
  primaryRingBtn_Performance =
    addTool(Layout18, Frame7, "primaryRingBtn_Performance", "graphPrimaryRing.png", Sizing::Fixed);
  secondaryRingBtn_Performance =
    addTool(Layout18, Frame7, "secondaryRingBtn_Performance", "graphOuterRing.png", Sizing::Fixed);
  addWedgeBtn_Performance = addTool(Layout18, Frame7, "addWedgeBtn_Performance", "newGraphWedge.png", Sizing::Fixed);
  // Placed by hand between two addTool() calls, so that the counter stands directly to the right
  // of the wedge button. The help text of that button tells the user to look for it there.
  wedgeCounterSpinBox = new QSpinBox(Frame7);
  wedgeCounterSpinBox->setObjectName(QStringLiteral("wedgeCounterSpinBox"));
  // Both ends are allowed, and QSpinBox pulls other values to the nearest end: setValue(25) gives
  // 20 and setValue(-1) gives 0. Code that reads the counter has to expect 0.
  wedgeCounterSpinBox->setRange(0, 20);
  Layout18->addWidget(wedgeCounterSpinBox);
  toleranceBtn_Performance = addTool(Layout18, Frame7, "toleranceBtn_Performance", "editTolerance.png", Sizing::Fixed);
  Frame7Layout->addLayout(Layout18);
  // Has to follow finishRow(): a box layout appends, so adding the frame earlier would put it to
  // the left of the spacer.
  Layout22->addWidget(Frame7);

  Splitter5_2 = makeSplitter(performance, "Splitter5_2", Qt::Horizontal);
  // Its parent is the outer splitter, not the page, so it becomes the left part as a whole. It
  // must be created before performanceListView, or the measures would move to the left side.
  Splitter4_2 = makeSplitter(Splitter5_2, "Splitter4_2", Qt::Vertical);
  performanceTreeListView = FormParts::MakeTree(Splitter4_2, "performanceTreeListView", tr("Resources"));
  ListView10 = new LegacyListView(Splitter4_2, "ListView10");
  ListView10->addColumn(tr("Graphs"));
  performanceListView = new LegacyListView(Splitter5_2, "performanceListView");
  performanceListView->addColumn(tr("Measure"));
  // Only the outer splitter goes into the layout; the inner one and the three lists are placed by
  // the splitters they belong to.
  performanceLayout->addWidget(Splitter5_2);
  composerTabWidget->addTab(performance, QString());
}

// Builds a lower bar than the other pages have, then a tab widget with three inner pages of the
// same make. It relies on makeDataPage() for everything beneath the inner tabs.
void ComposerDlgBase::buildData()
{
  data = makePage(composerTabWidget, "data", dataLayout);
  Layout26 = makeRow("Layout26", 0);
  Frame3_4 = makeBar(data, "Frame3_4", Frame3_4Layout);
  // This and the next three calls adjust the bar after makeBar() has returned it, so they override
  // whatever the helper has set. Moved into the helper, they would change the bars of the other
  // pages as well.
  Frame3_4->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
  // The bar may be at most 21 pixels high, the same as the height in the button size below. If the
  // buttons grow, this limit has to grow with them or they will be cut off.
  Frame3_4->setMaximumSize(32767, 21);
  Frame3_4->setLineWidth(1);
  Frame3_4->setContentsMargins(0, 0, 0, 0);
  // Passed to most buttons of this bar as an explicit size; the folder button does without it.
  QSize const small(22, 21);
  Layout19_2 = makeGroup("Layout19_2");
  newFolderBtn_Data = addTool(Layout19_2, Frame3_4, "newFolderBtn_Data", "newFolder.png", Sizing::Fixed);
  newItemBtn_Data = addTool(Layout19_2, Frame3_4, "newItemBtn_Data", "newExpense.png", Sizing::Fixed, small);
  dataItemDropDown_Data =
    addTool(Layout19_2, Frame3_4, "dataItemDropDown_Data", "downArrow.png", Sizing::Fixed, QSize(11, 21));
  Frame3_4Layout->addLayout(Layout19_2);
  Layout20_4 = makeGroup("Layout20_4");
  ClipboardButtons const clipboard =
    addClipboardButtons(Layout20_4, Frame3_4, "Data", Sizing::Fixed, Sizing::Fixed, small);
  cutBtn_Data = clipboard.cut;
  copyBtn_Data = clipboard.copy;
  copySharedBtn_Data = clipboard.copyShared;
  pasteBtn_Data = clipboard.paste;
  Frame3_4Layout->addLayout(Layout20_4);
  Layout21_3 = makeGroup("Layout21_3");
  manageImages_Btn = addTool(Layout21_3, Frame3_4, "manageImages_Btn", "images.png", Sizing::Fixed, small);
  // Keeps the layout from squeezing this button below 22 by 21 pixels when the bar gets narrow.
  manageImages_Btn->setMinimumSize(small);
  manageWebsite_Btn = addTool(Layout21_3, Frame3_4, "manageWebsite_Btn", "website.png", Sizing::Default, small);
  Frame3_4Layout->addLayout(Layout21_3);
  deleteBtn_Data = addTool(Frame3_4Layout, Frame3_4, "deleteBtn_Data", "delete.png", Sizing::Minimum, small);
  printBtn_Data = addTool(Frame3_4Layout, Frame3_4, "printBtn_Data", "print.png", Sizing::Minimum, small);
  whatsThisBtn_Data = addTool(Frame3_4Layout, Frame3_4, "whatsThisBtn_Data", "whatThis.png", Sizing::Default, small);
  helpBtn_Data = addTool(Frame3_4Layout, Frame3_4, "helpBtn_Data", "help.png", Sizing::Default, small);
  Layout26Spacer = finishRow(Layout26, Frame3_4, dataLayout);

  TabWidget5 = new QTabWidget(data);
  TabWidget5->setObjectName(QStringLiteral("TabWidget5"));
  // The names passed as strings repeat the names of the members that receive the widgets. Nothing
  // checks that they match, so a renamed member needs its string changed too.
  contacts_Data = makeDataPage(TabWidget5, "contacts_Data", contacts_DataLayout, "Splitter6", Splitter6,
                               "formsTreeListView_DataContacts", formsTreeListView_DataContacts, "tableDataContacts",
                               tableDataContacts);
  departments_Data = makeDataPage(TabWidget5, "departments_Data", departments_DataLayout, "Splitter9", Splitter9,
                                  "formsTreeListView_DataDepartments", formsTreeListView_DataDepartments,
                                  "tableDataDepartments", tableDataDepartments);
  groups_Data = makeDataPage(TabWidget5, "groups_Data", groups_DataLayout, "Splitter10", Splitter10,
                             "formsTreeListView_DataGroups", formsTreeListView_DataGroups, "tableDataGroups",
                             tableDataGroups);
  dataLayout->addWidget(TabWidget5);
  composerTabWidget->addTab(data, QString());
}

// Needs buildQueries() to have run, since it uses the buttons, both lists and the tab. It covers
// the bar first, then the tree, the condition list and the tab's title.
void ComposerDlgBase::queriesTexts()
{
  // Qt looks up a translation by the English source text, so changing even one letter inside tr()
  // detaches the existing translation until the translation files are updated. The three
  // drop-downs of this page share one text and so one entry.
  setToolTexts(newFolderBtn_Queries, tr("New Folder"),
               tr("Click here to create a new folder in which to store and categorize various queries or monitors."));
  setToolTexts(newQuery_Queries, tr("New Query"), tr("Click here to create a new query."));
  setToolTexts(queryDropDown, tr("select from a list of availabe data item types"), QString());
  setToolTexts(newMonitor_Queries, tr("New Monitor"), tr("Click here to create a new monitor."));
  setToolTexts(monitorDropDown, tr("select from a list of availabe data item types"), QString());
  setToolTexts(calcBtn_Queries, tr("Calculations"), QString());
  setToolTexts(newItemBtn_Queries, tr("New Data Item"), tr("Click here to create a new item."));
  setToolTexts(dataItemDropDown_Queries, tr("select from a list of availabe data item types"), QString());
  setToolTexts(InsertBtn, tr("Insert Special Values"),
               tr("Click on this button to insert special values into the list of available special values."));
  // The braces list the buttons in the order cut, copy, shared copy, paste. All are QToolButton
  // pointers, so swapping two would still compile and give each the other's words.
  setClipboardTexts({cutBtn_Queries, copyBtn_Queries, copySharedBtn_Queries, pasteBtn_Queries}, deleteBtn_Queries);
  setClosingTexts(printBtn_Queries, whatsThisBtn_Queries, helpBtn_Queries, tr("What's This"));

  formsTreeListView_3->setColumnText(0, tr("Queries/Monitors"));
  // The rows read as an outline in which the number is the depth: "Calculations" at 3 belongs to
  // the nearest 2 above it, "Deleted Projects" or "25th Birthday", and that to "Monitors" at 1.
  // The flag is true exactly where deeper rows follow, so giving a leaf a child means changing its
  // flag too.
  FormParts::FillTree(formsTreeListView_3, "ComposerDlgBase",
                      {
                        {1, "Monitors", "monitorFolder.png", true},
                        {2, "New Projects", "monitor.png", true},
                        {3, "Properties", "properties.png", false},
                        {2, "Deleted Projects", "monitor.png", true},
                        {3, "Calculations", "calculation.png", false},
                        {3, "Properties", "properties.png", false},
                        {2, "25th Birthday", "monitor.png", true},
                        {3, "Calculations", "calculation.png", false},
                        {3, "Properties", "properties.png", false},
                        {1, "Queries", "queryFolder.png", true},
                        {2, "Clients AGI > 100,000", "query.png", true},
                        {3, "Combined Asset Value", "calculation.png", false},
                      });
  formsTreeListView_3->setWhatsThis(questionnaireWhatsThis());
  performanceListView_2->setColumnText(0, tr("Path"));
  performanceListView_2->setColumnText(1, tr("Operator"));
  performanceListView_2->setColumnText(2, tr("Value"));
  performanceListView_2->setColumnText(3, tr("Logic"));
  // Each row fills Path, Operator, Value and Logic in that order, with nullptr for a cell without
  // text. The last cell links a row to the next: "BirthdayToday = TRUE AND" goes on with "Age =
  // 25", and a THEN row is followed by the action it leads to. Rows of four nullptr separate the
  // blocks. The numbers are plain text, and nothing here evaluates them.
  FormParts::FillRows(performanceListView_2, "ComposerDlgBase",
                      {
                        {{nullptr, nullptr, nullptr, nullptr}},
                        {{"..\\Incoming Support Calls", "=", "*NEW*", "THEN"}},
                        {{"..\\Monitors\\New Projects\\ACTIONS", "=", "Initiate Support Project", nullptr}},
                        {{nullptr, nullptr, nullptr, nullptr}},
                        {{"..\\Support Calls Status", "=", "*DELETE*", "THEN"}},
                        {{"..\\Monitors\\Deleted Projects\\ACTIONS", "=", "Email Survey to Client", nullptr}},
                        {{nullptr, nullptr, nullptr, nullptr}},
                        {{nullptr, nullptr, nullptr, nullptr}},
                        {{"..\\25th Birthday\\Calculations\\25today", "=", "TRUE", "THEN"}},
                        {{"..\\Monitors\\25th Birthday\\ACTIONS", "=", "Email 25+ Materials", nullptr}},
                        {{"BirthdayToday", "=", "TRUE", "AND"}},
                        {{"Age", "=", "25", nullptr}},
                        {{nullptr, nullptr, nullptr, nullptr}},
                        {{nullptr, nullptr, nullptr, nullptr}},
                        {{"..\\PersonalInfo\\AGI", ">", "100,000", "AND"}},
                        {{"..\\PersonalInfo\\AGI", "<", "250,000", "AND"}},
                        {{"..\\PersonalInfo\\MaritalStatus", "=", "Single", "AND"}},
                        {{"..\\Search For Criteria", "=", "*Search For*", nullptr}},
                      });
  composerTabWidget->setTabText(composerTabWidget->indexOf(queries), tr("Queries/Monitors"));
}

// Covers both bars, then the three lists and the tab's title. It needs the widgets from
// buildPerformance().
void ComposerDlgBase::performanceTexts()
{
  setToolTexts(newGraphBtn_Performance, tr("New Graph"),
               tr("Click here to create a new graph.  The graph will display in the right pane."));
  setClipboardTexts({cutBtn_Performance, copyBtn_Performance, copySharedBtn_Performance, pasteBtn_Performance},
                    deleteBtn_Performance);
  setToolTexts(InsertReportBtn_Performance, tr("Insert Report"), QString());
  setClosingTexts(printBtn_Performance, whatsThisBtn_Performance, helpBtn_Performance, tr("What's This"));

  setToolTexts(newGraphBtn_Performance_2, tr("New Graph"),
               tr("Click here to create a new graph.  The graph will display in the right pane."));
  setToolTexts(coreRingBtn_Performance, tr("Core "),
               tr("Click here to add or remove the Core ring from your performance graph.  If the button is "
                  "depressed, the Core ring is active.  If the button is not depressed, the Core ring is inactive."));
  // The compiler joins the pieces into one string before tr() gets it. A space dropped at a break
  // would run two words together and also change the key under which the translation is found.
  setToolTexts(primaryRingBtn_Performance, tr("Primary Ring"),
               tr("Click here to add or remove the Primary ring from your performance graph.  If the button is "
                  "depressed, the Primary ring is active.  If the button is not depressed, the Primary ring is "
                  "inactive."));
  setToolTexts(secondaryRingBtn_Performance, tr("Secondary Ring"),
               tr("Click here to add or remove the Secondary ring from your performance graph.  If the button is "
                  "depressed, the Secondary ring is active.  If the button is not depressed, the Secondary ring is "
                  "inactive."));
  setToolTexts(addWedgeBtn_Performance, tr("Add Wedge"),
               tr("Click here to add a wedge to the ring which is highlighted below.  Use the counter box to the "
                  "right to add multiple wedges."));
  // The leading space belongs to the suffix and separates it from the number, so a value of 3 is
  // shown as "3 wedges". value() still returns the bare 3.
  wedgeCounterSpinBox->setSuffix(tr(" wedges"));
  wedgeCounterSpinBox->setWhatsThis(
    tr("Use this counter to select the number of wedges you want to appear in the ring that is highlighted below."));
  setToolTexts(toleranceBtn_Performance, tr("Tolerance"),
               tr("Click here to select the tolerance levels for the wedge highlighted below."));

  // Names do not identify a row in this tree: "Grace" appears under the office-wide "Managers",
  // under the "Managers" of "Development" and under "Programmers". Code that looks for a person
  // has to take the parent rows into account. Only "Development" reaches depth 4, because its
  // people are listed inside groups.
  performanceTreeListView->setColumnText(0, tr("Resources"));
  // The same people stand in several groups and departments.
  FormParts::FillTree(performanceTreeListView, "ComposerDlgBase",
                      {
                        {1, "Office Wide Groups", "group.png", true},
                        {2, "Managers", "group.png", true},
                        {3, "Grace", "contact.png", false},
                        {3, "Martin", "contact.png", false},
                        {2, "Relay for Life", "group.png", true},
                        {3, "Helen", "contact.png", false},
                        {3, "Oscar", "contact.png", false},
                        {1, "Departments", "department.png", true},
                        {2, "Administration", "department.png", true},
                        {3, "Beatrice", "contact.png", false},
                        {3, "Helen", "contact.png", false},
                        {3, "Walter", "contact.png", false},
                        {2, "CEO", "department.png", true},
                        {3, "Richard", "contact.png", false},
                        {2, "Development", "department.png", true},
                        {3, "Managers", "group.png", true},
                        {4, "Grace", "contact.png", false},
                        {4, "Martin", "contact.png", false},
                        {3, "Tax Analysts", "group.png", true},
                        {4, "Alice", "contact.png", false},
                        {4, "Martin", "contact.png", false},
                        {4, "Nadia", "contact.png", false},
                        {4, "Victor", "contact.png", false},
                        {3, "Programmers", "group.png", true},
                        {4, "Daniel", "contact.png", false},
                        {4, "Elena", "contact.png", false},
                        {4, "Grace", "contact.png", false},
                        {4, "Ivan", "contact.png", false},
                        {4, "Kevin", "contact.png", false},
                        {4, "Priya", "contact.png", false},
                        {4, "Tomas", "contact.png", false},
                        {2, "Marketing", "department.png", true},
                        {3, "Fiona", "contact.png", false},
                        {3, "Leo", "contact.png", false},
                        {2, "Sales", "department.png", true},
                        {3, "Carmen", "contact.png", false},
                        {3, "George", "contact.png", false},
                        {3, "Oscar", "contact.png", false},
                        {3, "Sofia", "contact.png", false},
                        {2, "Support", "department.png", true},
                        {3, "Hugo", "contact.png", false},
                        {3, "Julia", "contact.png", false},
                        {3, "Yusuf", "contact.png", false},
                      });
  performanceTreeListView->setWhatsThis(
    tr("These are the list of Resource Groups and Resources developed in the Resource manager."));
  ListView10->setColumnText(0, tr("Graphs"));
  // Both graphs are at depth 1, so the tree filler serves here to make a flat list with pictures.
  FormParts::FillTree(ListView10, "ComposerDlgBase",
                      {
                        {1, "Cost of Distribution", "graph.png", false},
                        {1, "Cost of Employee Benefits", "graph.png", false},
                      });
  performanceListView->setColumnText(0, tr("Measure"));
  // A single placeholder row; nullptr stands where the other rows name a picture.
  FormParts::FillTree(performanceListView, "ComposerDlgBase", {{1, "New Item", nullptr, false}});
  composerTabWidget->setTabText(composerTabWidget->indexOf(performance), tr("Performance"));
}

// Needs buildData() to have run. It handles the bar itself and passes each inner page to
// dataPageTexts().
void ComposerDlgBase::dataTexts()
{
  setToolTexts(newFolderBtn_Data, tr("New Folder"),
               tr("Click here to create a new folder in which to store and categorize data items."));
  setToolTexts(newItemBtn_Data, tr("New Data Item"), tr("Click here to create a new item within a form or section."));
  setToolTexts(dataItemDropDown_Data, tr("select from a list of availabe data item types"), QString());
  setClipboardTexts({cutBtn_Data, copyBtn_Data, copySharedBtn_Data, pasteBtn_Data}, deleteBtn_Data);
  // These two buttons are given an empty text directly instead of going through setToolTexts(), so
  // no tool tip or help text is set for them here.
  manageImages_Btn->setText(QString());
  manageWebsite_Btn->setText(QString());
  setClosingTexts(printBtn_Data, whatsThisBtn_Data, helpBtn_Data, tr("What's This"));

  // The three calls differ only in their widgets and title; the trees are filled with the same
  // rows. Page, tree and table have to come from the same makeDataPage() call, since a mix-up
  // would compile and put a title on the wrong tab.
  dataPageTexts(TabWidget5, contacts_Data, formsTreeListView_DataContacts, tableDataContacts, tr("Contacts"));
  dataPageTexts(TabWidget5, departments_Data, formsTreeListView_DataDepartments, tableDataDepartments,
                tr("Departments"));
  dataPageTexts(TabWidget5, groups_Data, formsTreeListView_DataGroups, tableDataGroups, tr("Groups"));
  // The outer page is looked up in composerTabWidget, whereas the calls above use TabWidget5.
  // Asking the wrong one would give -1 and leave the tab without its title.
  composerTabWidget->setTabText(composerTabWidget->indexOf(data), tr("Data"));
}
