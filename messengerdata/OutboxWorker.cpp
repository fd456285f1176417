// The outbox's worker: its start-up, its loop, the send pass over the outbox folder, the reading
// of the post office's answers and the removal of handled messages.
#include "messengerdata/Outbox.h"
#include "messengerdata/Veskmail.h"
#include "network/HTTPexception.h"
#include "network/Log.h"
#include "network/PConnection.h"
#include "network/PSocket.h"
#include "network/ServerComm.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "platform/odb/odb_error.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "session/RefreshMessage.h"
#include "session/RequestMessage.h"
#include "utility/XException.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

namespace {

char const kServiceUnavailable[] = "503 Service Unavailable";
char const kNoAnswerToMail[] = "Failed to send message while talking to server.";
char const kLostConnection[] = "lost the connection with ";
// Recorded on a handled message that could not be filed; it is tried again at the next pass.
char const kFilingError[] = "FilingError";
// The messages one commit of the start's clean-up looks at.
constexpr uint32_t kCleaningSlice = 256;

// Whether a failure says nothing about the message itself: the service was not reached, the
// connection dropped or timed out, or the service was too busy to look at it.
bool SaysNothingAboutTheMessage(char const* text)
{
  return strstr(text, kServiceUnavailable) || strstr(text, kNoAnswerToMail) ||
         strstr(text, kLostConnection) || strstr(text, PSocket::kNoCnxnToServer) ||
         strstr(text, PConnection::k408requestTimeout);
}

} // namespace

bool Outbox::IsTransientFailure(XException const& error)
{
  if (SaysNothingAboutTheMessage(error.what()))
    return true;
  auto const* http = dynamic_cast<HTTPexception const*>(&error);
  char const* code = http ? http->getHTTPerrorCode() : nullptr;
  // Judged by the code: the text of a busy service's answer may say anything.
  return code && (strcmp(code, PConnection::k503serviceUnavailable) == 0 ||
                  strcmp(code, PConnection::k408requestTimeout) == 0);
}

void Outbox::InitializePrimary(SmartManager& db, char const* member, char const* password)
{
  std::lock_guard<std::mutex> guard(MprimaryLock);
  if (Mprimary)
    return;
  Outbox* const made = new Outbox(db, member, password);
  try {
    made->earlierRunsLast = made->lastQueuedName();
    if (!made->startTask(&Outbox::Initiate))
      throw XException("Could not start the outbox's task.");
  } catch (...) {
    delete made;
    throw;
  }
  Mprimary = made;
  MemberProfile::MmemberNameOrPasswordChangedCB.add(
    made, static_cast<CallBack::Method>(&Outbox::identityChanged), nullptr);
  ServerComm::MproxyChangedCBs.add(made, static_cast<CallBack::Method>(&Outbox::httpProxyChanged),
                                   nullptr);
  Dispatcher::MconnectionEstablishedCB.add(
    made, static_cast<CallBack::Method>(&Outbox::sendWatcherMessages), nullptr);
}

void Outbox::Initiate(void* outbox)
{
  try {
    static_cast<Outbox*>(outbox)->listen();
  } catch (...) {
  }
}

XString Outbox::identity() const
{
  XString member;
  XString password;
  copyIdentity(&member, &password);
  return member << "\n" << password.getConst();
}

void Outbox::identityChanged(void const* member)
{
  memberNameOrPasswordUpdated(member);
  queueMessages();
}

bool Outbox::isThereSomethingToDo()
{
  if (isTerminating())
    return true;
  ConnectStatus const status = getConnectedStatus();
  if (status == kInvalidLogin || status == kNoInternet)
    return false;
  if (mailQueued)
    return true;
  std::lock_guard<std::mutex> guard(pendingStatusLock);
  return !pendingStatuses.empty();
}

void Outbox::forgetHandledCancellations()
{
  std::set<std::string> names;
  {
    std::lock_guard<std::recursive_mutex> guard(cancelLock);
    if (cancelledNames.empty())
      return;
    names = cancelledNames;
  }
  xcptref<SmartObject> const outbox = getOutboxRef();
  std::lock_guard<std::recursive_mutex> guard(cancelLock);
  for (std::string const& name : names)
    if (!outbox || !outbox->getChildWithName(name.c_str()))
      cancelledNames.erase(name);
}

void Outbox::listen()
{
  RunningLoop running(*this);
  // On the worker, not on the starting thread: a long outbox would hold up the start.
  cleanUpEarlierRun();
  while (!isTerminating()) {
    try {
      getDB().attach();
      while (!isThereSomethingToDo()) {
        // A cancelled message still waiting (the connection is down) stays cancelled.
        forgetHandledCancellations();
        waitForWork();
      }
      if (isTerminating())
        break;
      if (mailQueued.exchange(false))
        sendQueuedMail();
      if (!isTerminating())
        sendPendingStatuses();
    } catch (XException const& error) {
      recover(error);
    } catch (std::exception const& error) {
      recover(XException(error.what()));
    }
  }
  tellWhatWaits();
}

void Outbox::tellWhatWaits()
{
  uint32_t waiting = 0;
  try {
    xcptref<SmartObject> const outbox = getOutboxRef();
    XStringList names;
    if (outbox)
      outbox->getChildNames(names);
    for (MeatIter it = names.getFirstHook(); !it.isNull();) {
      xcptref<SmartObject> const child = outbox->getChildWithName(names.getNext(it));
      // Refresh messages are made again at the next start; requests and mail are carried out then.
      if (child && child->isDerivedFrom(Message::GetType()) && !child->isDerivedFrom(RefreshMessage::GetType()) &&
          xcptref<Message>(child)->getSendStatus() == Message::kWaitingToBeSent)
        ++waiting;
    }
  } catch (XException const& error) {
    Log() << "Outbox: what waits in it at the end is not known: " << error.what();
    return;
  }
  if (waiting == 0)
    return;
  XString note;
  note << waiting << (waiting == 1 ? " request the service has not answered waits" : " requests the service has not answered wait")
       << " in the outbox: the next start sends " << (waiting == 1 ? "it." : "them.");
  Log() << "Outbox: " << note.getConst();
  std::fprintf(stderr, "Veskoffice: %s\n", note.getConst());
}

void Outbox::recover(XException const& error)
{
  if (getConnectedStatus() != kNoInternet)
    setConnectedStatus(kReconnect);
  handleError(error);
  if (isTerminating())
    return;
  Log() << "Outbox: " << error.what();
  // Without a connection the loop's wait for work is the pause.
  if (getConnectedStatus() != kNoInternet)
    sleep(kRetryInterval);
}

void Outbox::sendQueuedMail()
{
  xcptref<SmartObject> const outbox = getOutboxRef();
  if (!outbox)
    return;
  XStringList names;
  outbox->getChildNames(names);
  SaveSent const option = getSaveSentMsgOption();
  bool changed = false;
  bool requestsDone = false;
  bool cancelledRequests = false;
  bool allDelivered = true;
  // The refusals of the pass's requests, told once the pass is over.
  std::vector<XString> refusals;
  // The first failure that said nothing about its message: the pass is made again after the
  // retry wait.
  std::optional<XException> retry;
  // Notes a failure that says nothing about its message; whether it was one.
  auto const noteRetry = [&retry](XException const& error) {
    if (!IsTransientFailure(error))
      return false;
    if (!retry)
      retry = error;
    return true;
  };
  XString const member = memberName();

  // One message's turn: it takes the message under its write lock, does the work and stores its
  // outcome, the lock held throughout, so that another process of the member that drains this
  // outbox waits, and finds what this one handled handled. No lock of the outbox is held while the
  // service is waited for, so a window queues and lists meanwhile, nor one of what the work merely
  // read; the outbox's readers pass the message over (isUnderWay) from before it is taken to after
  // its outcome is stored. A process killed meanwhile repeats at most this message, and the service
  // tells the repeat by its key. Whether it was handled.
  auto const takeTurn = [&](char const* name, xcptref<Message> const& message) {
    UnderWay const underWay(*this, message, name);
    bool const plain = message->isOfType(Message::GetType());
    bool const isRequest = message->isDerivedFrom(RequestMessage::GetType());
    // Whether a message that is not waiting was handled, as its status says.
    auto const handledAsMarked = [&](XString const& status) {
      bool const handled = status == ServerComm::kServerOK || !plain;
      changed = changed || handled;
      return handled;
    };
    // Takes the message's write lock for the calling transaction, before anything of it is
    // read: another process of the member that drains this outbox waits here, and what it
    // handled meanwhile reads as handled. False while it is in the other process's turn, which
    // carries it out.
    auto const lockMessage = [&]() {
      try {
        modify(message)->touch();
        return true;
      } catch (odb_lock_error const& error) {
        if (!retry)
          retry = XException(error.what());
        return false;
      }
    };
    XString key;
    {
      SmartTransaction taking(getDB());
      if (!lockMessage())
        return false;
      XString status = message->getSendStatus();
      if (plain && status == ServerComm::kServerInvalidLogin && !(refusedIdentity == identity().getConst())) {
        // Refused for a login that has changed since: it is sent again.
        modify(message)->setSendStatus(Message::kWaitingToBeSent);
        status = Message::kWaitingToBeSent;
      }
      if (!(status == Message::kWaitingToBeSent))
        return handledAsMarked(status);
      if (isCancelled(name))
        return true;
      key = message->getXString(kIdempotencyKey, name);
    }

    std::optional<XException> failure;
    XString answer;
    // An exchange cut by the program's end tells nothing of the message, whatever the work made of
    // its failure (a request that reports its own): it waits, under its key, for the next start.
    unsigned const abandonedBefore = ServerComm::AbandonedOnThisThread();
    auto const abandoned = [abandonedBefore] { return ServerComm::AbandonedOnThisThread() != abandonedBefore; };
    {
      // The turn keeps the lock of its message, which another process of the member that drains
      // this outbox waits for; what the work reads besides is let go before the service is waited
      // for (the member's options, say, which his windows write meanwhile).
      ServerComm::ReadLocksGivenBackAtExchanges const readsLetGo;
      ServerComm::IdempotencyKey const keyed(key);
      try {
        if (isRequest) {
          try {
            modify(xcptref<RequestMessage>(message))->performRequest();
          } catch (HTTPexception const& error) {
            char const* code = error.getHTTPerrorCode();
            if (!code || strcmp(code, PConnection::k402paymentRequired) != 0)
              throw;
          }
        } else {
          Veskmail mail(message->getXString(Message::kAppendToURL, ""));
          mail.setRecipient(getRecipientFrom(message, true));
          XString password;
          copyIdentity(nullptr, &password);
          mail.setSender(member, password);
          answer = mail.send(message);
        }
      } catch (XException const& error) {
        if (abandoned() || noteRetry(error))
          return false;
        failure = error;
      } catch (std::exception const&) {
        if (abandoned())
          return false;
        changed = true;
        return true;
      }
    }
    if (abandoned())
      return false;
    if (!failure && !isRequest && noteRetry(XException(ServerComm::ParseServerResponse(answer).getConst())))
      return false;

    SmartTransaction recording(getDB());
    // Taken meanwhile by another process, its outcome is that process's; the key makes its
    // repeat at the service harmless.
    if (!lockMessage())
      return false;
    XString const status = message->getSendStatus();
    if (!(status == Message::kWaitingToBeSent))
      return handledAsMarked(status);
    try {
      if (failure)
        throw *failure;
      if (isRequest) {
        modify(message)->setSendStatus(ServerComm::kServerOK);
        return true;
      }
      // Answered: a mail deferred or refused for the login is sent again as new work.
      renewIdempotencyKey(message, name);
      changed = true;
      bool failed = false;
      bool handled = false;
      if (strstr(answer, ServerComm::kServerInvalidLogin)) {
        modify(message)->setSendStatus(ServerComm::kServerInvalidLogin);
        refusedIdentity = identity();
        handleError(XException(PConnection::k401unauthorized));
        failed = true;
      } else {
        handled = responseFromServer(answer, message);
        failed = !handled;
      }
      if (failed) {
        if (!message->isOld() && IsVisibleOutboxMessage(message))
          allDelivered = false;
        modify(message)->markAsOld();
      }
      return handled;
    } catch (XException const& error) {
      modify(message)->setSendStatus(error.what());
      if (isRequest)
        refusals.emplace_back(error.what());
      changed = true;
      return !plain;
    }
  };

  // A message that could not be taken now ends the pass: the ones behind it wait, so that the
  // outbox carries its messages out in the order they were queued. Once the program abandons its
  // exchanges to end, no message is taken: each would fail as a lost connection, and one that
  // reports its failure itself would be lost instead of carried out at the next start.
  for (MeatIter it = names.getFirstHook();
       !it.isNull() && !isTerminating() && !retry && !ServerComm::AreExchangesAbandoned();) {
    char const* name = names.getNext(it);
    xcptref<SmartObject> const child = outbox->getChildWithName(name);
    if (child && (!child->isDerivedFrom(Message::GetType()) || takeTurn(name, xcptref<Message>(child)))) {
      bool const request = child->isDerivedFrom(RequestMessage::GetType());
      // Known before the filing, which forgets the cancel.
      cancelledRequests = cancelledRequests || (request && isCancelled(name));
      fileHandled(outbox, name, child, option);
      requestsDone = requestsDone || request;
    }
  }
  // What a cancelled request carried (the chunks of a transfer stopped half way) is left behind
  // once it has gone from the outbox, after the collection its window started at its end: a
  // collection now, when the pass holds none of it any more, gives that room back.
  if (cancelledRequests) {
    try {
      getDB().startGarbageCollection();
    } catch (std::exception const& error) {
      Log() << "Outbox: no collection after cancelled requests: " << error.what();
    }
  }

  if (changed) {
    messageSentCBs.setAllArguments(reinterpret_cast<void const*>(uintptr_t(allDelivered ? 1 : 0)));
    messageSentCBs.execute();
  }
  if (requestsDone)
    requestsDoneCBs.execute();
  for (XString const& refusal : refusals)
    requestRefusedCBs.execute(&refusal);
  if (retry) {
    // Nothing was marked: the waiting messages are taken up again after the retry wait.
    mailQueued = true;
    throw *retry;
  }
}

bool Outbox::responseFromServer(XString& answer, xcptref<Message> message)
{
  XString const status = answer == Message::kWaitingToBeSent ? XString(answer)
                                                             : ServerComm::ParseServerResponse(answer);
  bool const delivered = status == ServerComm::kServerOK;
  xcptref<Message>::WriteAccess const write(message);
  write->setSendStatus(status);
  Message::MessageType const type = write->getMessageType();
  if (type == Message::kStandardMessage || type == Message::kQuickSendMessage) {
    if (status == Message::kWaitingToBeSent)
      write->setMessageType(Message::kWaitingAfterAnswer);
    else if (!delivered)
      write->setMessageType(type == Message::kQuickSendMessage ? Message::kQuickSendNotAccepted
                                                                : Message::kStandardNotAccepted);
  }
  return delivered;
}

void Outbox::fileHandledMessage(xcptref<SmartObject> const& outbox, char const* name,
                                xcptref<SmartObject> const& handled, SaveSent option)
{
  SmartTransaction filing(getDB());
  lockItemsOf(kOutbox);
  xcptref<SmartObject> const child = outbox->getChildWithName(name);
  // Filed already by another process of the member, and the name perhaps given again since.
  if (!child || !(child == handled))
    return;
  bool file = false;
  if (child->isOfType(Message::GetType())) {
    xcptref<Message> const message(child);
    Message::MessageType const type = message->getMessageType();
    // Only mail that was delivered is filed; a mail first deferred by the post office (type 8)
    // too.
    file = (type == Message::kStandardMessage || type == Message::kQuickSendMessage ||
            type == Message::kWaitingAfterAnswer) &&
           message->getSendStatus() == ServerComm::kServerOK;
  }
  if (!file || (option != kSaveInSentMessages && option != kSaveInRecipientsFolder)) {
    modify(outbox)->deleteChild(name);
    return;
  }
  xcptref<Message> const message(child);
  if (option == kSaveInSentMessages)
    moveToSentFolder(message, outbox);
  else
    moveToRecipientsFolder(message);
}

void Outbox::fileHandled(xcptref<SmartObject> const& outbox, char const* name,
                         xcptref<SmartObject> const& handled, SaveSent option)
{
  try {
    fileHandledMessage(outbox, name, handled, option);
  } catch (XException const& error) {
    // Recorded on the message, which stays to be filed again by the next pass; the others go
    // on.
    try {
      modify(handled)->setValue(kFilingError, error.what());
    } catch (XException const&) {
    }
    Log() << "Outbox: could not file " << name << ": " << error.what();
    return;
  }
  std::lock_guard<std::recursive_mutex> guard(cancelLock);
  cancelledNames.erase(name);
}

void Outbox::handleSentMessages(XStringList& names, SaveSent option)
{
  xcptref<SmartObject> const outbox = getOutboxRef();
  if (!outbox)
    return;
  for (MeatIter it = names.getFirstHook(); !it.isNull();) {
    char const* name = names.getNext(it);
    xcptref<SmartObject> const child = outbox->getChildWithName(name);
    if (child)
      fileHandled(outbox, name, child, option);
  }
}

namespace
{
std::mutex startRemovalsLock;
std::vector<Outbox::StartRemoval> startRemovals;

bool isRemovedAtStart(xcptref<SmartObject> const& message)
{
  std::lock_guard<std::mutex> const guard(startRemovalsLock);
  for (Outbox::StartRemoval const removal : startRemovals)
    if (removal(message))
      return true;
  return false;
}
} // namespace

void Outbox::AddStartRemoval(StartRemoval removal)
{
  std::lock_guard<std::mutex> const guard(startRemovalsLock);
  if (std::find(startRemovals.begin(), startRemovals.end(), removal) == startRemovals.end())
    startRemovals.push_back(removal);
}

XString Outbox::lastQueuedName()
{
  SmartTransaction reading(getDB());
  return Message::GetLastMessage(getOutboxRef());
}

unsigned long Outbox::removeStaleRefreshMessages(char const* lastOfEarlierRun)
{
  // Read before, and apart from, the slices: a slice locks nothing but the outbox's items and
  // messages after the items. A task that has written the member's options before it queues
  // would otherwise hold what the slice waits for while it waits for the items.
  SaveSent const option = getSaveSentMsgOption();
  unsigned long removed = 0;
  bool waiting = false;
  // The last name looked at: the next slice begins after it.
  XString looked;
  bool more = true;
  // A slice of messages per commit: the images of what was looked at are let go at each one.
  while (more && !isTerminating()) {
    SmartTransaction cleaning(getDB());
    if (!getOutboxRef())
      return removed;
    xcptref<SmartObject> const outbox = lockItemsOf(kOutbox);
    SmartIterator it = looked.isEmpty() ? outbox->getIterToFirstAbstractChild() : outbox->getIterToOrAfter(looked.getConst());
    XStringList stale;
    more = false;
    for (uint32_t count = 0; !it.isNull(); ++count) {
      if (count == kCleaningSlice) {
        more = true;
        break;
      }
      XString name;
      xcptref<SmartObject> const child = it.next(&name);
      if (strcmp(name.getConst(), looked.getConst()) == 0)
        continue;
      // The messages queued in this run sort after the earlier run's.
      if (strcmp(name.getConst(), lastOfEarlierRun) > 0)
        break;
      looked = name;
      if (!child)
        continue;
      if (child->isDerivedFrom(RefreshMessage::GetType()) || isRemovedAtStart(child)) {
        stale.addLast(name.getConst());
        continue;
      }
      // A request of an earlier run is still carried out, but its windows are gone; one whose
      // target was cleared before is not written again.
      if (child->isDerivedFrom(RequestMessage::GetType()) && xcptref<RequestMessage>(child)->isNotifyingTarget())
        modify(xcptref<RequestMessage>(child))->clearNotifyTarget();
      waiting = true;
    }
    handleSentMessages(stale, option);
    removed += stale.getLength();
  }
  // What waits is sent as soon as the connection allows, without a new message.
  if (waiting)
    mailQueued = true;
  return removed;
}

void Outbox::cleanUpEarlierRun()
{
  while (!isTerminating()) {
    try {
      getDB().attach();
      removeStaleRefreshMessages(earlierRunsLast.getConst());
      return;
    } catch (XException const& error) {
      Log() << "Outbox: the messages of the last run could not be looked at: " << error.what();
    } catch (std::exception const& error) {
      Log() << "Outbox: the messages of the last run could not be looked at: " << error.what();
    }
    // Nothing is carried out before they have been looked at.
    sleep(kRetryInterval);
  }
}
