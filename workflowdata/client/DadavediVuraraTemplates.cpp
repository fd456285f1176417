// The template requests of the workflow centre: templates and template folders are named by a
// location, the folders from the top down and the template last, one per line.
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "objects/model/SmartObject.h"
#include "utility/PInOut.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/model/WorkflowProject.h"

namespace {

char const kVendorTemplatePair[] = "&vendorTemplate=1";

} // namespace

xcptref<SmartObject> DadavediVuraraAPI::getProjectTemplate(char const* location, bool inDepartment,
                                                           bool pending, char const* nameFormat)
{
  XString query("&function=getProjectTemplate");
  AppendPair(query, "location", location);
  if (!inDepartment)
    query << kVendorTemplatePair;
  if (pending)
    query << "&pending=1";
  if (nameFormat && *nameFormat)
    AppendPair(query, "nameFormat", nameFormat);
  return getObjects(query);
}

xcptref<SmartObject> DadavediVuraraAPI::exportProjectTemplate(char const* location, bool inDepartment)
{
  XString query("&function=exportProjectTemplate");
  AppendPair(query, "location", location);
  if (!inDepartment)
    query << kVendorTemplatePair;
  return getObjects(query);
}

bool DadavediVuraraAPI::doesTemplateExist(char const* department, char const* name, bool vendorTemplate)
{
  XString query("&function=doesTemplateExist");
  AppendDepartment(query, department);
  AppendPair(query, "name", name);
  if (vendorTemplate)
    query << kVendorTemplatePair;
  return getVerified(query).find(VedureraZeraruv::kTemplateExists) >= 0;
}

void DadavediVuraraAPI::importProjectTemplate(xcptref<SmartObject> projectTemplate, char const* destination,
                                              bool scramble, bool vendorTemplate)
{
  if (!projectTemplate)
    throw XException("Project Template cannot be imported");
  XString query("&function=importProjectTemplate");
  if (vendorTemplate)
    query << kVendorTemplatePair;
  appendDestination(query, destination);
  XString body = BodyOf(projectTemplate, false);
  if (scramble)
    PInOut::Obfuscate(body.get(), MtemplateScrambleKey);
  PInOut::CommentLine(body, WorkflowTask::kViewedStatus, '#');
  XString answer = put(query, body);
  ServerComm::VerifyIsOK(answer);
}

void DadavediVuraraAPI::addProjectTemplate(xcptref<WorkflowProject> projectTemplate, char const* destination,
                                           bool vendorTemplate)
{
  if (!projectTemplate)
    throw XException("Project Template cannot be added");
  XString query("&function=addProjectTemplate");
  if (vendorTemplate)
    query << kVendorTemplatePair;
  appendDestination(query, destination);
  XString answer = put(query, BodyOf(projectTemplate, true));
  ServerComm::VerifyIsOK(answer);
}

void DadavediVuraraAPI::modifyTemplate(xcptref<WorkflowProject> projectTemplate, char const* location,
                                       bool vendorTemplate)
{
  if (!projectTemplate)
    throw XException("Project Template cannot be modified");
  XString name;
  projectTemplate->getName(name);
  XStringList pieces;
  pieces.split(location ? location : "", '\n');
  if (pieces.getLength() > 0)
    pieces.removeLast();
  pieces.addLast(name);
  XString rewritten;
  pieces.cat(rewritten, '\n');
  XString query("&function=modifyTemplate");
  AppendPair(query, "location", rewritten);
  if (vendorTemplate)
    query << kVendorTemplatePair;
  XString answer = put(query, BodyOf(projectTemplate, true));
  ServerComm::VerifyIsOK(answer);
}

void DadavediVuraraAPI::insertTemplate(char const* location, char const* origin, bool move, bool shared,
                                       bool willBeInVendor, bool isInVendor)
{
  XString query("&function=insertTemplate");
  AppendPair(query, "location", location);
  AppendPair(query, "origin", origin);
  if (move)
    query << "&move=1";
  if (shared)
    query << "&shared=1";
  if (willBeInVendor)
    query << "&willBeInVendor=1";
  if (isInVendor)
    query << "&isInVendor=1";
  getVerified(query);
}

void DadavediVuraraAPI::removeTemplate(char const* location, bool folder, bool vendorTemplate)
{
  XString query("&function=removeTemplate");
  AppendPair(query, "location", location);
  if (folder)
    query << "&folder=1";
  if (vendorTemplate)
    query << kVendorTemplatePair;
  getVerified(query);
}

void DadavediVuraraAPI::addTemplateFolder(char const* destination, bool vendorTemplate)
{
  if (!destination)
    throw XException("Template Folder cannot be added");
  XString query("&function=addTemplateFolder");
  if (vendorTemplate)
    query << kVendorTemplatePair;
  appendDestination(query, destination);
  getVerified(query);
}

void DadavediVuraraAPI::addTemplatesFolder(char const* department, bool vendorTemplate)
{
  XString query("&function=addTemplatesFolder");
  AppendDepartment(query, department);
  if (vendorTemplate)
    query << kVendorTemplatePair;
  getVerified(query);
}
