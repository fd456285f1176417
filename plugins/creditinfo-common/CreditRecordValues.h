#pragma once
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <cstdint>

class SmartObject;

// Readers of the values of a credit-repair record and of its entries, which come from the service:
// a value that is missing, of another type or unreadable, or an object that is null, gives the
// default instead of an exception.
namespace CreditRecordValues
{
XString Text(xcptref<SmartObject> const& object, char const* path, char const* defaultText = "");
// A packed date year * 10000 + month * 100 + day, 0 for none.
uint32_t Date(xcptref<SmartObject> const& object, char const* path, uint32_t defaultDate = 0);
uint16_t Uint16(xcptref<SmartObject> const& object, char const* path, uint16_t defaultValue);
bool Boolean(xcptref<SmartObject> const& object, char const* path);
// A text read as a floating-point number; 0.0 for none or for one that is no number.
double Number(xcptref<SmartObject> const& object, char const* path);
} // namespace CreditRecordValues
