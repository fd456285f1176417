// The message search dialog over jo's real message folders: the criteria it builds, the search on
// its task, the hits filed in "Search Results" with their counts, and a dialog closed or deleted
// while its search runs.
#include "messenger/FindMessagesDlg.h"
#include "messenger/MessageSearchCriteria.h"
#include "messenger/tests/dialogs/ChatTestSupport.h"

#include "controls/QtDateEdit.h"
#include "objects/model/SmartQuery.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"
#include "objects/services/SmartVFSItem.h"
#include "skillsdk/SkillSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <gmock/gmock.h>

#include <fstream>
#include <string>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace
{
class MessengerSkill : public SkillSet
{
};

// Counts the calls of the found callback. It outlives the single test, so SetUp sets it back to
// zero.
int foundAnnouncements = 0;

// The threads of this process.
int threadCount()
{
  // Linux lists the count on a "Threads:" line, whose label is the eight characters cut off below;
  // stoi skips the blanks that follow.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Threads:", 0) == 0)
      return std::stoi(line.substr(8));
  return 0;
}

void noteFound(void const*)
{
  ++foundAnnouncements;
}

// The four messages are laid out so that each criterion tells some apart: "budget" is in the
// subject of m1 and m3, in the body of m2 and nowhere in m4; bob receives m1 and ann the rest;
// they are two hours, three days, forty days and one hour old.
class FindMessagesDlgTest : public ChatTest
{
protected:
  void SetUp() override
  {
    ChatTest::SetUp();
    // Must come before PTime::Now() below, from which the ages are reckoned. The base set-up comes
    // first because vfs() belongs to the outbox it creates.
    clock.setNow(20261217143500);
    foundAnnouncements = 0;
    FindMessagesDlg::MmessagesFoundCB.setCallBack(&noteFound, nullptr);
    addAlias("team", "ann,bob");
    addBuddy("ann", BuddyStatus::kOnline);
    addBuddy("bob", BuddyStatus::kOnline);
    vfs().createFolder("Clients", nullptr, 0);
    int64_t const now = PTime::Now();
    file(Messenger::kInbox, "m1", "bob", "Budget plan", "numbers", now - 2 * 3600);
    // Upper case here and lower case in the search: a hit shows that case is ignored.
    file(Messenger::kSavedMessages, "m2", "ann", "Lunch", "the BUDGET is attached", now - 3 * 86400);
    file(Messenger::kInbox, "m3", "ann", "Old budget", "", now - 40 * 86400);
    file("Clients", "m4", "ann", "Invoice", "no match", now - 3600);
  }

  void TearDown() override
  {
    // The callback is static and would otherwise stay set for the tests that follow.
    FindMessagesDlg::MmessagesFoundCB.nullify();
    ChatTest::TearDown();
  }

  static SmartVFS& vfs() { return Outbox::Get().getVFS(); }

  void file(char const* folder, char const* name, char const* to, char const* subject, char const* body, int64_t sent)
  {
    SmartTransaction filing(session);
    xcptref<Message> const message(new Message());
    modify(message)->setSender("jo");
    modify(message)->setRecipient(to);
    modify(message)->setSubject(subject);
    modify(message)->setBody(0, body, "text/plain", nullptr, "7bit");
    modify(message)->setValue(Message::kDateTimeSent, uint32_t(sent));
    ASSERT_TRUE(vfs().addItem((std::string(folder) + "~" + name).c_str(), message, false, true));
  }

  std::vector<std::string> searchResults()
  {
    XStringList names;
    xcptref<SmartObject> const items = vfs().getFolder(Messenger::kSearchResults)->getItemsReadOnly();
    if (items)
      items->getChildNames(names);
    return namesOf(names);
  }

  // A hit is filed as a further reference to the same item, not as a copy, so its count rises by
  // one.
  uint32_t refcountOf(char const* path) { return xcptref<SmartVFSItem>(vfs().getItem(path))->getRefcount(); }

  // Searches for the text (in the subject, the body or either) and waits for the report.
  void search(FindMessagesDlg& dialog, char const* text = "budget", QRadioButton* where = nullptr)
  {
    dialog.mTextToSearchFor->setPlainText(QString::fromUtf8(text));
    (where ? where : dialog.mTextInEither)->click();
    // The dialog disables the button for the length of a search, so its coming back is the signal
    // to wait for; results may be read only after that.
    dialog.mSearchButton->click();
    EXPECT_FALSE(dialog.mSearchButton->isEnabled());
    ASSERT_TRUE(runEventsUntil([&] { return dialog.mSearchButton->isEnabled(); }));
  }

  FixedClock clock;
  MessengerSkill skill;
  SmartPath savedMessages{Messenger::kSavedMessages};
};
} // namespace

TEST_F(FindMessagesDlgTest, TheListsTheCriteriaAndASearchWithoutOne)
{
  FindMessagesDlg dialog(skill, savedMessages);
  EXPECT_EQ(dialog.objectName(), "FindMessagesDlg");
  QStringList names;
  for (int i = 0; i < dialog.mRecipientName->count(); ++i)
    names << dialog.mRecipientName->itemText(i);
  EXPECT_EQ(names, (QStringList{"team", "ann", "bob"}));
  EXPECT_EQ(dialog.mSenderName->count(), 3);
  ASSERT_EQ(dialog.mLastNumeric->count(), 100);
  EXPECT_EQ(dialog.mLastNumeric->itemText(99), "100");

  // Each click toggles: the first opens the date criterion on its date range, the last one closes
  // it with everything beneath.
  dialog.mByDate->click();
  EXPECT_TRUE(dialog.mStartDate->isEnabled());
  EXPECT_FALSE(dialog.mLastNumeric->isEnabled());
  dialog.mInTheLast->click();
  EXPECT_FALSE(dialog.mStartDate->isEnabled());
  EXPECT_TRUE(dialog.mLastPeriod->isEnabled());
  dialog.mByDate->click();
  EXPECT_FALSE(dialog.mInTheLast->isEnabled());
  // The text criterion starts out switched on, so this click leaves no criterion at all.
  dialog.mContainingTextCheck->click();
  EXPECT_FALSE(dialog.mTextToSearchFor->isEnabled());

  // Nothing asked for: the box, and no search.
  dialog.mSearchButton->click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Find Messages");
  EXPECT_EQ(asked[0].text, "Please specify the search type.");
  EXPECT_TRUE(dialog.mSearchButton->isEnabled());
  EXPECT_EQ(foundAnnouncements, 0);
}

TEST_F(FindMessagesDlgTest, TheQueryHoldsTheElementsInOrderAndTheTextsOrOnlyWithEachOther)
{
  MessageSearchCriteria asked;
  asked.useRecipient = true;
  asked.recipient = "bob";
  asked.useDate = true;
  asked.sentFrom = 100;
  asked.hasSentUntil = true;
  asked.sentUntil = 200;
  asked.useText = true;
  asked.text = "x";
  struct Element
  {
    std::string name;
    uint32_t op;
    std::string value;
    uint32_t logic;
  };
  // Builds a query from the criteria as they stand at the call and renders each element as name,
  // operator, value and logic. A null reference past the last element ends the loop. The query is
  // shattered only after it has been read.
  auto elements = [&] {
    xcptref<SmartQuery> const query = asked.buildQuery(session);
    std::vector<std::string> shown;
    for (uint32_t i = 0; xcptref<SmartQueryElement> const element = modify(query)->getElement(i); ++i) {
      xcptref<SmartQueryElement>::WriteAccess const read(element);
      shown.push_back(std::string(read->getElementName().getConst()) + " " + std::to_string(read->getOperator()) +
                      " " + read->getQueryValue().getConst() + " " + std::to_string(read->getLogic()));
    }
    SmartTransaction removing(session);
    modify(query)->shatter();
    return shown;
  };
  // A range gives two elements on the same field, 100 from below and 200 from above. With the
  // subject alone, the text comes last and bears the 1.
  EXPECT_THAT(elements(), ElementsAre("To 2 bob 0", "DateTimeSent 4 100 0", "DateTimeSent 5 200 0", "Subject 7 x 1"));
  asked.inBody = true;
  asked.useSender = true;
  asked.sender = "ann";
  asked.hasSentUntil = false;
  // With both texts the pair moves to the front, Subject with 1 and Body_0 with 0, and the rest
  // follow with 0. sentUntil is still 200 but is left out because hasSentUntil is false.
  EXPECT_THAT(elements(), ElementsAre("Subject 7 x 1", "Body_0 7 x 0", "To 2 bob 0", "From 2 ann 0", "DateTimeSent 4 100 0"));
  // The argument is an item number of the period box: 3 is a month of 30 days, 2 a week.
  EXPECT_EQ(MessageSearchCriteria::PeriodSeconds(3), 30 * 86400);
  EXPECT_EQ(MessageSearchCriteria::PeriodSeconds(2), 7 * 86400);
}

TEST_F(FindMessagesDlgTest, HitsAreFiledInSearchResultsCountedOnceAndNamedInTheCaption)
{
  // Taken before any search; m4 starts at the same count, so one baseline serves both.
  uint32_t const filed = refcountOf("Inbox~m1");
  ASSERT_EQ(refcountOf("Clients~m4"), filed);
  FindMessagesDlg dialog(skill, savedMessages);
  dialog.show();
  search(dialog);
  EXPECT_THAT(searchResults(), UnorderedElementsAre("m1", "m2", "m3"));
  EXPECT_EQ(dialog.windowTitle(), "Find Messages: 3 Messages found...");
  EXPECT_EQ(refcountOf("Inbox~m1"), filed + 1);
  EXPECT_EQ(foundAnnouncements, 1);
  saveScreenshot(dialog, "afterSearch");

  // The subject only; kept results stay, each counted once.
  dialog.mReplaceLastResults->click();
  search(dialog, "invoice", dialog.mTextInSubject);
  // Replacing is on at first and was just clicked off, so m4 joins the three earlier hits.
  EXPECT_THAT(searchResults(), UnorderedElementsAre("m1", "m2", "m3", "m4"));
  EXPECT_EQ(refcountOf("Inbox~m1"), filed + 1);
  EXPECT_EQ(refcountOf("Clients~m4"), filed + 1);

  // The body only, replacing.
  dialog.mReplaceLastResults->click();
  search(dialog, "budget", dialog.mTextInBody);
  EXPECT_THAT(searchResults(), ElementsAre("m2"));

  // Nothing found.
  search(dialog, "no such words");
  EXPECT_TRUE(searchResults().empty());
  EXPECT_EQ(dialog.windowTitle(), "Find Messages: 0 Messages found...");
  // Four searches, the empty one included.
  EXPECT_EQ(foundAnnouncements, 4);
}

TEST_F(FindMessagesDlgTest, DatesRecipientsAndTheActiveFolderNarrowTheSearch)
{
  FindMessagesDlg dialog(skill, savedMessages);
  dialog.mByDate->click();
  dialog.mInTheLast->click();
  // Item 0 reads 1, so the span is one unit of the chosen period; it holds m1's two hours but not
  // m2's three days.
  dialog.mLastNumeric->setCurrentIndex(0);
  dialog.mLastPeriod->setCurrentIndex(1);
  search(dialog);
  EXPECT_THAT(searchResults(), ElementsAre("m1"));
  // A month is 30 days: three days ago is in, forty days ago is out.
  dialog.mLastPeriod->setCurrentIndex(3);
  search(dialog);
  EXPECT_THAT(searchResults(), UnorderedElementsAre("m1", "m2"));
  dialog.mByDate->click();

  // "Either" with a recipient: the text in subject or body, and the recipient besides.
  dialog.mRecipientCheck->click();
  dialog.mRecipientName->setCurrentText("ann");
  search(dialog);
  // m1 goes to bob, and m4 goes to ann but lacks the word: the recipient narrows the text hits and
  // adds none.
  EXPECT_THAT(searchResults(), UnorderedElementsAre("m2", "m3"));
  dialog.mRecipientCheck->click();

  // Only the folder the Messages tab showed.
  dialog.mFolderSearch->click();
  search(dialog);
  // Of the three hits only m2 lies in Saved Messages, the folder given to the constructor.
  EXPECT_THAT(searchResults(), ElementsAre("m2"));
}

TEST_F(FindMessagesDlgTest, ADialogClosedOrDeletedDuringASearchLetsItGoWithoutLeakOrReport)
{
  // A search task let go of ends by itself; the test waits for it before the database goes.
  int const threadsBefore = threadCount();
  {
    FindMessagesDlg dialog(skill, savedMessages);
    dialog.show();
    dialog.mSearchButton->click();
    // No events have run since the click, so the report is still outstanding; the button is freed
    // at once, without waiting for the task.
    dialog.OnClose();
    EXPECT_TRUE(dialog.mSearchButton->isEnabled());
    EXPECT_FALSE(dialog.isVisible());
    // Whatever the task still reports changes nothing.
    runEventsUntil([] { return true; });
    // Delivers whatever is still queued, so that a late report would show in the caption.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(dialog.windowTitle(), "Find Messages");
    // A second search after the first was let go of works as usual.
    search(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Find Messages: 3 Messages found...");
  }
  {
    auto dialog = std::make_unique<FindMessagesDlg>(skill, savedMessages);
    dialog->mSearchButton->click();
    dialog.reset();
  }
  EXPECT_TRUE(runEventsUntil([&] { return threadCount() <= threadsBefore; }));
  // Of the three searches started, only the one waited for was announced.
  EXPECT_EQ(foundAnnouncements, 1);
}
