// Feeds arbitrary bytes to the reading of a no_proxy list, as the member's environment may hold
// anything: the bytes before the first line feed are the list, those after it the address to
// reach. Every reading must end without a fault; this machine's own addresses are always reached
// directly; and a list only ever gains addresses by more entries, "*" reaching every one.
#include "network/ProxyBypass.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  std::string const input(reinterpret_cast<char const*>(data), size);
  size_t const split = input.find('\n');
  std::string const list = input.substr(0, split);
  std::string const address = split == std::string::npos ? std::string() : input.substr(split + 1);
  // What the environment can hold: no zero byte.
  if (list.find('\0') != std::string::npos || address.find('\0') != std::string::npos)
    return 0;
  ProxyBypass const bypass(list.c_str());
  bool const direct = bypass.covers(address.c_str());
  if (direct && !ProxyBypass((list + ",more.example").c_str()).covers(address.c_str()))
    abort();
  if (!ProxyBypass((list + ",*").c_str()).covers(address.c_str()))
    abort();
  for (char const* own : {"127.0.0.1:80", "localhost:8080", "[::1]:443"})
    if (!bypass.covers(own))
      abort();
  return 0;
}
