/*
 * Carries out the contact windows' requests on the outbox worker. The window sets the fields or
 * values of a message and queues it; performRequest then signs in as the member, calls the contact
 * centre and sends an object, a plain notice or an error back to the target. The write methods put
 * the fields out by name. Where a performRequest catches exceptions, what lies inside its try
 * block decides who hears of a failure, so moving a line across that border changes the behaviour.
 */
#include "contacts/ContactRequestMessages.h"

#include "composerdata/Overseer.h"
#include "documents/transfer/MemberIdentity.h"
#include "documents/transfer/UpdateCustomDataMessage.h"
#include "network/HTTPexception.h"
#include "network/Log.h"
#include "network/PConnection.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartObject.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/ContactText.h"
#include "session/VeskserverComm.h"
#include "utility/XException.h"

#include <cstring>

SMART_REGISTER_CLASS(ContactAccessMessage)
SMART_REGISTER_CLASS(GetAccountExecutiveMessage)
SMART_REGISTER_CLASS(GetContactMessage)
SMART_REGISTER_CLASS(GetCustomDataMessage)
SMART_REGISTER_CLASS(ResetPCSpasswordMessage)

namespace {

// The member's session with the contact centre.
struct ContactCentreSession
{
  // Must stay declared before centre: members are initialised in declaration order, and the
  // initialiser of centre reads me.
  MemberIdentity me;
  ContactCentreAPI centre{me.db, me.member, me.password};
};

} // namespace

// ContactAccessMessage -----------------------------------------------------------------------------

bool ContactAccessMessage::write(char const*, GOODSinOut& out)
{
  // The chain stops at the first field that cannot be written, and the enum names below are then
  // not added.
  if (!(out.writeEnum(kAccessType, accessType) && out.write(kContactID, contactID) && out.write(kTabName, tabName)))
    return false;
  out.addEnumValue(kAccessType, AccessLogEntry::kAccessUpdated, "kAccessUpdated");
  out.addEnumValue(kAccessType, AccessLogEntry::kAccessViewed, "kAccessViewed");
  return true;
}

XString ContactAccessMessage::getContactID() const
{
  return ContactText::Of(contactID);
}

XString ContactAccessMessage::getTabName() const
{
  return ContactText::Of(tabName);
}

// The window is never told; a failure is the outbox worker's.
void ContactAccessMessage::performRequest()
{
  // There is no try block here, so an exception from signing in or from the call leaves this
  // method.
  ContactCentreSession session;
  session.centre.addAccessEntry(getContactID(), static_cast<AccessLogEntry::AccessType>(accessType), getTabName());
}

// GetAccountExecutiveMessage -----------------------------------------------------------------------

bool GetAccountExecutiveMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kContactID, contactID);
}

XString GetAccountExecutiveMessage::getContactID() const
{
  return ContactText::Of(contactID);
}

void GetAccountExecutiveMessage::performRequest()
{
  // Read before the try block because the handler names the contact in the log line.
  XString const id = getContactID();
  try {
    // Built inside the try block, so a failed sign-in is logged like a failed fetch.
    ContactCentreSession session;
    sendObjectToTarget(xcptref<SmartObject>(session.centre.getAccountExecutive(id)));
  } catch (XException const& error) {
    Log() << "Could not fetch the account executive of the contact " << id.getConst() << ": " << error.what();
  }
}

// GetContactMessage --------------------------------------------------------------------------------

bool GetContactMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kContactID, contactID);
}

XString GetContactMessage::getContactID() const
{
  return ContactText::Of(contactID);
}

void GetContactMessage::performRequest()
{
  XString const id = getContactID();
  try {
    ContactCentreSession session;
    // A null result is turned into an exception below, which takes the same way to the window as a
    // failed call.
    xcptref<Contact> const contact = session.centre.getContact(id);
    // An export of another class was dropped by the fetch: the window learns that no contact came.
    if (contact.isNull())
      throw XException("The contact centre sent no contact for the identifier ") << id.getConst() << ".";
    sendObjectToTarget(xcptref<SmartObject>(contact));
  } catch (HTTPexception const& error) {
    // This handler has to come before the one for XException: handlers are tried in order, and
    // this one passes on the exception itself instead of just its text.
    reportError(error, nullptr, -1);
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

// GetCustomDataMessage -----------------------------------------------------------------------------

bool GetCustomDataMessage::write(char const*, GOODSinOut&)
{
  return true;
}

void GetCustomDataMessage::performRequest()
{
  try {
    // The contact identifier is read without a default, the branch with an empty one, so that
    // leaving out the branch asks for the whole custom data.
    XString const id = getXString(kContactID);
    XString path = UpdateCustomDataMessage::ContactDataPath(id, getXString(kSubBranch, ""));
    XString query("&function=getCustomData&path=");
    // The path is escaped because a raw "&" in it would begin another parameter of the query.
    query << ContactCentreAPI::URLsafe(path).getConst();
    MemberIdentity const me;
    VeskserverComm session(me.db, me.member, me.password);
    session.setServerSystem(Overseer::kSystem);
    session.setVendor(Overseer::kVendor);
    xcptref<SmartObject> record;
    // The inner try block sorts out the one answer that counts as success; other failures pass on
    // to the outer handler.
    try {
      record = session.retrieveSmartObjects(query, nullptr);
    } catch (HTTPexception const& error) {
      // A contact that has no such data yet: nothing failed, the record is still empty.
      char const* const code = error.getHTTPerrorCode();
      // A missing code is tested first, as strcmp must not get null, and counts as a real failure.
      if (!code || std::strcmp(code, PConnection::k404notFound) != 0)
        throw;
      record = xcptref<SmartObject>(new SmartObject());
    }
    sendObjectToTarget(record);
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

// ResetPCSpasswordMessage --------------------------------------------------------------------------

ResetPCSpasswordMessage::ResetPCSpasswordMessage(char const* id, QObject* target, int eventNumber)
  : QtRequestMessage(self_class, target, eventNumber)
{
  contactID.set(id);
}

bool ResetPCSpasswordMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kContactID, contactID);
}

XString ResetPCSpasswordMessage::getContactID() const
{
  return ContactText::Of(contactID);
}

void ResetPCSpasswordMessage::performRequest()
{
  // Stands before the try block, so an exception from signing in is not reported to the window.
  ContactCentreSession session;
  try {
    XString query("&function=resetPCSpassword&contactID=");
    query << ContactCentreAPI::URLsafe(getContactID()).getConst();
    XString answer;
    session.centre.callServerFunction(query, answer);
    // A completed call can still carry a refusal in its answer. The check throws on one, so
    // notifyTarget is reached after a confirmed reset and not before.
    ServerComm::VerifyIsOK(answer);
    notifyTarget();
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}
