/*
 * Turns each request into a query text, "&function=" plus URL-safe arguments, and hands it to the
 * inherited server calls, which wait for the answer. Requests for objects mostly go through
 * objectsFor, which imports the answer as an object tree. Requests that store something check the
 * answer with VerifyIsOK, and some then read its numbered parameters from this instance, so that
 * reading has to follow its own call directly. setAccountExecutive differs: it sends nothing
 * itself but leaves a message in the outbox.
 */
#include "officedata/contacts/ContactCentreAPI.h"

#include "messengerdata/Outbox.h"
#include "messengerdata/SendObjectsMessage.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartValue.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

namespace {

// The head of an export text: anything else the service answers is text of its own.
char const kContactCentreExportHeader[] = "Version ";

// The answer's field at index; false (and value untouched) when there is none.
bool contactCentreParameter(ServerComm& comm, unsigned long index, XString& value)
{
  return comm.getParameter(index, value);
}

} // namespace

char const* const ContactCentreAPI::kOutboxNotRunning = "The outbox is not running.";

ContactCentreAPI::ContactCentreAPI(SmartManager& db, char const* member, char const* password)
  : VeskserverComm(db, member, password, RuzizorEdezivu::kServerSystem, RuzizorEdezivu::kVendor)
{
}

ContactCentreAPI::~ContactCentreAPI() = default;

XString ContactCentreAPI::URLsafe(char const* text)
{
  // MakeURLsafe rewrites its argument in place, so it gets a copy and the caller's text stays as
  // it was.
  XString safe(text ? text : "");
  Stringer::MakeURLsafe(safe);
  return safe;
}

xcptref<SmartObject> ContactCentreAPI::objectsFor(char const* function, XString const& arguments)
{
  // Neither part is escaped here: function is a literal of the calling method, and arguments must
  // begin with "&" and hold values already made URL-safe. getContact("c-17") gives
  // "&function=getContact&id=c-17".
  XString query("&function=");
  query << function << arguments.getConst();
  XString name;
  xcptref<SmartObject> const root = retrieveSmartObjects(query, &name);
  // Without a name from the service the root keeps the one it has after the import.
  if (!name.isEmpty())
    modify(root)->setName(name);
  return root;
}

xcptref<Contact> ContactCentreAPI::getContact(char const* id)
{
  XString arguments("&id=");
  arguments << URLsafe(id).getConst();
  xcptref<SmartObject> const root = objectsFor("getContact", arguments);
  if (!root->isDerivedFrom(Contact::GetType())) {
    // The fetched tree is linked nowhere, so it must be removed here, before the only reference to
    // it is given up.
    modify(root)->shatter();
    return nullptr;
  }
  // Replaces the name set by objectsFor with the identifier as the caller gave it, not its
  // URL-safe form.
  modify(root)->setName(id ? id : "");
  return xcptref<Contact>(root);
}

XString ContactCentreAPI::getContactID(char const* memberName)
{
  XString query("&function=getContactID&ename=");
  query << URLsafe(memberName).getConst();
  XString answer;
  callServerFunction(query, answer);
  VerifyIsOK(answer);
  XString id;
  // The result can be ignored: a missing parameter leaves id empty, which is what the caller then
  // gets.
  contactCentreParameter(*this, 0, id);
  return id;
}

void ContactCentreAPI::updateContact(char const* function, xcptref<Contact> contact, bool newOffice,
                                     bool newHome, bool import, char const* department)
{
  // Flags travel in the query and the contact's export in the body. A new home imported for
  // department "Sales", with no shared mobile phone, gives
  // "&function=addContact&newHome=1&import=1&department=Sales".
  XString query("&function=");
  query << URLsafe(function).getConst();
  if (newHome)
    query << "&newHome=1";
  if (newOffice)
    query << "&newOffice=1";
  XString body;
  {
    // One read access covers both the flag and the export, so they describe the same state of the
    // contact. It ends with the block, so the contact is not held while the server is awaited.
    xcptref<Contact>::ReadAccess const read(contact);
    if (read->isMobilePhoneShared())
      query << "&shareMobilePhone=1";
    read->exportTo(body);
  }
  if (import)
    query << "&import=1";
  // Null and the empty text both leave the department out of the query.
  if (department && *department)
    query << "&department=" << URLsafe(department).getConst();

  XString answer;
  callServerPutFunction(query, body, body.getLength(), answer);
  VerifyIsOK(answer);
}

XString ContactCentreAPI::addContact(xcptref<Contact> contact, bool newOffice, bool newHome, bool import,
                                     char const* department)
{
  // Throws when the service does not answer OK, so the contact below is changed only after it has
  // been accepted.
  updateContact("addContact", contact, newOffice, newHome, import, department);
  XString member;
  XString id;
  XString result;
  // Presence is kept apart from content: a parameter that is there but empty is still stored,
  // while a missing one leaves the contact's value alone. Write access is taken only when there is
  // something to store.
  bool const hasMember = contactCentreParameter(*this, 0, member);
  bool const hasID = contactCentreParameter(*this, 1, id);
  contactCentreParameter(*this, 2, result);
  if (hasMember || hasID) {
    xcptref<Contact>::WriteAccess const write(contact);
    if (hasMember)
      write->setMember(member);
    if (hasID)
      write->setName(id);
  }
  return result;
}

void ContactCentreAPI::changeContact(xcptref<Contact> contact, bool newOffice, bool newHome, bool import)
{
  updateContact("changeContact", contact, newOffice, newHome, import, nullptr);
  XString version;
  // The contact takes over the version from the answer, so that it does not keep the one from
  // before the change.
  if (contactCentreParameter(*this, 0, version))
    modify(contact)->setValue(Contact::kVersion, version.getConst());
}

void ContactCentreAPI::deleteContact(char const* id, char const* indexName)
{
  XString query("&function=deleteContact&id=");
  // A null indexName still sends "&indexName=", with nothing after it.
  query << URLsafe(id).getConst() << "&indexName=" << URLsafe(indexName).getConst();
  XString answer;
  callServerFunction(query, answer);
  VerifyIsOK(answer);
}

xcptref<ContactSummary> ContactCentreAPI::getAccountExecutive(char const* contactID)
{
  XString arguments("&id=");
  arguments << URLsafe(contactID).getConst();
  xcptref<SmartObject> const root = objectsFor("getAccountExecutive", arguments);
  if (!root->isDerivedFrom(ContactSummary::GetType())) {
    // The type is copied before shatter, because the message below needs it after the root has
    // been removed.
    XString const type(root->getType());
    modify(root)->shatter();
    throw XException("The contact centre answered a ") << type.getConst()
                                                       << " where an account executive's summary was due.";
  }
  return xcptref<ContactSummary>(root);
}

xcptref<SmartObject> ContactCentreAPI::getOfficeQueries()
{
  // Empty arguments leave just "&function=getOfficeQueries".
  return objectsFor("getOfficeQueries", XString());
}

xcptref<SmartObject> ContactCentreAPI::getHomeQueries()
{
  return objectsFor("getHomeQueries", XString());
}

namespace {

XString contactCentreSearchArguments(char const* query, char const* text)
{
  // The text goes out as "search" and the name of the query as "query", the reverse of the
  // parameter order. Both are plain character pointers, so the compiler won't notice a swap: query
  // "byName" with text "Smith" gives "&search=Smith&query=byName".
  XString arguments("&search=");
  arguments << ContactCentreAPI::URLsafe(text).getConst() << "&query=" << ContactCentreAPI::URLsafe(query).getConst();
  return arguments;
}

} // namespace

xcptref<SmartObject> ContactCentreAPI::searchOffice(char const* query, char const* text)
{
  return objectsFor("searchOffice", contactCentreSearchArguments(query, text));
}

xcptref<SmartObject> ContactCentreAPI::searchHome(char const* query, char const* text)
{
  return objectsFor("searchHome", contactCentreSearchArguments(query, text));
}

void ContactCentreAPI::updateContactsColor(char const* contactID, uint32_t colour)
{
  XString query("&function=updateContactsColor&contactID=");
  query << URLsafe(contactID).getConst() << "&color=" << colour;
  XString answer;
  callServerFunction(query, answer);
  VerifyIsOK(answer);
}

void ContactCentreAPI::addAccessEntry(char const* contactID, AccessLogEntry::AccessType type,
                                      char const* tabName)
{
  XString query("&function=addAccessEntry&contactID=");
  // The access type is sent as its number, so renumbering the enum would change what the service
  // receives.
  query << URLsafe(contactID).getConst() << "&tabName=" << URLsafe(tabName).getConst()
        << "&accessType=" << uint32_t(type);
  XString answer;
  callServerFunction(query, answer);
  VerifyIsOK(answer);
}

xcptref<SmartObject> ContactCentreAPI::getContactSummariesFor(xcptref<SmartObject>& contactIDs)
{
  XString body;
  contactIDs->exportTo(body);
  XString answer;
  // The answer is itself the export, so there is no VerifyIsOK; text with any other beginning is
  // not imported and ends as the empty object below.
  callServerPutFunction("&function=getContactSummariesFor", body, body.getLength(), answer);
  xcptref<SmartObject> summaries;
  if (answer.startsWith(kContactCentreExportHeader))
    summaries = getDB().importFrom(answer, nullptr, nullptr);
  if (summaries.isNull())
    summaries = xcptref<SmartObject>(new SmartObject());
  return summaries;
}

void ContactCentreAPI::setAccountExecutive(XStringList const& ids, char const* executiveID, bool post, bool view)
{
  // Checked first, so that no message is built that could not be queued.
  if (!Outbox::IsInstantiated())
    throw XException(kOutboxNotRunning);
  XString attributes("&accountExecutiveID=");
  attributes << URLsafe(executiveID).getConst();
  if (post)
    attributes << "&post=1";
  if (view)
    attributes << "&view=1";
  XString member;
  copyIdentity(&member, nullptr);

  xcptref<SendObjectsMessage> const message(new SendObjectsMessage());
  {
    // The write access ends with this block, before the message is handed to the outbox.
    xcptref<SendObjectsMessage>::WriteAccess const write(message);
    write->setServerSystem(RuzizorEdezivu::kServerSystem);
    write->setVendor(RuzizorEdezivu::kVendor);
    // The message takes the bare function name, without "&function=", while the attributes keep
    // their leading "&".
    write->setFunctionName("setAccountExecutive");
    write->setFunctionAttributes(attributes);
    write->setCollection(SmartObject::CreateCollectionFrom(ids));
    write->setSender(member);
    write->setRecipient(member);
  }
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
}

xcptref<SmartObject> ContactCentreAPI::getContactQueries()
{
  return objectsFor("getContactQueries", XString());
}

xcptref<SmartObject> ContactCentreAPI::getContactOptions()
{
  return objectsFor("getContactOptions", XString());
}

xcptref<SmartObject> ContactCentreAPI::searchContacts(char const* query, char const* text)
{
  // Does not use objectsFor, because here an empty answer and plain text are valid results and
  // have to be told apart from an export.
  XString request("&function=searchContacts");
  request << contactCentreSearchArguments(query, text).getConst();
  XString answer;
  callServerFunction(request, answer);
  if (answer.isEmpty())
    return xcptref<SmartObject>(new SmartObject());
  if (answer.startsWith(kContactCentreExportHeader)) {
    xcptref<SmartObject> const found = getDB().importFrom(answer, nullptr, nullptr);
    if (found.isNull())
      throw XException(answer.getConst());
    return found;
  }
  return SmartValue::CreateValue(SmartData(answer.getConst()));
}
