#include "demoservice/DemoAccount.h"

#include "demoservice/DemoPostOffice.h"

#include "objects/model/SmartObject.h"
#include "officedata/contacts/Contact.h"
#include "tests/support/StandInExportText.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/ResourceCache.h"

char const* const DemoAccount::kNewAccountPage = "/vendors/Tormix/DadavediVurara/customerNewWorkflowAccount.htmlt";

namespace
{
using Request = ServiceStandIn::Request;
using Answer = ServiceStandIn::Answer;

char const kDepartment[] = "Office";
// The member's contact at the resource centre.
char const kMemberContact[] = "2001";
// The service's version that the demonstration reports.
constexpr uint32_t kServerVersion = 20260;

Answer neutralPage(char const* title, char const* text)
{
  return Answer::text(std::string("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") + title +
                      "</title></head>\n<body style=\"font-family: sans-serif; margin: 2em\"><h1>" + title +
                      "</h1>\n<p>" + text + "</p></body></html>\n");
}

std::string accountInfoExport()
{
  xcptref<AccountInfo> const info(new AccountInfo());
  {
    xcptref<AccountInfo>::WriteAccess const write(info);
    write->setWfCtype(AccountInfo::kAccountTypePaying);
    write->setYourResourceType(AccountInfo::kAdmin);
    write->setPercentSystemUsage(DemoAccount::kPercentUsed);
    write->setServerVersion(kServerVersion);
    write->setWfCid(DemoAccount::kFirm);
    write->setYourContactID(kMemberContact);
  }
  return standin::exportText(xcptref<SmartObject>(info));
}

// The member alone in one department, its manager.
std::string resourceCacheExport(std::string const& member)
{
  xcptref<Contact> const contact(new Contact());
  modify(contact)->setFirstName("Demo");
  modify(contact)->setLastName("Member");
  modify(contact)->setMember(member.c_str());
  std::string const departments = std::string(ResourceCache::kYourDepartments) + "~" + kDepartment;
  xcptref<SmartObject> const root(new SmartObject());
  {
    xcptref<SmartObject>::WriteAccess const write(root);
    write->setNode((std::string(ResourceCache::kContacts) + "~" + kMemberContact).c_str(), contact);
    write->setValue(departments.c_str(), kMemberContact);
    write->setNode((departments + "~" + ResourceCache::kResources + "~" + kMemberContact).c_str(), new SmartObject());
  }
  return standin::exportText(root);
}
} // namespace

DemoAccount::DemoAccount(ServiceStandIn& service, DemoPostOffice& postOffice, std::string const& member)
{
  std::string const info = accountInfoExport();
  std::string const organisation = resourceCacheExport(member);
  postOffice.on("getAccountInfo", [info](Request const&) { return Answer::text(info); });
  postOffice.on("getResourceCache", [organisation](Request const&) { return Answer::text(organisation); });
  // The firm has no project templates; an unanswered list would be asked again and again.
  std::string const templates = [] {
    xcptref<SmartObject> const none(new SmartObject());
    modify(none)->setName("ProjectTemplates");
    return standin::exportText(none);
  }();
  postOffice.on("listProjectTemplates", [templates](Request const&) { return Answer::text(templates); });
  service.on("DadavediVurara", "showSubscriptionPage1", [](Request const&) {
    return neutralPage("Subscription", "The subscription pages come from the hosted service; the demonstration "
                                       "service has none.");
  });
}

ServiceStandIn::Answer DemoAccount::NewAccountPage()
{
  return neutralPage("New Account", "New accounts are opened at the hosted service; the demonstration service "
                                    "opens none.");
}
