#pragma once
#include "utility/XException.h"

#include <cstdint>

// The exception of the persistent object model: an XException with an error number, so that a
// caller can tell a lost connection from a missing path or a bad reference.
class SmartException : public XException
{
public:
  SmartException();
  SmartException(char const* text, uint32_t number);
  SmartException(SmartException const& other);
  SmartException& operator=(SmartException const& other);
  ~SmartException() override;

  // Appends as XException does, but keeps the type, so that `throw SmartException(...) << x`
  // throws a SmartException and not its sliced base.
  template <typename T>
    requires requires(Buffer& b, T const& v) { b << v; }
  SmartException& operator<<(T const& v)
  {
    XException::operator<<(v);
    return *this;
  }

  uint32_t getErrorID() const { return errorID; }
  void setErrorID(uint32_t number) { errorID = number; }
  void setError(char const* text, uint32_t number);

  [[noreturn]] static void ThrowDBuninitialized();
  [[noreturn]] static void ThrowFileNotFound(char const* path);
  [[noreturn]] static void ThrowMissingDescriptor(char const* className);
  [[noreturn]] static void ThrowNonExistentPath(char const* path);
  [[noreturn]] static void ThrowNonExistentValue(char const* path);

private:
  uint32_t errorID = 0;
};
