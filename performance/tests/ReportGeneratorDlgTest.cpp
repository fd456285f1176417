#include "performance/tests/ReportWindowsTestSupport.h"

#include "composerdata/ReportCriteria.h"
#include "controls/QtDateEdit.h"
#include "objectwidgets/SmartListViewItem.h"
#include "performance/ReportGeneratorDlg.h"
#include "performance/ReportsListView.h"
#include "utility/XException.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>

#include <memory>

using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

namespace
{
// Opens the protected parts to the tests.
class Generator : public ReportGeneratorDlg
{
public:
  explicit Generator(char const* type = Overseer::kContactReportType) : ReportGeneratorDlg(type, nullptr, nullptr, true, {})
  {
  }
  using ReportGeneratorDlg::copyToDB;
  using ReportGeneratorDlg::contactIDs;
  using ReportGeneratorDlg::projectIDs;

  // The texts of the list's top-level rows, in order, and how many of them have children.
  QStringList topTexts() const
  {
    QStringList texts;
    for (LegacyListViewItem* row = mReports->firstChild(); row; row = row->nextSibling())
      texts << row->text(0);
    return texts;
  }
  // Leaves the current row as it is when no text matches; the loop does not stop at a match, so
  // among equal texts the last row wins.
  void choose(QString const& text)
  {
    for (LegacyListViewItem* row = mReports->firstChild(); row; row = row->nextSibling())
      if (row->text(0) == text)
        mReports->setCurrentItem(row);
  }
};

class ReportGeneratorDlgTest : public ReportWindowsTest
{
protected:
  void SetUp() override
  {
    ReportWindowsTest::SetUp();
    // The lambda reads `reportAnswer` anew for a request, so a test can change the text after
    // SetUp(). A later on() for the same call takes its place, as in the test of the refused
    // report.
    postOffice.service().on("Vevoruv", "generateReport", [this](Request const&) { return Answer::text(reportAnswer); });
  }

  // The tree of the type held by the overseer, announced to the windows as its handler does.
  void deliverTree(std::string const& exportText, char const* type = Overseer::kContactReportType)
  {
    xcptref<SmartObject> const tree = storedTree(exportText);
    Overseer& overseer = Overseer::Get();
    // Compared as strings, since two char pointers would be compared by address. A type other than
    // the contact one goes to the project reports.
    if (std::string(type) == Overseer::kContactReportType)
      overseer.setContactReports(tree);
    else
      overseer.setProjectReports(tree);
  }

  std::vector<Request> reportRequests() { return postOffice.service().requestsFor("generateReport"); }

  // The reference outlives the transaction opened here, so a caller that reads fields from it
  // opens one of its own.
  xcptref<ReportCriteria> storedCriteria()
  {
    SmartTransaction reading(session);
    return ReportCriteria::GetFor(session, "jo");
  }

  XStringList storedContactIDs()
  {
    XStringList ids;
    // storedCriteria() opens its own transaction inside this one; this outer one is still open
    // when getContactIDs() reads the fields.
    SmartTransaction reading(session);
    storedCriteria()->getContactIDs(ids);
    return ids;
  }

  std::string reportAnswer = "200 OK<html><body><h1>Tax estimate</h1><p>Owed: 120</p></body></html>";
};
} // namespace

TEST_F(ReportGeneratorDlgTest, TheTreeTheServiceSendsListsEveryReportAtTheTop)
{
  postOffice.on("getReports", [this](Request const&) { return Answer::text(usualTree()); });
  Outbox::Get().setInternetConnection(true);
  startDispatcher();
  Generator dialog;
  EXPECT_EQ(dialog.objectName(), QStringLiteral("ReportGeneratorDlg"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Report Generator"));
  EXPECT_EQ(dialog.mReports->columnText(0), QStringLiteral("Reports"));
  EXPECT_EQ(dialog.topTexts(), QStringList{QStringLiteral("syncing with server...")});
  dialog.show();
  saveScreenshot(dialog, "syncing");

  // The placeholder row goes when the tree arrives. The usual tree has two loose reports, one in
  // the folder Credit and two in Tax; flattened and ordered by name they make 2 + 1 + 2 = 5 rows,
  // and the folders themselves do not appear.
  ASSERT_TRUE(RunEventsUntil([&] { return dialog.topTexts().size() == 5; }));
  EXPECT_EQ(dialog.topTexts(), (QStringList{"Blank", "Contact summary", "Credit letters", "Estate plan", "Tax estimate"}));
  for (LegacyListViewItem* row = dialog.mReports->firstChild(); row; row = row->nextSibling())
    EXPECT_EQ(row->childCount(), 0);
  std::vector<Request> const asked = postOffice.service().requestsFor("getReports");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].param("type"), "ContactReports");
  saveScreenshot(dialog, "reports");
}

TEST_F(ReportGeneratorDlgTest, TheFormHasItsTextsHelpAndTabOrder)
{
  Generator dialog;
  EXPECT_GE(dialog.width(), 600);
  EXPECT_GE(dialog.height(), 480);
  EXPECT_TRUE(dialog.isModal());
  EXPECT_TRUE(dialog.mCancelButton->isDefault());
  struct Row
  {
    QWidget* widget;
    QString text;
    char const* whatsThis;
  } const rows[] = {
    {dialog.mReports, {}, "Select the report you wish to generate."},
    {dialog.mShowDateTimeStamp, dialog.mShowDateTimeStamp->text(),
     "Check this box to print the date and time stamp on the reports."},
    {dialog.mResetPageNumbers, dialog.mResetPageNumbers->text(),
     "Select this option to have the report for each contact starting at number 1."},
    {dialog.mDontResetPageNumbers, dialog.mDontResetPageNumbers->text(),
     "Select this option to have reports for all contacts numbered sequentially."},
    {dialog.mBreakPageBetweenContacts, dialog.mBreakPageBetweenContacts->text(),
     "Check this box if you want a page break between each contact. (Pages still numbered sequentially)."},
    {dialog.ButtonGroup1, {}, "Set the date range for the report here."},
    {dialog.mPrintButton, dialog.mPrintButton->text(), "Click here to print the above selected report."},
    {dialog.mPreviewButton, dialog.mPreviewButton->text(), "Click here to preview the above selected report."},
    {dialog.mHelpButton, dialog.mHelpButton->text(), "Click here to view on-line help for this screen."},
  };
  for (Row const& row : rows)
    EXPECT_EQ(row.widget->whatsThis(), QString::fromLatin1(row.whatsThis)) << row.text.toStdString();
  EXPECT_EQ(dialog.mShowDateTimeStamp->text(), QStringLiteral("Show Date/Time Stamp"));
  EXPECT_EQ(dialog.ButtonGroup2->title(), QStringLiteral("Page Numbering"));
  EXPECT_EQ(dialog.TextLabel3->text(), QStringLiteral("Start with page"));
  EXPECT_EQ(dialog.ButtonGroup1->title(), QStringLiteral("Report Date Range"));
  EXPECT_EQ(dialog.mSaveAsButton->text(), QStringLiteral("Save &As"));
  EXPECT_EQ(dialog.mPreviewButton->text(), QStringLiteral("P&review"));
  EXPECT_EQ(dialog.mCancelButton->text(), QStringLiteral("&Cancel"));
  EXPECT_EQ(dialog.mStartPageNumber->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

  QWidget* const order[] = {dialog.mReports,          dialog.mShowDateTimeStamp, dialog.mResetPageNumbers,
                            dialog.mDontResetPageNumbers, dialog.mStartPageNumber, dialog.mBreakPageBetweenContacts,
                            dialog.mDontUseDateRange, dialog.mUseDateRange,      dialog.mStartDate,
                            dialog.mEndDate,          dialog.mPrintButton,       dialog.mPreviewButton,
                            dialog.mSaveAsButton,     dialog.mCancelButton,      dialog.mHelpButton};
  // The focus chain from the list, each widget standing for the parts inside it.
  std::vector<QWidget*> chain;
  QWidget* at = dialog.mReports;
  for (int step = 0; step < 400 && chain.size() < std::size(order); ++step, at = at->nextInFocusChain())
    for (QWidget* each : order)
      if ((each == at || each->isAncestorOf(at)) && (chain.empty() || chain.back() != each)) {
        chain.push_back(each);
        break;
      }
  EXPECT_EQ(chain, std::vector<QWidget*>(std::begin(order), std::end(order)));
}

TEST_F(ReportGeneratorDlgTest, CriteriaComeFromTheMembersRecordAndChoicesEnableTheirFields)
{
  {
    // The block ends the transaction before the dialog is built, so the dialog reads the finished
    // record. Dates are numbers of the form yyyymmdd: 20070301 must appear as 1 March 2007.
    SmartTransaction storing(session);
    xcptref<ReportCriteria> const criteria = ReportCriteria::GetFor(session, "jo");
    modify(criteria)->useDateRange(20070301, 20070331, true);
    modify(criteria)->setValue(ReportCriteria::kStartingPageNumber, int32_t(5));
    modify(criteria)->setValue(ReportCriteria::kShowDateTimeStamp, true);
    modify(criteria)->setValue(ReportCriteria::kBreakPageBetweenContacts, true);
    modify(criteria)->setValue(ReportCriteria::kResetPageNumbers, false);
  }
  Generator dialog;
  EXPECT_EQ(dialog.mStartDate->date(), QDate(2007, 3, 1));
  EXPECT_EQ(dialog.mEndDate->date(), QDate(2007, 3, 31));
  EXPECT_TRUE(dialog.mUseDateRange->isChecked());
  EXPECT_TRUE(dialog.mDontResetPageNumbers->isChecked());
  EXPECT_TRUE(dialog.mShowDateTimeStamp->isChecked());
  EXPECT_TRUE(dialog.mBreakPageBetweenContacts->isChecked());
  EXPECT_EQ(dialog.mStartPageNumber->text(), QStringLiteral("5"));
  EXPECT_TRUE(dialog.mStartDate->isEnabled());
  EXPECT_TRUE(dialog.mStartPageNumber->isEnabled());
  dialog.show();
  saveScreenshot(dialog, "criteria");

  dialog.mDontUseDateRange->click();
  EXPECT_FALSE(dialog.mStartDate->isEnabled());
  EXPECT_FALSE(dialog.mEndDate->isEnabled());
  dialog.mUseDateRange->click();
  EXPECT_TRUE(dialog.mEndDate->isEnabled());
  // Choosing to restart the numbering disables the start page and the page break option, and this
  // choice stays set for the loop below.
  dialog.mResetPageNumbers->click();
  EXPECT_FALSE(dialog.mStartPageNumber->isEnabled());
  EXPECT_FALSE(dialog.mBreakPageBetweenContacts->isEnabled());

  // Stored as the widgets say; a start page that is no number is 0.
  for (auto [text, stored] : {std::pair{"12", 12}, std::pair{"x7", 0}, std::pair{"", 0}}) {
    // The field is disabled at this point, yet its text is stored: 12 gives 12. The text x7 gives
    // 0 and not 7, because it is taken as a whole.
    dialog.mStartPageNumber->setText(QString::fromLatin1(text));
    dialog.mDontUseDateRange->click();
    dialog.copyToDB();
    xcptref<ReportCriteria> const criteria = storedCriteria();
    SmartTransaction reading(session);
    // The fallback -1 is none of the expected values, so a stored 0 cannot be confused with a
    // missing value.
    EXPECT_EQ(criteria->getSint32(ReportCriteria::kStartingPageNumber, -1), stored) << text;
    EXPECT_FALSE(criteria->shouldUseDateRange());
    EXPECT_TRUE(criteria->getBoolean(ReportCriteria::kResetPageNumbers, false));
    // Switching the range off keeps its dates: the start date set at the beginning is still in the
    // record.
    EXPECT_EQ(criteria->getUint32(ReportCriteria::kStartDate, 0), 20070301u);
  }
}

TEST_F(ReportGeneratorDlgTest, WithoutASelectedReportNothingIsGeneratedAndTheDialogStays)
{
  Generator dialog;
  dialog.show();
  // A tree without reports: nothing to choose.
  deliverTree(reportTreeExport({}));
  ASSERT_TRUE(RunEventsUntil([&] { return dialog.topTexts().isEmpty(); }));
  for (QPushButton* button : {dialog.mPreviewButton, dialog.mPrintButton, dialog.mSaveAsButton}) {
    // Emptied for each button, so that the count of one belongs to this click. The text names
    // Preview and Print, but Save As gives the same message.
    asked.clear();
    button->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "No report selected.");
    EXPECT_EQ(asked[0].text, "Please select the report you wish to view before pressing the Preview or Print buttons.");
  }
  EXPECT_TRUE(dialog.isVisible());
  // Zero is the result before accept() is called, so the dialog has not been accepted.
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_TRUE(reportWindows().empty());
  EXPECT_TRUE(reportRequests().empty());

  // A report without module gives an empty report and asks nothing.
  deliverTree(usualTree());
  ASSERT_TRUE(RunEventsUntil([&] { return dialog.topTexts().size() == 5; }));
  dialog.choose(QStringLiteral("Blank"));
  dialog.mPrintButton->click();
  EXPECT_TRUE(reportRequests().empty());
}

TEST_F(ReportGeneratorDlgTest, PreviewSendsTheCriteriaWithTheIdentifiersOnACopyOnly)
{
  Generator dialog;
  dialog.show();
  deliverTree(usualTree());
  ASSERT_TRUE(RunEventsUntil([&] { return dialog.topTexts().size() == 5; }));
  dialog.setContacts(XStringList("c-17", "c-42"));
  {
    SmartTransaction building(session);
    xcptref<SmartObject> const projects(new SmartObject());
    for (char const* id : {"p-5", "p-6"})
      modify(projects)->addChild(id, xcptref<SmartObject>(new SmartObject()));
    dialog.setProjects(projects);
    // The caller's tree is taken apart before the preview. The request body must still name p-6,
    // so setProjects() may not rely on the tree later on.
    modify(projects)->shatter();
  }
  dialog.mShowDateTimeStamp->setChecked(true);
  dialog.choose(QStringLiteral("Tax estimate"));
  dialog.mPreviewButton->click();

  std::vector<Request> const requests = reportRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].param("name"), "Tax estimate");
  EXPECT_EQ(requests[0].param("module"), "repTax.pio");
  EXPECT_EQ(requests[0].param("type"), "ContactReports");
  EXPECT_EQ(requests[0].method, "PUT");
  EXPECT_NE(requests[0].body.find("c-17"), std::string::npos);
  EXPECT_NE(requests[0].body.find("c-42"), std::string::npos);
  EXPECT_NE(requests[0].body.find("p-6"), std::string::npos);
  // The identifiers were in the request but must not reach the member's record, while the time
  // stamp choice checked below is stored there. The contacts and projects therefore have to be
  // added to a copy of the criteria.
  EXPECT_TRUE(storedContactIDs().isEmpty());
  {
    SmartTransaction reading(session);
    EXPECT_TRUE(storedCriteria()->getBoolean(ReportCriteria::kShowDateTimeStamp, false));
  }
  EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
  std::vector<ReportDisplayDlg*> const shown = reportWindows();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0]->isVisible());
  EXPECT_TRUE(shown[0]->mTextBrowser->toPlainText().contains(QStringLiteral("Owed: 120")));
  saveScreenshot(*shown[0], "preview");
}

TEST_F(ReportGeneratorDlgTest, PrintAndSaveLeaveTheDialogOpen)
{
  Generator dialog;
  dialog.show();
  deliverTree(usualTree());
  ASSERT_TRUE(RunEventsUntil([&] { return dialog.topTexts().size() == 5; }));
  dialog.choose(QStringLiteral("Credit letters"));
  dialog.mPrintButton->click();
  EXPECT_EQ(TestFolder::readFile(printed).rfind("%PDF", 0), 0u);
  EXPECT_TRUE(asked.empty());

  MshtmlLibrary::MdefaultOutputFile = (folder + "/missing/printed.pdf").c_str();
  dialog.mPrintButton->click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "The document could not be printed.");

  std::string const saved = folder + "/credit.html";
  ModalQuestion::SetDialogAnswerer([saved](QDialog& fileDialog) {
    dynamic_cast<QFileDialog&>(fileDialog).selectFile(QString::fromStdString(saved));
    fileDialog.accept();
  });
  dialog.mSaveAsButton->click();
  EXPECT_NE(TestFolder::readFile(saved).find("Owed: 120"), std::string::npos);
  // Print, failed print and save each fetched the report anew, so three requests exist and index 2
  // is that of the save.
  EXPECT_EQ(reportRequests().size(), 3u);
  EXPECT_EQ(reportRequests()[2].param("module"), "repCredit.pio");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(reportWindows().empty());
}

TEST_F(ReportGeneratorDlgTest, CommandLinesShowTheirReportWithoutTheDialog)
{
  struct Row
  {
    std::vector<char const*> args;
    char const* name;
    char const* module;
    uint32_t start;
    uint32_t end;
  } const rows[] = {
    {{"--showProjectReport", "Budget"}, "Budget", "repProject.pio", 0, 0},
    {{"--showContactReport", "Labels"}, "Labels", "repTormix.pio", 0, 0},
    {{"--showContactReport", "A", "--showProjectReport", "B"}, "B", "repTormix.pio", 0, 0},
    {{"--module", "mine.pio", "--showProjectReport", "B"}, "B", "mine.pio", 0, 0},
    {{"--dateRange", "2007-01-15..2007-03-31", "--showContactReport", "R"}, "R", "repTormix.pio", 20070115, 20070331},
    {{"--dateRange", "20070115..20070331", "--showContactReport", "R"}, "R", "repTormix.pio", 20070115, 20070331},
    {{"--dateRange", "2007-1-5..x", "--showContactReport", "R"}, "R", "repTormix.pio", 0, 0},
    {{"--showContactReport", "R", "--dateRange"}, "R", "repTormix.pio", 0, 0},
  };
  // The report options set a name and a default module, repTormix.pio or repProject.pio; a later
  // one replaces the name but not a module already set. In the third row A brings repTormix.pio,
  // then B becomes the name and the module stays; in the fourth mine.pio stays for the same
  // reason. Dates may be written with or without hyphens, so 2007-01-15 gives 20070115, while
  // 2007-1-5 and x give 0.
  for (Row const& row : rows) {
    // Requests and windows of the previous row are removed, so the counts of one below belong to
    // this row.
    postOffice.service().clearRequests();
    for (ReportDisplayDlg* shown : reportWindows())
      delete shown;
    XStringList args;
    for (char const* arg : row.args)
      args.addLast(arg);
    {
      // The type comes from the constructor and not from the option: rows with --showContactReport
      // still send ProjectReports. The inner block destroys the engine, so the window counted
      // afterwards must live without it.
      Generator engine(Overseer::kProjectReportType);
      engine.handleMessage(args);
      EXPECT_FALSE(engine.isVisible());
    }
    std::vector<Request> const requests = reportRequests();
    ASSERT_EQ(requests.size(), 1u) << row.name;
    EXPECT_EQ(requests[0].param("name"), row.name);
    EXPECT_EQ(requests[0].param("module"), row.module) << row.name;
    EXPECT_EQ(requests[0].param("type"), "ProjectReports");
    EXPECT_EQ(reportWindows().size(), 1u) << row.name;
    // Picks the rows that have a date range: the option comes first or, in the row with three
    // arguments, last and without a value. The range is expected to be on in that row too, with
    // both dates 0.
    if (std::string(row.args[0]) == "--dateRange" || row.args.size() == 3) {
      SmartTransaction reading(session);
      xcptref<ReportCriteria> const criteria = storedCriteria();
      EXPECT_TRUE(criteria->shouldUseDateRange()) << row.args[1];
      EXPECT_EQ(criteria->getUint32(ReportCriteria::kStartDate, 1), row.start) << row.args[1];
      EXPECT_EQ(criteria->getUint32(ReportCriteria::kEndDate, 1), row.end) << row.args[1];
    }
  }
  saveScreenshot(*reportWindows().at(0), "command-line");
}

TEST_F(ReportGeneratorDlgTest, CommandLinesWithoutAReportOrWithARefusedOneOpenNothing)
{
  // Takes the place of the answer set in SetUp(); the status 500 makes handleMessage() throw.
  postOffice.service().on("Vevoruv", "generateReport", [](Request const&) { return Answer::text("500 Report failed"); });
  XStringList missing("--showContactReport");
  XStringList refused("--contactIDs", "c-1 c-2", "--showContactReport", "Labels");
  {
    Generator engine;
    engine.handleMessage(missing);
    EXPECT_TRUE(reportRequests().empty());
    EXPECT_THROW(engine.handleMessage(refused), XException);
    // The value is split at the space, so c-1 c-2 gives two identifiers, and they remain in the
    // engine after the exception.
    EXPECT_EQ(engine.contactIDs.getLength(), 2u);
  }
  ASSERT_EQ(reportRequests().size(), 1u);
  EXPECT_NE(reportRequests()[0].body.find("c-2"), std::string::npos);
  EXPECT_TRUE(reportWindows().empty());
  EXPECT_TRUE(storedContactIDs().isEmpty());
}

TEST_F(ReportGeneratorDlgTest, ATreeArrivingLateReachesNoClosedDialog)
{
  auto dialog = std::make_unique<Generator>();
  // Announced by an event: the list changes only once it is handled.
  deliverTree(usualTree());
  EXPECT_EQ(dialog->topTexts(), QStringList{QStringLiteral("syncing with server...")});
  ASSERT_TRUE(RunEventsUntil([&] { return dialog->topTexts().size() == 5; }));

  // A tree without folders or reports empties the list.
  deliverTree(reportTreeExport({}));
  ASSERT_TRUE(RunEventsUntil([&] { return dialog->topTexts().isEmpty(); }));

  // One more tree is on its way when the dialog closes; later ones find no callback at all.
  deliverTree(usualTree());
  // Destroyed before events run, so the queued announcement loses its receiver, and handling it
  // below must not touch the dialog. The callback has to be taken back as well, or the trees set
  // afterwards would call into a destroyed object.
  dialog.reset();
  QApplication::processEvents();
  deliverTree(usualTree());
  deliverTree(usualTree(), Overseer::kProjectReportType);
  QApplication::processEvents();
}

TEST_F(ReportGeneratorDlgTest, ALoadedListKeepsFoldersUnderAParentItem)
{
  ReportsListView list(nullptr, "list");
  list.addColumn(QStringLiteral("Reports"));
  xcptref<SmartObject> const tree = storedTree(usualTree());
  SmartTransaction reading(session);
  // The tree goes under an item instead of straight into the list, which keeps the folders that
  // the dialog flattens.
  auto* top = new SmartListViewItem(&list);
  top->setText(0, QStringLiteral("All"));
  list.loadList(&list, top, tree);
  // A null tree adds nothing: the child count of `top` stays 1, the tree's own root.
  list.loadList(&list, top, xcptref<SmartObject>());
  list.openAllItems();
  LegacyListViewItem* const root = top->firstChild();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(top->childCount(), 1);
  QStringList texts;
  for (LegacyListViewItem* row = root->firstChild(); row; row = row->nextSibling())
    texts << row->text(0) + ":" + QString::number(row->childCount());
  // The number after the colon is the count of children: 0 for a report, and for a folder the
  // reports inside it, Credit with 1 and Tax with 2.
  EXPECT_EQ(texts, (QStringList{"Blank:0", "Contact summary:0", "Credit:1", "Tax:2"}));
  list.resize(300, 260);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  saveScreenshot(list, "nested");
}
