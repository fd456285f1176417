#pragma once
// A sync centre on a real Marlobase2: one session as the Outlook add-in's, a second one, opened on
// demand, as the import's in the main program.
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "outlook/common/OutlookFolder.h"
#include "outlook/common/WexleyCentre.h"
#include "platform/odb/tests/OdbServer.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline std::vector<std::string> namesOf(XStringList const& list)
{
  std::vector<std::string> names;
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    names.emplace_back(list.getNext(it));
  return names;
}

inline std::vector<std::string> childNamesOf(xcptref<SmartObject> const& parent)
{
  std::vector<std::string> names;
  if (!parent)
    return names;
  for (SmartIterator it = parent->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    it.next(&name);
    names.emplace_back(name.getConst());
  }
  return names;
}

class SyncRecordsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    session.connect(server.configPath().c_str(), false, nullptr);
    SmartTransaction making(session);
    centre = WexleyCentre::Get(session);
  }

  void TearDown() override { WexleyCentre::Mdb = nullptr; }

  void setAccount(char const* entity, char const* id)
  {
    SmartTransaction setting(session);
    session.set(VedureraZeraruv::GetOptionPath(entity, VedureraZeraruv::kAccountID, VedureraZeraruv::kAccountInfo),
                id);
  }

  std::string entitiesAt(char const* folderPath)
  {
    xcptref<OutlookFolder> const folder = WexleyCentre::GetFolderByPath(centre, SmartPath(folderPath));
    return folder ? folder->getEntities().getConst() : "(none)";
  }

  OdbServer server;
  SmartManager session;
  xcptref<SmartObject> centre;
};
