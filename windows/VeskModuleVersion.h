#pragma once
#include <cstdint>

// The version record of a module of ours, in place of a Windows version resource. Every library, plug-in
// and program of the system carries one in the ELF section ".vesk_version" of its file by writing, in
// exactly one of its source files,
//
//   #include "windows/VeskModuleVersion.h"
//   VESK_MODULE_VERSION(1, 0, 0, 0);
//
// The record has no symbol name that another module could share or override. FileVersion reads it from
// the file's section headers without loading the module (ModuleVersionFile): the four numbers are the
// file and product version, the text "FileVersion" is those numbers joined by ".", and the text
// "ProductVersion" is the build date as "YYYY,MM,DD,HH" (the date and hour the defining file was
// compiled), which FileVersion::getBuildDate reads. The record holds no pointers, so its bytes in the file
// are the bytes it has in memory.
#define VESK_MODULE_VERSION_SECTION ".vesk_version"

struct VeskModuleVersionRecord
{
  static constexpr uint32_t kSignature = 0xFEEF04BD;
  static constexpr uint16_t kLanguage = 0x0409;
  static constexpr uint16_t kUtf8CodePage = 65001;
  static constexpr int kTextBytes = 24;

  uint32_t signature;
  uint32_t structVersion;
  uint16_t fileVersion[4];
  uint16_t productVersion[4];
  uint16_t language;
  uint16_t codePage;
  char fileVersionText[kTextBytes];
  char productVersionText[kTextBytes];

  // The record of a module with the version a.b.c.d built on compileDate (__DATE__, "Mmm dd yyyy") at
  // compileTime (__TIME__, "hh:mm:ss").
  static constexpr VeskModuleVersionRecord make(uint16_t a, uint16_t b, uint16_t c, uint16_t d, char const* compileDate,
                                                char const* compileTime)
  {
    VeskModuleVersionRecord record{kSignature, 0x00010000, {a, b, c, d}, {a, b, c, d}, kLanguage, kUtf8CodePage, {}, {}};
    int at = 0;
    uint16_t const parts[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
      if (i > 0)
        record.fileVersionText[at++] = '.';
      at = appendNumber(record.fileVersionText, at, parts[i], 1);
    }
    char const* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int month = 1;
    for (int i = 0; i < 12; ++i)
      if (months[i][0] == compileDate[0] && months[i][1] == compileDate[1] && months[i][2] == compileDate[2])
        month = i + 1;
    int day = (compileDate[4] == ' ' ? 0 : compileDate[4] - '0') * 10 + (compileDate[5] - '0');
    int year = ((compileDate[7] - '0') * 10 + (compileDate[8] - '0')) * 100 + (compileDate[9] - '0') * 10 + (compileDate[10] - '0');
    int hour = (compileTime[0] - '0') * 10 + (compileTime[1] - '0');
    at = appendNumber(record.productVersionText, 0, year, 4);
    record.productVersionText[at++] = ',';
    at = appendNumber(record.productVersionText, at, month, 2);
    record.productVersionText[at++] = ',';
    at = appendNumber(record.productVersionText, at, day, 2);
    record.productVersionText[at++] = ',';
    appendNumber(record.productVersionText, at, hour, 2);
    return record;
  }

private:
  // Writes value in decimal with at least `digits` digits at text[at]; gives the position after it.
  static constexpr int appendNumber(char* text, int at, int value, int digits)
  {
    char reversed[8] = {};
    int count = 0;
    do {
      reversed[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0 || count < digits);
    while (count > 0)
      text[at++] = reversed[--count];
    return at;
  }
};

static_assert(sizeof(VeskModuleVersionRecord) == 76, "the record's bytes are read from module files");

// clang's AddressSanitizer pads a global with a red zone and aligns it, which would make the section a
// record and some bytes more; g++ leaves globals of a section of their own as they are.
#if defined(__clang__)
#define VESK_MODULE_VERSION_UNPADDED __attribute__((no_sanitize("address")))
#else
#define VESK_MODULE_VERSION_UNPADDED
#endif

#define VESK_MODULE_VERSION(a, b, c, d)                                                                        \
  namespace {                                                                                                  \
  __attribute__((section(VESK_MODULE_VERSION_SECTION), used)) VESK_MODULE_VERSION_UNPADDED                     \
  constexpr VeskModuleVersionRecord                                                                            \
    veskModuleVersion = VeskModuleVersionRecord::make(a, b, c, d, __DATE__, __TIME__);                         \
  }                                                                                                            \
  static_assert(true)
