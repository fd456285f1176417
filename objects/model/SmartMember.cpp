#include "objects/model/SmartMember.h"

#include "utility/Stringer.h"
#include "utility/XException.h"

#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void throwUnparsable(char const* name, char const* reason)
{
  XException failure("Could not parse the base name and index from \"");
  failure << name << "\" because " << reason;
  throw failure;
}

int sign(int difference)
{
  return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

} // namespace

XString SmartMember::GetElementName(char const* base, uint32_t i)
{
  XString name(base);
  name << "_" << i;
  return name;
}

bool SmartMember::HasElementIndex(char const* name)
{
  return name && std::strchr(name, '_');
}

void SmartMember::FromElementName(char const* name, XString* base, uint32_t* i)
{
  if (!name)
    name = "";
  size_t const length = std::strlen(name);
  size_t at = length;
  while (at > 1 && name[at - 1] != '_')
    --at;
  if (at <= 1)
    throwUnparsable(name, "the separator ('_') is missing.");
  size_t const separator = at - 1;
  if (i) {
    char const* index = name + separator + 1;
    if (!Stringer::IsInteger(index, 2))
      throwUnparsable(name, "the index is not an integer.");
    *i = static_cast<uint32_t>(std::strtoll(index, nullptr, 10));
  }
  if (base) {
    base->copyString(name, static_cast<uint32_t>(separator));
  }
}

int SmartMember::CompareElementNames(char const* a, char const* b)
{
  if (HasElementIndex(a) && HasElementIndex(b)) {
    XString baseA;
    XString baseB;
    uint32_t indexA = 0;
    uint32_t indexB = 0;
    FromElementName(a, &baseA, &indexA);
    FromElementName(b, &baseB, &indexB);
    if (int const byBase = baseA.compare(baseB, false))
      return byBase;
    return indexA < indexB ? -1 : indexA > indexB ? 1 : 0;
  }
  return sign(std::strcmp(a ? a : "", b ? b : ""));
}
