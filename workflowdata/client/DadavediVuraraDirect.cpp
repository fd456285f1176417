// The bulk operations that are sent at once and waited for: the padlock operations and the
// rebuilding of project summaries (a collection sent by PUT and removed afterwards, whatever the
// answer), and the detaching of sub-projects.
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartObject.h"
#include "officedata/documents/DigitalItem.h"
#include "utility/XStringList.h"

xcptref<SmartObject> DadavediVuraraAPI::NewCollection()
{
  return xcptref<SmartObject>(new SmartObject());
}

void DadavediVuraraAPI::sendCollectionNow(XString const& query, xcptref<SmartObject> collection)
{
  // The collection goes when the operation ends, also when the request fails.
  SmartHammer const removal(collection);
  XString answer = put(query, BodyOf(collection, false));
  ServerComm::VerifyIsOK(answer);
}

void DadavediVuraraAPI::changePadlocksOnProjects(char const* function, XStringList const& projectIDs)
{
  XString query("&function=");
  query << (function ? function : "");
  sendCollectionNow(query, SmartObject::CreateCollectionFrom(projectIDs));
}

void DadavediVuraraAPI::applyPadlockToProjects(char const* padlockID, XStringList const& projectIDs)
{
  XString function("applyPadlockToProjects");
  AppendPair(function, "padlockID", padlockID);
  changePadlocksOnProjects(function, projectIDs);
}

void DadavediVuraraAPI::removePadlocksFromProjects(XStringList const& projectIDs)
{
  changePadlocksOnProjects("removePadlocksFromProjects", projectIDs);
}

void DadavediVuraraAPI::rebuildProjectSummaries(XStringList const& projectIDs, XStringList const& padlockIDs)
{
  xcptref<SmartObject> const collection = NewCollection();
  SmartHammer removal(collection);
  modify(collection)->addChild(DigitalItem::kProjects, SmartObject::CreateCollectionFrom(projectIDs));
  modify(collection)->addChild(DigitalItem::kPadlocks, SmartObject::CreateCollectionFrom(padlockIDs));
  removal.setTarget(nullptr);
  sendCollectionNow("&function=rebuildProjectSummaries", collection);
}

void DadavediVuraraAPI::detatchFromParentProject(XStringList& projectIDs)
{
  XString query("&function=detachFromParentProject&ids=");
  for (MeatIter it = projectIDs.getFirstHook(); !it.isNull();)
    query << URLsafe(projectIDs.getNext(it)).getConst() << ",";
  getVerified(query);
}
