// The answer of the Messages tab to a double click on a message waiting in the Outbox: why it waits,
// and the post office's pages for the two states the member can act on.
#include "messenger/MessagesPanel.h"

#include "controls/QtObjectFinder.h"
#include "messenger/FoldersListView.h"
#include "messenger/MessengerPageEvent.h"
#include "messengerdata/Aliases.h"
#include "objectwidgets/SmartListView.h"
#include "messengerdata/PostOfficeBox.h"
#include "network/HTMLcontent.h"
#include "network/ServerComm.h"
#include "platform/modal/ModalQuestion.h"
#include "session/Dispatcher.h"
#include "session/Message.h"
#include "skillsdk/Authenticator.h"
#include "utility/CLocale.h"
#include "utility/Stringer.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Opens the post-office function's page with the query, when a session can be authenticated.
void OpenPostOfficePage(SmartManager& db, char const* function, XString const& query)
{
  XString sessionID;
  XString error;
  if (!Authenticator::GetAuthenticatedSessionID(db, sessionID, error))
    return;
  XString const address = PostOfficeBox::GetPostOfficeFunctionURL(function, ServerComm::GetServerPort(),
                                                                   query.getConst(), false, false,
                                                                   sessionID.getConst());
  HTMLcontent::OpenPageInBrowser(address.getConst());
}

XString UrlSafe(char const* text)
{
  XString safe(text);
  Stringer::MakeURLsafe(safe);
  return safe;
}
} // namespace

void MessagesPanel::explainOutboxMessage()
{
  if (!Dispatcher::IsInitialized() || !Dispatcher::Get().isConnected()) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Waiting for Internet Connection"),
                       tr("Message is waiting in the Outbox until an Internet connection is available."));
    return;
  }
  xcptref<SmartObject> const object = mSelectedMessage ? mSelectedMessage->getObjectRef() : nullptr;
  if (object && object->isOfType(Message::GetType()))
    displaySendStatus(xcptref<Message>(object));
  else
    ModalQuestion::Box(QMessageBox::Information, this, tr("Outbox"),
                       tr("This is a Veskoffice's system message waiting in Outbox to be sent"));
}

void MessagesPanel::displaySendStatus(xcptref<Message> message)
{
  XString status = message->getSendStatus();
  if (std::strcmp(status.getConst(), ServerComm::kServerOK) == 0)
    return;
  bool const needsPermission = std::strcmp(status.getConst(), ServerComm::kServerRequestNeedsAuth) == 0;
  bool const incomplete = std::strcmp(status.getConst(), ServerComm::kServerSendNotComplete) == 0;
  XString const recipient = message->getRecipient();
  Stringer::Replace(status, "#RECIPIENT#", recipient.getConst());
  if (status.getLength() >= 4 && CLocale::ToDouble(std::string(status.getConst(), 3).c_str()) != 0)
    status = XString(status.getConst() + 4);
  QString const text = QString::fromUtf8(status.getConst());
  if (!needsPermission && !incomplete) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Vesk Messenger"), text);
    return;
  }
  if (!AskYes(QMessageBox::Warning, tr("Vesk Messenger"), text, QMessageBox::Yes)) {
    transferToSendPanel(message);
  } else if (needsPermission) {
    requestContactPermission(recipient.getConst());
  } else {
    XString recipients = message->getRecipient();
    Aliases::ReplaceAlias(recipients, mMemberName.getConst(), mDB);
    viewSendDetails(recipients.getConst());
  }
}

void MessagesPanel::transferToSendPanel(xcptref<Message> message)
{
  if (!message)
    return;
  SmartPath path(mCurrentPath);
  path.addBranch(SmartListView::NameOf(message).getConst());
  auto* const data = new XString(path.getConst());
  unsigned long const type =
    message->getMessageType() == 10 ? MessengerPageEvent::ResendQuickMessage : MessengerPageEvent::ResendMessage;
  if (!QtObjectFinder::PostCustomEventToAncestorWithName(this, MessengerPageEvent::kPageName, type, data))
    delete data;
}

void MessagesPanel::requestContactPermission(char const* recipient)
{
  XString query("&recipient=");
  query << UrlSafe(recipient).getConst();
  OpenPostOfficePage(mDB, "requestContactPermission", query);
}

// The recipients come from another member's message: they are made URL-safe so that they cannot add
// parameters of their own to the request.
void MessagesPanel::viewSendDetails(char const* recipients)
{
  XString query("&to=");
  query << UrlSafe(recipients).getConst() << "&subject=SendAttempt&reportOnly=1";
  OpenPostOfficePage(mDB, "sendMessage", query);
}
