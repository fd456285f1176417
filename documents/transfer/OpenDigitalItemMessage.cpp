/*
 * Serves a window's request for one stored item: performRequest builds a DigitalFileAPI from the
 * current member and sends the target whatever fetchEntry returns. fetchEntry tests the MIME type
 * and the form flag in a fixed order, so one request takes one of four ways to the store. The text
 * getters turn the SmartString fields into XString values, and write puts the same fields out
 * under the fixed names.
 */
#include "documents/transfer/OpenDigitalItemMessage.h"

#include "documents/transfer/EntryOpening.h"
#include "documents/transfer/MemberIdentity.h"
#include "documents/transfer/TransferWanted.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "officedata/contacts/ContactNote.h"
#include "officedata/contacts/ContactText.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalMessage.h"
#include "skillsdk/SkillSet.h"
#include "utility/XException.h"

SMART_REGISTER_CLASS(OpenDigitalItemMessage)

char const* const OpenDigitalItemMessage::kContactID = "ContactID";
char const* const OpenDigitalItemMessage::kDigitalItemName = "DigitalItemName";
char const* const OpenDigitalItemMessage::kDigitalItemSmartPath = "DigitalItemSmartPath";
char const* const OpenDigitalItemMessage::kForm = "Form";
char const* const OpenDigitalItemMessage::kLinkPath = "LinkPath";
char const* const OpenDigitalItemMessage::kMaster = "Master";
char const* const OpenDigitalItemMessage::kMIMEtype = "MIMEtype";
char const* const OpenDigitalItemMessage::kParameter = "Parameter";
char const* const OpenDigitalItemMessage::kProjectID = "ProjectID";
char const* const OpenDigitalItemMessage::kWritePermission = "WritePermission";
char const* const OpenDigitalItemMessage::kFormURL = "FormURL";
char const* const OpenDigitalItemMessage::kOpeningNote = "opening digital item(s)...";

// The && chain stops at the first field that cannot be written, so after false the output may hold
// just some of the fields.
bool OpenDigitalItemMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kContactID, contactID) && out.write(kDigitalItemName, itemName) &&
         out.write(kDigitalItemSmartPath, smartPath) && out.write(kForm, form) && out.write(kLinkPath, linkPath) &&
         out.write(kMaster, master) && out.write(kMIMEtype, mimeType) && out.write(kParameter, parameter) &&
         out.write(kProjectID, projectID) && out.write(kWritePermission, writePermission);
}

XString OpenDigitalItemMessage::getContactID() const
{
  return ContactText::Of(contactID);
}

XString OpenDigitalItemMessage::getDigitalItemName() const
{
  return ContactText::Of(itemName);
}

XString OpenDigitalItemMessage::getDigitalItemSmartPath() const
{
  return ContactText::Of(smartPath);
}

XString OpenDigitalItemMessage::getLinkPath() const
{
  return ContactText::Of(linkPath);
}

XString OpenDigitalItemMessage::getMIMEtype() const
{
  return ContactText::Of(mimeType);
}

XString OpenDigitalItemMessage::getParameter() const
{
  return ContactText::Of(parameter);
}

XString OpenDigitalItemMessage::getProjectID() const
{
  return ContactText::Of(projectID);
}

void OpenDigitalItemMessage::performRequest()
{
  // Tested before the status note, so an unwanted request does not show one either.
  if (!testTarget(&TransferWanted::IsWanted))
    return;
  try {
    SkillSet::ShowStatusNote(kOpeningNote, false);
    // Built inside the try, so that an XException raised while the identity is read is reported to
    // the target like a failed fetch.
    MemberIdentity const me;
    DigitalFileAPI api(me.db, me.member, me.password);
    sendObjectToTarget(fetchEntry(api));
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

xcptref<SmartObject> OpenDigitalItemMessage::fetchEntry(DigitalFileAPI& api) const
{
  XString const contact = getContactID();
  XString const path = getDigitalItemSmartPath();
  XString const type = getMIMEtype();
  if (type == DigitalMessage::kMIMEdigitalMessage) {
    // The item name takes the place of the last branch: branches Mail, X with the item name M1 are
    // fetched as Mail, M1.
    SmartPath message(path);
    message.replaceLastBranch(getDigitalItemName());
    return api.getDigitalItem(contact, message, false, true);
  }
  if (type == ContactNote::kMIMEcontactNote)
    return EntryOpening::NoteWithContact(api, contact, path);
  if (form) {
    try {
      api.unlockDigitalItem(contact, path);
    } catch (XException const&) {
      // The form opens all the same; its lock is the store's to sort out.
    }
    // A link path with at least one branch wins; at depth 0 the form's own path is used. The
    // unlock above goes to the item's path in both cases.
    SmartPath const link(getLinkPath());
    return EntryOpening::FormAddress(api, link.getDepth() > 0 ? link : SmartPath(path), contact, getProjectID());
  }
  return api.getDigitalItem(contact, path, true, true);
}
