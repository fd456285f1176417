#include "objects/model/GOODSinOut.h"
#include "session/RefreshMessage.h"
#include "session/RequestMessage.h"
#include "session/tests/SessionTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A refresh of a module of its own, as the data modules derive them.
class TestListRefresh : public RefreshMessage
{
  SMART_CLASS(TestListRefresh, RefreshMessage)
};

using RefreshAndRequestTest = SessionDatabaseTest;

} // namespace

SMART_REGISTER_CLASS(TestListRefresh)

bool TestListRefresh::write(char const*, GOODSinOut&)
{
  return true;
}

TEST_F(RefreshAndRequestTest, RefreshesOfExactlyOneClassAreDuplicates)
{
  xcptref<RefreshMessage> const first(new RefreshMessage());
  xcptref<RefreshMessage> const second(new RefreshMessage());
  modify(first)->setSubject("one");
  modify(second)->setSubject("two");
  xcptref<RefreshMessage> const sub(new TestListRefresh());
  EXPECT_TRUE(first->isDuplicate(second));
  EXPECT_TRUE(second->isDuplicate(first));
  EXPECT_FALSE(first->isDuplicate(sub));
  EXPECT_FALSE(sub->isDuplicate(first));
  EXPECT_TRUE(sub->isDuplicate(xcptref<SmartObject>(new TestListRefresh())));
  EXPECT_FALSE(first->isDuplicate(xcptref<SmartObject>(new Message())));
  EXPECT_TRUE(sub->isDerivedFrom("RefreshMessage"));
  EXPECT_TRUE(first->isDerivedFrom("Message"));
  EXPECT_FALSE(first->isDerivedFrom("RequestMessage"));

  // A refresh is handed to the empty callback, whatever the messenger's is.
  static int delivered = 0;
  Message::MdeliverInstantMessageFn.setCallBack([](void const*) { ++delivered; }, nullptr);
  CallBack out;
  int dispatch = 0;
  first->getDispatcher(out, reinterpret_cast<Dispatch*>(&dispatch));
  EXPECT_TRUE(out.isNull());
  EXPECT_EQ(out.getArgument(), &dispatch);
  out.execute();
  Message::MdeliverInstantMessageFn.nullify();
  EXPECT_EQ(delivered, 0);
}

TEST_F(RefreshAndRequestTest, ARequestIsToldToNotifyItsTargetAndDoesNothingItself)
{
  xcptref<RequestMessage> const request(new RequestMessage());
  EXPECT_TRUE(request->getBoolean(RequestMessage::kNotifyTarget));
  modify(request)->performRequest();
  modify(request)->cancelRequestsFor(&request);
  EXPECT_TRUE(request->getBoolean(RequestMessage::kNotifyTarget));
  EXPECT_TRUE(request->isDerivedFrom("Message"));
  EXPECT_TRUE(request->isOfType("RequestMessage"));
  session.set("Outbox~20070119123456", xcptref<SmartObject>(request));

  SmartManager reader;
  reader.connect(server.configPath().c_str(), false, nullptr);
  xcptref<RequestMessage> const stored = reader.getObject("Outbox~20070119123456");
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->isOfType("RequestMessage"));
  EXPECT_TRUE(stored->getBoolean(RequestMessage::kNotifyTarget));
  XString exported;
  reader.exportTo("Outbox~20070119123456", exported);
  EXPECT_GE(exported.find("NotifyTarget 1"), 0) << exported.getConst();
}
