// The "Document Search" window over the stand-in digital-file store: its form, the areas it
// remembers, the index state in its caption, the searches it sends and the hits it shows, the
// older searches a newer one and closing cancel, the failures, and where each hit opens.
#include "workflow/requests/tests/windows/RequestWindowsTestSupport.h"

#include "workflow/inbox/TaskListView.h"
#include "workflow/projects/ProjectDetailsDlg.h"
#include "workflow/projects/ProjectListView.h"
#include "workflow/requests/FastFindPanel.h"

#include "controls/QtAVevent.h"
#include "documents/window/DigitalFileTreeView.h"
#include "documents/window/tests/RowTestSupport.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/Operation.h"
#include "officedata/documents/GetIndexStateMessage.h"
#include "session/MemberProfile.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

using Request = ServiceStandIn::Request;
using Answer = ServiceStandIn::Answer;
using Area = std::pair<char const*, std::vector<xcptref<SmartObject>>>;

// Opens the real window through OpenDlg, feeds it hits exported from objects built here, and reads
// the result back from its lists. `dialog` and the panel returned by open() belong to the window
// opened last and may be used until close().
class FastFindPanelTest : public RequestWindowsTest
{
protected:
  void SetUp() override
  {
    RequestWindowsTest::SetUp();
    // The worker asks the store with what is stored for jo.
    MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
    // With nothing left to index, the caption settles on "index is up-to-date" unless a test
    // registers another answer.
    files.setIndexState("0");
  }

  void TearDown() override
  {
    RequestWindowsTest::TearDown();
    // Checked after the base has torn down its part, so a window that left its index callback
    // registered fails the test that opened it.
    EXPECT_EQ(GetIndexStateMessage::MindexChangedCBs.getLength(), 0u);
  }

  // The window OpenDlg opened last, and its panel.
  FastFindPanel* open(XStringList* contactIDs = nullptr)
  {
    std::set<QWidget*> const before(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end());
    FastFindPanel::OpenDlg(contactIDs);
    for (QWidget* window : QApplication::topLevelWidgets())
      if (!before.count(window) && window->objectName() == QLatin1String(FastFindPanel::kDialogName)) {
        dialog = qobject_cast<QDialog*>(window);
        // The panel is looked up by object name inside the dialog, so renaming "mPanel" in the
        // form would make this return null.
        return window->findChild<FastFindPanel*>(QStringLiteral("mPanel"));
      }
    // Null means that no matching window was found; a test that goes on without checking would
    // dereference it.
    return nullptr;
  }

  void close()
  {
    // The dialog has WA_DeleteOnClose, so closing it merely schedules the deletion. Sending the
    // deferred deletes carries it out at once, after which `dialog` and the panel pointer must not
    // be used until open() runs again.
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The export of a branch of hits: one child per area with its hits, named by them.
  std::string hits(std::vector<std::pair<char const*, std::function<std::vector<xcptref<SmartObject>>()>>> const& areas)
  {
    return exportOf([&areas] {
      xcptref<SmartObject> const branch(new SmartObject());
      modify(branch)->setName("Results");
      for (auto const& [area, make] : areas) {
        xcptref<SmartObject> const list(new SmartObject());
        for (xcptref<SmartObject> const& hit : make()) {
          Buffer name;
          hit->getName(name);
          modify(list)->addChild(name.getConst(), hit);
        }
        modify(branch)->addChild(area, list);
      }
      return branch;
    });
  }

  // The location reads contact, colon, then a path with "~" between its parts.
  // "c7:Reports~brief.doc" is therefore the item "Reports~brief.doc" of contact c7, and opening a
  // hit depends on this split.
  static xcptref<SmartObject> located(xcptref<SmartObject> hit, char const* location)
  {
    modify(hit)->setValue(DigitalItem::kOriginalLocation, location);
    return hit;
  }

  static std::vector<xcptref<SmartObject>> documents()
  {
    // One document in another contact's folder and one in a project folder of the default contact,
    // because the two open in different ways.
    return {located(documentNamed("brief.doc", "jo", 2048, 1700000000), "c7:Reports~brief.doc"),
            located(documentNamed("plan.pdf", "jo", 1234567, 1700100000), "DefaultContact:Projects~1001~plan.pdf")};
  }
  static std::vector<xcptref<SmartObject>> notes()
  {
    return {located(documentNamed("Call with Pat", "jo", 310, 1700000000), "c7:Contact Notes~Call with Pat")};
  }
  static std::vector<xcptref<SmartObject>> emails()
  {
    // Unlike the documents' locations, this one ends in "~" without a name. The window has to add
    // the subject, which gives "Email~Inbox~Quarterly figures" when the hit is opened.
    return {located(emailNamed("Quarterly figures", "ann@example.com", "jo@example.com", 1700000000),
                    "c7:Email~Inbox~")};
  }
  static std::vector<xcptref<SmartObject>> projects()
  {
    xcptref<SmartObject> const made(new ProjectSummary());
    modify(made)->setName("1001");
    modify(made)->setValue(ProjectSummary::kProjectID, uint32_t(1001));
    modify(made)->setValue(ProjectSummary::kProjectName, "Audit 2026");
    modify(made)->setValue(ProjectSummary::kPercentComplete, 40.0);
    modify(made)->setValue(ProjectSummary::kPrimaryFirstName, "Pat");
    modify(made)->setValue(ProjectSummary::kPrimaryLastName, "Lee");
    return {made};
  }
  static std::vector<xcptref<SmartObject>> tasks()
  {
    xcptref<TaskSummary> const made(new TaskSummary());
    // The object's name is formed by GetTaskID() from the same number as the kTaskID value below,
    // so the two must be changed together.
    modify(made)->setName(WorkflowTask::GetTaskID(77).getConst());
    modify(made)->setValue(TaskSummary::kTaskID, uint32_t(77));
    modify(made)->setTaskName("Check the audit figures");
    modify(made)->setProjectName("Audit 2026");
    modify(made)->setPriority(2.5);
    modify(made)->setValue(TaskSummary::kStatus, WorkflowTask::kAssigned);
    return {xcptref<SmartObject>(made)};
  }

  // What every area shows, one line each: "-" for a closed area, "off" for a disabled list, then
  // the first column of each row.
  static std::vector<std::string> shown(FastFindPanel& panel)
  {
    // The lines have a fixed order: digital items, contact notes, emails, projects, tasks. Index 0
    // is therefore the digital items. A closed, disabled list that holds just its placeholder
    // gives "- off [no results to display]", and an open list with one hit gives "[Audit 2026]".
    std::vector<std::string> lines;
    for (LegacyListView* list : std::initializer_list<LegacyListView*>{
           panel.mDigitalItemList, panel.mContactNoteList, panel.mEmailList, panel.mProjectList, panel.mTaskList}) {
      // isHidden() asks whether the list itself was hidden, not whether it is on screen, so the
      // answer doesn't depend on the state of the window around it.
      std::string line = list->isHidden() ? "- " : "";
      if (!list->isEnabled())
        line += "off ";
      for (LegacyListViewItem* row = list->firstChild(); row; row = row->itemBelow())
        line += "[" + row->text(0).toStdString() + "]";
      lines.push_back(line);
    }
    return lines;
  }

  // Leaves out the digital items, which are open in a new window by default; a click there would
  // close them.
  void openAll(FastFindPanel& panel)
  {
    for (QPushButton* expander : {panel.mContactNotesExpander, panel.mEmailsExpander, panel.mProjectsExpander,
                                  panel.mTasksExpander})
      expander->click();
  }

  std::vector<Request> finds() { return postOffice.service().requestsFor("indexedFind"); }

  // The query's own pairs, from "&function=" to the login.
  static std::string pairsOf(Request const& request)
  {
    // Cuts the query down to what the search itself contributes. From
    // "...&function=indexedFind&searchWords=audit&login=jo..." it keeps
    // "&function=indexedFind&searchWords=audit". Without a function the result is empty, and
    // without a login it runs to the end of the query.
    size_t const from = request.query.find("&function=");
    size_t const to = request.query.find("&login=");
    return from == std::string::npos ? "" : request.query.substr(from, to == std::string::npos ? to : to - from);
  }

  // Set by open(), and null before the first window.
  QDialog* dialog = nullptr;
};

TEST_F(FastFindPanelTest, TheFormBuildsEveryAreaDisabledWithItsPlaceholderRow)
{
  // The bare form is built without the dialog or a search, so its texts, tips and starting states
  // are checked apart from what the panel does with them.
  FastFindPanelBase form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Fast Find"));
  EXPECT_GE(form.width(), 506);
  EXPECT_GE(form.height(), 671);
  EXPECT_EQ(form.mSearchLabel->text(), QStringLiteral("Search for:"));
  EXPECT_EQ(form.mSearchLabel->buddy(), form.mSearchFor);
  EXPECT_THAT(form.mSearchFor->whatsThis().toStdString(), HasSubstr("no results to display"));
  EXPECT_EQ(form.mSearchButton->text(), QStringLiteral("Search"));
  EXPECT_LE(form.mResultsSeparator->maximumHeight(), 4);
  EXPECT_LE(form.mDigitalItemsEdge->maximumHeight(), 2);
  // An area has two buttons, a small expander without text and a title with an icon, and both must
  // carry the same tip.
  struct Title
  {
    QPushButton* expander;
    QPushButton* title;
    char const* text;
    char const* tip;
  };
  for (Title const& t : std::vector<Title>{
         {form.mItemsExpander, form.mDigitalItems, "Digital Items ...",
          "Find digital items using words from the item's name, author, subject, summary, notes, or content."},
         {form.mContactNotesExpander, form.mContactNotes, "Contact Notes ...",
          "Find contact notes using words from the note's description or text body."},
         {form.mEmailsExpander, form.mEmails, "Email Messages ...",
          "Find email messages using words from the message's subject or body."},
         {form.mProjectsExpander, form.mProjects, "Projects ...",
          "Find projects using words from the project's name, description or progress notes."},
         {form.mTasksExpander, form.mTasks, "Tasks ...",
          "Find tasks using words from the task's name, description or progress notes."}}) {
    SCOPED_TRACE(t.text);
    EXPECT_EQ(t.title->text().toStdString(), t.text);
    EXPECT_EQ(t.title->toolTip().toStdString(), t.tip);
    EXPECT_EQ(t.expander->toolTip().toStdString(), t.tip);
    EXPECT_TRUE(t.expander->isFlat());
    EXPECT_EQ(t.expander->width(), 20);
    EXPECT_TRUE(t.expander->text().isEmpty());
    EXPECT_FALSE(t.title->icon().isNull());
    EXPECT_EQ(t.title->focusPolicy(), Qt::NoFocus);
  }
  auto const titles = [](LegacyListView* list) {
    std::vector<std::string> texts;
    for (int column = 0; column < list->columns(); ++column)
      texts.push_back(list->columnText(column).toStdString());
    return texts;
  };
  // Column positions matter beyond the headings: the opening test double-clicks column 4 of this
  // list, "Original Location", and expects a different result from column 0.
  EXPECT_THAT(titles(form.mDigitalItemList), ElementsAre("Name", "Modified", "Size", "Filer", "Original Location"));
  EXPECT_THAT(titles(form.mEmailList), ElementsAre("Subject", "Date", "From", "To", "Original Location"));
  EXPECT_THAT(titles(form.mProjectList),
              ElementsAre("Project Name", "Security", "Due Date", "Percent Complete", "Primary Contact"));
  EXPECT_THAT(titles(form.mTaskList), ElementsAre("From", "Task Name", "Project Name", "Due Date", "Priority", "Hours",
                                                  "Primary Contact", "Assignee"));
  for (LegacyListView* list : std::initializer_list<LegacyListView*>{
         form.mDigitalItemList, form.mContactNoteList, form.mEmailList, form.mProjectList, form.mTaskList}) {
    EXPECT_FALSE(list->isEnabled());
    // The placeholder is a real row, so an empty area counts one child. Code that walks or opens
    // rows has to tell it from a hit.
    ASSERT_EQ(list->childCount(), 1);
    EXPECT_EQ(list->firstChild()->text(0), QStringLiteral("no results to display"));
  }
}

TEST_F(FastFindPanelTest, TheWindowOpensOnTheDigitalItemsAndRemembersTheAreasLeftOpen)
{
  FastFindPanel* panel = open();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(dialog->isModal());
  EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_TRUE(panel->mMoreOptions->isHidden());
  EXPECT_TRUE(panel->mOptionsExpander->isHidden());
  EXPECT_TRUE(panel->mMoreOptionsFrame->isHidden());
  // With no stored choice, the digital items are open and the other four areas closed.
  EXPECT_THAT(shown(*panel), ElementsAre("off [no results to display]", "- off [no results to display]",
                                         "- off [no results to display]", "- off [no results to display]",
                                         "- off [no results to display]"));
  // Title and expander both toggle their area. One click closes the digital items, one opens the
  // projects, and the two clicks on tasks open and close them again, so just the projects remain
  // open.
  panel->mDigitalItems->click();
  panel->mProjectsExpander->click();
  panel->mTasks->click();
  panel->mTasksExpander->click();
  close();
  // Read after close(), when the window has stored its choices. The contact notes were never
  // touched, yet their state is stored too.
  EXPECT_EQ(storedOption("ShowDigitalItems", FastFindPanel::kOptionsBranch), "Boolean false");
  EXPECT_EQ(storedOption("ShowProjects", FastFindPanel::kOptionsBranch), "Boolean true");
  EXPECT_EQ(storedOption("ShowTasks", FastFindPanel::kOptionsBranch), "Boolean false");
  EXPECT_EQ(storedOption("ShowContactNotes", FastFindPanel::kOptionsBranch), "Boolean false");
  // A second window must start from the stored choices instead of the defaults, so the digital
  // items are now closed.
  panel = open();
  EXPECT_THAT(shown(*panel), ElementsAre("- off [no results to display]", "- off [no results to display]",
                                         "- off [no results to display]", "off [no results to display]",
                                         "- off [no results to display]"));
}

TEST_F(FastFindPanelTest, TheCaptionTellsHowFarTheIndexIsBehind)
{
  // Covers the borders of the number check. Zero, one and more each have their own wording, and
  // thousands are grouped with commas. Text that isn't made of digits alone, including the signed
  // "+3" and "-3", reads as if the server had not answered yet.
  for (auto [numLeft, state] : std::vector<std::pair<char const*, char const*>>{
         {"", "syncing with server"},
         {"0", "index is up-to-date"},
         {"1", "index is being updated; 1 update remaining"},
         {"2", "index is being updated; 2 updates remaining"},
         {"1234", "index is being updated; 1,234 updates remaining"},
         {"1234567", "index is being updated; 1,234,567 updates remaining"},
         {"many", "syncing with server"},
         {"-3", "syncing with server"},
         {"+3", "syncing with server"},
         {"12x", "syncing with server"}}) {
    EXPECT_EQ(FastFindPanel::IndexStateText(QString::fromUtf8(numLeft)).toStdString(), state) << numLeft;
  }
  // Holding the answer back keeps the window in its first state long enough to read the caption
  // before the count arrives.
  postOffice.service().on(DigitalFileStandIn::kExpert, "getIndexState", held.handler("1234"));
  FastFindPanel* panel = open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Document Search (syncing with server)"));
  // The index state goes into the dialog's caption, while the panel keeps its own title.
  EXPECT_EQ(panel->windowTitle(), QStringLiteral("Fast Find"));
  held.release();
  ASSERT_TRUE(runEventsUntil([&] { return dialog->windowTitle().contains(QLatin1String("1,234")); }));
  EXPECT_EQ(dialog->windowTitle(),
            QStringLiteral("Document Search (index is being updated; 1,234 updates remaining)"));
  // A count above zero has not caused a second request by this point.
  EXPECT_THAT(postOffice.service().requestsFor("getIndexState"), testing::SizeIs(1));
}

TEST_F(FastFindPanelTest, ASearchOfTheOpenAreasShowsItsStatusThenTheHits)
{
  files.answer("indexedFind", [this](Request const&) { return Answer::text(hits({{"Projects", projects}})); });
  FastFindPanel* panel = open();
  // The first click closes the digital items and the second opens the projects, so the query must
  // name the projects alone.
  panel->mDigitalItems->click();
  panel->mProjects->click();
  panel->mSearchFor->setText(QStringLiteral("audit & tax"));
  panel->mSearchButton->click();
  // Nothing is checked: the lists wait for the answer.
  EXPECT_FALSE(panel->getFindRequestName().isEmpty());
  // The waiting text also stands in the closed digital items and tasks lists, the latter with four
  // leading spaces, which this exact comparison includes. An enabled list is the sign that hits
  // have arrived, so waiting lists stay disabled.
  EXPECT_THAT(shown(*panel), ElementsAre("- off [syncing with server...]", "- off [no results to display]",
                                         "- off [no results to display]", "off [syncing with server...]",
                                         "- off [    syncing with server...]"));
  ASSERT_TRUE(runEventsUntil([&] { return panel->mProjectList->isEnabled(); }));
  // Once the answer is in, the areas without hits return to the placeholder and stay disabled; the
  // projects list is enabled and holds its one row.
  EXPECT_THAT(shown(*panel), ElementsAre("- off [no results to display]", "- off [no results to display]",
                                         "- off [no results to display]", "[Audit 2026]",
                                         "- off [no results to display]"));
  ASSERT_EQ(finds().size(), 1u);
  EXPECT_EQ(finds()[0].method, "GET");
  // The words are encoded, with "&" as %26 and spaces as "+". A raw "&" would end the searchWords
  // pair early and lose the rest of the text.
  EXPECT_EQ(pairsOf(finds()[0]), "&function=indexedFind&searchWords=audit+%26+tax&projects=1");
  // The name of the pending request doubles as the mark that a search is running, so it must be
  // empty again after the answer.
  EXPECT_TRUE(panel->getFindRequestName().isEmpty());
}

TEST_F(FastFindPanelTest, HitsFillEveryArea)
{
  // "Unknown" is no area of the window. Its hits must be passed over without disturbing the five
  // real ones.
  files.answer("indexedFind", [this](Request const&) {
    return Answer::text(hits({{"DigitalItems", documents}, {"ContactNotes", notes}, {"Emails", emails},
                              {"Projects", projects}, {"Tasks", tasks}, {"Unknown", notes}}));
  });
  FastFindPanel* panel = open();
  openAll(*panel);
  panel->mSearchFor->setText(QStringLiteral("audit"));
  panel->search();
  ASSERT_TRUE(runEventsUntil([&] { return panel->mTaskList->isEnabled(); }));
  // The first column of a task is "From", which tasks() leaves unset, so the row reads "--". The
  // task's name is checked in column 1 instead.
  EXPECT_THAT(shown(*panel), ElementsAre("[brief.doc][plan.pdf]", "[Call with Pat]", "[Quarterly figures]",
                                         "[Audit 2026]", "[--]"));
  EXPECT_EQ(panel->mTaskList->firstChild()->text(1), QStringLiteral("Check the audit figures"));
  // Masked because an alignment may hold a vertical flag as well; just the right alignment of the
  // size column is of interest.
  EXPECT_EQ(panel->mDigitalItemList->columnAlignment(2) & Qt::AlignRight, Qt::AlignRight);
  EXPECT_EQ(pairsOf(finds().at(0)),
            "&function=indexedFind&searchWords=audit&contactNotes=1&digitalItems=1&emails=1&projects=1&tasks=1");
  dialog->resize(900, 900);
  saveScreenshot(*dialog, "hits");
}

TEST_F(FastFindPanelTest, TheDocumentManagersWindowLimitsTheSearchToItsContacts)
{
  // An export without areas is still a valid answer, so the search ends normally with nothing to
  // show.
  files.answer("indexedFind", [this](Request const&) { return Answer::text(hits({})); });
  XStringList own;
  own.addLast(Contact::kDefaultContact);
  FastFindPanel* panel = open(&own);
  panel->search();
  // Both conditions are needed: the first shows that the store was asked, the second that the
  // panel has dealt with the answer. Closing earlier would cancel the search instead of finishing
  // it.
  ASSERT_TRUE(runEventsUntil([&] { return finds().size() == 1 && panel->getFindRequestName().isEmpty(); }));
  // A limit to certain contacts sends the find as a PUT with the contact IDs in its body; a find
  // without one stays a GET.
  EXPECT_EQ(finds()[0].method, "PUT");
  EXPECT_THAT(finds()[0].body, HasSubstr(Contact::kDefaultContact));
  close();
  // Opened without a list, the new window must not inherit the limit of the one just closed.
  panel = open();
  panel->search();
  ASSERT_TRUE(runEventsUntil([&] { return finds().size() == 2 && panel->getFindRequestName().isEmpty(); }));
  EXPECT_EQ(finds()[1].method, "GET");
}

TEST_F(FastFindPanelTest, ANewSearchCancelsTheOlderOneSoThatItsAnswerNeverShows)
{
  // The two searches get different hits, so the rows on screen tell which answer was used:
  // documents for "new", notes for anything else.
  files.answer("indexedFind", [this](Request const& request) {
    return Answer::text(hits({{"DigitalItems", request.param("searchWords") == "new" ? documents : notes}}));
  });
  FastFindPanel* panel = open();
  // Lets the index state request finish first, so that the connection is cut with just the
  // searches still to come.
  ASSERT_TRUE(runEventsUntil([&] { return dialog->windowTitle().contains(QLatin1String("up-to-date")); }));
  // The first search waits in the outbox; an answer of a still earlier one is already posted.
  Outbox::Get().setInternetConnection(false);
  panel->mSearchFor->setText(QStringLiteral("old"));
  panel->search();
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const stale(new SmartObject());
    xcptref<SmartObject> const list(new SmartObject());
    modify(list)->addChild("old.doc", located(documentNamed("old.doc", "jo"), "c7:Reports~old.doc"));
    modify(stale)->addChild("DigitalItems", list);
    // Posted and not sent, so the event is still in the queue when the newer search starts, just
    // like an answer that arrived a moment too late.
    auto* const event = new SmartEvent(FastFindPanel::kResultsEvent);
    event->setObjectRef(stale);
    QCoreApplication::postEvent(panel, event);
  }
  panel->mSearchFor->setText(QStringLiteral("new"));
  panel->search();
  // The second search starts with the waiting row, and the late hits have not been filled in.
  EXPECT_THAT(shown(*panel)[0], "off [syncing with server...]");
  Outbox::Get().setInternetConnection(true);
  Outbox::Get().queueMessages();
  ASSERT_TRUE(runEventsUntil([&] { return panel->mDigitalItemList->isEnabled(); }));
  ASSERT_TRUE(waitForEmptyOutbox());
  // Delivers whatever is still posted once the outbox is empty, so a stale answer would have its
  // last chance to overwrite the new hits before they are compared.
  QCoreApplication::sendPostedEvents();
  EXPECT_THAT(shown(*panel)[0], "[brief.doc][plan.pdf]");
  // One find in total: the older search was cancelled while it waited and never reached the store.
  ASSERT_EQ(finds().size(), 1u);
  EXPECT_EQ(finds()[0].param("searchWords"), "new");
}

TEST_F(FastFindPanelTest, ClosingCancelsThePendingFindAndTheIndexState)
{
  // The held answer contains real hits, so there is something to deliver to the closed window
  // after the release.
  postOffice.service().on(DigitalFileStandIn::kExpert, "indexedFind", held.handler(hits({{"DigitalItems", notes}})));
  FastFindPanel* panel = open();
  panel->search();
  // Waits until the store has the request, so the window closes while a call is under way and not
  // while it is still queued.
  ASSERT_TRUE(runEventsUntil([&] { return held.hasArrived(); }));
  close();
  // Checked before the release, as the callback has to be gone once the window is, whatever
  // becomes of the find.
  EXPECT_EQ(GetIndexStateMessage::MindexChangedCBs.getLength(), 0u);
  held.release();
  ASSERT_TRUE(waitForEmptyOutbox());
  QCoreApplication::sendPostedEvents();
  // Nothing reached the window that is gone (the sanitizer would say so).
  EXPECT_THAT(asked, IsEmpty());
}

TEST_F(FastFindPanelTest, AFailedFindTellsTheMemberAndLeavesTheListsWaiting)
{
  // The failure lies in the status line; the text is the store's explanation, and the window must
  // turn it into a message for the member.
  files.answer("indexedFind", [](Request const&) {
    return Answer::text("Full-text search is not enabled for this account", "500 Internal Server Error");
  });
  FastFindPanel* panel = open();
  panel->search();
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  // The failure is told once, not once for each area that was searched.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_THAT(asked[0], HasSubstr("Full content indexing not enabled: "));
  // The lists keep the waiting text after a failure, but the request name is cleared, so the panel
  // no longer counts a search as pending.
  EXPECT_THAT(shown(*panel)[0], "off [syncing with server...]");
  EXPECT_TRUE(panel->getFindRequestName().isEmpty());
}

TEST_F(FastFindPanelTest, AHitOpensWhereItLives)
{
  files.answer("indexedFind", [this](Request const&) {
    // Adds a third document, which lies in a project folder of contact c7 and not of the default
    // contact, to the two from documents().
    return Answer::text(hits({{"DigitalItems",
                               [] {
                                 std::vector<xcptref<SmartObject>> found = documents();
                                 found.push_back(located(documentNamed("deed.doc", "jo"),
                                                         "c7:Projects~Estate~Forms~deed.doc"));
                                 return found;
                               }},
                              {"Emails", emails}}));
  });
  FastFindPanel* panel = open();
  // Opens the email area before the search, because closed areas are left out of the query and
  // their hits would not be expected.
  panel->mEmails->click();
  panel->search();
  ASSERT_TRUE(runEventsUntil([&] { return panel->mEmailList->isEnabled(); }));
  auto const rowNamed = [](LegacyListView* list, char const* name) {
    return list->findItem(QString::fromUtf8(name), 0);
  };
  // From here on `open` names this command text and hides the fixture's open(), so the window has
  // to be opened above.
  std::string const open = std::string(" ") + Operation::kOperation + " " + Operation::kOpenDigitalItem;
  std::string const file = std::string(" ") + Operation::kOperation + " " + Operation::kOpenDigitalFile;
  // The placeholder of an empty list is no hit.
  panel->itemDoubleClicked(panel->mContactNoteList->firstChild(), QPoint(), 0);
  panel->itemDoubleClicked(nullptr, QPoint(), 0);
  EXPECT_THAT(recorder.taken(), IsEmpty());

  // The column decides what opens. Column 0 of brief.doc opens the item itself, while column 4,
  // its original location, gives the other operation on the same path. Column 1 of the email is an
  // ordinary column and opens the item.
  panel->itemDoubleClicked(rowNamed(panel->mDigitalItemList, "brief.doc"), QPoint(), 0);
  panel->itemDoubleClicked(rowNamed(panel->mDigitalItemList, "brief.doc"), QPoint(), 4);
  panel->itemDoubleClicked(rowNamed(panel->mEmailList, "Quarterly figures"), QPoint(), 1);
  EXPECT_THAT(recorder.taken(),
              ElementsAre(HasSubstr("--contactID c7" + open + " \"Reports~brief.doc\""),
                          HasSubstr("--contactID c7" + file + " \"Reports~brief.doc\""),
                          HasSubstr("--contactID c7" + open + " \"Email~Inbox~Quarterly figures\"")));
  // Another contact's project folder opens as an item of that contact's "Projects".
  panel->itemDoubleClicked(rowNamed(panel->mDigitalItemList, "deed.doc"), QPoint(), 4);
  EXPECT_THAT(recorder.taken().back(), HasSubstr("--contactID c7" + open + " \"Projects~Estate\""));
  // The member's own project folder opens the project's documents page.
  panel->itemDoubleClicked(rowNamed(panel->mDigitalItemList, "plan.pdf"), QPoint(), 4);
  bool opened = false;
  for (QWidget* window : QApplication::topLevelWidgets())
    opened = opened || qobject_cast<ProjectDetailsDlg*>(window) != nullptr;
  EXPECT_TRUE(opened);
  // Three commands from the first clicks and one for the deed. The count hasn't grown, so the
  // project page opened without starting anything else.
  EXPECT_EQ(recorder.taken().size(), 4u);
}

} // namespace
