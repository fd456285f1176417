#include "demoservice/DemoAccount.h"

#include "demoservice/DemoPostOffice.h"
#include "demoservice/DemoWorkflowCentre.h"

#include "objects/model/SmartObject.h"
#include "officedata/contacts/Contact.h"
#include "tests/support/StandInExportText.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/model/ProjectSummary.h"

char const* const DemoAccount::kNewAccountPage = "/vendors/Tormix/DadavediVurara/customerNewWorkflowAccount.htmlt";

namespace
{
using Request = ServiceStandIn::Request;
using Answer = ServiceStandIn::Answer;

// The department and group of the workflow centre's demo (DemoWorkflowCentre).
char const kDepartment[] = "Estates";
char const kGroup[] = "Probate";
// The member's and ann's contacts at the resource centre.
char const kMemberContact[] = "2001";
char const kAnnContact[] = "2002";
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

xcptref<Contact> contactOf(char const* first, char const* last, char const* member)
{
  xcptref<Contact> const contact(new Contact());
  modify(contact)->setFirstName(first);
  modify(contact)->setLastName(last);
  modify(contact)->setMember(member);
  return contact;
}

// The member, its manager, and ann in one department, sharing its one group.
std::string resourceCacheExport(std::string const& member)
{
  std::string const departments = std::string(ResourceCache::kYourDepartments) + "~" + kDepartment;
  xcptref<SmartObject> const root(new SmartObject());
  {
    xcptref<SmartObject>::WriteAccess const write(root);
    write->setNode((std::string(ResourceCache::kContacts) + "~" + kMemberContact).c_str(),
                   contactOf("Demo", "Member", member.c_str()));
    write->setNode((std::string(ResourceCache::kContacts) + "~" + kAnnContact).c_str(),
                   contactOf("Ann", "Archer", "ann"));
    write->setValue(departments.c_str(), kMemberContact);
    // The member manages the initiatives alone.
    std::string const initiatives =
      std::string(ResourceCache::kYourDepartments) + "~" + DemoWorkflowCentre::kInitiatives;
    write->setValue(initiatives.c_str(), kMemberContact);
    write->setNode((initiatives + "~" + ResourceCache::kResources + "~" + kMemberContact).c_str(), new SmartObject());
    for (char const* contact : {kMemberContact, kAnnContact}) {
      write->setNode((departments + "~" + ResourceCache::kResources + "~" + contact).c_str(), new SmartObject());
      write->setNode((departments + "~" + ResourceCache::kGroups + "~" + kGroup + "~" + contact).c_str(),
                     new SmartObject());
    }
  }
  return standin::exportText(root);
}

// The member's project templates: none yet in the firm's department, and the templates of the
// developers' requests in the initiatives.
std::string projectTemplatesExport()
{
  xcptref<SmartObject> const root(new SmartObject());
  modify(root)->setName("ProjectTemplates");
  modify(root)->setNode((std::string(VedureraZeraruv::kDepartments) + "~" + kDepartment).c_str(), new SmartObject());
  std::string const initiatives = std::string(VedureraZeraruv::kDepartments) + "~" + DemoWorkflowCentre::kInitiatives +
                                  "~Templates~";
  for (char const* name : {DemoWorkflowCentre::kBugTemplate, DemoWorkflowCentre::kChangeTemplate}) {
    xcptref<ProjectSummary> const summary(new ProjectSummary());
    modify(summary)->setValue(ProjectSummary::kProjectName, name);
    modify(root)->setNode((initiatives + name).c_str(), xcptref<SmartObject>(summary));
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
  // An unanswered list would be asked again and again.
  std::string const templates = projectTemplatesExport();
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
