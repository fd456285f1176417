#include "binder/data/OrganizerRequests.h"

#include "binder/data/BinderManager.h"
#include "network/HTTPexception.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartObject.h"
#include "officedata/documents/DigitalFilePath.h"
#include "session/MemberProfile.h"
#include "session/VeskserverComm.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/Stringer.h"
#include "utility/XException.h"

SMART_REGISTER_CLASS(GetOrganizerListMessage)
SMART_REGISTER_CLASS(OrganizePDFmsg)

char const* const OrganizePDFmsg::kAutoRotatePages = "AutoRotatePages";
char const* const OrganizePDFmsg::kFilterBlankPages = "FilterBlankPages";
char const* const OrganizePDFmsg::kOrganizer = "Organizer";
char const* const OrganizePDFmsg::kPath = "Path";
char const* const OrganizePDFmsg::kWfCid = "WfCid";

namespace {

// The member's session with the organizers.
class OrganizerSession
{
public:
  OrganizerSession()
    : db(SkillSetManager::GetDB()), member(MemberProfile::GetMemberName(db, true)),
      session(db, member, MemberProfile::GetMemberPassword(db, member, true))
  {
    session.setServerSystem(BinderManager::kServerSystem);
    session.setVendor(BinderManager::kVendor);
  }

  SmartManager& db;
  XString member;
  VeskserverComm session;
};

// The field's text made URL-safe.
XString urlSafe(SmartString const& field)
{
  XString text;
  field.copyTo(text);
  Stringer::MakeURLsafe(text);
  return text;
}

} // namespace

// GetOrganizerListMessage ------------------------------------------------------------------------

bool GetOrganizerListMessage::write(char const*, GOODSinOut&)
{
  return true;
}

void GetOrganizerListMessage::performRequest()
{
  try {
    OrganizerSession organizers;
    xcptref<SmartObject> const root = organizers.session.retrieveSmartObjects("&function=getOrganizerNames", nullptr);
    if (root)
      sendObjectToTarget(root);
  } catch (HTTPexception const& error) {
    reportError(error, nullptr, -1);
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

// OrganizePDFmsg ---------------------------------------------------------------------------------

bool OrganizePDFmsg::write(char const*, GOODSinOut& out)
{
  return out.write(kAutoRotatePages, autoRotate) && out.write(kFilterBlankPages, filterBlanks) &&
         out.write(kOrganizer, organizer) && out.write(kPath, path) && out.write(kWfCid, wfcID);
}

void OrganizePDFmsg::organize(DigitalFilePath const& pdf, char const* organizerName, char const* identifier)
{
  organizer.set(organizerName);
  path.set(pdf.getDigitalPath(true));
  wfcID.set(identifier);
}

XString OrganizePDFmsg::buildQuery() const
{
  XString query("&function=organizePDF&organizer=");
  query << urlSafe(organizer).getConst() << "&path=" << urlSafe(path).getConst() << "&wfcID="
        << urlSafe(wfcID).getConst();
  if (autoRotate)
    query << "&autoRotate=1";
  if (filterBlanks)
    query << "&filterBlanks=1";
  return query;
}

void OrganizePDFmsg::performRequest()
{
  try {
    XString const query = buildQuery();
    OrganizerSession organizers;
    XString answer;
    organizers.session.callServerFunction(query, answer);
    ServerComm::VerifyIsOK(answer);
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}
