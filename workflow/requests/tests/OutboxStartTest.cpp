/*
 * Checks what becomes of messages still waiting when the program ends. The outbox is started so
 * that it leaves its messages waiting, filled, destroyed and started again, and the second start
 * finds them in the database as after a real restart. Members of the request family made for a
 * window are removed then, while a member without a window, a mail and a request from another
 * library are each carried out once. The second test asks the start step directly about single
 * messages.
 */
#include "workflow/requests/ProjectMaintenanceMessages.h"
#include "workflow/requests/RelatedFilesMessages.h"
#include "workflow/requests/TaskMessages.h"
#include "workflow/requests/TemplateLibraryMessages.h"
#include "workflow/requests/WorkflowRequest.h"
#include "workflow/requests/tests/WorkflowRequestTestSupport.h"

#include "objects/model/GOODSinOut.h"

#include <gmock/gmock.h>

#include <atomic>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A request of another library, made for a window: it stays queued across a restart.
class OtherLibraryRequest : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(OtherLibraryRequest, QtRequestMessage)

public:
  OtherLibraryRequest() : QtRequestMessage(self_class) {}
  explicit OtherLibraryRequest(class_descriptor& descriptor) : QtRequestMessage(descriptor) {}
  OtherLibraryRequest(QObject* target, int number) : QtRequestMessage(self_class, target, number) {}
  // This constructor is for the database client, which makes the object anew when it is loaded
  // after the restart.
  OtherLibraryRequest(object_handle* handle, class_descriptor& descriptor, size_t n)
      : QtRequestMessage(handle, descriptor, n)
  {
  }

  void performRequest() override { ++Mperformed; }

  // Static, since the object that is performed after the restart is loaded from the database and
  // the count must not depend on which copy the test holds. Atomic, so that the test can read it
  // from another thread than the one that performs the request.
  static inline std::atomic<int> Mperformed{0};
};

SMART_REGISTER_CLASS(OtherLibraryRequest)

bool OtherLibraryRequest::write(char const*, GOODSinOut&)
{
  // The class adds no fields of its own to write.
  return true;
}

namespace
{
class OutboxStartTest : public WorkflowRequestTest
{
protected:
  void SetUp() override
  {
    WorkflowRequestTest::SetUp();
    // The count belongs to the class and would carry over from one test to the next.
    OtherLibraryRequest::Mperformed = 0;
    centre.service().onPath("/postOffice", [](Request const&) { return Answer::text("200 OK"); });
  }

  xcptref<Message> mail()
  {
    SmartTransaction making(session);
    xcptref<Message> const message(new Message());
    xcptref<Message>::WriteAccess const write(message);
    write->setSender("jo");
    write->setRecipient("bob");
    write->setSubject("Minutes");
    write->setBody(0, "Minutes", "text/plain", nullptr, "7bit");
    return message;
  }
};
} // namespace

TEST_F(OutboxStartTest, MembersMadeForAWindowAreDroppedAtStartAndEverythingElseIsCarriedOutOnce)
{
  RecordingWindow window;
  start(false);
  queue(make<ChangePadlocksOnProjectsMessage>(&window, 1019, [](ChangePadlocksOnProjectsMessage& m) {
    m.setProjectIDs(listOf({"1001"}));
    m.setPadlockID("L1");
  }));
  queue(make<UpdateProjectDetailsMessage>(&window, 1012, [](UpdateProjectDetailsMessage& m) { m.setProjectID("1001"); }));
  queue(make<GetRelatedItemsLocationMessage>(&window, 1028));
  // The null window is what sets this one apart from the three before it: it is kept at the start
  // and supplies the only query the centre sees.
  queue(make<DeletePendingProjectsMessage>(nullptr, 1020));
  queue(mail());
  {
    SmartTransaction making(session);
    queue(xcptref<Message>(new OtherLibraryRequest(&window, 1500)));
  }

  // The program ends with all of them waiting; the next start finds them in the database.
  Outbox::Destroy();
  // This start has to follow Destroy; the start step runs as an outbox starts, so queueing into a
  // running one would show nothing.
  start(true);
  ASSERT_TRUE(waitForEmptyOutbox());
  deliverPosted();
  EXPECT_THAT(centreQueries(), ElementsAre("&function=deletePendingProjects"));
  EXPECT_EQ(centre.service().requestsFor("putMessage").size(), 1u);
  // It was made for a window too, yet it is performed: belonging to the family decides, not the
  // window alone.
  EXPECT_EQ(OtherLibraryRequest::Mperformed.load(), 1);
  EXPECT_THAT(window.received, IsEmpty()) << "a request of an earlier run has nobody to tell";
}

TEST_F(OutboxStartTest, OnlyAMemberMadeForAWindowIsNamedByTheStartStep)
{
  RecordingWindow window;
  // None of these messages is queued; the step judges the message itself, not its place in the
  // outbox.
  xcptref<Message> const forWindow = make<CheckForDigFileChangeMessage>(&window, 1003);
  xcptref<Message> const withoutWindow = make<DeletePendingProjectsMessage>(nullptr, 1020);
  xcptref<Message> other;
  {
    SmartTransaction making(session);
    other = xcptref<Message>(new OtherLibraryRequest(&window, 1500));
  }
  auto const removedAtStart = [](xcptref<Message> const& message) {
    return WorkflowRequest::IsRemovedAtStart(xcptref<SmartObject>(message));
  };
  EXPECT_TRUE(removedAtStart(forWindow));
  // These two come from other headers of the family, so the step has to recognise more than one
  // class.
  EXPECT_TRUE(removedAtStart(make<LoadTaskMessage>(&window, 1031)));
  EXPECT_TRUE(removedAtStart(make<LoadTemplateMessage>(&window, 1037)));
  EXPECT_FALSE(removedAtStart(withoutWindow));
  EXPECT_FALSE(removedAtStart(other));
  // The window itself is never stored.
  EXPECT_EQ(forWindow->getUint32(QtRequestMessage::kTarget), 0u);
}
