/*
 * Reads typed values out of a record that may be null or hold something unreadable, and answers
 * with a default in both cases. Number builds on Text and parses the result itself.
 */
#include "plugins/creditinfo-common/CreditRecordValues.h"

#include "objects/model/SmartObject.h"
#include "utility/XException.h"

#include <QString>

namespace
{
// Value is deduced from the default, so the default's type fixes the result type. Only an
// XException turns into the default; any other exception passes through to the caller.
template <typename Value, typename Read>
Value readOr(xcptref<SmartObject> const& object, Value defaultValue, Read read)
{
  if (object.isNull())
    return defaultValue;
  try
  {
    return read(object);
  }
  catch (XException const&)
  {
    return defaultValue;
  }
}
} // namespace

XString CreditRecordValues::Text(xcptref<SmartObject> const& object, char const* path, char const* defaultText)
{
  return readOr(object, XString(defaultText),
                [&](xcptref<SmartObject> const& from) { return from->getXString(path, defaultText); });
}

uint32_t CreditRecordValues::Date(xcptref<SmartObject> const& object, char const* path, uint32_t defaultDate)
{
  return readOr(object, defaultDate,
                [&](xcptref<SmartObject> const& from) { return from->getUint32(path, defaultDate); });
}

uint16_t CreditRecordValues::Uint16(xcptref<SmartObject> const& object, char const* path, uint16_t defaultValue)
{
  return readOr(object, defaultValue,
                [&](xcptref<SmartObject> const& from) { return from->getUint16(path, defaultValue); });
}

bool CreditRecordValues::Boolean(xcptref<SmartObject> const& object, char const* path)
{
  return readOr(object, false, [&](xcptref<SmartObject> const& from) { return from->getBoolean(path, false); });
}

double CreditRecordValues::Number(xcptref<SmartObject> const& object, char const* path)
{
  bool ok = false;
  // The whole trimmed text must be a number in C notation: " 12.5 " gives 12.5, while "1,200"
  // fails on its comma and gives 0.0.
  double const number = QString::fromLatin1(Text(object, path).getConst()).trimmed().toDouble(&ok);
  return ok ? number : 0.0;
}
