#include "objects/model/SmartException.h"

namespace {

// The texts that quote one name: before, the name in double quotes, after.
[[noreturn]] void throwQuoting(uint32_t number, char const* before, char const* quoted, char const* after)
{
  SmartException failure(before, number);
  failure << "\"" << quoted << "\"" << after;
  throw failure;
}

} // namespace

SmartException::SmartException() = default;

SmartException::SmartException(char const* text, uint32_t number) : XException(text), errorID(number)
{
}

SmartException::SmartException(SmartException const& other) : XException(other), errorID(other.errorID)
{
}

SmartException& SmartException::operator=(SmartException const& other)
{
  XException::operator=(other);
  errorID = other.errorID;
  return *this;
}

SmartException::~SmartException() = default;

void SmartException::setError(char const* text, uint32_t number)
{
  XException::setError(text);
  errorID = number;
}

void SmartException::ThrowDBuninitialized()
{
  SmartException const failure(
      "The operation failed because the client is not connected to the database server.", 4);
  throw failure;
}

void SmartException::ThrowFileNotFound(char const* path)
{
  throwQuoting(17, "The specified file ", path, " cannot be found.");
}

void SmartException::ThrowMissingDescriptor(char const* className)
{
  throwQuoting(3, "Application or third-party developer error: the class ", className,
               "does not have a class descriptor.  Please contact the software vendor.");
}

void SmartException::ThrowNonExistentPath(char const* path)
{
  throwQuoting(7, "The specified path ", path, " does not exist.");
}

void SmartException::ThrowNonExistentValue(char const* path)
{
  throwQuoting(7, "No value exists at the specified path ", path, ".");
}
