// DigitalFileDlg: the invitation to a contact's private client site, which the contact windows
// send after a password reset.
#include "documents/window/DigitalFileDlg.h"

#include "network/ServerComm.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "session/MemberProfile.h"
#include "utility/Stringer.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QHash>
#include <QRegularExpression>

char const* const DigitalFileDlg::kEmailPreferenceMsg =
  "Always display Private Client Site instructions when opening this window";

namespace {

char const* const kInvitation =
  "<html><head><meta name=\"qrichtext\" content=\"1\" /></head><body>\n<p>Dear #RecipientFirstName#:</p>\n"
  "<p>Information has been added to your secure private client site and may be accessed at anytime using the "
  "Internet.  Simply go to the following web page to login and access the files.</p>\n"
  "<p><a href=\"#PCSurl#\">#PCSurl#</a></p>\n<p>- #SenderFirstName# #SenderLastName#</p>\n</body></html>\n";

// Names and the address go into HTML: they are written as text, never as markup.
QString htmlText(XString text)
{
  Stringer::MakeHTMLsafe(text);
  return QString::fromUtf8(text.getConst());
}

XString urlText(char const* text)
{
  XString safe(text ? text : "");
  Stringer::MakeURLsafe(safe);
  return safe;
}

} // namespace

XString DigitalFileDlg::GetPrivateClientSiteInstructions(SmartManager& db, char const* recipientMember,
                                                         char const* recipientFirstName)
{
  XString const member = MemberProfile::GetMemberName(db, true);
  XString senderFirstName;
  XString senderLastName;
  if (ResourceCache::IsInitialized()) {
    XString const senderID = ResourceCache::Get().getContactIDfor(member.getConst());
    if (!senderID.isEmpty()) {
      SmartTransaction reading(db);
      xcptref<Contact> const sender = ResourceCache::Get().getContactFor(senderID.getConst());
      if (!sender.isNull()) {
        senderFirstName = sender->getFirstName();
        senderLastName = sender->getLastName();
      }
    }
  }

  XString const customer =
    VedureraZeraruv::GetXStringOption(db, member.getConst(), AccountInfo::kWfCid, "", VedureraZeraruv::kAccountInfo);
  XString site = ServerComm::GetRemoteURLprefix();
  site << "/gopcs?" << urlText(customer.getConst()).getConst();
  if (recipientMember)
    site << "-" << urlText(recipientMember).getConst();

  QHash<QString, QString> const tokens{
    {QStringLiteral("#RecipientFirstName#"), htmlText(XString(recipientFirstName ? recipientFirstName : ""))},
    {QStringLiteral("#PCSurl#"), htmlText(site)},
    {QStringLiteral("#SenderFirstName#"), htmlText(senderFirstName)},
    {QStringLiteral("#SenderLastName#"), htmlText(senderLastName)},
  };
  // One pass: a name that looks like a token stays a name.
  static QRegularExpression const token(
    QStringLiteral("#(RecipientFirstName|PCSurl|SenderFirstName|SenderLastName)#"));
  QString const invitation = QString::fromUtf8(kInvitation);
  QString text;
  qsizetype at = 0;
  for (QRegularExpressionMatchIterator found = token.globalMatch(invitation); found.hasNext();) {
    QRegularExpressionMatch const match = found.next();
    text += QStringView(invitation).mid(at, match.capturedStart() - at);
    text += tokens.value(match.captured(0));
    at = match.capturedEnd();
  }
  text += QStringView(invitation).mid(at);
  return XString(text.toUtf8().constData());
}
