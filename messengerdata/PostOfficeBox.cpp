#include "messengerdata/PostOfficeBox.h"

#include "messengerdata/Messages.h"
#include "network/ServerComm.h"
#include "utility/Buffer.h"

#include <utility>

char const* const PostOfficeBox::kSessionIDplaceholder = "#SessionID#";

PostOfficeBox::PostOfficeBox(SmartManager& db, char const* member, char const* password)
  : VeskserverComm(db, member, password)
{
}

PostOfficeBox::PostOfficeBox(SmartManager& db, char const* member, char const* password,
                             void (*fn)(void const*), void const* data)
  : VeskserverComm(db, member, password)
{
  if (fn)
    updateCallbacks.add(fn, data);
}

PostOfficeBox::PostOfficeBox(SmartManager& db, char const* member, char const* password, void* object,
                             CallBack::Method fn, void const* data, CallBack::Method fn2, void const* data2)
  : VeskserverComm(db, member, password)
{
  if (fn)
    updateCallbacks.add(object, fn, data);
  if (fn2)
    secondCallbacks.add(object, fn2, data2);
}

PostOfficeBox::~PostOfficeBox() = default;

void PostOfficeBox::addCallbackFn(void* object, CallBack::Method fn, void const* data)
{
  updateCallbacks.add(object, fn, data);
}

void PostOfficeBox::removeCallbackFn(void* object, CallBack::Method fn)
{
  updateCallbacks.remove(object, fn);
}

XString PostOfficeBox::GetPostOfficeFunctionURL(char const* function, char const*, char const* attributes,
                                                bool beginSession, bool flashSession, char const* sessionID)
{
  XString address = ServerComm::GetRemoteURLprefix();
  address << "/postOffice?";
  if (beginSession) {
    address << "page=beginSession&function=";
  } else if (flashSession) {
    address << "page=flashSession&function=";
  } else {
    address << "page=session&sessionID=";
    address << (sessionID ? sessionID : kSessionIDplaceholder);
    address << "&function=";
  }
  address << (function ? function : "") << "&expert=" << Messages::kSystem;
  if (attributes)
    address << attributes;
  return address;
}

void PostOfficeBox::CallPostOfficeFunction(char const* function, Buffer& result, bool terminate, char const* server,
                                           char const* attributes, bool beginSession, bool flashSession)
{
  // Over the service's connection, as every other request: TLS when it is on, the proxy when one
  // is set. The address names the service itself, so server (its address) adds nothing.
  XString const address = GetPostOfficeFunctionURL(function, server, attributes, beginSession, flashSession, nullptr);
  Buffer content;
  ServerComm::RetrieveRawContent(address, content, true, nullptr);
  if (terminate)
    result.copyString(content.getConst(), content.getCapacity());
  else
    result = std::move(content);
}
