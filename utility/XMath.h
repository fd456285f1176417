#pragma once

#include <cstdint>

// Static number operations: minimum and maximum of every width, clamping, percentages,
// rounding and angle conversion.
class XMath
{
public:
  static constexpr double kPI = 3.141592653589793;

  XMath() = delete;

  static int8_t Max(int8_t a, int8_t b) { return a > b ? a : b; }
  static int16_t Max(int16_t a, int16_t b) { return a > b ? a : b; }
  static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
  static int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }
  static uint8_t Max(uint8_t a, uint8_t b) { return a > b ? a : b; }
  static uint16_t Max(uint16_t a, uint16_t b) { return a > b ? a : b; }
  static uint32_t Max(uint32_t a, uint32_t b) { return a > b ? a : b; }
  static uint64_t Max(uint64_t a, uint64_t b) { return a > b ? a : b; }
  // a only when a > b, so b when the two cannot be ordered.
  static float Max(float a, float b) { return a > b ? a : b; }
  static double Max(double a, double b) { return a > b ? a : b; }

  static int8_t Min(int8_t a, int8_t b) { return a <= b ? a : b; }
  static int16_t Min(int16_t a, int16_t b) { return a <= b ? a : b; }
  static int32_t Min(int32_t a, int32_t b) { return a <= b ? a : b; }
  static int64_t Min(int64_t a, int64_t b) { return a <= b ? a : b; }
  static uint8_t Min(uint8_t a, uint8_t b) { return a <= b ? a : b; }
  static uint16_t Min(uint16_t a, uint16_t b) { return a <= b ? a : b; }
  static uint32_t Min(uint32_t a, uint32_t b) { return a <= b ? a : b; }
  static uint64_t Min(uint64_t a, uint64_t b) { return a <= b ? a : b; }
  // a when a <= b and also when the two cannot be ordered.
  static float Min(float a, float b) { return b < a ? b : a; }
  static double Min(double a, double b) { return b < a ? b : a; }

  // low when v < low, else high when v > high, else v.
  static int64_t Truncate(int64_t v, int64_t low, int64_t high) { return v < low ? low : v > high ? high : v; }
  static uint64_t Truncate(uint64_t v, uint64_t low, uint64_t high) { return v < low ? low : v > high ? high : v; }

  // part of total in whole per cent, rounded half up; 100 when part reaches total (or total is 0).
  static unsigned char Percentage(uint64_t part, uint64_t total);
  // The nearest integer, ties to even; the processor's "integer indefinite" (INT32_MIN) when
  // v is not a number or out of range.
  static int Round(double v);
  // How far x lies outside [low, high]; 0 inside.
  static double DistToRange(double x, double low, double high);
  static double Deg2Rad(double degrees) { return kPI * degrees / 180; }
  static double Rad2Deg(double radians) { return radians * 180 / kPI; }
};
