#include "messengerdata/SendObjectsMessage.h"

#include "messengerdata/Outbox.h"
#include "objects/model/GOODSinOut.h"
#include "session/VeskserverComm.h"
#include "utility/Buffer.h"
#include "utility/XException.h"

SMART_REGISTER_CLASS(SendObjectsMessage)

char const* const SendObjectsMessage::kServerSystem = "SeverSystem";
char const* const SendObjectsMessage::kVendor = "Vendor";
char const* const SendObjectsMessage::kFunctionName = "FunctionName";
char const* const SendObjectsMessage::kFunctionAttributes = "FunctionAttributes";
char const* const SendObjectsMessage::kCollection = "Collection";
char const* const SendObjectsMessage::kNeedsCollectionAndFunction =
  "SmartObjectsMessage needs a collection and function name specified";

CallBack SendObjectsMessage::MretrieveObjectsFailedCB;

namespace {

XString textOfSmartString(SmartString const& stored)
{
  Buffer text;
  stored.copyTo(text);
  return XString(text.getConst());
}

} // namespace

bool SendObjectsMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kServerSystem, serverSystem) && out.write(kVendor, vendor);
}

void SendObjectsMessage::setServerSystem(char const* system)
{
  serverSystem.set(system);
}

XString SendObjectsMessage::getServerSystem() const
{
  return textOfSmartString(serverSystem);
}

void SendObjectsMessage::setVendor(char const* code)
{
  vendor.set(code);
}

XString SendObjectsMessage::getVendor() const
{
  return textOfSmartString(vendor);
}

void SendObjectsMessage::setFunctionName(char const* name)
{
  setValue(kFunctionName, name ? name : "");
}

XString SendObjectsMessage::getFunctionName() const
{
  return getXString(kFunctionName, "");
}

void SendObjectsMessage::setFunctionAttributes(char const* attributes)
{
  setValue(kFunctionAttributes, attributes ? attributes : "");
}

XString SendObjectsMessage::getFunctionAttributes() const
{
  return getXString(kFunctionAttributes, "");
}

void SendObjectsMessage::setCollection(xcptref<SmartObject> collection)
{
  addChild(kCollection, collection);
}

xcptref<SmartObject> SendObjectsMessage::getCollection() const
{
  return getChildWithName(kCollection);
}

void SendObjectsMessage::refuse(char const* text)
{
  if (xcptref<SmartObject> const collection = getCollection()) {
    deleteChild(kCollection);
    modify(collection)->shatter();
  }
  XString const failure(text);
  CallBack report(MretrieveObjectsFailedCB);
  report.execute(&failure);
}

void SendObjectsMessage::performRequest()
{
  xcptref<SmartObject> const collection = getCollection();
  XString const function = getFunctionName();
  if (!collection || function.isEmpty()) {
    refuse(kNeedsCollectionAndFunction);
    throw XException(kNeedsCollectionAndFunction);
  }
  try {
    Outbox& outbox = Outbox::Get();
    XString member;
    XString password;
    outbox.copyIdentity(&member, &password);
    VeskserverComm session(outbox.getDB(), member, password, getServerSystem(), getVendor());
    XString arguments("&function=");
    arguments << function.getConst() << getFunctionAttributes().getConst();
    XString text;
    collection->exportTo(text);
    XString answer;
    session.callServerPutFunction(arguments, text.getConst(), text.getLength(), answer);
    ServerComm::VerifyIsOK(answer);
  } catch (XException const& error) {
    // A failure that says nothing about the objects leaves them waiting with the message.
    if (!Outbox::IsTransientFailure(error))
      refuse(error.what());
    throw;
  }
  deleteChild(kCollection);
  modify(collection)->shatter();
}

void SendObjectsMessage::getDispatcher(CallBack& out, Dispatch* dispatch) const
{
  // A copy that arrives through the dispatcher is nobody's failure: the failed-objects handlers
  // take the failure's text, never a Dispatch.
  out.nullify();
  out.setArgument(dispatch);
}
