#pragma once
#include "utility/XException.h"

// An XException that carries an HTTP status text: thrown for every answer of the hosted service
// other than "200 OK". The code is not owned; it points to a PConnection status constant (or
// another text that outlives the exception) and may be null.
class HTTPexception : public XException
{
public:
  // An empty message with the code "404 Not Found".
  HTTPexception();
  HTTPexception(char const* errorCode, char const* message);
  HTTPexception(HTTPexception const& other);
  HTTPexception& operator=(HTTPexception const& other);
  ~HTTPexception() override;

  // Appends to the message as XException does.
  template <typename T>
    requires requires(XException& e, T const& v) { e << v; }
  HTTPexception& operator<<(T const& v)
  {
    XException::operator<<(v);
    return *this;
  }

  char const* getHTTPerrorCode() const { return errorCode; }
  void setHTTPerrorCode(char const* code) { errorCode = code; }

private:
  char const* errorCode;
};
