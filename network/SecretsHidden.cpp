#include "network/SecretsHidden.h"

#include "utility/AsciiCase.h"

namespace
{
char const* const kSecretParameters[] = {"sessionID=", "password=", "oldPassword=", "newPassword="};

// The length of the secret parameter's name (with its "=") that begins text, or 0.
size_t secretNameAt(std::string_view text)
{
  for (char const* name : kSecretParameters)
    if (AsciiCase::startsWith(text, name))
      return std::string_view(name).size();
  return 0;
}

// Where a parameter's value ends: at the next parameter, the fragment, or whatever no address holds
// (a blank, a quote, a bracket) when the address stands inside a sentence.
bool endsValue(char c)
{
  return c == '&' || c == '#' || c == '"' || c == '\'' || c == '<' || c == '>' || static_cast<unsigned char>(c) <= ' ';
}
} // namespace

std::string SecretsHidden::In(std::string_view text)
{
  std::string shown;
  shown.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    char const c = text[at++];
    shown += c;
    if (c != '?' && c != '&')
      continue;
    size_t const name = secretNameAt(text.substr(at));
    if (name == 0)
      continue;
    shown.append(text.substr(at, name));
    at += name;
    size_t const value = at;
    while (at < text.size() && !endsValue(text[at]))
      ++at;
    if (at > value)
      shown += "********";
  }
  return shown;
}
