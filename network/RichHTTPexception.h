#pragma once
#include "network/HTTPexception.h"

// An HTTPexception whose message is rich text of the program's own, written where it is thrown
// with nothing from outside in it: the places that show a failure show this one formatted, and
// every other failure as written. Nothing can be appended to it, so that no outside text becomes
// part of the rich text.
class RichHTTPexception : public HTTPexception
{
public:
  RichHTTPexception(char const* errorCode, char const* html) : HTTPexception(errorCode, html) {}

  template <typename T>
  RichHTTPexception& operator<<(T const&) = delete;
};
