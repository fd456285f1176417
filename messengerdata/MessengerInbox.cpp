#include "messengerdata/MessengerInbox.h"

#include "messengerdata/BuddyStatus.h"
#include "messengerdata/Messenger.h"
#include "network/HTMLcontent.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "session/Message.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "utility/XException.h"

namespace {

char const kNoRetrieval[] = "Broken pipe prevented message retrieval.";
char const kRetrieveWriteFailed[] = "Failed to write retrieve() HTTP header while retrieving messages.";
char const kNoMessageRemoval[] = "Broken pipe prevented message removal from server.";
char const kMessageRemovalFailed[] = "Failed to remove messages from server.  Server responded with \"";

} // namespace

MessengerInbox::MessengerInbox(SmartManager& db, char const* member, char const* password, void (*fn)(void const*),
                               void const* data, char const* version, bool log)
  : Inbox(db, member, password, fn, data, version, log)
{
  setFunctionNames();
}

MessengerInbox::MessengerInbox(SmartManager& db, char const* member, char const* password, void* object,
                               CallBack::Method fn, void const* data, char const* version, bool log)
  : Inbox(db, member, password, object, fn, data, version, log)
{
  setFunctionNames();
}

MessengerInbox::~MessengerInbox()
{
  // The task's synchronisation uses this object's members.
  stopListening();
}

void MessengerInbox::setFunctionNames()
{
  listenFunction = "listenForMessages";
  reconnectFunction = "forceMessagesHere";
  waitFunction = "waitForMessages";
}

void MessengerInbox::GetMessagesToDispatchPath(char const* member, SmartPath& path)
{
  Messenger::GetOptionsPath(member, path);
  path.replaceLastBranch(kMessagesToDispatch);
}

void MessengerInbox::appendListenURLattributes(XString& url) const
{
  appendBuddyStatus(url);
}

void MessengerInbox::appendBuddyStatus(XString& url) const
{
  XString member;
  copyIdentity(&member, nullptr);
  xcptref<SmartObject> const found = BuddyStatus::GetFor(getDB(), member);
  if (!found || !found->isDerivedFrom(BuddyStatus::GetType()))
    return;
  xcptref<BuddyStatus> const status(found);
  XString description = status->getDescription();
  Stringer::MakeURLsafe(description);
  url << "&status=" << static_cast<uint16_t>(status->getStatus()) << "&description=" << description.getConst();
  if (status->hasETA())
    url << "&eta=" << status->getETA().getDateTime();
}

void MessengerInbox::syncWithServer()
{
  numRequests = retrieveRequests();
  retrieveBuddyUpdate();
  retrieve();
}

uint32_t MessengerInbox::retrieveRequests()
{
  return 0;
}

void MessengerInbox::retrieveBuddyUpdate() {}

void MessengerInbox::dispatchMessages() {}

void MessengerInbox::retrieve()
{
  if (!isSocketUsable())
    throw XException(kNoRetrieval);
  XString safeID = getSessionID();
  Stringer::MakeURLsafe(safeID);
  XString path("/cgistub?page=session&function=retrieveMessages&sessionID=");
  path << safeID.getConst();
  if (!writeRequest(path))
    throw XException(kRetrieveWriteFailed);
  XString answer;
  getResponse(answer);
  HTMLcontent::StripHTMLheader(answer);
  if (answer.startsWith(kSessionClosed))
    throw XException(kSessionClosed);
  xcptref<SmartObject> const received = getDB().importFrom(answer, nullptr, nullptr);
  if (!received)
    return;
  XString const last = Message::GetLastMessage(received);
  XString member;
  copyIdentity(&member, nullptr);
  SmartPath target;
  GetMessagesToDispatchPath(member, target);
  {
    SmartTransaction merging(getDB());
    getDB().mergeBranch(received, target, false);
  }
  lastMerged = last;
  removeFromServer();
  dispatchMessages();
}

void MessengerInbox::removeFromServer()
{
  if (lastMerged.isEmpty())
    return;
  if (!isSocketUsable())
    throw XException(kNoMessageRemoval);
  XString safeID = getSessionID();
  Stringer::MakeURLsafe(safeID);
  XString last(lastMerged);
  Stringer::MakeURLsafe(last);
  XString path("/cgistub?page=session&function=deleteMessages&sessionID=");
  path << safeID.getConst() << "&lastRetrieved=" << last.getConst();
  writeRequest(path);
  XString answer;
  getResponse(answer);
  if (answer.find(kServerOK) < 0)
    throw XException(kMessageRemovalFailed) << answer.getConst() << "\".";
  lastMerged.empty();
}
