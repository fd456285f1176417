#pragma once

#include <cstdint>

class XString;

// Fixed-width texts of numbers and dates as the data-entry forms show them: dates typed as
// MM/DD/YYYY or MM/DD/YY and stored as YYYYMMDD (or YYMMDD) numbers, money right-aligned in a
// field of blanks, two-letter labels, and exact comparisons.

// width copies of fill and a terminator; a negative width counts as 0.
void le_init_field(char* field, char fill, int16_t width);
// value right-aligned in a field of width blanks with "," between thousands; with dollar set a
// "$" takes the field's first position when it is blank. A value too wide for the field gives
// width asterisks. Returns 1.
int16_t le_format_long(int32_t value, char* const field, int16_t width, char dollar);

// YYYYMMDD as MM/DD/YYYY, 0 as blanks and slashes; out must hold 11 bytes.
void le_long_to_date(int32_t date, char* out);
void le_long_to_date(int32_t date, XString& out);
XString leLongToDateXString(int32_t date);
// YYMMDD as MM/DD/YY, 0 as blanks and slashes; out must hold 9 bytes.
void long_to_date(int32_t date, char* out);
// A two-digit year (below 100) as 20YY up to 50 and 19YY from 51 on.
int16_t le_include_century(int16_t year);
// Checks a typed MM/DD/YYYY or MM/DD/YY date and normalises it in place (one-digit month and
// day padded with "0", the year written with four digits, so text must hold 11 bytes).
// Returns 1 and stores YYYYMMDD in date when the date is valid, 0 otherwise.
int16_t le_verify_date(char* text, int32_t* date);

double leGetAbsDouble(double v);
// The fractional part with the sign of v.
double leGetFractional(double v);
// The whole part truncated to 32 bits, as unsigned (so -3.5 gives 2^32 - 3). Out of the 32-bit
// range it is the processor's "integer indefinite" 0x80000000.
uint32_t leGetInteger(double v);
// -1, 0 or 1.
int leCompare(uint64_t a, uint64_t b);
int leCompare(int64_t a, int64_t b);
// A negative a is less than every b.
int leCompare(int64_t a, uint64_t b);
// -1 also when either is not a number.
int leCompare(double a, double b);
// values[from] to values[to - 1] become value.
void leSet(double* values, int16_t from, int16_t to, double value);

// "a" to "z" for 0 to 25, then two letters "ba" to "zz" (index / 26, index % 26); "zz" above 675.
XString leGetLetterFromIndex(uint32_t index);
