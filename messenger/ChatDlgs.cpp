/*
 * Starts chats on the member's request and directs incoming chat messages to the window of the
 * partner. beginChatWith checks the connection, expands aliases and passes each name to
 * startChatSession, which opens a session only for a buddy who is online. Incoming messages arrive
 * through the Messenger callback in routeMessage, are copied into a record and posted to the
 * partner's window as an event. Without such a window the matching invitations in the inbox are
 * marked instead. InitializePrimary must run before Get, which throws otherwise.
 */
#include "messenger/ChatDlgs.h"

#include "messenger/ChatMessageData.h"
#include "messenger/ChatWnd.h"
#include "messenger/MessengerPageEvent.h"

#include "messengerdata/Aliases.h"
#include "messengerdata/Buddy.h"
#include "messengerdata/Messenger.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/nembry/IConnect.h"
#include "session/Dispatch.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <QCoreApplication>
#include <QWidget>

char const* const ChatDlgs::kChatRefused = "*** CHAT REFUSED ***";

namespace
{
std::unique_ptr<ChatDlgs> primaryChats;

QString const kVeskAgent = QStringLiteral("Vesk Agent");
QString const kRecipientError = QStringLiteral("Chat Recipient Error");

void warnRecipient(QString const& text)
{
  ModalQuestion::Box(QMessageBox::Warning, nullptr, kRecipientError, text);
}

// The record of a dispatched chat message.
std::unique_ptr<ChatMessageData> recordOf(xcptref<Message> const& message)
{
  auto record = std::make_unique<ChatMessageData>();
  record->sender = message->getSender();
  record->recipient = message->getRecipient();
  record->subject = message->getSubject();
  record->messageType = message->getMessageType();
  return record;
}
} // namespace

ChatDlgs::ChatDlgs(QWidget* page)
  : DialogCollection(page)
  , mPage(page)
{
}

// The callback holds a plain pointer to this object, so it is cleared before the collection goes
// away.
ChatDlgs::~ChatDlgs()
{
  // The list itself is emptied by the collection.
  Messenger::MmessageReceivedCB.nullify();
}

void ChatDlgs::InitializePrimary(QWidget* page, SmartManager& db)
{
  // A second call changes nothing: the first page stays in use until Destroy.
  if (primaryChats)
    return;
  // The constructor is protected, so make_unique cannot call it.
  primaryChats.reset(new ChatDlgs(page));
  Messenger::MmessageReceivedCB.setCallBack(primaryChats.get(), static_cast<CallBack::Method>(&ChatDlgs::routeMessage),
                                            nullptr);
}

ChatDlgs& ChatDlgs::Get()
{
  if (!primaryChats)
    throw XException("The chat windows are not initialized.");
  return *primaryChats;
}

bool ChatDlgs::IsInitialized()
{
  return primaryChats != nullptr;
}

void ChatDlgs::Destroy()
{
  primaryChats.reset();
}

ChatWnd* ChatDlgs::getForMember(char const* name) const
{
  // The cast relies on this collection holding nothing but ChatWnd windows. Null when no window
  // matches.
  return static_cast<ChatWnd*>(
    forEachWnd([name](QWidget* window) { return static_cast<ChatWnd*>(window)->isForMember(name); }));
}

bool ChatDlgs::beginChatWith(QWidget* parent, char const* member, char const* recipients, char const* message)
{
  if (!IConnect::IsConnected()) {
    int const answer = ModalQuestion::Box(
      QMessageBox::Warning, nullptr, kVeskAgent,
      QStringLiteral("You cannot start a chat session unless you are connected to the Internet.\nCheck your Internet "
                     "connection, then try again.\n\nWould you like to initiate an Internet connection now?"),
      QStringLiteral("Yes"), QStringLiteral("No"), QString(), 0, 1);
    // The answer is the index of the button: 0 is Yes, 1 is No and also stands for Escape.
    if (answer == 0 && !IConnect::InitiateDialUpConnection(true))
      ModalQuestion::Box(QMessageBox::Critical, parent, kVeskAgent,
                         QStringLiteral("Could not establish an Internet connection"));
    // False even after a successful dial-up; the chat has to be started again by the caller.
    return false;
  }
  // A copy, because ReplaceAlias rewrites its argument and the text as given is still needed when
  // nothing was replaced.
  XString expanded(recipients);
  if (!Aliases::ReplaceAlias(expanded, member, SkillSetManager::GetDB())) {
    startChatSession(parent, member, recipients, message);
    return true;
  }
  XStringList pieces;
  pieces.split(expanded, ',');
  for (uint32_t i = 0; i < pieces.getLength(); ++i) {
    // "ann, bob,," gives "ann" and "bob": the space is trimmed and the empty pieces are skipped.
    XString piece(pieces.getAtIndex(i));
    piece.trim();
    if (!piece.isEmpty())
      startChatSession(parent, member, piece, message);
  }
  // True means the attempt was made; single recipients may still have been turned down with a
  // warning.
  return true;
}

void ChatDlgs::startChatSession(QWidget* parent, char const* member, char const* recipient, char const* message)
{
  Q_UNUSED(parent);
  XString const who(recipient);
  // These two names skip the buddy lookup and the status check, so they need no entry in the buddy
  // list.
  if (!(who == "support") && !(who == "sales")) {
    SmartManager& db = SkillSetManager::GetDB();
    xcptref<SmartObject> const entry = Buddy::GetBuddy(db, member, recipient);
    QString const quoted = QStringLiteral("\"") + QString::fromUtf8(recipient) + QStringLiteral("\"");
    // Tested first, since the status below is read from the entry.
    if (entry.isNull()) {
      warnRecipient(QStringLiteral("Cannot retreive status of recipient: ") + quoted + QStringLiteral("."));
      return;
    }
    if (xcptref<Buddy>(entry)->getStatus() != BuddyStatus::kOnline) {
      warnRecipient(QStringLiteral("Cannot initiate Chat.\nMember: ") + quoted + QStringLiteral(" is not available."));
      return;
    }
  }
  ChatWnd::startSession(member, recipient, Outbox::Get().getVFS(), message);
}

bool ChatDlgs::postToWindowOf(char const* partner, std::unique_ptr<ChatMessageData>& record) const
{
  // Posted under the list's lock: the window cannot leave the list, let alone be deleted, meanwhile.
  return forEachWnd([&](QWidget* window) {
           // The record is moved only after the match, so it is still whole when no window is
           // found; routeMessage goes on to use it.
           if (!static_cast<ChatWnd*>(window)->isForMember(partner))
             return false;
           // Qt's event queue takes ownership of the event and deletes it after delivery.
           QCoreApplication::postEvent(window, new ChatMessageEvent(ChatWndEvent::ChatRecord, std::move(record)));
           return true;
         }) != nullptr;
}

void ChatDlgs::routeMessage(void const* argument)
{
  auto const& dispatch = *static_cast<Dispatch const*>(argument);
  std::unique_ptr<ChatMessageData> record = recordOf(dispatch.getMessage());
  // A copy of its own, because the record is moved away while the partner's name is still in use.
  XString const sender = record->sender;
  if (postToWindowOf(sender, record))
    return;
  markInvitationsTakenOver(dispatch.getDB(), dispatch.getMemberName(), *record);
}

void ChatDlgs::markInvitationsTakenOver(SmartManager& db, char const* member, ChatMessageData const& record) const
{
  // A folder store of this task's own: the outbox's belongs to the GUI thread.
  SmartVFS vfs(db, Messenger::GetVFSystem(db, member), "");
  int marked = 0;
  {
    SmartTransaction marking(db);
    xcptref<SmartVFSFolder> const inbox = vfs.getFolder(Messenger::kInbox);
    xcptref<SmartObject> const items = inbox ? inbox->getItemsReadOnly() : xcptref<SmartObject>();
    if (items.isNull())
      return;
    for (SmartIterator it = items->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<Message> const item(it.next(nullptr));
      // Only invitations from this sender to this recipient count; other messages and other
      // partners' invitations stay as they are.
      if (item->getMessageType() != Message::kChatStart || !(item->getSender() == record.sender) ||
          !(item->getRecipient() == record.recipient))
        continue;
      // The items were fetched read-only, so write access is taken just for the records that
      // change.
      modify(item)->setMessageType(Message::kChatTakenOver);
      ++marked;
    }
  }
  if (!mPage)
    return;
  // Each event owns its record, hence a fresh copy for each one. Three marked invitations post
  // three events, none marked posts none.
  for (int i = 0; i < marked; ++i)
    QCoreApplication::postEvent(mPage, new ChatMessageEvent(MessengerPageEvent::RefreshViews,
                                                            std::make_unique<ChatMessageData>(record)));
}

void ChatDlgs::chatRefused(void const* argument)
{
  auto const& dispatch = *static_cast<Dispatch const*>(argument);
  std::unique_ptr<ChatMessageData> record = recordOf(dispatch.getMessage());
  record->subject = kChatRefused;
  // The refused message was sent from here, so the partner is its recipient, whereas routeMessage
  // looks for the sender.
  XString const recipient = record->recipient;
  // The result is not needed: without an open window the refusal is dropped and the inbox is left
  // alone.
  postToWindowOf(recipient, record);
}
