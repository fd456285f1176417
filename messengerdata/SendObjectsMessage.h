#pragma once
// A queued bulk operation: a collection of persistent objects, exported to text and sent by PUT
// to a function of a server system (expert) of the hosted service, carried out by the outbox
// worker. The workflow, resource and contact clients, the messenger settings and the Outlook
// set-up fill one and queue it:
//
//   xcptref<SendObjectsMessage> const message(new SendObjectsMessage());
//   modify(message)->setServerSystem("DadavediVurara");
//   modify(message)->setVendor(Messenger::kVendor);
//   modify(message)->setFunctionName("closeTasks");
//   modify(message)->setFunctionAttributes("&reason=done");   // optional, led by "&"
//   modify(message)->setCollection(tasks);
//   Outbox::Get().saveMessageToOutbox(message);
//
// Stored: the fields "SeverSystem" (spelled so in stored messages) and "Vendor", the values
// "FunctionName" and "FunctionAttributes" and the child "Collection".
//
// The collection leaves the local database only once the service has answered "200 OK". A
// failure is thrown out of performRequest, so that the outbox keeps a message whose failure says
// nothing about it (the service away, a dropped connection) waiting with its collection, and
// records any other failure as the message's status before it removes it; such a refusal also
// runs MretrieveObjectsFailedCB, with the failure's text (an XString* valid while the callback
// runs) as its argument, and removes the collection.
#include "session/RequestMessage.h"

#include "objects/model/SmartString.h"

class SendObjectsMessage : public RequestMessage
{
  SMART_CLASS(SendObjectsMessage, RequestMessage)

public:
  static char const* const kServerSystem;
  static char const* const kVendor;
  static char const* const kFunctionName;
  static char const* const kFunctionAttributes;
  static char const* const kCollection;
  static char const* const kNeedsCollectionAndFunction;

  // Run when the service refused the objects; empty unless a module sets it. A copy of the
  // message that arrives through the dispatcher runs nothing.
  static CallBack MretrieveObjectsFailedCB;

  void setServerSystem(char const* system);
  XString getServerSystem() const;
  void setVendor(char const* vendor);
  XString getVendor() const;
  void setFunctionName(char const* name);
  XString getFunctionName() const;
  void setFunctionAttributes(char const* attributes);
  XString getFunctionAttributes() const;
  void setCollection(xcptref<SmartObject> collection);
  xcptref<SmartObject> getCollection() const;

  // On the outbox worker; the caller holds write access.
  void performRequest() override;
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;

private:
  // A refusal: the collection goes and the failed-objects callback hears the text.
  void refuse(char const* text);

  SmartString serverSystem;
  SmartString vendor;
};
