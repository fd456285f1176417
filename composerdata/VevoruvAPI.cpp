#include "composerdata/VevoruvAPI.h"

#include "composerdata/Composer.h"
#include "composerdata/WorkflowMonitor.h"
#include "network/HTMLcontent.h"
#include "network/PConnection.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartQuery.h"
#include "utility/Stringer.h"
#include "utility/XString.h"

namespace {

// value made URL-safe (a null value is empty).
XString vevoruvURLsafe(char const* value)
{
  XString safe(value ? value : "");
  Stringer::MakeURLsafe(safe);
  return safe;
}

// "&function=" function "&name=" and the URL-safe name.
XString vevoruvNamedQuery(char const* function, char const* name)
{
  XString query("&function=");
  query << function << "&name=" << vevoruvURLsafe(name);
  return query;
}

} // namespace

VevoruvAPI::VevoruvAPI(SmartManager& db, char const* member, char const* password)
  : VeskserverComm(db, member, password)
{
  setServerSystem(Composer::kServerSystem);
  setVendor(Composer::kVendor);
}

VevoruvAPI::~VevoruvAPI() = default;

XString VevoruvAPI::putObject(XString const& query, xcptref<SmartObject> const& object)
{
  XString body;
  object->exportTo(body);
  XString answer;
  callServerPutFunction(query, body.getConst(), body.getLength(), answer);
  VerifyIsOK(answer);
  return answer;
}

void VevoruvAPI::addContactQuery(char const* name, xcptref<SmartQuery>& query)
{
  putObject(vevoruvNamedQuery("addContactQuery", name), query);
}

void VevoruvAPI::updateContactQuery(char const* name, xcptref<SmartQuery>& query)
{
  putObject(vevoruvNamedQuery("updateContactQuery", name), query);
}

void VevoruvAPI::addMonitor(char const* name, xcptref<WorkflowMonitor>& monitor)
{
  putObject(vevoruvNamedQuery("addMonitor", name), monitor);
}

void VevoruvAPI::updateMonitor(char const* name, xcptref<WorkflowMonitor>& monitor)
{
  putObject(vevoruvNamedQuery("updateMonitor", name), monitor);
}

XString VevoruvAPI::generateReport(char const* name, char const* module, char const* type,
                                   xcptref<SmartObject> criteria)
{
  XString query = vevoruvNamedQuery("generateReport", name);
  query << "&module=" << vevoruvURLsafe(module) << "&type=" << vevoruvURLsafe(type);
  XString report = putObject(query, criteria);
  HTMLcontent::StripHTMLheader(report);
  report.trimTo(PConnection::k200ok, true);
  return report;
}

xcptref<SmartQuery> VevoruvAPI::getContactQuery(char const* name)
{
  return xcptref<SmartQuery>(retrieveSmartObjects(vevoruvNamedQuery("getContactQuery", name), nullptr));
}

xcptref<WorkflowMonitor> VevoruvAPI::getMonitor(char const* name)
{
  return xcptref<WorkflowMonitor>(retrieveSmartObjects(vevoruvNamedQuery("getMonitor", name), nullptr));
}

void VevoruvAPI::saveToDigitalFolder(char const* path, char const* fileName, char const* owner)
{
  XString query("&function=save&path=");
  query << vevoruvURLsafe(path) << "&fileName=" << vevoruvURLsafe(fileName) << "&owner="
        << vevoruvURLsafe(owner);
  XString answer;
  callServerFunction(query, answer);
  VerifyIsOK(answer);
}

void VevoruvAPI::setCustomData(char const* contactID, char const* path, SmartData const& value)
{
  XString query("&function=setCustomData&contactID=");
  query << vevoruvURLsafe(contactID) << "&path=" << vevoruvURLsafe(path) << "&type="
        << value.getTypeAsString() << "&value=" << vevoruvURLsafe(value.getString());
  XString answer;
  callServerFunction(query, answer);
  VerifyIsOK(answer);
}

XString VevoruvAPI::getContactCustomDataURL(char const* contactID)
{
  XString address = GetRemoteURLprefix();
  address << "/cgistub?page=session&function=showCustomData&contactID=" << vevoruvURLsafe(contactID)
          << "&vendor=" << Composer::kVendor << "&expert=" << Composer::kServerSystem;
  XString const sessionID = retrieveAuthenticatedSessionID();
  address << "&sessionID=" << sessionID;
  return address;
}
