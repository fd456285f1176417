#include "officedata/contacts/Operation.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartValue.h"
#include "utility/XCommandLineInfo.h"
#include "utility/XStringList.h"

#include <cstring>

SMART_REGISTER_CLASS(Operation)

char const* const Operation::kOperation = "--operation";
char const* const Operation::kArgument = "arg";
char const* const Operation::kImportData = "importData";
char const* const Operation::kOpenDigitalFile = "openDigitalFile";
char const* const Operation::kOpenDigitalItem = "openDigitalItem";
char const* const Operation::kOpenGeneralTab = "openGeneralTab";
char const* const Operation::kSaveToDigitalFile = "saveToDigitalFile";
char const* const Operation::kStartProject = "startProject";

bool Operation::OpensOnlyTheStore(char const* name)
{
  return name && (std::strcmp(name, kOpenDigitalItem) == 0 || std::strcmp(name, kOpenDigitalFile) == 0);
}

bool Operation::write(char const*, GOODSinOut&)
{
  return true;
}

XString Operation::ArgumentName(uint32_t index)
{
  XString name(kArgument);
  name << index;
  return name;
}

void Operation::build(char const* commandLine)
{
  XStringList const args = XCommandLineInfo::CreateXStringListFromCommandLineParams(commandLine);
  XStringList const values = XCommandLineInfo::GetParamValues(args, kOperation);
  if (values.isEmpty())
    return;
  setName(values.getAtIndex(0));
  for (uint32_t i = 1; i < values.getLength(); ++i)
    setArgument(i - 1, values.getAtIndex(i));
}

XString Operation::getArgument(uint32_t index, char const* defaultValue) const
{
  return getXString(ArgumentName(index), defaultValue ? defaultValue : "");
}

void Operation::setArgument(uint32_t index, char const* text)
{
  XString const name = ArgumentName(index);
  // An object in the argument's place goes with its branch: the text takes no children over.
  xcptref<SmartObject> const existing = getChildWithName(name);
  if (existing && !existing->isDerivedFrom(SmartValue::GetType()))
    deleteChild(name);
  setValue(name, text ? text : "");
}

void Operation::setArgument(uint32_t index, xcptref<SmartObject> object)
{
  XString const name = ArgumentName(index);
  if (hasChild(name))
    deleteChild(name);
  if (!object.isNull())
    addChild(name, object);
}
