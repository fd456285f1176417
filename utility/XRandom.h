#pragma once
#include "utility/XString.h"

#include <cstdint>

class PTime;

// Random numbers from the system's cryptographic source, in the ranges of the C run time's
// generator that callers were written for: 0 to 32767, and 31 bits for the 32-bit forms, so
// that none of them is negative.
int16_t randSint16();
int32_t randSint32();
uint16_t randUint16();
uint32_t randUint32();

// A random password of nine characters (digits and small letters). Every character is drawn from
// the system's random source; the time is no part of it, since a time is easy to guess.
XString randPasswordFromTime();
XString randPasswordFromTime(uint64_t dateTime);
XString randPasswordFromTime(PTime const& time);
