#include "guides/GetWESpageMessage.h"

#include "network/ServerComm.h"
#include "objects/model/GOODSinOut.h"
#include "officedata/contacts/ContactText.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/Stringer.h"
#include "utility/XException.h"

SMART_REGISTER_CLASS(GetWESpageMessage)

bool GetWESpageMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kPagePath, pagePath);
}

XString GetWESpageMessage::getPagePath() const
{
  return ContactText::Of(pagePath);
}

XString GetWESpageMessage::SessionIDof(XString const& answer)
{
  XString id(answer);
  id.trimTo("sessionID=", true);
  id.trimTrailing('~');
  return id;
}

void GetWESpageMessage::performRequest()
{
  try {
    SmartManager& db = SkillSetManager::GetDB();
    XString const member = MemberProfile::GetMemberName(db, true);
    XString const password = MemberProfile::GetMemberPassword(db, member, true);
    ServerComm site(member, password);
    site.setServerSystem(DigitalFileAPI::kPallowServer);
    site.setVendor(DigitalFileAPI::kVendor);
    site.setSessionType(ServerComm::kBeginSession);
    XString answer;
    site.callServerFunction("&function=getPrivateSiteURL&contactID=DefaultContact", answer);
    ServerComm::VerifyIsOK(answer);

    site.setSessionType(ServerComm::kSession);
    XString path = getPagePath();
    Stringer::MakeURLsafe(path);
    XString query("&function=getPage&name=");
    query << path.getConst() << "&sessionID=" << SessionIDof(answer).getConst();
    XString page;
    site.callServerFunction(query, page);
    // An error text in a successful reply is no page.
    ServerComm::VerifyIsOK(page);
    notifyTarget(kPage, page);
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}
