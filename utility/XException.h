#pragma once
#include "utility/Buffer.h"

#include <exception>

// The exception of the whole system: a message built with << and shown to the user by what().
// Thrown by value, caught by reference.
class XException : public std::exception
{
public:
  XException();
  explicit XException(char const* s);
  XException(XException const& other);
  XException& operator=(XException const& other);
  ~XException() override;

  // Appends text, a character, or a number in decimal, as the Buffer operators do.
  template <typename T>
    requires requires(Buffer& b, T const& v) { b << v; }
  XException& operator<<(T const& v)
  {
    message << v;
    return *this;
  }

  void setError(char const* s);
  // The message, never null.
  char const* what() const noexcept override;

private:
  Buffer message;
};

// Thrown when memory runs out, once the main program has called ThrowExceptionsOnLowMemory.
// Constructing one allocates nothing, so it can be thrown when nothing can be allocated.
class XMemoryException : public XException
{
public:
  XMemoryException() = default;
  XMemoryException(XMemoryException const&);
  XMemoryException& operator=(XMemoryException const&) = default;
  ~XMemoryException() override;

  // Always the fixed low-resources text, whatever was appended.
  char const* what() const noexcept override;

  // Makes every failed operator new in the process throw XMemoryException.
  static void ThrowExceptionsOnLowMemory();

protected:
  [[noreturn]] static void HandleNewFailure();
  [[noreturn]] static int HandleNewFailureWin32(unsigned int size);
};
