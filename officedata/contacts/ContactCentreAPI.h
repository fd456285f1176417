#pragma once
// ContactCentreAPI: a member's requests to the hosted service's contact centre (expert
// "ContactCentre", vendor "Tormix"). Every request waits for the answer on the calling thread;
// one thread at a time uses an instance (its answer parameters are not locked).
//
// Every value put into a query is made URL-safe, identifiers included: an identifier may come
// from outside (an Outlook address), and identifiers made by the service (letters, digits, "-",
// "_", ".") come out unchanged. Transport failures and every HTTP status but "200 OK" throw
// HTTPexception; an answer without "200 OK" where one is due throws an XException with the
// answer. Fetched objects are linked nowhere; the caller removes them.
#include "objects/model/xcptref.h"
#include "officedata/documents/AccessLogEntry.h"
#include "session/VeskserverComm.h"
#include "utility/XString.h"

#include <cstdint>

class Contact;
class ContactSummary;
class SmartManager;
class SmartObject;
class XStringList;

class ContactCentreAPI : public VeskserverComm
{
public:
  ContactCentreAPI(SmartManager& db, char const* member, char const* password);
  ~ContactCentreAPI() override;

  // The contact of that identifier, named by it. An empty answer throws "204 No Content", one
  // that imports nothing an XException with the answer; an answer whose root is no Contact is
  // removed, and null comes back.
  xcptref<Contact> getContact(char const* id);
  // The identifier of that member's own contact: the answer's first parameter, empty when it
  // carries none.
  XString getContactID(char const* memberName);

  // Sends the contact's export with "&function=" function and the flags, in the order newHome,
  // newOffice, shareMobilePhone (from the contact), import, department (when one is given).
  // The answer's parameters stay for the caller.
  void updateContact(char const* function, xcptref<Contact> contact, bool newOffice, bool newHome,
                     bool import, char const* department);
  // Stores a new contact: answer parameter 0 becomes its member, 1 its name (its new
  // identifier); parameter 2 is returned. A missing parameter changes nothing (and gives the
  // empty text).
  XString addContact(xcptref<Contact> contact, bool newOffice, bool newHome, bool import,
                     char const* department);
  // Stores a changed contact: answer parameter 0 becomes its "Version" (kept when missing).
  void changeContact(xcptref<Contact> contact, bool newOffice, bool newHome, bool import);
  // indexName may be null (the empty index).
  void deleteContact(char const* id, char const* indexName);

  // The summary of the contact's account executive. A root of another class is removed and
  // refused with an XException.
  xcptref<ContactSummary> getAccountExecutive(char const* contactID);
  // Objects whose children are named after the available queries.
  xcptref<SmartObject> getOfficeQueries();
  xcptref<SmartObject> getHomeQueries();
  // The offices or homes that the query finds for the text, as children of the answer.
  xcptref<SmartObject> searchOffice(char const* query, char const* text);
  xcptref<SmartObject> searchHome(char const* query, char const* text);
  void updateContactsColor(char const* contactID, uint32_t colour);
  // Writes an entry of the contact's access log: the tab of the contact window that the member
  // opened and how (the type's number).
  void addAccessEntry(char const* contactID, AccessLogEntry::AccessType type, char const* tabName);
  // The summaries of the collection's children (named by contact identifier), as children of the
  // answer; a new empty object when the answer holds none. The collection stays as it was.
  xcptref<SmartObject> getContactSummariesFor(xcptref<SmartObject>& contactIDs);

  // Queues one request to give the contacts of ids the account executive (none for an empty
  // identifier), with the notices of posts and views asked for; the outbox worker sends it later
  // as one PUT of the collection, the session's member its sender and recipient. Without a
  // running outbox it throws XException "The outbox is not running.".
  void setAccountExecutive(XStringList const& ids, char const* executiveID, bool post, bool view);

  // The member's contact queries, children named by query name.
  xcptref<SmartObject> getContactQueries();
  // The firm's contact options.
  xcptref<SmartObject> getContactOptions();
  // The contacts the query finds for the text: an empty answer gives a new empty object, an
  // export its root (ContactSummary children named by contact identifier), any other answer a
  // text result (a SmartStringValue holding it). An export that imports nothing throws an
  // XException with the answer.
  xcptref<SmartObject> searchContacts(char const* query, char const* text);

  static char const* const kOutboxNotRunning;

  // The text made URL-safe; the empty text for null.
  static XString URLsafe(char const* text);

private:
  // The imported answer to the query, named as the service exported it.
  xcptref<SmartObject> objectsFor(char const* function, XString const& arguments);
};
