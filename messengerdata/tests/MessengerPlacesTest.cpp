#include "messengerdata/Messenger.h"
#include "messengerdata/tests/MessengerTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using MessengerPlacesTest = MessengerDatabaseTest;

} // namespace

TEST(MessengerNamesTest, PlacesHangBelowTheMembersEntity)
{
  using PathOf = void (*)(char const*, SmartPath&);
  struct Place
  {
    PathOf of;
    char const* path;
  };
  for (Place const& place :
       {Place{&Messenger::GetOptionsPath, "Tormix~Profiler~Entities~ann~Messenger~Options"},
        Place{&Messenger::GetPostOfficePath, "Tormix~Profiler~Entities~ann~PostOffice"},
        Place{&Messenger::GetContactsPath, "Tormix~Profiler~Entities~ann~PostOffice~Contacts"},
        Place{&Messenger::GetVFSPath, "Tormix~Profiler~Entities~ann~Messenger~MsgVFSystem"}}) {
    SmartPath path("earlier~content");
    place.of("ann", path);
    EXPECT_STREQ(path, place.path);
  }
  SmartPath path;
  EXPECT_EQ(smartFailure([&] { Messenger::GetOptionsPath("a~b", path); }).first, 8u);
  EXPECT_STREQ(Messenger::kSavedMessages, "Saved Messages");
  EXPECT_STREQ(Messenger::kVeskScriptMIMEtype, "application/Veskscript");
  EXPECT_STREQ(Messenger::kVendor, "Tormix");
}

TEST_F(MessengerPlacesTest, TheMessageFileSystemRootIsMadeOnce)
{
  MakeMember(session, "ann");
  xcptref<SmartObject> const root = Messenger::GetVFSystem(session, "ann");
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->isOfType("SmartObject"));
  EXPECT_EQ(Messenger::GetVFSystem(session, "ann"), root);
  EXPECT_EQ(session.getObject("Tormix~Profiler~Entities~ann~Messenger~MsgVFSystem"), root);

  // A member that has no entity yet gets one made as the profile's directory makes them.
  xcptref<SmartObject> const other = Messenger::GetVFSystem(session, "Bob");
  EXPECT_TRUE(ProfilerRoot::GetEntities(session)->isOfType("Entities"));
  EXPECT_EQ(session.getObject("Tormix~Profiler~Entities~bob~Messenger~MsgVFSystem"), other);
}

TEST_F(MessengerPlacesTest, SessionsAskingAtOnceGetOneRoot)
{
  MakeMember(session, "ann");
  constexpr int kSessions = 3;
  std::vector<SmartManager> sessions(kSessions);
  std::vector<uint64_t> ids(kSessions, 0);
  std::vector<std::thread> tasks;
  for (int i = 0; i < kSessions; ++i) {
    sessions[i].connect(server.configPath().c_str(), false, nullptr);
    tasks.emplace_back([&, i] { ids[i] = SmartObject::GetObjectID(Messenger::GetVFSystem(sessions[i], "ann")); });
  }
  for (std::thread& task : tasks)
    task.join();
  EXPECT_NE(ids[0], 0u);
  EXPECT_EQ(ids, std::vector<uint64_t>(kSessions, ids[0]));
}
