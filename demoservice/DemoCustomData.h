#pragma once
// The custom data of the demo member's own contact record, the one the resource centre names
// (DemoResourceCentre::kMemberContactID): the personal assistants' records below "PAplugins", kept in
// memory for the run. "getCustomData" of the expert "Vevoruv" answers a branch of it, "404 Not
// Found" for a branch it lacks; "updateCustomData" (PUT, the export of the branch) stores the branch,
// so that a survey saved by the designer is listed the next time. The other contacts' custom data
// are their stored records', and what is written to them is read back for the run. A document's
// custom data ("updateCustomData" with its "digitalFilePath", as the Properties box saves them)
// replace those of the item in the digital-file store, whose "getProperties" answers them and whose
// snapshot keeps them.
#include "objects/model/xcptref.h"
#include "services/http/ServiceServer.h"

#include <memory>
#include <string>

class ContactCentreServer;
class DigitalFileServer;
class SmartObject;

class DemoCustomData
{
public:
  // To be made after the contact centre, whose custom-data answers it takes over.
  DemoCustomData(ServiceServer& service, ContactCentreServer& contacts, DigitalFileServer& files);
  // The service goes on answering after the store: its functions are answered "404 Not Found" from then on.
  ~DemoCustomData();
  DemoCustomData(DemoCustomData const&) = delete;
  DemoCustomData& operator=(DemoCustomData const&) = delete;

  // The member's "PAplugins" branch at the start of a run.
  static xcptref<SmartObject> AssistantRecords();

private:
  struct State;
  ServiceServer& service;
  std::unique_ptr<State> state;
};
