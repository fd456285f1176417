#pragma once
// Operation: something the contact centre is to do, handed over on a command line (by a second
// copy of the program or the Outlook add-in) or made by a window. Its object name is what to do;
// its values "arg0", "arg1", ... are the arguments, in order. It travels to the service in its
// export text (VeskserverComm::sendOperationRequest).
//
//   --contactID 42 --operation startProject "All Vendors~Administration~Install Vesk Office ME"
//
// names the operation "startProject" with that one argument.
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

#include <cstdint>

class Operation : public SmartObject
{
  SMART_CLASS(Operation, SmartObject)

public:
  // The command-line option that names an operation, and the prefix of the argument names.
  static char const* const kOperation;
  static char const* const kArgument;
  // Operations of the contact and document skill sets.
  static char const* const kImportData;
  static char const* const kOpenDigitalFile;
  static char const* const kOpenDigitalItem;
  static char const* const kOpenGeneralTab;
  static char const* const kSaveToDigitalFile;
  static char const* const kStartProject;

  // Whether a command that did not come from the member's own command line (a link in rich text,
  // a workflow action) may carry the operation: only one that opens what the store holds, never
  // one that reads a local file (importData, saveToDigitalFile, startProject).
  static bool OpensOnlyTheStore(char const* name);

  // Fills the operation from a command line: the first value after "--operation" becomes its
  // name, each further value an argument, in order. Without "--operation", or with no value
  // after it, the name stays empty and no argument is stored.
  virtual void build(char const* commandLine);

  // The text of argument index; the default (the empty text for null) when it is absent or is
  // no value.
  XString getArgument(uint32_t index, char const* defaultValue) const;
  // Stores the text (the empty text for null) as argument index.
  void setArgument(uint32_t index, char const* text);
  // Puts the object as argument index in place of what was there; null removes the argument.
  void setArgument(uint32_t index, xcptref<SmartObject> object);

  // "arg" followed by index in decimal.
  static XString ArgumentName(uint32_t index);
};
