#pragma once
// The member's open chat windows, one per partner, and the routing of incoming chat messages:
// a message from a partner whose window is open goes to that window; otherwise the partner's
// invitations waiting in the inbox are marked as taken over (kind 7) and the messenger page is
// told to refresh its views.
//
// One collection per process, made by InitializePrimary. routeMessage runs on the task that
// delivers incoming messages: it finds the window and posts to it under the list's lock, and a
// window leaves the list before it is deleted, so that no event goes to a deleted window.
#include "platform/fidrel/DialogCollection.h"
#include "utility/XObject.h"

#include <memory>

class ChatMessageData;
class ChatWnd;
class QWidget;
class SmartManager;

class ChatDlgs : public DialogCollection, public XObject
{
public:
  static char const* const kChatRefused;

  // Makes the collection (once) and routes incoming chat messages to it.
  static void InitializePrimary(QWidget* page, SmartManager& db);
  static ChatDlgs& Get();
  static bool IsInitialized();
  // Deletes the collection (at the skill set's unloading, and for tests); its windows stay open.
  static void Destroy();
  // Stops the routing and empties the list.
  ~ChatDlgs() override;

  ChatWnd* getForMember(char const* name) const;
  // Starts a chat with each recipient (an alias of the member stands for its members); false,
  // and no chat, while the computer is offline.
  bool beginChatWith(QWidget* parent, char const* member, char const* recipients, char const* message);
  // Messenger::MmessageReceivedCB: the argument is the Dispatch of a chat message.
  void routeMessage(void const* dispatch);
  // Shows the dispatched message's refusal in the window of its recipient.
  void chatRefused(void const* dispatch);

protected:
  explicit ChatDlgs(QWidget* page);
  void startChatSession(QWidget* parent, char const* member, char const* recipient, char const* message);

private:
  // Posts the record to the partner's window as a ChatWndEvent::ChatRecord; false, and the
  // record kept, when the partner has none.
  bool postToWindowOf(char const* partner, std::unique_ptr<ChatMessageData>& record) const;
  // Marks the partner's waiting invitations as taken over; one RefreshViews to the page each.
  void markInvitationsTakenOver(SmartManager& db, char const* member, ChatMessageData const& record) const;

  QWidget* mPage;
};
