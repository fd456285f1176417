#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The destinations that are reached directly, around the proxy: this machine's own addresses
// always (a proxy cannot reach them, and what went to it would hand it the member's password), and
// those a no_proxy list names, read as HTTP clients read it. The list's entries are separated by
// commas or blanks:
// - "*" alone: every destination;
// - a host name, with or without a leading "." or "*.": the name itself and every name below it
//   ("example.com" and ".example.com" both cover "example.com" and "www.example.com", not
//   "badexample.com"); case and a trailing dot do not count;
// - an IPv4 or IPv6 address ("[::1]" too), or a network of them with its prefix length
//   ("10.0.0.0/8", "fd00::/8");
// - any of these with ":port": that port alone.
class ProxyBypass
{
public:
  explicit ProxyBypass(char const* list);

  // From the environment's "no_proxy", or "NO_PROXY" when that is unset or empty.
  static ProxyBypass FromEnvironment();

  // Whether address ("host:port", "[v6]:port", or a host alone) is reached directly.
  bool covers(char const* address) const;

  // Whether host (a name or an address, without port or brackets) is this machine's own:
  // "localhost" and the names below it, 127.0.0.0/8, ::1, and 127.0.0.0/8 written as IPv6.
  static bool IsLoopback(std::string const& host);

private:
  struct Entry
  {
    std::string name;         // lower case, no leading or trailing dot; empty for an address
    std::vector<uint8_t> net; // the address's bytes (4 or 16) when the entry is an address
    unsigned prefixBits = 0;  // bits of net that must match
    int port = -1;            // -1: any port
  };

  bool everything = false;
  std::vector<Entry> entries;
};
