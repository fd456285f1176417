#pragma once
#include <cstdint>

// The number of the window message registered under name: the same name gives the same number in
// every process of the system, in the range that registered messages use (0xC000 to 0xFFFF), so a
// sender and a receiver that only share the name agree on the message. An empty name gives 0.
uint32_t RegisterWindowMessage(char const* name);
