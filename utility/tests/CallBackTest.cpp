#include "utility/CallBack.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void const* lastFunctionArgument = nullptr;
int functionCalls = 0;

void recordCall(void const* argument)
{
  ++functionCalls;
  lastFunctionArgument = argument;
}

class Listener : public XObject
{
public:
  void onEvent(void const* argument)
  {
    ++calls;
    last = argument;
  }
  int calls = 0;
  void const* last = nullptr;
};

// XObject is not the first base here, so its address differs from the object's.
class Padding
{
public:
  virtual ~Padding() = default;
  std::string filler = "filler";
};

class LateListener : public Padding, public Listener
{
};

CallBack::Method const kOnEvent = static_cast<CallBack::Method>(&Listener::onEvent);

class CallBackTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    functionCalls = 0;
    lastFunctionArgument = nullptr;
  }
  int const first = 1;
  int const second = 2;
};

} // namespace

TEST_F(CallBackTest, DefaultIsNullAndDoesNothing)
{
  CallBack callBack;
  EXPECT_TRUE(callBack.isNull());
  callBack.execute();
  callBack.execute(&first);
  EXPECT_EQ(callBack.getArgument(), nullptr);
  EXPECT_EQ(callBack.getObject(), nullptr);
}

TEST_F(CallBackTest, FunctionGetsTheStoredOrTheGivenArgument)
{
  CallBack callBack(recordCall, &first);
  EXPECT_FALSE(callBack.isNull());
  callBack.execute();
  EXPECT_EQ(lastFunctionArgument, &first);
  callBack.execute(&second);
  EXPECT_EQ(lastFunctionArgument, &second);
  EXPECT_EQ(callBack.getArgument(), &first);
  callBack.setArgument(&second);
  callBack.execute();
  EXPECT_EQ(lastFunctionArgument, &second);
  EXPECT_EQ(functionCalls, 3);
}

TEST_F(CallBackTest, MethodNeedsItsObject)
{
  Listener listener;
  CallBack callBack(&listener, kOnEvent, &first);
  callBack.execute();
  EXPECT_EQ(listener.calls, 1);
  EXPECT_EQ(listener.last, &first);
  EXPECT_EQ(callBack.getObject(), &listener);

  CallBack orphan(nullptr, kOnEvent, &first);
  EXPECT_TRUE(orphan.isNull());
  orphan.execute();
  EXPECT_EQ(listener.calls, 1);
}

TEST_F(CallBackTest, MethodOfALaterBaseReachesTheRightObject)
{
  LateListener listener;
  CallBack callBack(&listener, kOnEvent, &first);
  callBack.execute(&second);
  EXPECT_EQ(listener.calls, 1);
  EXPECT_EQ(listener.last, &second);
  EXPECT_EQ(listener.filler, "filler");
  EXPECT_EQ(callBack.getObject(), static_cast<XObject*>(&listener));
  // Untyped, the pointer is taken as the XObject itself.
  CallBack untyped(static_cast<void*>(static_cast<XObject*>(&listener)), kOnEvent, nullptr);
  EXPECT_TRUE(untyped.isCallBack(callBack, false));
}

TEST_F(CallBackTest, SettersClearTheOtherKind)
{
  Listener listener;
  CallBack callBack(recordCall, &first);
  callBack.setCallBack(&listener, kOnEvent, &second);
  callBack.execute();
  EXPECT_EQ(functionCalls, 0);
  EXPECT_EQ(listener.calls, 1);

  callBack.setCallBack(recordCall, &first);
  EXPECT_EQ(callBack.getObject(), nullptr);
  callBack.execute();
  EXPECT_EQ(functionCalls, 1);
  EXPECT_EQ(listener.calls, 1);

  callBack.nullify();
  EXPECT_TRUE(callBack.isNull());
  EXPECT_EQ(callBack.getArgument(), nullptr);
}

TEST_F(CallBackTest, CopiesAndComparison)
{
  Listener listener;
  Listener other;
  CallBack a(&listener, kOnEvent, &first);
  CallBack b(&listener, kOnEvent, &second);
  EXPECT_TRUE(a.isCallBack(b, false));
  EXPECT_FALSE(a.isCallBack(b, true));
  EXPECT_FALSE(a.isCallBack(CallBack(&other, kOnEvent, &first), false));
  EXPECT_FALSE(a.isCallBack(CallBack(recordCall, &first), false));

  CallBack copy(a);
  EXPECT_TRUE(copy.isCallBack(a, true));
  b = a;
  EXPECT_TRUE(b.isCallBack(a, true));
  b.execute();
  EXPECT_EQ(listener.calls, 1);
}
