#pragma once

#include <cstdint>
#include <memory>

#include "utility/BufferName.h"

// A signed whole number of any size, kept as sign and magnitude with one byte per bit (least
// significant first). It carries the base-94, base-95 and hexadecimal number texts; every
// operation works bit by bit, for clarity rather than speed.
class LargeNumber
{
public:
  LargeNumber();
  LargeNumber(int32_t v);
  LargeNumber(LargeNumber const& other);
  ~LargeNumber();
  LargeNumber& operator=(LargeNumber const& other);

  // The number becomes exactly v.
  void from(uint64_t v);
  // The low 32 bits of the magnitude, negated for a negative number.
  int32_t to_long() const;
  int to_int() const { return to_long(); }
  int16_t to_short() const { return int16_t(to_long()); }
  char to_char() const { return char(to_long()); }

  bool even() const { return bits[0] == 0; }
  bool odd() const { return bits[0] == 1; }
  // The number of bits, up to the most significant one (1 for 0).
  int length() const { return top + 1; }
  // Bit i of the magnitude; false above the most significant bit.
  bool bit(unsigned int i) const { return i <= unsigned(top) && bits[i] == 1; }
  bool zero() const { return top == 0 && bits[0] == 0; }

  // Keeps the lowest n bits of the magnitude; n below 1 gives 0.
  void truncate(int n);
  // Negation; 0 stays as it is.
  void complement();

  bool operator==(LargeNumber const& other) const;
  bool operator!=(LargeNumber const& other) const { return !(*this == other); }
  bool operator<(LargeNumber const& other) const;
  bool operator<=(LargeNumber const& other) const { return *this < other || *this == other; }
  bool operator>(LargeNumber const& other) const { return !(*this <= other); }
  bool operator>=(LargeNumber const& other) const { return !(*this < other); }

  LargeNumber& operator+=(LargeNumber const& other);
  LargeNumber& operator-=(LargeNumber const& other);
  LargeNumber& operator*=(LargeNumber const& other);
  // Division truncates towards zero; the remainder has the dividend's sign. A divisor of 0
  // throws XException.
  LargeNumber& operator/=(LargeNumber const& other);
  LargeNumber& operator%=(LargeNumber const& other);
  // Bitwise on the magnitudes; this number's sign stays.
  LargeNumber& operator&=(LargeNumber const& other);
  LargeNumber& operator|=(LargeNumber const& other);
  LargeNumber& operator^=(LargeNumber const& other);
  // Shifts of the magnitude (right shifts round towards zero); a negative n shifts the other
  // way.
  LargeNumber& operator<<=(int n);
  LargeNumber& operator>>=(int n);
  LargeNumber& operator++();
  LargeNumber operator++(int);
  LargeNumber& operator--();
  LargeNumber operator--(int);

  LargeNumber operator+(LargeNumber const& other) const { return LargeNumber(*this) += other; }
  LargeNumber operator-(LargeNumber const& other) const { return LargeNumber(*this) -= other; }
  LargeNumber operator*(LargeNumber const& other) const { return LargeNumber(*this) *= other; }
  LargeNumber operator/(LargeNumber const& other) const { return LargeNumber(*this) /= other; }
  LargeNumber operator%(LargeNumber const& other) const { return LargeNumber(*this) %= other; }
  LargeNumber operator&(LargeNumber const& other) const { return LargeNumber(*this) &= other; }
  LargeNumber operator|(LargeNumber const& other) const { return LargeNumber(*this) |= other; }
  LargeNumber operator^(LargeNumber const& other) const { return LargeNumber(*this) ^= other; }
  LargeNumber operator<<(int n) const { return LargeNumber(*this) <<= n; }
  LargeNumber operator>>(int n) const { return LargeNumber(*this) >>= n; }

  // Puts the upper-case hexadecimal digits of a number above 0 in front of the buffer's text;
  // 0 and negative numbers add nothing.
  void printHex(Buffer& out) const;
  // Reads hexadecimal digits, most significant first: "0"-"9" by value, any other character
  // as its lower-case code minus 87. No sign is read and nothing is validated.
  void scanHex(char const* text);

private:
  // Lowers top over leading zero bits.
  void contract();
  // Makes n the top index (when it is not below top), growing the array as needed; the bits
  // above the old top are cleared.
  void expand(int n);
  // Magnitude addition and subtraction (the latter needs |this| >= |b|).
  void plus(LargeNumber const& b);
  void minus(LargeNumber const& b);
  // Strict comparisons of the magnitudes.
  bool smaller(LargeNumber const& b) const;
  bool greater(LargeNumber const& b) const;
  // Bit i of the magnitude as 0 or 1, 0 above top.
  uint8_t bitAt(int i) const { return i <= top ? bits[i] : 0; }
  // Long division of the magnitudes.
  void divide(LargeNumber const& divisor, LargeNumber& quotient, LargeNumber& remainder) const;
  // A zero result is never negative.
  void settleSign();

  std::unique_ptr<uint8_t[]> bits;
  bool negative = false;
  int32_t top = 0;
  int32_t capacity = 31;
};
