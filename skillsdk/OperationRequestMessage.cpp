#include "skillsdk/OperationRequestMessage.h"

#include "skillsdk/SkillSetManager.h"

#include "objects/model/GOODSinOut.h"
#include "officedata/contacts/Operation.h"
#include "session/MemberProfile.h"
#include "session/VeskserverComm.h"
#include "utility/Buffer.h"
#include "utility/XException.h"
#include "utility/XString2XStringMap.h"

SMART_REGISTER_CLASS(OperationRequestMessage)

char const* const OperationRequestMessage::kOperation = "Operation";
char const* const OperationRequestMessage::kServerSystem = "ServerSystem";
char const* const OperationRequestMessage::kVendor = "Vendor";
char const* const OperationRequestMessage::kErrorEvent = "ErrorEvent";
char const* const OperationRequestMessage::kArgument1 = "Argument1";

namespace
{
XString textOf(SmartString const& stored)
{
  Buffer text;
  stored.copyTo(text);
  return XString(text.getConst());
}
} // namespace

OperationRequestMessage::OperationRequestMessage() : QtRequestMessage(self_class)
{
}

OperationRequestMessage::OperationRequestMessage(class_descriptor& descriptor) : QtRequestMessage(descriptor)
{
}

OperationRequestMessage::OperationRequestMessage(QObject* target, int eventNumber, xcptref<SmartObject> newOperation,
                                                 char const* system, char const* code)
    : QtRequestMessage(self_class, target, eventNumber), operation(newOperation)
{
  serverSystem.set(system);
  vendor.set(code);
}

OperationRequestMessage::OperationRequestMessage(object_handle* handle, class_descriptor& descriptor, size_t n)
    : QtRequestMessage(handle, descriptor, n)
{
}

bool OperationRequestMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kOperation, operation) && out.write(kServerSystem, serverSystem) && out.write(kVendor, vendor);
}

XString OperationRequestMessage::getServerSystem() const
{
  return textOf(serverSystem);
}

void OperationRequestMessage::setServerSystem(char const* system)
{
  serverSystem.set(system);
}

XString OperationRequestMessage::getVendor() const
{
  return textOf(vendor);
}

void OperationRequestMessage::setVendor(char const* code)
{
  vendor.set(code);
}

int32_t OperationRequestMessage::getErrorEvent() const
{
  return getSint32(kErrorEvent, -1);
}

void OperationRequestMessage::setErrorEvent(int32_t eventNumber)
{
  if (eventNumber == -1)
    deleteChild(kErrorEvent);
  else
    setValue(kErrorEvent, eventNumber);
}

void OperationRequestMessage::performRequest()
{
  XString name;
  try {
    if (!operation)
      throw XException("The request holds no operation.");
    operation->getName(name);
    SmartManager& db = SkillSetManager::GetDB();
    XString const member = MemberProfile::GetMemberName(db, true);
    XString const password = MemberProfile::GetMemberPassword(db, member, true);
    XString firstArgument;
    if (operation->isDerivedFrom(Operation::GetType()))
      firstArgument = xcptref<Operation>(operation)->getArgument(0, "");
    VeskserverComm session(db, member, password, getServerSystem(), getVendor());
    xcptref<SmartObject> const result = session.sendOperationRequest(operation);
    if (getNotifyEventID() != 0) {
      XString2XStringMap values(127);
      if (!firstArgument.isEmpty())
        values.setAt(kArgument1, firstArgument);
      sendObjectToTarget(result, values);
    }
  } catch (XException const& error) {
    reportError(error.what(), name, getErrorEvent());
  }
}
