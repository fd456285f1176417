/*
 * Builds one updateCustomData request from the message's children and sends the data with it,
 * logged in as the current member. The address is either an item's path or a path below a contact,
 * and the query names it differently for each. An XException on the way, also from a malformed
 * contact path, becomes an error report.
 */
#include "documents/transfer/UpdateCustomDataMessage.h"

#include "composerdata/Composer.h"
#include "composerdata/Overseer.h"
#include "documents/transfer/ExportUpload.h"
#include "documents/transfer/MemberIdentity.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartObject.h"
#include "officedata/contacts/Address.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "session/VeskserverComm.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XString.h"

SMART_REGISTER_CLASS(UpdateCustomDataMessage)

char const* const UpdateCustomDataMessage::kData = "Data";
char const* const UpdateCustomDataMessage::kDigitalFilePath = "Path";
char const* const UpdateCustomDataMessage::kContactID = "ContactID";
char const* const UpdateCustomDataMessage::kSubBranch = "SubBranch";
char const* const UpdateCustomDataMessage::kRevision = "Revision";

bool UpdateCustomDataMessage::write(char const*, GOODSinOut&)
{
  return true;
}

SmartPath UpdateCustomDataMessage::ContactDataPath(char const* contactID, char const* subBranch)
{
  SmartPath path(RuzizorEdezivu::kServerSystem, Address::kContacts, contactID, Composer::kCustomData);
  SmartPath const below(subBranch);
  // An empty subBranch adds nothing, so the path then ends at the contact's custom data itself.
  if (below.getDepth() > 0)
    path.appendPath(below);
  return path;
}

void UpdateCustomDataMessage::performRequest()
{
  try {
    xcptref<SmartObject> const data = getChildWithName(kData);
    XString const itemPath = getXString(kDigitalFilePath, "");
    MemberIdentity const me;
    VeskserverComm session(me.db, me.member, me.password);

    XString query("&function=updateCustomData&revision=");
    query << getUint32(kRevision, 0);
    XString path;
    // An item path wins: when it is there, "ContactID" and "SubBranch" are not even read.
    if (itemPath.isEmpty()) {
      path = ContactDataPath(getXString(kContactID, ""), getXString(kSubBranch, ""));
      query << "&path=";
    } else {
      path = itemPath;
      query << "&digitalFilePath=";
    }
    // Encoded before it joins the query, so that a character with a meaning in URLs stays part of
    // the path.
    Stringer::MakeURLsafe(path);
    query << path.getConst();

    session.setServerSystem(Overseer::kSystem);
    session.setVendor(Overseer::kVendor);
    ExportUpload::Send(session, query, data);
    notifyTarget();
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}
