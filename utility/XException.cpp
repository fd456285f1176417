#include "utility/XException.h"

#include <new>

XException::XException() = default;

XException::XException(char const* s)
{
  setError(s);
}

XException::XException(XException const& other) : std::exception(other)
{
  // what() rather than the other's buffer, so that a copy sliced from a derived exception
  // keeps the text the user would have seen.
  message.copyString(other.what());
}

XException& XException::operator=(XException const& other)
{
  std::exception::operator=(other);
  message = other.message;
  return *this;
}

XException::~XException() = default;

void XException::setError(char const* s)
{
  message.copyString(s);
}

char const* XException::what() const noexcept
{
  return message.getConst();
}

XMemoryException::XMemoryException(XMemoryException const&) : XException() {}

XMemoryException::~XMemoryException() = default;

char const* XMemoryException::what() const noexcept
{
  return "The operation could not be completed because system resources are running low.  Please "
         "close one or more applications before trying this operation again.\n\nTypically, when "
         "system resources are low your applications will become unreliable; it may become "
         "necessary to re-boot your computer.";
}

void XMemoryException::ThrowExceptionsOnLowMemory()
{
  std::set_new_handler(&XMemoryException::HandleNewFailure);
}

void XMemoryException::HandleNewFailure()
{
  throw XMemoryException();
}

int XMemoryException::HandleNewFailureWin32(unsigned int)
{
  HandleNewFailure();
}
