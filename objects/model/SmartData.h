#pragma once
#include "utility/Buffer.h"

#include <cstdint>

class SmartString;

// A typed value: the form in which the system moves the values of persistent fields and value
// objects. Every type converts to every other; nothing throws. A datum of type None holds the
// boolean true: it reads as true, 1, 1.0 and the empty text.
class SmartData
{
public:
  enum Type : int32_t
  {
    None = 0,
    Boolean = 1,
    Double = 2,
    Float = 3,
    Sint8 = 4,
    Sint16 = 5,
    Sint32 = 6,
    Sint64 = 7,
    String = 8,
    Uint8 = 9,
    Uint16 = 10,
    Uint32 = 11,
    Uint64 = 12,
  };

  SmartData();
  // The text "0" set as type t: false, 0, the text "0", or None.
  explicit SmartData(Type t);
  SmartData(bool v);
  SmartData(double v);
  SmartData(float v);
  SmartData(int8_t v);
  SmartData(int16_t v);
  SmartData(int32_t v);
  SmartData(int64_t v);
  SmartData(uint8_t v);
  SmartData(uint16_t v);
  SmartData(uint32_t v);
  SmartData(uint64_t v);
  // long long and unsigned long long, types of their own beside int64_t and uint64_t.
  template <BufferWideInteger T>
    requires std::signed_integral<T>
  SmartData(T v) : SmartData(int64_t(v))
  {
  }
  template <BufferWideInteger T>
    requires std::unsigned_integral<T>
  SmartData(T v) : SmartData(uint64_t(v))
  {
  }
  SmartData(char const* text);
  SmartData(SmartString const& text);
  SmartData(SmartData const& other);
  SmartData& operator=(SmartData const& other);
  virtual ~SmartData();

  void set(bool v);
  void set(double v);
  void set(float v);
  void set(int8_t v);
  void set(int16_t v);
  void set(int32_t v);
  void set(int64_t v);
  void set(uint8_t v);
  void set(uint16_t v);
  void set(uint32_t v);
  void set(uint64_t v);
  template <BufferWideInteger T>
  void set(T v)
  {
    if constexpr (std::signed_integral<T>)
      set(int64_t(v));
    else
      set(uint64_t(v));
  }
  void set(char const* text);
  void set(SmartString const& text);
  // The text converted to type t (see the .cpp for each type's rule).
  void set(char const* text, Type t);
  void set(char const* text, char const* typeName);
  // A String of the first `length` bytes of text (-1: all of it).
  void copyString(char const* text, int32_t length);
  // A String that takes over text, allocated with ::operator new as Buffer::take expects.
  void take(char* text);
  void empty();
  // The zero of the current type: the empty text, false or 0 (None stays None).
  void zeroValue();
  // The boolean words (any case): "NO", "N", "FALSE", "F", "NULL", "NIL", "0" and the empty
  // text make false, "YES", "Y", "TRUE", "T" and "1" true; false for any other text, which
  // leaves the datum unchanged.
  bool convertFromStringToBooleanValue(char const* text);
  // Type and value; the text only of a String.
  void copy(SmartData const& other);
  // Thousands separators in the text of integers made from now on.
  void setFancyIntegers(bool on) { text.setFancy(on); }

  Type getType() const { return type; }
  char const* getTypeAsString() const { return GetTypeAsString(type); }
  bool isBoolean() const { return type == Boolean; }
  bool isString() const { return type == String; }
  bool isRealNumber() const { return type == Double || type == Float; }
  bool isSignedInteger() const { return type >= Sint8 && type <= Sint64; }
  bool isUnsignedInteger() const { return type >= Uint8 && type <= Uint64; }
  bool isInteger() const { return isSignedInteger() || isUnsignedInteger(); }

  bool getBoolean() const;
  double getDouble() const;
  float getFloat() const;
  int8_t getSint8() const { return static_cast<int8_t>(getSint64()); }
  int16_t getSint16() const { return static_cast<int16_t>(getSint64()); }
  int32_t getSint32() const { return static_cast<int32_t>(getSint64()); }
  int64_t getSint64() const;
  uint8_t getUint8() const { return static_cast<uint8_t>(getUint64()); }
  uint16_t getUint16() const { return static_cast<uint16_t>(getUint64()); }
  uint32_t getUint32() const { return static_cast<uint32_t>(getUint64()); }
  uint64_t getUint64() const;
  // The text form, made once and kept until the value changes.
  char const* getString() const;

  operator char const*() const { return getString(); }
  operator double() const { return getDouble(); }
  operator float() const { return getFloat(); }
  operator uint32_t() const { return getUint32(); }
  operator uint64_t() const { return getUint64(); }

  // In this datum's type: sums (integers wrap at their width), or for texts appending and
  // removing every occurrence; booleans or / and-not.
  void add(SmartData const& other);
  void subtract(SmartData const& other);
  // -1, 0 or 1: numbers by value across signedness, booleans false first, else the texts.
  int compare(SmartData const& other) const;
  bool operator==(char const* other) const { return compare(SmartData(other)) == 0; }
  bool operator!=(char const* other) const { return compare(SmartData(other)) != 0; }

  // "None" for a value outside the enumeration.
  static char const* GetTypeAsString(Type t);
  // The exact (case-sensitive) type name; None for any other.
  static Type GetTypeEnum(char const* name);

private:
  union Value
  {
    bool boolean;
    double real64;
    float real32;
    int8_t s8;
    int16_t s16;
    int32_t s32;
    int64_t s64;
    uint8_t u8;
    uint16_t u16;
    uint32_t u32;
    uint64_t u64;
  };

  // Adds or subtracts the other datum, converted to this numeric type; None does nothing.
  template <typename Op>
  void combineNumber(SmartData const& other, Op op);
  // A new non-text value of type t: the cached text goes.
  Value& setNumber(Type t);
  // The stored integer widened by its own signedness.
  int64_t storedSigned() const;
  uint64_t storedUnsigned() const;
  bool hasText() const { return text.getCapacity() > 0 && *text.getConst() != 0; }

  Value value{};
  // The text of a String; for every other type the text form, once made.
  mutable Buffer text;
  Type type = None;
};
