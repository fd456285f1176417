// The messenger front's sending of mail that the service hands back, through the member's own
// SMTP server or the service's.
#include "messengerdata/Messenger.h"
#include "messengerdata/Outbox.h"
#include "messengerdata/SendThruAltSMTPmessage.h"
#include "network/Log.h"
#include "network/PMail.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "profiles/ProfilerRoot.h"
#include "profiles/ProtectedPassword.h"
#include "session/Dispatch.h"
#include "session/Message.h"
#include "utility/AsciiCase.h"
#include "utility/XException.h"

#include <string>
#include <strings.h>

namespace {

// The address in a sender text: the part between "<" and ">" when there is one, else the
// whole text, without surrounding blanks.
XString senderAddressOf(XString const& sender)
{
  std::string const text(sender.getConst());
  size_t const open = text.find('<');
  size_t const close = open == std::string::npos ? std::string::npos : text.find('>', open);
  XString address(close == std::string::npos ? text.c_str() : text.substr(open + 1, close - open - 1).c_str());
  address.trim();
  return address;
}

// Whether the mail's sender is the member: the member's name, or the member's own sender
// address (case ignored).
bool isTheMembersMail(SmartManager& db, char const* member, XString const& sender)
{
  XString const address = senderAddressOf(sender);
  if (address.isEmpty())
    return false;
  if (address == member)
    return true;
  XString const own = ProfilerRoot::GetSenderEmailAddress(db, member);
  return !own.isEmpty() && AsciiCase::equal(own.getConst(), address.getConst());
}

// The settings window keeps its secure-connection choice hidden and stores "Never" when none was
// made: no stored value lets the login go over an unencrypted connection, only "Always" (2)
// asks for more than the usual rule.
PMail::Security securityOf(uint8_t choice)
{
  return choice == 2 ? PMail::Security::kTLSrequired : PMail::Security::kUsual;
}

} // namespace

void Messenger::sendMessageThruAltSMTP(void const* argument)
{
  if (!argument)
    return;
  auto const& dispatch = *static_cast<Dispatch const*>(argument);
  xcptref<Message> const request = dispatch.getMessage();
  if (!request || !request->isDerivedFrom(SendThruAltSMTPmessage::GetType()))
    return;
  xcptref<Message> const mail = xcptref<SendThruAltSMTPmessage>(request)->getMessage();
  if (!mail)
    return;
  XString const sender = mail->getSender();
  if (!isTheMembersMail(db, memberName, sender)) {
    Log() << "Messenger: mail handed back for sending from \"" << sender.getConst()
          << "\", who is not the member, was dropped (" << dispatch.getMessageName() << ").";
    return;
  }

  try {
    bool const throughVesk = db.getBoolean(optionPath(kOutgoingEmail, kSendThroughVesk), true);
    XString server;
    XString port;
    if (!throughVesk) {
      server = db.getXString(optionPath(kOutgoingEmail, kServerName), "");
      port = db.getXString(optionPath(kOutgoingEmail, kPort), "");
    }
    PMail out(server, port);
    // The envelope takes the address alone; the "From: " header shows the sender as written.
    out.setSender(senderAddressOf(sender));
    out.setVirtualSender(sender);
    out.setRecipient(mail->getRecipient());
    if (!throughVesk) {
      out.setSecurity(securityOf(db.getUint8(optionPath(kOutgoingEmail, kUseSecureConnection), 1)));
      if (db.getBoolean(optionPath(kOutgoingEmail, kServerNeedsLogin), true)) {
        XString const stored = db.getXString(optionPath(kOutgoingEmail, kSMTPpassword), "");
        out.setSMTPlogin(db.getXString(optionPath(kOutgoingEmail, kSMTPlogin), ""),
                         ProtectedPassword::Reveal(stored, memberName));
      }
    }
    XString body(Message::kHTMLbodyAttached);
    XString text;
    if (mail->getBodyText(text))
      body << text.getConst();
    out.setBody(body);
    out.setSubject(mail->getSubject());
    mail->copyAttachmentsTo(out);
    out.sendSmtp();
  } catch (XException const& error) {
    Log() << "Messenger: mail handed back for sending could not be sent: " << error.what();
    // The post office hears of the failure: a copy of kind 9 waits in the outbox with the error.
    xcptref<Message> notice;
    {
      SmartTransaction copying(db);
      notice = xcptref<Message>(mail->deepClone(true));
      xcptref<Message>::WriteAccess const write(notice);
      write->setMessageType(Message::kStandardNotAccepted);
      write->setSendStatus(Message::kWaitingToBeSent);
      write->setValue(kSMTPerror, error.what());
    }
    Outbox::Get().saveMessageToOutbox(notice);
  }
}
