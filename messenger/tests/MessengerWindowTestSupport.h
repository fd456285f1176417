#pragma once
// What the tests of the messenger's hand-written windows share: a Marlobase2 of their own, the
// member jo with her outbox started offline (so its folder store holds the six top-level folders),
// and messages made in its folders.
#include "messengerdata/Outbox.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "skillsdk/tests/SkillSetTestSupport.h"
#include "session/Message.h"
#include "utility/XStringList.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

class MessengerWindowTest : public MemberStateTest
{
protected:
  void SetUp() override
  {
    MemberStateTest::SetUp();
    MakeMember(session, "jo");
    Outbox::InitializePrimary(session, "jo", "s3cret");
  }

  void TearDown() override
  {
    Outbox::Destroy();
    MemberStateTest::TearDown();
  }

  static SmartVFS& vfs() { return Outbox::Get().getVFS(); }

  // A new message from jo stored in the folder under that name.
  xcptref<Message> store(char const* folder, char const* name, char const* subject = "hello",
                         Message::MessageType type = Message::kStandardMessage)
  {
    SmartTransaction making(session);
    xcptref<Message> const message(new Message());
    {
      xcptref<Message>::WriteAccess const write(message);
      write->setSender("jo");
      write->setRecipient("bob");
      write->setSubject(subject);
      write->setMessageType(type);
    }
    std::string const path = std::string(folder) + "~" + name;
    EXPECT_TRUE(vfs().addItem(path.c_str(), message, false, true)) << path;
    return message;
  }

  static QStringList itemsOf(char const* folder)
  {
    XStringList names;
    vfs().getItemNames(names, folder);
    QStringList list;
    for (uint32_t i = 0; i < names.getLength(); ++i)
      list << QString::fromUtf8(names.getAtIndex(i));
    list.sort();
    return list;
  }

  // The questions asked so far, each as caption, ": " and text; forgets them.
  std::vector<std::string> texts()
  {
    std::vector<std::string> all;
    for (AskedQuestion const& question : asked)
      all.push_back(question.caption + ": " + question.text);
    asked.clear();
    return all;
  }

  static void settle()
  {
    for (int i = 0; i < 3; ++i)
      QApplication::processEvents();
  }
};
