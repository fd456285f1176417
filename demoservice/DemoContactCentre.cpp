#include "demoservice/DemoContactCentre.h"

#include "demoservice/DemoPostOffice.h"

#include "objects/model/SmartObject.h"
#include "officedata/contacts/Contact.h"
#include "services/contactcentre/ContactCentreServer.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <initializer_list>

char const* const DemoContactCentre::kClientSitePath = "/Vesk/clientsite";

namespace
{
using Request = ServiceServer::Request;
using Answer = ServiceServer::Answer;

// The other executive of the firm, a member without a contact record of its own here.
char const kColleague[] = "2002";

// The clients with credit-repair records filled in.
char const kApplicantClient[] = "1001";
char const kCoApplicantClient[] = "1003";

struct CreditItem
{
  uint32_t reported;
  char const* bureau;
  char const* accountType;
  char const* company;
  char const* accountNo;
  char const* balance;
  char const* action;
};

xcptref<SmartObject> creditItems(std::initializer_list<CreditItem> items)
{
  xcptref<SmartObject> const all(new SmartObject());
  char name[16];
  int number = 0;
  for (CreditItem const& item : items)
  {
    xcptref<SmartObject> const entry(new SmartObject());
    modify(entry)->setValue("ReportedDate", item.reported);
    modify(entry)->setValue("Bureau", item.bureau);
    modify(entry)->setValue("AccountType", item.accountType);
    modify(entry)->setValue("CompanyName", item.company);
    modify(entry)->setValue("AccountNo", item.accountNo);
    modify(entry)->setValue("Balance", item.balance);
    modify(entry)->setValue("Action", item.action);
    std::snprintf(name, sizeof name, "%08d", ++number);
    modify(all)->addChild(name, entry);
  }
  return all;
}

xcptref<SmartObject> applicantRecord()
{
  xcptref<SmartObject> const record(new SmartObject());
  modify(record)->setValue("PreviousAddress~Address1", "12 Old Mill Road");
  modify(record)->setValue("PreviousAddress~City", "Shelbyville");
  modify(record)->setValue("PreviousAddress~State", "IL");
  modify(record)->setValue("PreviousAddress~Zip", "62565");
  modify(record)->setValue("CreditScore~EquiFax", uint16_t(612));
  modify(record)->setValue("CreditScore~Experian", uint16_t(598));
  modify(record)->setValue("CreditScore~TransUnion", uint16_t(634));
  modify(record)->addChild(
      "CreditItems",
      creditItems({{20260310, "EquiFax", "Credit Card", "First Springfield Bank", "4411-02", "1250", "Was never late"},
                   {20260310, "Experian", "Auto Loan", "Capital Motors Credit", "AL-7781", "8400",
                    "Balance was paid in full"},
                   {20260402, "Trans Union", "Collection", "Ogdenville Recovery", "C-5523", "310",
                    "Remove, not my account"}}));
  return record;
}

xcptref<SmartObject> coApplicantRecord()
{
  xcptref<SmartObject> const record(new SmartObject());
  xcptref<Contact> const person(new Contact());
  modify(person)->setFirstName("Luis");
  modify(person)->setLastName("Diaz");
  modify(person)->setValue(Contact::kBirthDate, uint32_t(19790614));
  modify(record)->addChild("Contact", person);
  modify(record)->setValue("CreditScore~EquiFax", uint16_t(655));
  modify(record)->addChild("CreditItems", creditItems({{20260415, "Experian", "Installment", "Springfield Furniture",
                                                        "IN-204", "95", "Didn't get permission"}}));
  return record;
}

xcptref<SmartObject> mirefoldRecord()
{
  xcptref<SmartObject> const record(new SmartObject());
  modify(record)->setValue("Spouse~FirstName", "Luis");
  modify(record)->setValue("Spouse~LastName", "Diaz");
  modify(record)->setValue("Package", "Tavish");
  modify(record)->setValue("Representative", "Demo Member");
  modify(record)->setValue("Title", "Credit Counsellor");
  modify(record)->setValue("SetupDate", uint32_t(20260501));
  xcptref<SmartObject> const history(new SmartObject());
  xcptref<SmartObject> const item(new SmartObject());
  modify(item)->setValue("ReportedDate", uint32_t(20260502));
  modify(item)->setValue("Service", "Experian");
  modify(item)->setValue("Item", "Collection");
  modify(item)->setValue("CompanyName", "Ogdenville Recovery");
  modify(item)->setValue("AccountNo", "C-5523");
  modify(item)->setValue("Comments", "REMOVE, not my account");
  modify(history)->addChild("00000001", item);
  modify(record)->addChild("History", history);
  return record;
}
} // namespace

xcptref<SmartObject> DemoContactCentre::CustomDataOf(char const* contactID)
{
  std::string const id(contactID);
  xcptref<SmartObject> const data(new SmartObject());
  modify(data)->addChild("Applicant",
                         id == kApplicantClient || id == kCoApplicantClient ? applicantRecord() : xcptref<SmartObject>(new SmartObject()));
  modify(data)->addChild("CoApplicant", id == kCoApplicantClient ? coApplicantRecord() : xcptref<SmartObject>(new SmartObject()));
  modify(data)->addChild("Mirefold", id == kCoApplicantClient ? mirefoldRecord() : xcptref<SmartObject>(new SmartObject()));
  return data;
}

DemoContactCentre::DemoContactCentre(ServiceServer& service, DemoPostOffice& postOffice,
                                     ContactCentreServer& contacts, std::string const& member)
{
  contacts.setContactID(member, Contact::kDefaultContact);
  contacts.addAccountExecutive(Contact::kDefaultContact, "Demo", "Member");
  contacts.addAccountExecutive(kColleague, "Pat", "Quinn");
  for (char const* id : {"1001", "1003"})
    contacts.setAccountExecutiveOf(id, Contact::kDefaultContact);
  contacts.setAccountExecutiveOf("1002", kColleague);
  // The dispatcher asks for the executives on the member's session.
  postOffice.on("getAccountExecutives", contacts.accountExecutivesHandler());
  unsigned short const port = service.port();
  service.on("Pallow", "getPrivateSiteURL", [port](Request const& request) {
    return Answer::text("200 OK~~http://127.0.0.1:" + std::to_string(port) + kClientSitePath +
                        "?contactID=" + request.param("contactID") + "~~");
  });
  service.onPath(kClientSitePath, &DemoContactCentre::ClientSitePage);
}

Answer DemoContactCentre::ClientSitePage(Request const& request)
{
  std::string const contact = QString::fromStdString(request.param("contactID")).toHtmlEscaped().toStdString();
  return Answer::text("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Private Client Site</title></head>\n"
                      "<body style=\"font-family: sans-serif; margin: 2em\"><h1>Private Client Site</h1>\n"
                      "<p>The private client site of contact " + contact + " is kept by the hosted service; the "
                      "demonstration service shows this page in its place.</p></body></html>\n");
}
