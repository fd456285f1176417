#pragma once
// Sends an operation (an Operation of the contact data, or a subclass: a persistent object whose
// name says what to do and whose values "arg0", "arg1", ... are its arguments) to a server expert
// of the hosted service with the function "handleOperation", and hands the object the service
// answers with to the window as a SmartEvent of the window's event number, with the operation's
// first argument as "Argument1". Every failure reaches the window as a QtErrorEvent titled with
// the operation's name, of the window's error number or 1000. The operation stays in the local
// database until the service has taken it.
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"
#include "utility/XString.h"

class OperationRequestMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(OperationRequestMessage, QtRequestMessage)

public:
  static char const* const kOperation;
  static char const* const kServerSystem;
  static char const* const kVendor;
  static char const* const kErrorEvent;
  static char const* const kArgument1;

  OperationRequestMessage();
  explicit OperationRequestMessage(class_descriptor& descriptor);
  OperationRequestMessage(QObject* target, int eventNumber, xcptref<SmartObject> operation, char const* serverSystem,
                          char const* vendor);
  OperationRequestMessage(object_handle* handle, class_descriptor& descriptor, size_t n);

  xcptref<SmartObject> getOperation() const { return operation; }
  void setOperation(xcptref<SmartObject> newOperation) { operation = newOperation; }
  XString getServerSystem() const;
  void setServerSystem(char const* system);
  XString getVendor() const;
  void setVendor(char const* code);
  // The window's own number for errors; -1 when it chose none.
  int32_t getErrorEvent() const;
  // -1 removes the number.
  void setErrorEvent(int32_t eventNumber);

  void performRequest() override;

private:
  xcptref<SmartObject> operation;
  SmartString serverSystem;
  SmartString vendor;
};
