#include "officedata/documents/RecordValue.h"

#include "objects/model/SmartObject.h"

#include <exception>

uint8_t RecordValue::Uint8(SmartObject const& record, char const* name)
{
  try {
    return record.getUint8(name, 0);
  } catch (std::exception const&) {
    return 0;
  }
}

uint32_t RecordValue::Uint32(SmartObject const& record, char const* name)
{
  try {
    return record.getUint32(name, 0);
  } catch (std::exception const&) {
    return 0;
  }
}

XString RecordValue::Text(SmartObject const& record, char const* name)
{
  return record.getXString(name, "");
}
