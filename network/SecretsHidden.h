#pragma once
#include <string>
#include <string_view>

// Text to show or log that may hold an address of the service: the values of its session and
// password parameters ("sessionID=", "password=", "oldPassword=", "newPassword=", after "?" or "&",
// in any case) become "********", and the rest (the page, the function, the reason) stays.
class SecretsHidden
{
public:
  static std::string In(std::string_view text);
};
