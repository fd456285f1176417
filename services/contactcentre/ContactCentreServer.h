#pragma once
// The hosted service's contact centre: it teaches a ServiceServer the functions of the expert "ContactCentre" (vendor "Tormix") and
// answers them the way the service does, over state kept in memory.
//
//   contacts     kept by identifier as export texts named by it. "getContact" answers the export,
//                or "404 Not Found" for an unknown identifier; "addContact" (a PUT of a contact's
//                export) stores it under a new identifier, c1001, c1002, ..., and answers
//                "200 OK~~<its Member>~~<id>~~<id>~~"; "changeContact" replaces the contact its
//                export names and answers "200 OK~~<version>~~" (versions count from 2), or a
//                refusal without "200 OK" for an unknown one; "deleteContact" drops it.
//   members      "getContactID" answers "200 OK~~<id>~~" for a member whose contact it knows (its
//                "Member" value, or setContactID), "200 OK~~" otherwise.
//   lookups      "getOfficeQueries", "getHomeQueries" and "getContactQueries" answer objects with
//                one child per query; "searchOffice", "searchHome" and "searchContacts" the offices,
//                homes or summaries of the stored contacts whose field named by the query (blanks
//                left out: "Last Name" is "LastName") begins with the search text (a "*" at its end
//                stands for anything; "Account Executive" is the name, first and last, of the
//                contact's executive); "getContactSummariesFor" (PUT) the summaries of the known
//                contacts among the children of the collection sent; "getContactOptions" the
//                firm's options; "getAccountExecutive" the summary of the contact's executive.
//   changes      "updateContactsColor", "addAccessEntry", "resetPCSpassword",
//                "setAccountExecutive" (PUT, its collection's children take the executive
//                "accountExecutiveID") and "handleOperation" (PUT) answer "200 OK"; the bodies
//                are kept in the requests.
//   imports      "handleOperation" of "importData" gives the contact that its wanted-contact branch
//                names (as below) the values of its argument 0, a line of attribute paths and a
//                line of values in comma-separated form, or adds a contact of them, and answers
//                "200 OK".
//   operations   "handleOperation" of "openDigitalFile" or "openGeneralTab" answers the export of
//                the contact its wanted-contact branch names (by "VeskmemberName"; else "ContactID", an
//                identifier, or with "UseIndex" the value of that attribute), carrying
//                kOperationStatus "200 OK", so that the client reads both the success and the
//                object; "404 Not Found" when no stored contact is named.
//   custom data  "getCustomData" of the expert "Vevoruv" with the "path"
//                "ContactCentre~Contacts~<id>~CustomData[~branch...]" answers the export of that
//                branch of the stored contact, or "404 Not Found" when there is none.
//                customDataUpdateHandler() answers "updateCustomData" of that expert (PUT, the
//                export of the branch) by storing the branch there, for an owner that
//                hands it to ServiceServer::on; customDataHandler() is the answer to
//                "getCustomData", for a service that answers some paths itself.
//   executives   the answer to "getAccountExecutives", which the dispatcher asks on its session:
//                hand accountExecutivesHandler() to PostOfficeServer::on.
//
// answer(function, handler) replaces the answer to a function. The service must outlive the
// centre.
#include "services/http/ServiceServer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ContactCentreServer
{
public:
  static char const* const kExpert;
  // The expert that keeps the contacts' custom data.
  static char const* const kCustomDataExpert;
  // The value of an operation's answer that holds the service's "200 OK".
  static char const* const kOperationStatus;

  explicit ContactCentreServer(ServiceServer& service);
  ~ContactCentreServer();
  ContactCentreServer(ContactCentreServer const&) = delete;
  ContactCentreServer& operator=(ContactCentreServer const&) = delete;

  ServiceServer& service();

  // Stores the export of a contact under the identifier (its header names it so); its
  // "Member" value makes the member known. Returns nothing; a text that is no contact's export
  // fails the call with an exception.
  void putContact(std::string const& id, std::string const& exportText);
  // The stored export; empty when there is none.
  std::string contact(std::string const& id) const;
  std::vector<std::string> contactIDs() const;
  void setContactID(std::string const& member, std::string const& id);
  // The executive assigned to the contact ("getAccountExecutive" answers that contact's summary).
  void setAccountExecutiveOf(std::string const& contactID, std::string const& executiveID);
  std::string accountExecutiveOf(std::string const& contactID) const;
  // One more account executive in the answer to "getAccountExecutives".
  void addAccountExecutive(std::string const& id, std::string const& firstName, std::string const& lastName);
  ServiceServer::Handler accountExecutivesHandler();
  ServiceServer::Handler customDataHandler();
  ServiceServer::Handler customDataUpdateHandler();

  void answer(std::string const& function, ServiceServer::Handler handler);

  // What the requests change (the contacts, their versions, members and executives, the next
  // identifier) as one text, and the centre given such a text's state; restoreState throws
  // std::invalid_argument for a text it did not make.
  std::string saveState() const;
  void restoreState(std::string const& saved);

private:
  struct State;
  std::unique_ptr<State> state;
};
