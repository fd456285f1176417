// The task transfer dialog over jo's resource cache and outbox: Cancel sends nothing, OK without a
// choice keeps the dialog open and names what is missing, and OK with a member hands the tasks
// over and deletes the member only once the outbox has delivered the hand-over; a failed hand-over
// or deletion keeps the member and is reported; a hand-over waits for the outbox's report while
// its request is under way at the service.
#include "resources/tests/ResourceTreeTestSupport.h"

#include "resources/MemberHandOver.h"
#include "resources/TransferTasksDlg.h"

#include "messengerdata/SendObjectsMessage.h"
#include "objects/model/SmartIterator.h"
#include "workflow/inbox/TaskAssignmentPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{
class TransferTasksDlgTest : public ResourceWidgetTest
{
protected:
  void TearDown() override
  {
    dialog.reset();
    ResourceWidgetTest::TearDown();
  }

  TransferTasksDlg& open(char const* member)
  {
    dialog = std::make_unique<TransferTasksDlg>(QString::fromUtf8(member), nullptr, nullptr, Qt::Dialog);
    dialog->show();
    QApplication::processEvents();
    return *dialog;
  }

  // Chooses the member of that display name on the panel.
  void chooseMember(char const* shown)
  {
    TaskAssignmentPanel& panel = *dialog->getAssignmentPanel();
    panel.mIndivCheck->click();
    int const index = panel.mIndivSelect->findText(QString::fromUtf8(shown));
    ASSERT_GE(index, 0) << shown;
    panel.mIndivSelect->setCurrentIndex(index);
    emit panel.mIndivSelect->textActivated(panel.mIndivSelect->currentText());
  }

  // The hand-overs waiting in the outbox.
  int transfersQueued()
  {
    int count = 0;
    xcptref<SmartObject> const outbox = Outbox::Get().getOutboxRef();
    for (SmartIterator it = outbox->getIterToFirstAbstractChild(); !it.isNull();)
      if (xcptref<SmartObject> const child = it.next(nullptr);
          child && child->isDerivedFrom(SendObjectsMessage::GetType()) &&
          xcptref<SendObjectsMessage>(child)->getFunctionName() == "transferAllMemberTasksTo")
        ++count;
    return count;
  }

  // OK with the centre answering that to the function: the member is kept and the box says why.
  void expectKept(char const* function, char const* answer, std::vector<std::string> const& expected)
  {
    fillCache();
    Outbox::Get().setInternetConnection(true);
    answerCentre(function, answer);
    TransferTasksDlg& dlg = open("bob");
    chooseMember("Moss, Cal");
    dlg.mOKPushButton->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    QPointer<MemberHandOver> const handOver = dlg.getHandOver();
    ASSERT_NE(handOver, nullptr);
    QSignalSpy finished(handOver.data(), &MemberHandOver::finished);
    ASSERT_TRUE(RunEventsUntil([&] { return finished.count() == 1; }));
    EXPECT_FALSE(finished[0][0].toBool());
    EXPECT_EQ(calls(), expected);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Error");
    EXPECT_THAT(asked[0].text, HasSubstr(answer));
  }

  std::unique_ptr<TransferTasksDlg> dialog;
};
} // namespace

TEST_F(TransferTasksDlgTest, ShowsTheMemberAndCancelSendsNothing)
{
  fillCache();
  TransferTasksDlg& dlg = open("bob");
  EXPECT_TRUE(dlg.isModal());
  EXPECT_EQ(dlg.objectName(), "TransferTasksDlg");
  EXPECT_EQ(dlg.windowTitle(), "Transfer Tasks");
  EXPECT_EQ(dlg.mTextLabel->text(), "Cannot delete member 'bob' from your DadavediVurara because they still have "
                                    "active tasks assigned to them.\nTransfer tasks to:");
  EXPECT_EQ(dlg.getAssignmentPanel()->parentWidget(), dlg.mFrame);
  saveScreenshot(dlg, "transfer");
  dlg.mCancelPushButton->click();
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(transfersQueued(), 0);
  EXPECT_EQ(dlg.getHandOver(), nullptr);
  EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(TransferTasksDlgTest, OkWithoutAChoiceNamesWhatIsMissingAndStaysOpen)
{
  fillCache();
  TransferTasksDlg& dlg = open("bob");
  TaskAssignmentPanel& panel = *dlg.getAssignmentPanel();
  panel.mGroupCheck->click();
  panel.mGroupSelect->setCurrentIndex(-1);
  dlg.mOKPushButton->click();
  panel.mIndivCheck->click();
  panel.mIndivSelect->setCurrentIndex(-1);
  dlg.mOKPushButton->click();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].caption, "Error");
  EXPECT_EQ(asked[0].text, "Please select a group to which to transfer the task.");
  EXPECT_EQ(asked[1].text, "Please select a member to which to transfer the task.");
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dlg.getHandOver(), nullptr);
  EXPECT_EQ(transfersQueued(), 0);
  EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(TransferTasksDlgTest, TheMemberIsDeletedOnlyAfterTheHandOverWasDelivered)
{
  fillCache();
  // The hand-over waits in the outbox until the connection comes back.
  Outbox::Get().setInternetConnection(false);
  TransferTasksDlg& dlg = open("bob");
  chooseMember("Moss, Cal");
  saveScreenshot(dlg, "member-chosen");
  dlg.mOKPushButton->click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  QPointer<MemberHandOver> const handOver = dlg.getHandOver();
  ASSERT_NE(handOver, nullptr);
  QSignalSpy finished(handOver.data(), &MemberHandOver::finished);
  // Nobody is deleted while the hand-over waits, also once the hand-over has looked at it; the
  // dialog may go, the hand-over goes on, and hears of the delivery from the outbox.
  QApplication::processEvents();
  EXPECT_EQ(finished.count(), 0);
  EXPECT_THAT(calls(), ::testing::Not(::testing::Contains(HasSubstr("deleteResource"))));
  dialog.reset();
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(RunEventsUntil([&] { return finished.count() == 1; }));
  EXPECT_TRUE(finished[0][0].toBool());
  EXPECT_THAT(calls(), ElementsAre("transferAllMemberTasksTo&member=bob", "deleteResource&resource=bob"));
  EXPECT_TRUE(asked.empty()) << (asked.empty() ? "" : asked[0].text);
  ASSERT_TRUE(RunEventsUntil([&] { return handOver.isNull(); }));
}

// A refused hand-over, and a deletion refused after it (a member with open tasks is refused with
// HTTP status 409): the member stays and the "Error" box says why.
TEST_F(TransferTasksDlgTest, ARefusedHandOverKeepsTheMember)
{
  expectKept("transferAllMemberTasksTo", "403 Transfer refused", {"transferAllMemberTasksTo&member=bob"});
}

TEST_F(TransferTasksDlgTest, ARefusedDeletionKeepsTheMember)
{
  expectKept("deleteResource", "409 Conflict", {"transferAllMemberTasksTo&member=bob", "deleteResource&resource=bob"});
}

namespace
{
// Raised by the outbox's report of done requests.
struct RequestsDoneWatch : public XObject
{
  ~RequestsDoneWatch() override
  {
    if (Outbox::IsInstantiated())
      Outbox::Get().removeCallbacksFor(this);
  }
  void done(void const*) { reported = true; }
  std::atomic<bool> reported{false};
};
} // namespace

// The deletion's request runs the events while it waits for the service: the outbox's report of
// a pass made meanwhile (another hand-over queued and cancelled) finds bob's deletion under way,
// and bob is deleted once (the second deletion waited behind the first for the service).
TEST_F(TransferTasksDlgTest, AReportWhileTheDeletionWaitsDoesNotDeleteTheMemberAgain)
{
  fillCache();
  Outbox::Get().setInternetConnection(true);
  RequestsDoneWatch watch;
  std::atomic<int> deletions{0};
  postOffice.service().on(ResourceCentreAPI::kServerSystem, "deleteResource", [&](ServiceStandIn::Request const& r) {
    {
      std::lock_guard<std::mutex> guard(centreLock);
      centreCalls.push_back("deleteResource" + query(r));
    }
    if (deletions++ > 0)
      return ServiceStandIn::Answer::text("200 OK");
    QMetaObject::invokeMethod(qApp, [&] {
      Outbox::Get().addRequestsDoneCB(&watch, static_cast<CallBack::Method>(&RequestsDoneWatch::done));
      // Queued offline, and cancelled before the worker takes it: its pass needs no service.
      Outbox::Get().setInternetConnection(false);
      TransferTasksDlg& second = open("ann");
      chooseMember("Moss, Cal");
      second.mOKPushButton->click();
      XStringList queued;
      Outbox::Get().getOutboxRef()->getChildNames(queued);
      Outbox::Get().cancelMessages(queued);
      Outbox::Get().setInternetConnection(true);
    }, Qt::QueuedConnection);
    return ServiceStandIn::Answer::held([&](ServiceStandIn::Hold& hold, ServiceStandIn::Answer& answer) {
      for (int waits = 0; !watch.reported && waits < 6000 && hold.stillThere(std::chrono::milliseconds(10)); ++waits) {
      }
      answer = ServiceStandIn::Answer::text("200 OK");
    });
  });
  TransferTasksDlg& dlg = open("bob");
  chooseMember("Moss, Cal");
  dlg.mOKPushButton->click();
  QPointer<MemberHandOver> const handOver = dlg.getHandOver();
  ASSERT_NE(handOver, nullptr);
  QSignalSpy finished(handOver.data(), &MemberHandOver::finished);
  ASSERT_TRUE(RunEventsUntil([&] { return finished.count() == 1 && watch.reported; }));
  EXPECT_TRUE(finished[0][0].toBool());
  EXPECT_THAT(calls(), ElementsAre("transferAllMemberTasksTo&member=bob", "deleteResource&resource=bob"));
}

// The outbox's worker holds a hand-over's lock while the resource centre is waited for: a
// hand-over that hears of an earlier pass meanwhile (bob's hand-over was refused while ann's was
// queued behind it) passes its own request over and learns its outcome from the next report, so
// the program never waits for the service through it.
TEST_F(TransferTasksDlgTest, AHandOverUnderWayAtTheServiceIsLeftToTheOutboxUntilItsReport)
{
  fillCache();
  Outbox::Get().setInternetConnection(true);
  // Shared with the stand-in's handler, which may outlive a test that failed.
  struct Held
  {
    explicit Held(char const* text) : answer(text) {}
    std::string const answer;
    std::atomic<bool> arrived{false};
    std::atomic<bool> released{false};
    std::atomic<bool> answered{false};
  };
  std::map<std::string, std::shared_ptr<Held>> const held{{"bob", std::make_shared<Held>("403 Transfer refused")},
                                                          {"ann", std::make_shared<Held>("200 OK")}};
  postOffice.service().on(ResourceCentreAPI::kServerSystem, "transferAllMemberTasksTo",
                          [this, held](ServiceStandIn::Request const& r) {
                            {
                              std::lock_guard<std::mutex> guard(centreLock);
                              centreCalls.push_back("transferAllMemberTasksTo&member=" + r.param("member"));
                            }
                            std::shared_ptr<Held> const transfer = held.at(r.param("member"));
                            return ServiceStandIn::Answer::held(
                              [transfer](ServiceStandIn::Hold& hold, ServiceStandIn::Answer& answer) {
                                transfer->arrived = true;
                                for (int waits = 0; !transfer->released && waits < 6000 &&
                                                    hold.stillThere(std::chrono::milliseconds(10));
                                     ++waits) {
                                }
                                transfer->answered = true;
                                answer = ServiceStandIn::Answer::text(transfer->answer, transfer->answer);
                              });
                          });
  // Waits without running the events, as a program busy elsewhere.
  auto const waitWithoutEvents = [](std::atomic<bool> const& flag) {
    for (int waits = 0; !flag && waits < 6000; ++waits)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return flag.load();
  };
  auto const handOverFor = [&](char const* member) {
    TransferTasksDlg& dlg = open(member);
    chooseMember("Moss, Cal");
    dlg.mOKPushButton->click();
    return QPointer<MemberHandOver>(dlg.getHandOver());
  };

  QPointer<MemberHandOver> const bobs = handOverFor("bob");
  ASSERT_NE(bobs, nullptr);
  QSignalSpy bobFinished(bobs.data(), &MemberHandOver::finished);
  ASSERT_TRUE(waitWithoutEvents(held.at("bob")->arrived));
  QPointer<MemberHandOver> const anns = handOverFor("ann");
  ASSERT_NE(anns, nullptr);
  QSignalSpy annFinished(anns.data(), &MemberHandOver::finished);
  held.at("bob")->released = true;
  // The pass that carried out bob's hand-over has reported; the next one waits for ann's.
  ASSERT_TRUE(waitWithoutEvents(held.at("ann")->arrived));

  // Both hear of the report: bob is kept, ann's hand-over waits on.
  ASSERT_TRUE(RunEventsUntil([&] { return bobFinished.count() == 1; }));
  EXPECT_FALSE(bobFinished[0][0].toBool());
  QApplication::processEvents();
  EXPECT_FALSE(held.at("ann")->answered);
  EXPECT_EQ(annFinished.count(), 0);

  held.at("ann")->released = true;
  ASSERT_TRUE(RunEventsUntil([&] { return annFinished.count() == 1; }));
  EXPECT_TRUE(annFinished[0][0].toBool());
  EXPECT_THAT(calls(), ElementsAre("transferAllMemberTasksTo&member=bob", "transferAllMemberTasksTo&member=ann",
                                   "deleteResource&resource=ann"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_THAT(asked[0].text, HasSubstr("403 Transfer refused"));
}
