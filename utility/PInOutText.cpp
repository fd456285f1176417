// The static text helpers of PInOut: commenting out lines, the line scrambler and the base-94 and
// base-95 number texts.
#include "utility/PInOut.h"

#include "utility/AsciiChar.h"
#include "utility/LargeNumber.h"
#include "utility/XException.h"
#include "utility/XString.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kAlphabetSize = 95;
constexpr unsigned char kFirstPrintable = 32;
constexpr unsigned char kLastPrintable = 126;

// The scrambler's permutation of the printable characters. Every scrambled text of the system
// depends on it: never change it.
constexpr char kScrambleTable[] =
    "\\&QrRjNq?(y_[xB%Z:Hu$03Xvsi@g{L<w;UFPld'1O bp5)^W|!6KaC2Y/=kfAEMm\"`o,IJ~+eS#nc>V97Dz]8tThG-}.*4";
constexpr uint32_t kShiftPerPosition = 7;
constexpr uint32_t kShiftPerSeed = 11;

struct TablePositions
{
  uint8_t of[kAlphabetSize] = {};
  bool isPermutation = true;
};

constexpr TablePositions findTablePositions()
{
  TablePositions positions;
  bool seen[kAlphabetSize] = {};
  for (uint32_t p = 0; p < kAlphabetSize; ++p)
  {
    auto const c = static_cast<unsigned char>(kScrambleTable[p]);
    if (c < kFirstPrintable || c > kLastPrintable || seen[c - kFirstPrintable])
    {
      positions.isPermutation = false;
      continue;
    }
    seen[c - kFirstPrintable] = true;
    positions.of[c - kFirstPrintable] = uint8_t(p);
  }
  return positions;
}

constexpr TablePositions kTablePositions = findTablePositions();
static_assert(sizeof kScrambleTable == kAlphabetSize + 1 && kTablePositions.isPermutation,
              "the scramble table must hold every printable character once");

bool isPrintable(unsigned char c)
{
  return c >= kFirstPrintable && c <= kLastPrintable;
}

// Unsigned 32-bit arithmetic on purpose: long texts and large seeds wrap the same way everywhere.
uint32_t shiftAt(uint32_t position, uint32_t seed)
{
  return (kShiftPerPosition * position + kShiftPerSeed * seed) % kAlphabetSize;
}

bool isBlankOtherThanLineFeed(char c)
{
  return c != '\n' && AsciiChar::isSpace(c);
}
} // namespace

void PInOut::CommentLine(XString& text, char const* key, char commentChar)
{
  char* const data = text.get();
  size_t const keyLength = key ? std::strlen(key) : 0;
  if (!data || keyLength == 0)
    return;
  size_t const length = text.getLength();
  size_t from = 0;
  while (from + keyLength <= length)
  {
    auto const found = static_cast<char*>(memmem(data + from, length - from, key, keyLength));
    if (!found)
      return;
    size_t const at = size_t(found - data);
    size_t lineStart = at;
    while (lineStart > 0 && data[lineStart - 1] != '\n')
      --lineStart;
    if (std::all_of(data + lineStart, data + at, isBlankOtherThanLineFeed))
    {
      data[lineStart] = commentChar;
      // A one-character line keeps its line end (and the text its terminator).
      size_t const second = lineStart + 1;
      if (second < length && data[second] != '\n' && data[second] != '\r')
        data[second] = ' ';
    }
    from = at + keyLength;
  }
}

void PInOut::Obfuscate(char* text, uint32_t seed)
{
  if (!text)
    return;
  for (uint32_t i = 0; text[i]; ++i)
  {
    auto const c = static_cast<unsigned char>(text[i]);
    if (!isPrintable(c))
      continue;
    uint32_t const position = kTablePositions.of[c - kFirstPrintable];
    text[i] = char(kFirstPrintable + (position + kAlphabetSize - shiftAt(i, seed)) % kAlphabetSize);
  }
}

void PInOut::Elucidate(char* text, uint32_t seed)
{
  if (!text)
    return;
  for (uint32_t i = 0; text[i]; ++i)
  {
    auto const c = static_cast<unsigned char>(text[i]);
    if (isPrintable(c))
      text[i] = kScrambleTable[(c - kFirstPrintable + shiftAt(i, seed)) % kAlphabetSize];
  }
}

void PInOut::PrintInBase(LargeNumber const& number, Buffer& out, unsigned char base)
{
  // Digit d is the character 32 + d, which must stay a byte; base 1 would never end.
  if (base < 2 || base > 256 - kFirstPrintable)
    throw XException() << "Error: numbers cannot be printed in base " << int32_t(base) << ".";
  if (!(number > LargeNumber()))
    return;
  // LargeNumber divides bit by bit; dividing 32-bit limbs of the magnitude is far quicker.
  std::vector<uint32_t> limbs((uint32_t(number.length()) + 31) / 32, 0);
  for (uint32_t i = 0; i < uint32_t(number.length()); ++i)
    if (number.bit(i))
      limbs[i / 32] |= uint32_t(1) << (i % 32);
  std::string digits;
  while (!limbs.empty())
  {
    uint64_t remainder = 0;
    for (size_t j = limbs.size(); j-- > 0;)
    {
      uint64_t const current = (remainder << 32) | limbs[j];
      limbs[j] = uint32_t(current / base);
      remainder = current % base;
    }
    digits.push_back(char(kFirstPrintable + remainder));
    while (!limbs.empty() && limbs.back() == 0)
      limbs.pop_back();
  }
  std::reverse(digits.begin(), digits.end());
  // The former text may be raw bytes without a terminator.
  digits.append(out.getConst(), strnlen(out.getConst(), out.getCapacity()));
  out.copyString(digits.c_str());
}

void PInOut::ScanFromBase(char const* text, LargeNumber& number, unsigned char base)
{
  number = LargeNumber();
  if (!text)
    return;
  LargeNumber const multiplier(base);
  for (char const* p = text; *p; ++p)
  {
    number *= multiplier;
    number += LargeNumber(int32_t(static_cast<unsigned char>(*p)) - kFirstPrintable);
  }
}
