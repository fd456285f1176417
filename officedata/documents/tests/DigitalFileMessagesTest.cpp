// The digital files' refresh messages: their values, the duplicate rules and the callbacks they
// name to the dispatcher.
#include "objects/model/SmartTransaction.h"
#include "officedata/documents/DigitalFileMessages.h"
#include "session/Dispatch.h"
#include "session/tests/ServerSessionTestSupport.h"

#include <gtest/gtest.h>

namespace {

class DigitalFileMessagesTest : public ServerSessionTest
{
protected:
  static xcptref<SmartObject> fileChange(char const* contactID)
  {
    xcptref<UpdateDigitalFileMessage> const message(new UpdateDigitalFileMessage());
    if (contactID)
      modify(message)->setContactID(contactID);
    return xcptref<SmartObject>(message);
  }

  static bool duplicate(xcptref<SmartObject> const& message, xcptref<SmartObject> const& other)
  {
    return xcptref<RefreshMessage>(message)->isDuplicate(other);
  }

  static void dispatchOf(xcptref<SmartObject> const& message, Dispatch* dispatch)
  {
    CallBack out;
    xcptref<Message>(message)->getDispatcher(out, dispatch);
    out.execute();
  }
};

TEST_F(DigitalFileMessagesTest, ValuesReadBackAndMissingOnesReadEmpty)
{
  SmartTransaction making(session);
  xcptref<UpdateDigitalFileMessage> const change(new UpdateDigitalFileMessage());
  EXPECT_EQ(change->getContactID(), "");
  EXPECT_FALSE(change->isItemListChanged());
  EXPECT_FALSE(change->areFoldersChanged());
  modify(change)->setContactID("c 1&");
  modify(change)->setItemListChanged(true);
  EXPECT_EQ(change->getXString("ContactID"), "c 1&");
  EXPECT_TRUE(change->isItemListChanged());
  EXPECT_FALSE(change->areFoldersChanged());
  modify(change)->setFoldersChanged(true);
  modify(change)->setItemListChanged(false);
  EXPECT_TRUE(change->areFoldersChanged());
  EXPECT_FALSE(change->isItemListChanged());

  xcptref<LockAbortedMessage> const aborted(new LockAbortedMessage());
  EXPECT_EQ(aborted->getPath().getDigitalPath(true), DigitalFilePath().getDigitalPath(true));
  DigitalFilePath path;
  path.setDigitalPath("c1:Audit~a b.doc");
  modify(aborted)->setPath(path);
  EXPECT_EQ(aborted->getXString("Path"), path.getDigitalPath(true));
  EXPECT_EQ(aborted->getPath().getDigitalPath(true), path.getDigitalPath(true));
}

TEST_F(DigitalFileMessagesTest, DuplicatesAreOfTheSameClassAndADigitalFileChangeOfTheSameContact)
{
  SmartTransaction making(session);
  struct Case
  {
    char const* what;
    xcptref<SmartObject> message;
    xcptref<SmartObject> other;
    bool expected;
  };
  xcptref<SmartObject> const padlocks(new UpdatePadlocksMessage());
  Case const cases[] = {
    {"file: same contact", fileChange("c1"), fileChange("c1"), true},
    {"file: other contact", fileChange("c1"), fileChange("c2"), false},
    {"file: case differs", fileChange("c1"), fileChange("C1"), false},
    {"file: none, empty", fileChange(nullptr), fileChange(""), true},
    {"file: none, c1", fileChange(nullptr), fileChange("c1"), false},
    {"file, padlocks", fileChange(""), padlocks, false},
    {"padlocks, padlocks", padlocks, xcptref<SmartObject>(new UpdatePadlocksMessage()), true},
    {"padlocks, templates", padlocks, xcptref<SmartObject>(new UpdateTemplateSummariesMessage()), false},
    {"templates, templates", xcptref<SmartObject>(new UpdateTemplateSummariesMessage()),
     xcptref<SmartObject>(new UpdateTemplateSummariesMessage()), true},
    {"aborted, aborted", xcptref<SmartObject>(new LockAbortedMessage()),
     xcptref<SmartObject>(new LockAbortedMessage()), true},
  };
  for (Case const& each : cases)
    EXPECT_EQ(duplicate(each.message, each.other), each.expected) << each.what;
}

TEST_F(DigitalFileMessagesTest, EachClassNamesItsOwnCallbackAndAnEmptyOneDoesNothing)
{
  static int ran[4] = {};
  static void const* argument = nullptr;
  CallBack::Function const counters[4] = {
    [](void const* a) { ++ran[0]; argument = a; },
    [](void const* a) { ++ran[1]; argument = a; },
    [](void const* a) { ++ran[2]; argument = a; },
    [](void const* a) { ++ran[3]; argument = a; },
  };
  CallBack* const callBacks[4] = {&UpdateDigitalFileMessage::MdigitalFileChangedCB,
                                  &UpdatePadlocksMessage::MpadlocksChangedCB,
                                  &UpdateTemplateSummariesMessage::MtemplatesChangedCB,
                                  &LockAbortedMessage::MabortedLockHandlerCB};
  SmartTransaction making(session);
  xcptref<SmartObject> const messages[4] = {
    fileChange("c1"), xcptref<SmartObject>(new UpdatePadlocksMessage()),
    xcptref<SmartObject>(new UpdateTemplateSummariesMessage()), xcptref<SmartObject>(new LockAbortedMessage())};
  Dispatch* const marker = reinterpret_cast<Dispatch*>(&ran);

  for (xcptref<SmartObject> const& message : messages)
    dispatchOf(message, marker);
  for (int count : ran)
    EXPECT_EQ(count, 0);

  for (int i = 0; i < 4; ++i)
    RefreshCallBacks::Bind(*callBacks[i], CallBack(counters[i], nullptr));
  for (int i = 0; i < 4; ++i) {
    argument = nullptr;
    dispatchOf(messages[i], marker);
    EXPECT_EQ(argument, marker) << i;
    for (int j = 0; j < 4; ++j)
      EXPECT_EQ(ran[j], j <= i ? 1 : 0) << i << " " << j;
  }
  for (CallBack* callBack : callBacks)
    RefreshCallBacks::Bind(*callBack, CallBack());
  dispatchOf(messages[0], marker);
  EXPECT_EQ(ran[0], 1);
}

} // namespace
