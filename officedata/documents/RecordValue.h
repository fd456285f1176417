#pragma once
// RecordValue: reads of the named values of records that come from outside (the store's
// answers, key files): a value that is missing, of another kind, or that does not convert reads
// as 0 or the empty text, never as a failure.
#include "utility/XString.h"

#include <cstdint>

class SmartObject;

class RecordValue
{
public:
  RecordValue() = delete;

  static uint8_t Uint8(SmartObject const& record, char const* name);
  static uint32_t Uint32(SmartObject const& record, char const* name);
  static XString Text(SmartObject const& record, char const* name);
};
