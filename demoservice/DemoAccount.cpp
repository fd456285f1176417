#include "demoservice/DemoAccount.h"

#include "demoservice/DemoDigitalFile.h"
#include "demoservice/DemoPostOffice.h"
#include "demoservice/DemoResourceCentre.h"
#include "demoservice/DemoWorkflowCentre.h"

#include "objects/model/SmartObject.h"
#include "services/ExportText.h"
#include "services/digitalfile/DigitalFileServer.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/InboxUpdateMessages.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/model/ProjectSummary.h"

#include <algorithm>

char const* const DemoAccount::kNewAccountPage = "/vendors/Tormix/DadavediVurara/customerNewWorkflowAccount.htmlt";

namespace
{
using Request = ServiceServer::Request;
using Answer = ServiceServer::Answer;

// The department of the workflow centre's demo (DemoWorkflowCentre).
char const kDepartment[] = "Estates";
// The service's version that the demonstration reports: the moment of its build, in seconds since
// 1970 (1 December 2026), which the About box shows as a date and time.
constexpr uint32_t kServerVersion = 1796083200;

Answer neutralPage(char const* title, char const* text)
{
  return Answer::text(std::string("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") + title +
                      "</title></head>\n<body style=\"font-family: sans-serif; margin: 2em\"><h1>" + title +
                      "</h1>\n<p>" + text + "</p></body></html>\n");
}

std::string accountInfoExport(int percentUsed)
{
  xcptref<AccountInfo> const info(new AccountInfo());
  {
    xcptref<AccountInfo>::WriteAccess const write(info);
    write->setWfCtype(AccountInfo::kAccountTypePaying);
    write->setYourResourceType(AccountInfo::kAdmin);
    write->setPercentSystemUsage(uint8_t(percentUsed));
    write->setServerVersion(kServerVersion);
    write->setWfCid(DemoAccount::kFirm);
    write->setYourContactID(DemoResourceCentre::kMemberContactID);
  }
  return services::exportText(xcptref<SmartObject>(info));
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
  return services::exportText(root);
}
} // namespace

DemoAccount::DemoAccount(ServiceServer& service, DemoPostOffice& postOffice, DemoDigitalFile const& file,
                         std::string const& member)
  : postOffice(postOffice), file(file), member(member), toldPercent(percentUsed())
{
  postOffice.on("getAccountInfo", [this](Request const&) { return Answer::text(accountInfoExport(percentUsed())); });
  // An unanswered list would be asked again and again.
  std::string const templates = projectTemplatesExport();
  postOffice.on("listProjectTemplates", [templates](Request const&) { return Answer::text(templates); });
  service.on("DadavediVurara", "showSubscriptionPage1", [this](Request const&) {
    std::string const text = "The subscription of the demonstration account demo-firm, which uses " +
                             std::to_string(percentUsed()) +
                             " percent of its storage; the demonstration service sells no storage.";
    return neutralPage("Get More Storage", text.c_str());
  });
  service.on(DigitalFileServer::kExpert, "",
             [this, carryOut = service.handlerFor(DigitalFileServer::kExpert, "")](Request const& request) {
               Answer answer = carryOut(request);
               if (DemoDigitalFile::Changes(request))
                 tellIfUseMoved();
               return answer;
             });
}

int DemoAccount::percentUsed() const
{
  return int(std::min<uint64_t>(file.storedBytes() * 100 / kQuotaBytes, UINT8_MAX));
}

void DemoAccount::tellIfUseMoved()
{
  int const now = percentUsed();
  // While kept requests are carried out again nothing reaches the member.
  if (toldPercent.exchange(now) == now || postOffice.replaying())
    return;
  xcptref<UpdateAccountInfoMessage> const message(new UpdateAccountInfoMessage());
  {
    xcptref<UpdateAccountInfoMessage>::WriteAccess const write(message);
    write->setSender(member.c_str());
    write->setRecipient(member.c_str());
    write->setSubject("Account changed");
  }
  std::string const text = services::exportText(xcptref<SmartObject>(message));
  modify(message)->shatter();
  postOffice.queue(member, text);
}

ServiceServer::Answer DemoAccount::NewAccountPage()
{
  return neutralPage("New Account", "New accounts are opened at the hosted service; the demonstration service "
                                    "opens none.");
}
