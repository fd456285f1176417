#include "officedata/documents/AccessLogEntry.h"

#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/RecordValue.h"
#include "utility/PTime.h"

#include <cstring>

SMART_REGISTER_CLASS(AccessLogEntry)

bool AccessLogEntry::write(char const*, GOODSinOut&)
{
  return true;
}

XString AccessLogEntry::getAccessor() const
{
  return RecordValue::Text(*this, kAccessor);
}

AccessLogEntry::AccessType AccessLogEntry::getAccessType() const
{
  return AccessType(RecordValue::Uint8(*this, kAccessType));
}

void AccessLogEntry::getDate(PTime& date) const
{
  date.setUTC(RecordValue::Uint32(*this, kDate));
}

void AccessLogEntry::getOriginalLocation(XString& contactID, XString& path) const
{
  getLocation(kOriginalLocation, contactID, path);
}

void AccessLogEntry::getPresentLocation(XString& contactID, XString& path) const
{
  getLocation(kPresentLocation, contactID, path);
}

void AccessLogEntry::getLocation(char const* name, XString& contactID, XString& path) const
{
  XString const location = RecordValue::Text(*this, name);
  int32_t const trailer = location.find(DigitalFilePath::kContactTrailer);
  if (trailer < 0) {
    contactID = XString();
    path = location;
    return;
  }
  contactID = location.left(uint32_t(trailer));
  path = location.mid(uint32_t(trailer) + uint32_t(std::strlen(DigitalFilePath::kContactTrailer)),
                      UINT32_MAX);
}
