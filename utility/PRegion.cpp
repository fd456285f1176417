#include "utility/PRegion.h"

#include "utility/AsciiCase.h"

namespace
{
char const* const kStateNames[PRegion::kStateCount] = {
    "Alabama",       "Alaska",         "Arizona",       "Arkansas",     "California",
    "Colorado",      "Connecticut",    "Delaware",      "Florida",      "Georgia",
    "Hawaii",        "Idaho",          "Illinois",      "Indiana",      "Iowa",
    "Kansas",        "Kentucky",       "Louisiana",     "Maine",        "Maryland",
    "Massachusetts", "Michigan",       "Minnesota",     "Mississippi",  "Missouri",
    "Montana",       "Nebraska",       "Nevada",        "New Hampshire", "New Jersey",
    "New Mexico",    "New York",       "North Carolina", "North Dakota", "Ohio",
    "Oklahoma",      "Oregon",         "Pennsylvania",  "Rhode Island", "South Carolina",
    "South Dakota",  "Tennessee",      "Texas",         "Utah",         "Vermont",
    "Virginia",      "Washington",     "West Virginia", "Wisconsin",    "Wyoming"};

char const kStateCodes[PRegion::kStateCount][3] = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS", "KY",
    "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND",
    "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY"};

// The index whose entry of the table equals text ignoring case; kStateCount when none does.
template <typename Table>
uint32_t indexIn(Table const& table, char const* text)
{
  if (!text)
    return PRegion::kStateCount;
  uint32_t i = 0;
  while (i < PRegion::kStateCount && !AsciiCase::equal(table[i], text))
    ++i;
  return i;
}
}

PRegion::~PRegion() = default;

char const* PRegion::GetAbbrevForState(char const* name)
{
  return GetStateAbbrevAt(indexIn(kStateNames, name));
}

char const* PRegion::GetStateFromAbbrev(char const* code)
{
  return GetStateNameAt(indexIn(kStateCodes, code));
}

char const* PRegion::GetStateAbbrevAt(uint32_t i)
{
  return i < kStateCount ? kStateCodes[i] : nullptr;
}

char const* PRegion::GetStateNameAt(uint32_t i)
{
  return i < kStateCount ? kStateNames[i] : nullptr;
}
