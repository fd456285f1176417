#pragma once
// The messenger's inbox: an Inbox whose listen request ("listenForMessages", "forceMessagesHere"
// after "203 Already connected", then "waitForMessages") announces the member's own status
// ("&status=", "&description=" made URL-safe, "&eta=" when there is a return time), and whose
// synchronisation fetches the messages the post office holds for the member ("retrieveMessages"
// on the inbox's session), merges them into the member's E~Messenger~MessagesToDispatch and
// acknowledges the last of them ("deleteMessages" with "&lastRetrieved=" its name, URL-safe), so
// that the post office may drop what was merged. An answer that does not import whole, or
// imports to nothing, merges and acknowledges nothing.
#include "messengerdata/Inbox.h"

#include <atomic>
#include <cstdint>

class MessengerInbox : public Inbox
{
public:
  MessengerInbox(SmartManager& db, char const* member, char const* password, void (*fn)(void const*),
                 void const* data, char const* version, bool log);
  MessengerInbox(SmartManager& db, char const* member, char const* password, void* object, CallBack::Method fn,
                 void const* data, char const* version, bool log);
  ~MessengerInbox() override;

  // Pending buddy requests as last retrieved: always 0 (they come through the request messages).
  uint32_t getNumRequests() const { return numRequests; }

  // The path of the member's MessagesToDispatch branch.
  static void GetMessagesToDispatchPath(char const* member, SmartPath& path);

protected:
  void setFunctionNames();
  void appendListenURLattributes(XString& url) const override;
  void appendBuddyStatus(XString& url) const;
  void syncWithServer() override;
  void retrieve();
  // Acknowledges the last message retrieve merged; nothing when it merged none.
  void removeFromServer();
  uint32_t retrieveRequests();
  void retrieveBuddyUpdate();
  void dispatchMessages();

private:
  std::atomic<uint32_t> numRequests{0};
  // The name of the last message of the latest merge; empty once acknowledged.
  XString lastMerged;
};
