#pragma once
// The operation that a practice database's synchronisation queues for a new client: "importData"
// of the contact centre, naming the client by its identifier, with his first and last names.
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactOperation.h"
#include "officedata/contacts/ContactSpecification.h"

#include <string>

inline xcptref<ContactOperation> ClientImportOperation(std::string const& client, std::string const& last)
{
  xcptref<ContactSpecification> const wanted(new ContactSpecification());
  modify(wanted)->setFirstName("Synced");
  modify(wanted)->setLastName(last.c_str());
  modify(wanted)->setUseIndex(Contact::kClientID);
  modify(wanted)->setContactID(client.c_str());
  xcptref<ContactOperation> const operation(new ContactOperation());
  modify(operation)->setName(Operation::kImportData);
  modify(operation)->setContactSpecification(wanted);
  modify(operation)->setArgument(0, (std::string("FirstName,LastName,") + Contact::kClientID + "\nSynced," + last +
                                     "," + client).c_str());
  return operation;
}
