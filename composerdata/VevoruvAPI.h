#pragma once
// VevoruvAPI: the synchronous client of the "Vevoruv" expert, which keeps the composer and
// performance data on the hosted service: saved contact queries, workflow monitors, generated
// reports, saving into a digital folder and the custom data of contacts. A window makes one with
// the database session and the member's name and password, calls it on its own thread and drops
// it; the queued requests of the same expert are the overseer's messages (OverseerMessages.h).
//
// Every value taken from a caller is made URL-safe before it goes into the query. A request that
// needs the service's consent succeeds only on an answer holding "200 OK"; any other answer is
// thrown as an XException carrying it. Objects are sent as their export text in a PUT, taken
// under read access (a null reference throws before anything is sent).
#include "objects/model/xcptref.h"
#include "session/VeskserverComm.h"

class SmartData;
class SmartManager;
class SmartObject;
class SmartQuery;
class WorkflowMonitor;
class XString;

class VevoruvAPI : public VeskserverComm
{
public:
  VevoruvAPI(SmartManager& db, char const* member, char const* password);
  ~VevoruvAPI() override;

  void addContactQuery(char const* name, xcptref<SmartQuery>& query);
  void updateContactQuery(char const* name, xcptref<SmartQuery>& query);
  void addMonitor(char const* name, xcptref<WorkflowMonitor>& monitor);
  void updateMonitor(char const* name, xcptref<WorkflowMonitor>& monitor);
  // The report the service builds from criteria: the answer after its first "200 OK" (leading
  // tags removed first).
  XString generateReport(char const* name, char const* module, char const* type, xcptref<SmartObject> criteria);
  // The stored query or monitor, imported as a new branch linked nowhere. An empty answer (an
  // unknown name) throws HTTPexception "204 No Content".
  xcptref<SmartQuery> getContactQuery(char const* name);
  xcptref<WorkflowMonitor> getMonitor(char const* name);
  void saveToDigitalFolder(char const* path, char const* fileName, char const* owner);
  // Sets one custom value of the contact on the service; a refusal is thrown like any other.
  void setCustomData(char const* contactID, char const* path, SmartData const& value);
  // The page of the contact's custom data for the web browser, with a fresh authenticated
  // session identifier at its end (asked of the service first; its failure is thrown).
  XString getContactCustomDataURL(char const* contactID);

private:
  // Sends the export text of object with a PUT of query and requires "200 OK"; the answer.
  XString putObject(XString const& query, xcptref<SmartObject> const& object);
};
