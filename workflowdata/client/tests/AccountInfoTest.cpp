// The member's account record at the workflow centre: what its tests answer, its export form and
// its way back in, and a copy kept in a real database.
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "platform/odb/tests/OdbServer.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string exportedAccount(xcptref<SmartObject> const& obj)
{
  XString text;
  obj->exportTo(text);
  return text.getConst();
}

} // namespace

TEST(AccountInfoTest, ANewRecordIsADemoAccountOfAContact)
{
  xcptref<AccountInfo> const account(new AccountInfo());
  EXPECT_TRUE(account->isTrialKit());
  EXPECT_FALSE(account->isEnterprise());
  EXPECT_FALSE(account->isResource());
  EXPECT_FALSE(account->isAdmin());
  EXPECT_FALSE(account->canCreateEncryptionKey());
  EXPECT_FALSE(account->hasEncryptionKey());
  EXPECT_FALSE(account->isContactAccessLoggingEnabled());
  EXPECT_EQ(account->getPercentSystemUsage(), 0);
  EXPECT_EQ(account->getServerVersion(), 0u);
  EXPECT_EQ(account->getWfCid(), "");
  EXPECT_EQ(account->getYourContactID(), "");
}

TEST(AccountInfoTest, EachTestReadsItsField)
{
  struct
  {
    uint8_t value;
    bool resource;
    bool admin;
    bool canCreateKey;
    bool hasKey;
  } const rows[] = {
      {0, false, false, false, false},
      {1, true, false, true, false},
      {2, false, false, false, false},
      {3, true, true, true, true},
  };
  xcptref<AccountInfo> const account(new AccountInfo());
  for (auto const& row : rows) {
    SCOPED_TRACE(int(row.value));
    modify(account)->setYourResourceType(static_cast<AccountInfo::ResourceType>(row.value));
    modify(account)->setEncryptionKeyStatus(row.value);
    EXPECT_EQ(account->isResource(), row.resource);
    EXPECT_EQ(account->isAdmin(), row.admin);
    EXPECT_EQ(account->canCreateEncryptionKey(), row.canCreateKey);
    EXPECT_EQ(account->hasEncryptionKey(), row.hasKey);
  }
  for (uint8_t type = 0; type <= 6; ++type) {
    modify(account)->setWfCtype(type);
    EXPECT_EQ(account->isTrialKit(), type == AccountInfo::kAccountTypeDemo);
    EXPECT_EQ(account->isEnterprise(), type == AccountInfo::kAccountTypeEnterprise);
  }
  modify(account)->setValue(AccountInfo::kContactAccessLoggingEnabled, true);
  EXPECT_TRUE(account->isContactAccessLoggingEnabled());
}

TEST(AccountInfoTest, ExportsWithItsLabelsAndImportsWhole)
{
  xcptref<AccountInfo> const account(new AccountInfo());
  {
    xcptref<AccountInfo>::WriteAccess a(account);
    a->setName(VedureraZeraruv::kAccountInfo);
    a->setValue(AccountInfo::kContactAccessLoggingEnabled, true);
    a->setEncryptionKeyStatus(AccountInfo::kCreated);
    a->setValue(AccountInfo::kOutlookMaintainer, "carol");
    a->setPercentSystemUsage(42);
    a->setServerVersion(20070307);
    a->setWfCid("WF-1001");
    a->setWfCtype(AccountInfo::kAccountTypeEnterprise);
    a->setYourContactID("C77");
    a->setYourResourceType(AccountInfo::kAdmin);
  }
  std::string const text = exportedAccount(account);
  EXPECT_EQ(text, "Version 20060406\n"
                  "NumLines 000000012\n"
                  "AccountInfo AccountInfo\n"
                  " ContactAccessLoggingEnabled 1\n"
                  " EncryptionKeyStatus 3 (kCreated)\n"
                  " OutlookMaintainer carol\n"
                  " PercentSystemUsage 42\n"
                  " ServerVersion 20070307\n"
                  " WfCid WF-1001\n"
                  " WfCtype 5 (kAccountTypeEnterprise)\n"
                  " YourContactID C77\n"
                  " YourResourceType 3 (kAdmin)\n");

  SmartManager session;
  XString name;
  xcptref<SmartObject> const back = session.importFrom(XString(text.c_str()), &name, nullptr);
  ASSERT_TRUE(back);
  ASSERT_TRUE(back->isOfType(AccountInfo::GetType()));
  modify(back)->setName(name);
  EXPECT_EQ(exportedAccount(back), text);
  xcptref<AccountInfo> const read(back);
  EXPECT_TRUE(read->isEnterprise());
  EXPECT_TRUE(read->isAdmin());
  EXPECT_TRUE(read->hasEncryptionKey());
  EXPECT_EQ(read->getWfCid(), "WF-1001");
  EXPECT_EQ(read->getYourContactID(), "C77");
  EXPECT_EQ(read->getXString(AccountInfo::kOutlookMaintainer), "carol");
  EXPECT_EQ(read->getPercentSystemUsage(), 42);
  EXPECT_EQ(read->getServerVersion(), 20070307u);
}

TEST(AccountInfoTest, AStoredCopyIsReadByAnotherSession)
{
  OdbServer server;
  char const* const path = "Profiler~Entities~alice~VedureraZeraruv~Options~AccountInfo";
  {
    SmartManager session;
    session.connect(server.configPath().c_str(), false, nullptr);
    xcptref<AccountInfo> const account(new AccountInfo());
    modify(account)->setWfCid("WF-1001");
    modify(account)->setYourResourceType(AccountInfo::kResource);
    SmartTransaction writing(session);
    session.set(path, xcptref<SmartObject>(account));
  }
  SmartManager other;
  other.connect(server.configPath().c_str(), false, nullptr);
  xcptref<SmartObject> const stored = other.getObject(path);
  ASSERT_TRUE(stored);
  ASSERT_TRUE(stored->isOfType(AccountInfo::GetType()));
  EXPECT_EQ(xcptref<AccountInfo>(stored)->getWfCid(), "WF-1001");
  EXPECT_TRUE(xcptref<AccountInfo>(stored)->isResource());
  EXPECT_FALSE(xcptref<AccountInfo>(stored)->isAdmin());
  // Windows read single values of the copy by name.
  EXPECT_EQ(other.getXString((std::string(path) + "~" + AccountInfo::kWfCid).c_str(), ""), "WF-1001");
}
