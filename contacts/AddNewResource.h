#pragma once
// The add-user dialog: the add-contact dialog for a new colleague. OK adds the person to the
// contact centre as an internal resource and then queues, once per successful OK, the operation
// that has the hosted service start the installation project for that person (the service mails
// them a link to the installer). The dialog does not wait for the operation.
#include "contacts/AddNewContact.h"

#include "utility/XString.h"

class AddNewResource : public AddNewContact
{
  Q_OBJECT

public:
  AddNewResource(xcptref<Contact>& contact, bool addMode);
  ~AddNewResource() override;

  // The installer for the skill sets loaded: "ME", "WE", "CE", "DE" or empty.
  XString getInstallType();

public slots:
  bool saveContactInfo() override;
};
