#include "network/ProxyBypass.h"

#include "utility/AsciiCase.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// The four or sixteen bytes of an IPv4 or IPv6 address; an IPv4 address written as IPv6
// ("::ffff:127.0.0.1") gives its four.
std::optional<std::vector<uint8_t>> addressBytes(std::string const& text)
{
  uint8_t bytes[16];
  if (inet_pton(AF_INET, text.c_str(), bytes) == 1)
    return std::vector<uint8_t>(bytes, bytes + 4);
  if (inet_pton(AF_INET6, text.c_str(), bytes) != 1)
    return std::nullopt;
  static uint8_t const mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  if (memcmp(bytes, mapped, sizeof mapped) == 0)
    return std::vector<uint8_t>(bytes + 12, bytes + 16);
  return std::vector<uint8_t>(bytes, bytes + 16);
}

bool prefixMatches(std::vector<uint8_t> const& address, std::vector<uint8_t> const& net, unsigned bits)
{
  if (address.size() != net.size())
    return false;
  size_t const whole = bits / 8;
  if (memcmp(address.data(), net.data(), whole) != 0)
    return false;
  unsigned const rest = bits % 8;
  if (rest == 0)
    return true;
  uint8_t const mask = static_cast<uint8_t>(0xff << (8 - rest));
  return (address[whole] & mask) == (net[whole] & mask);
}

// A name as it is compared: lower case, without a trailing dot.
std::string comparedName(std::string name)
{
  name = AsciiCase::lower(name);
  if (!name.empty() && name.back() == '.')
    name.pop_back();
  return name;
}

// Whether name is domain or a name below it.
bool isInDomain(std::string const& name, std::string const& domain)
{
  if (name.size() == domain.size())
    return name == domain;
  size_t const dot = name.size() - domain.size() - 1;
  return name.size() > domain.size() && name[dot] == '.' && name.compare(dot + 1, std::string::npos, domain) == 0;
}

// "host:port", "[v6]:port", "[v6]", a bare IPv6 address or a host alone, taken apart; the port is
// -1 when none is given, and -2 when the one given is no port.
void splitHostAndPort(std::string const& text, std::string& host, int& port)
{
  port = -1;
  std::string portText;
  if (!text.empty() && text.front() == '[') {
    size_t const close = text.find(']');
    host = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    if (close != std::string::npos && close + 1 < text.size()) {
      if (text[close + 1] != ':') {
        port = -2;
        return;
      }
      portText = text.substr(close + 2);
    } else {
      return;
    }
  } else {
    size_t const colon = text.find(':');
    if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos) {
      host = text;
      return;
    }
    host = text.substr(0, colon);
    portText = text.substr(colon + 1);
  }
  if (portText.empty() || portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos ||
      std::atoi(portText.c_str()) > 65535) {
    port = -2;
    return;
  }
  port = std::atoi(portText.c_str());
}

} // namespace

ProxyBypass::ProxyBypass(char const* list)
{
  std::string const text = list ? list : "";
  size_t at = 0;
  while (at < text.size()) {
    size_t const end = std::min(text.find_first_of(", \t\r\n", at), text.size());
    std::string const item = text.substr(at, end - at);
    at = end + 1;
    if (item.empty())
      continue;
    if (item == "*") {
      everything = true;
      continue;
    }
    Entry entry;
    std::string host;
    // A network's prefix length ends the item; it has no port.
    size_t const slash = item.find('/');
    if (slash != std::string::npos) {
      std::string const bits = item.substr(slash + 1);
      std::string address = item.substr(0, slash);
      if (address.size() > 2 && address.front() == '[' && address.back() == ']')
        address = address.substr(1, address.size() - 2);
      std::optional<std::vector<uint8_t>> const net = addressBytes(address);
      if (!net || bits.empty() || bits.size() > 3 || bits.find_first_not_of("0123456789") != std::string::npos)
        continue;
      // An IPv4 network written as IPv6 counts its prefix over the IPv6 bytes.
      unsigned prefix = static_cast<unsigned>(std::atoi(bits.c_str()));
      bool const mappedForm = item.find(':') != std::string::npos && net->size() == 4;
      if (mappedForm)
        prefix = prefix >= 96 ? prefix - 96 : 0;
      if (prefix > net->size() * 8)
        continue;
      entry.net = *net;
      entry.prefixBits = prefix;
      entries.push_back(entry);
      continue;
    }
    splitHostAndPort(item, host, entry.port);
    if (entry.port == -2 || host.empty())
      continue;
    if (std::optional<std::vector<uint8_t>> const address = addressBytes(host)) {
      entry.net = *address;
      entry.prefixBits = static_cast<unsigned>(address->size() * 8);
    } else {
      size_t const start = host.find_first_not_of("*.");
      if (start == std::string::npos)
        continue;
      entry.name = comparedName(host.substr(start));
    }
    entries.push_back(entry);
  }
}

ProxyBypass ProxyBypass::FromEnvironment()
{
  char const* list = std::getenv("no_proxy");
  if (!list || !*list)
    list = std::getenv("NO_PROXY");
  return ProxyBypass(list);
}

bool ProxyBypass::covers(char const* address) const
{
  std::string host;
  int port = -1;
  splitHostAndPort(address ? address : "", host, port);
  if (IsLoopback(host) || everything)
    return true;
  std::optional<std::vector<uint8_t>> const bytes = addressBytes(host);
  std::string const name = comparedName(host);
  for (Entry const& entry : entries) {
    if (entry.port >= 0 && entry.port != port)
      continue;
    if (entry.name.empty() ? bytes && prefixMatches(*bytes, entry.net, entry.prefixBits)
                           : !bytes && isInDomain(name, entry.name))
      return true;
  }
  return false;
}

bool ProxyBypass::IsLoopback(std::string const& host)
{
  if (std::optional<std::vector<uint8_t>> const bytes = addressBytes(host)) {
    static uint8_t const ipv6Loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    return bytes->size() == 4 ? (*bytes)[0] == 127 : memcmp(bytes->data(), ipv6Loopback, 16) == 0;
  }
  return isInDomain(comparedName(host), "localhost");
}
