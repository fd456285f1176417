#include "windows/IEDialer.h"

#include "utility/XException.h"
#include "utility/XStringList.h"
#include "windows/PReg.h"

#include <cstring>

namespace
{

constexpr uint32_t kHeaderSize = 16;
constexpr uint32_t kRestSize = 36;

uint32_t readNumber(Buffer const& record, uint32_t offset)
{
  return uint32_t(record.getAt(offset)) | uint32_t(record.getAt(offset + 1)) << 8 |
         uint32_t(record.getAt(offset + 2)) << 16 | uint32_t(record.getAt(offset + 3)) << 24;
}

void writeNumber(Buffer& record, uint32_t offset, uint32_t value)
{
  for (uint32_t i = 0; i < 4; ++i)
    record.setAt(offset + i, static_cast<unsigned char>(value >> (8 * i)));
}

Buffer zeroRest()
{
  Buffer rest;
  rest.setCapacity(kRestSize);
  rest.fill(0);
  return rest;
}

[[noreturn]] void throwRecordError(char const* doing, char const* name)
{
  throw XException("Could not ") << doing << " dialup adapter settings for the dialup connection \"" << name << "\".";
}

} // namespace

char const* const IEDialer::kConnectionsKey =
  "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections\\";
char const* const IEDialer::kDialUpProfilesKey = "HKEY_CURRENT_USER\\RemoteAccess\\Profile\\";
char const* const IEDialer::kDefaultConnectionSettings = "DefaultConnectionSettings";
char const* const IEDialer::kSavedLegacySettings = "SavedLegacySettings";

IEDialer::IEDialer() : m_rest(zeroRest())
{
}

IEDialer::IEDialer(Buffer& record) : IEDialer()
{
  setFromBlob(record);
}

IEDialer::~IEDialer() = default;

void IEDialer::clear()
{
  m_flags = 1;
  m_version = 60;
  m_proxyServer.empty();
  m_rest = zeroRest();
  ++m_counter;
}

void IEDialer::setFromBlob(Buffer const& record)
{
  clear();
  uint64_t const size = record.getCapacity();
  if (size >= 4)
    m_version = readNumber(record, 0);
  if (size >= 8)
    m_counter = readNumber(record, 4);
  if (size >= 12)
    m_flags = readNumber(record, 8);
  if (size < kHeaderSize)
    return;
  // 64-bit, so that no length can wrap past the record's end.
  uint64_t const textEnd = kHeaderSize + uint64_t(readNumber(record, 12));
  if (textEnd > size)
    return;
  m_proxyServer.copyString(record.getConst() + kHeaderSize, uint32_t(textEnd - kHeaderSize));
  if (textEnd < size)
    m_rest.copyFrom(record.getConst() + textEnd, uint32_t(size - textEnd));
}

Buffer IEDialer::getBlob() const
{
  uint32_t const textLength = m_proxyServer.getLength();
  Buffer record;
  record.setCapacity(kHeaderSize + textLength + m_rest.getCapacity());
  writeNumber(record, 0, m_version);
  writeNumber(record, 4, m_counter);
  writeNumber(record, 8, m_flags);
  writeNumber(record, 12, textLength);
  std::memcpy(record.get() + kHeaderSize, m_proxyServer.getConst(), textLength);
  if (m_rest.getCapacity() > 0)
    std::memcpy(record.get() + kHeaderSize + textLength, m_rest.getConst(), m_rest.getCapacity());
  return record;
}

void IEDialer::enableHTTPproxy(bool on)
{
  m_flags &= ~kProxyFlag;
  if (on)
    m_flags |= kProxyFlag;
}

void IEDialer::setHTTPproxy(char const* host, unsigned short port, bool enable)
{
  enableHTTPproxy(enable);
  m_proxyServer = host ? host : "";
  m_proxyServer << ":" << port;
  ++m_counter;
}

void IEDialer::loadFromRegistry(char const* name)
{
  // Through the key, so that a connection's name is taken whole whatever characters it holds.
  PReg connections;
  Buffer record;
  if (!connections.open(kConnectionsKey, true, false) || !connections.getValue(name, record, nullptr))
    throwRecordError("load", name);
  setFromBlob(record);
}

void IEDialer::saveToRegistry(char const* name) const
{
  PReg connections;
  Buffer record = getBlob();
  if (!connections.open(kConnectionsKey, false, true) || !connections.setValue(name, record))
    throwRecordError("save", name);
}

bool IEDialer::CreateDialerFor(PReg&, char const* name, void const* dialer)
{
  PReg connections;
  XString existing;
  if (!connections.open(kConnectionsKey, true, false) || !connections.getValue(name, existing, nullptr))
    static_cast<IEDialer const*>(dialer)->saveToRegistry(name);
  return true;
}

void IEDialer::createMissingDialerData()
{
  PReg::IterateOverSubKeysIn(kDialUpProfilesKey, CreateDialerFor, this);
}

void IEDialer::CreateMissingDialerDataFromDefault()
{
  IEDialer defaults;
  defaults.loadDefaultFromRegistry();
  defaults.createMissingDialerData();
}

void IEDialer::SetAllHTTPproxies(char const* host, unsigned short port, bool enable, bool includeSaved)
{
  CreateMissingDialerDataFromDefault();
  PReg connections;
  XStringList names;
  if (!connections.open(kConnectionsKey, false, true) || !connections.getValueNames(names))
    throw XException("Could not read registry dialup adapter settings.");
  MeatIter it = names.getFirstHook();
  while (!it.isNull()) {
    char const* name = names.getNext(it);
    if (!includeSaved && std::strcmp(name, kSavedLegacySettings) == 0)
      continue;
    IEDialer dialer;
    dialer.loadFromRegistry(name);
    dialer.setHTTPproxy(host, port, enable);
    dialer.saveToRegistry(name);
  }
}
