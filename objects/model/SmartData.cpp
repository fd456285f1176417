#include "objects/model/SmartData.h"

#include "objects/model/SmartString.h"
#include "utility/AsciiCase.h"
#include "utility/CLocale.h"
#include "utility/LeFormat.h"
#include "utility/Stringer.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <strings.h>

namespace {

char const* const kTypeNames[] = {"None",   "Boolean", "Double", "Float",  "Sint8",  "Sint16", "Sint32",
                                  "Sint64", "String",  "Uint8",  "Uint16", "Uint32", "Uint64"};
constexpr int kTypeCount = sizeof kTypeNames / sizeof kTypeNames[0];

// atol's leading number, as wide as the widest target, so that every value of the target
// width converts (narrowing takes the low bits).
int64_t textToInteger(char const* text)
{
  return text ? std::strtoll(text, nullptr, 10) : 0;
}

// A real truncated toward zero through a 64-bit integer. A value that has no 64-bit integer
// (out of range, not a number) gives the processor's "integer indefinite", as its conversion
// instruction does, instead of undefined behaviour.
int64_t truncateReal(double v)
{
  if (!(v > -9223372036854775808.0 && v < 9223372036854775808.0))
    return INT64_MIN;
  return static_cast<int64_t>(v);
}

// -1: a false word, 1: a true word, 0: no boolean word.
int booleanWord(char const* text)
{
  if (!text || !*text)
    return -1;
  for (char const* word : {"NO", "N", "FALSE", "F", "NULL", "NIL", "0"})
    if (AsciiCase::equal(text, word))
      return -1;
  for (char const* word : {"YES", "Y", "TRUE", "T", "1"})
    if (AsciiCase::equal(text, word))
      return 1;
  return 0;
}

// "%f": six decimals; as long as the number needs.
void appendFixed(Buffer& out, double v)
{
  out << CLocale::Fixed(v, 6).c_str();
}

// a op b at the width of the type: integers wrap instead of overflowing.
template <typename Number, typename Op>
Number wrapped(Number a, Number b, Op op)
{
  return static_cast<Number>(op(static_cast<uint64_t>(a), static_cast<uint64_t>(b)));
}

} // namespace

SmartData::SmartData()
{
  empty();
}

SmartData::SmartData(Type t)
{
  empty();
  set("0", t);
}

SmartData::SmartData(bool v) { set(v); }
SmartData::SmartData(double v) { set(v); }
SmartData::SmartData(float v) { set(v); }
SmartData::SmartData(int8_t v) { set(v); }
SmartData::SmartData(int16_t v) { set(v); }
SmartData::SmartData(int32_t v) { set(v); }
SmartData::SmartData(int64_t v) { set(v); }
SmartData::SmartData(uint8_t v) { set(v); }
SmartData::SmartData(uint16_t v) { set(v); }
SmartData::SmartData(uint32_t v) { set(v); }
SmartData::SmartData(uint64_t v) { set(v); }
SmartData::SmartData(char const* text) { set(text); }
SmartData::SmartData(SmartString const& text) { set(text); }

SmartData::SmartData(SmartData const& other)
{
  copy(other);
}

SmartData& SmartData::operator=(SmartData const& other)
{
  copy(other);
  return *this;
}

SmartData::~SmartData() = default;

SmartData::Value& SmartData::setNumber(Type t)
{
  text.setCapacity(0);
  value.u64 = 0;
  type = t;
  return value;
}

void SmartData::set(bool v) { setNumber(Boolean).boolean = v; }
void SmartData::set(double v) { setNumber(Double).real64 = v; }
void SmartData::set(float v) { setNumber(Float).real32 = v; }
void SmartData::set(int8_t v) { setNumber(Sint8).s8 = v; }
void SmartData::set(int16_t v) { setNumber(Sint16).s16 = v; }
void SmartData::set(int32_t v) { setNumber(Sint32).s32 = v; }
void SmartData::set(int64_t v) { setNumber(Sint64).s64 = v; }
void SmartData::set(uint8_t v) { setNumber(Uint8).u8 = v; }
void SmartData::set(uint16_t v) { setNumber(Uint16).u16 = v; }
void SmartData::set(uint32_t v) { setNumber(Uint32).u32 = v; }
void SmartData::set(uint64_t v) { setNumber(Uint64).u64 = v; }

void SmartData::set(char const* source)
{
  copyString(source, -1);
}

void SmartData::set(SmartString const& source)
{
  source.copyTo(*this);
}

void SmartData::copyString(char const* source, int32_t length)
{
  value.u64 = 0;
  type = String;
  if (!source || !*source || length == 0) {
    text.setCapacity(0);
    return;
  }
  size_t const n = length < 0 ? std::strlen(source) : strnlen(source, static_cast<size_t>(length));
  // Copied once; only a source that lies in the text itself, which the new room frees, is
  // copied aside first.
  std::string aside;
  char const* const held = text.getConst();
  if (source >= held && source < held + text.getCapacity()) {
    aside.assign(source, n);
    source = aside.c_str();
  }
  text.setCapacity(0);
  text.setCapacity(static_cast<uint32_t>(n + 1));
  std::memcpy(text.get(), source, n);
  text.get()[n] = 0;
}

void SmartData::take(char* source)
{
  value.u64 = 0;
  type = String;
  text.take(source, source ? static_cast<uint32_t>(std::strlen(source) + 1) : 0);
}

void SmartData::set(char const* source, Type t)
{
  switch (t) {
  case Boolean:
    convertFromStringToBooleanValue(source);
    return;
  case Double:
    set(CLocale::ToDouble(source));
    return;
  case Float:
    set(static_cast<float>(CLocale::ToDouble(source)));
    return;
  case Sint8:
    set(static_cast<int8_t>(textToInteger(source)));
    return;
  case Sint16:
    set(static_cast<int16_t>(textToInteger(source)));
    return;
  case Sint32:
    set(static_cast<int32_t>(textToInteger(source)));
    return;
  case Sint64:
    set(Stringer::ToSint64(source, 0));
    return;
  case String:
    set(source);
    return;
  case Uint8:
  case Uint16:
  case Uint32:
  case Uint64: {
    int const word = booleanWord(source);
    uint64_t number = 0;
    if (word != 0)
      number = word > 0 ? 1 : 0;
    else if (t == Uint64)
      number = Stringer::ToUint64(source, 0);
    else
      number = static_cast<uint64_t>(textToInteger(source));
    if (t == Uint8)
      set(static_cast<uint8_t>(number));
    else if (t == Uint16)
      set(static_cast<uint16_t>(number));
    else if (t == Uint32)
      set(static_cast<uint32_t>(number));
    else
      set(number);
    return;
  }
  default:
    empty();
    return;
  }
}

void SmartData::set(char const* source, char const* typeName)
{
  set(source, GetTypeEnum(typeName));
}

void SmartData::empty()
{
  setNumber(None).boolean = true;
}

void SmartData::zeroValue()
{
  switch (type) {
  case None:
    return;
  case String:
    set("", String);
    return;
  case Boolean:
    set("FALSE", Boolean);
    return;
  default:
    set("0.0", type);
    return;
  }
}

bool SmartData::convertFromStringToBooleanValue(char const* source)
{
  int const word = booleanWord(source);
  if (word == 0)
    return false;
  set(word > 0);
  return true;
}

void SmartData::copy(SmartData const& other)
{
  if (this == &other)
    return;
  if (other.type == String) {
    copyString(other.text.getConst(), -1);
    return;
  }
  setNumber(other.type);
  value = other.value;
}

int64_t SmartData::storedSigned() const
{
  switch (type) {
  case Sint8:
    return value.s8;
  case Sint16:
    return value.s16;
  case Sint32:
    return value.s32;
  case Sint64:
    return value.s64;
  default:
    return static_cast<int64_t>(storedUnsigned());
  }
}

uint64_t SmartData::storedUnsigned() const
{
  switch (type) {
  case Uint8:
    return value.u8;
  case Uint16:
    return value.u16;
  case Uint32:
    return value.u32;
  case Uint64:
    return value.u64;
  default:
    return static_cast<uint64_t>(storedSigned());
  }
}

bool SmartData::getBoolean() const
{
  switch (type) {
  case None:
  case Boolean:
    return value.boolean;
  case Double:
    return std::fabs(value.real64) >= 1e-7;
  case Float:
    return std::fabs(static_cast<double>(value.real32)) >= 1e-7;
  case String:
    return hasText();
  default:
    return storedUnsigned() != 0;
  }
}

double SmartData::getDouble() const
{
  switch (type) {
  case None:
  case Boolean:
    return value.boolean ? 1.0 : 0.0;
  case Double:
    return value.real64;
  case Float:
    return value.real32;
  case String:
    return hasText() ? CLocale::ToDouble(text.getConst()) : 0.0;
  case Uint64:
    // Read as a signed 64-bit integer, as the value's bits have always been read.
    return static_cast<double>(static_cast<int64_t>(value.u64));
  default:
    return isSignedInteger() ? static_cast<double>(storedSigned()) : static_cast<double>(storedUnsigned());
  }
}

float SmartData::getFloat() const
{
  return type == Float ? value.real32 : static_cast<float>(getDouble());
}

int64_t SmartData::getSint64() const
{
  switch (type) {
  case None:
  case Boolean:
    return value.boolean ? 1 : 0;
  case Double:
    return truncateReal(value.real64);
  case Float:
    return truncateReal(value.real32);
  case String:
    return hasText() ? Stringer::ToSint64(text.getConst(), 0) : 0;
  default:
    return storedSigned();
  }
}

uint64_t SmartData::getUint64() const
{
  switch (type) {
  case None:
  case Boolean:
    return value.boolean ? 1 : 0;
  case Double:
    return static_cast<uint64_t>(truncateReal(value.real64));
  case Float:
    return static_cast<uint64_t>(truncateReal(value.real32));
  case String:
    return hasText() ? Stringer::ToUint64(text.getConst(), 0) : 0;
  default:
    return storedUnsigned();
  }
}

char const* SmartData::getString() const
{
  if (hasText() || type == String || type == None)
    return text.getConst();
  switch (type) {
  case Boolean:
    text << (value.boolean ? "True" : "False");
    break;
  case Double:
    appendFixed(text, value.real64);
    break;
  case Float:
    appendFixed(text, value.real32);
    break;
  default:
    text.appendInteger(isSignedInteger() ? static_cast<uint64_t>(getSint64()) : getUint64(),
                       isSignedInteger());
    break;
  }
  return text.getConst();
}

template <typename Op>
void SmartData::combineNumber(SmartData const& other, Op op)
{
  switch (type) {
  case Double:
    set(op(value.real64, other.getDouble()));
    return;
  case Float:
    set(op(value.real32, other.getFloat()));
    return;
  case Sint8:
    set(wrapped(value.s8, other.getSint8(), op));
    return;
  case Sint16:
    set(wrapped(value.s16, other.getSint16(), op));
    return;
  case Sint32:
    set(wrapped(value.s32, other.getSint32(), op));
    return;
  case Sint64:
    set(wrapped(value.s64, other.getSint64(), op));
    return;
  case Uint8:
    set(wrapped(value.u8, other.getUint8(), op));
    return;
  case Uint16:
    set(wrapped(value.u16, other.getUint16(), op));
    return;
  case Uint32:
    set(wrapped(value.u32, other.getUint32(), op));
    return;
  case Uint64:
    set(wrapped(value.u64, other.getUint64(), op));
    return;
  default:
    return;
  }
}

void SmartData::add(SmartData const& other)
{
  if (type == Boolean) {
    set(value.boolean || other.getBoolean());
  } else if (type == String) {
    Buffer joined;
    joined << text.getConst() << other.getString();
    set(joined.getConst());
  } else {
    combineNumber(other, std::plus<>());
  }
}

void SmartData::subtract(SmartData const& other)
{
  if (type == Boolean) {
    set(value.boolean && !other.getBoolean());
  } else if (type == String) {
    Buffer remaining;
    remaining.copyString(text.getConst());
    Stringer::Replace(remaining, other.getString(), "");
    set(remaining.getConst());
  } else {
    combineNumber(other, std::minus<>());
  }
}

int SmartData::compare(SmartData const& other) const
{
  bool const mineSigned = isSignedInteger();
  bool const theirsSigned = other.isSignedInteger();
  bool const mineUnsigned = isUnsignedInteger();
  bool const theirsUnsigned = other.isUnsignedInteger();
  if (mineUnsigned && theirsUnsigned)
    return leCompare(getUint64(), other.getUint64());
  if (mineSigned && theirsSigned)
    return leCompare(getSint64(), other.getSint64());
  if (mineSigned && theirsUnsigned)
    return leCompare(getSint64(), other.getUint64());
  if (mineUnsigned && theirsSigned)
    return -leCompare(other.getSint64(), getUint64());
  if ((isRealNumber() && (other.isRealNumber() || other.isInteger())) ||
      (isInteger() && other.isRealNumber()))
    return leCompare(getDouble(), other.getDouble());
  if (isBoolean() || other.isBoolean()) {
    bool const mine = getBoolean();
    bool const theirs = other.getBoolean();
    return mine == theirs ? 0 : mine ? 1 : -1;
  }
  int const order = std::strcmp(getString(), other.getString());
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

char const* SmartData::GetTypeAsString(Type t)
{
  return t >= 0 && t < kTypeCount ? kTypeNames[t] : kTypeNames[None];
}

SmartData::Type SmartData::GetTypeEnum(char const* name)
{
  for (int t = 0; name && t < kTypeCount; ++t)
    if (std::strcmp(name, kTypeNames[t]) == 0)
      return static_cast<Type>(t);
  return None;
}
