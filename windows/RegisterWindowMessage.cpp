#include "windows/RegisterWindowMessage.h"

uint32_t RegisterWindowMessage(char const* name)
{
  if (!name || !*name)
    return 0;
  // FNV-1a over the name's bytes, folded into the registered range.
  uint32_t hash = 2166136261u;
  for (char const* c = name; *c; ++c) {
    hash ^= static_cast<unsigned char>(*c);
    hash *= 16777619u;
  }
  return 0xC000u + (hash % 0x4000u);
}
