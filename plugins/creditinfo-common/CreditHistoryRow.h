#pragma once
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <cstdint>
#include <span>

class SmartObject;

// One value of a credit history entry's comma-separated row, in row order, and how it is written.
struct CreditHistoryField
{
  enum Kind
  {
    kDate,    // the packed date as MM/DD/YYYY, or "--"
    kText,    // the text between double quotes
    kBoolean, // True or False between double quotes; read back by the object model's boolean words
  };

  char const* key;
  Kind kind;
};

// The one-line comma-separated form of a credit history entry that the history table copies to and
// pastes from the clipboard; each firm's entry class gives its own fields.
class CreditHistoryRow
{
public:
  // Dates are read and written as the other members' clients hold them, in a 32-bit local time:
  // nothing before this first day or after this last day can be stored, so such a date is no date.
  static constexpr uint32_t kFirstStoredDate = 19700101;
  static constexpr uint32_t kLastStoredDate = 20380118;
  static constexpr char const* kNoDateText = "--";

  // The fields joined by "," without blanks or line end. A double quote inside a text is doubled,
  // so that the text comes back whole from Import.
  static XString Export(xcptref<SmartObject> entry, std::span<CreditHistoryField const> fields);
  // A new entry, in no container yet, with a value for every field the row holds, by position; a
  // field missing from a short row leaves its value absent, fields past the last are ignored.
  static xcptref<SmartObject> Import(char const* row, std::span<CreditHistoryField const> fields);
  // The date under key as MM/DD/YYYY, or "--" for no date (0, absent, or one that cannot be stored).
  static XString DateText(xcptref<SmartObject> entry, char const* key);
  // The packed date of a typed month/day/year: today for an empty text, 0 for anything that is no
  // date or cannot be stored.
  static uint32_t DateOf(char const* text);
};
