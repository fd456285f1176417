#pragma once
#include "utility/Buffer.h"
#include "utility/XString.h"

#include <cstdint>

class PReg;

// One connection-settings record of the first browser: the settings of a dial-up connection (or the
// default and saved legacy settings), kept as a binary value under the Connections key. Little-endian:
// version, change counter, flags and the proxy text's length L as 32-bit numbers, the proxy text
// ("host:port") at offset 16, then the rest, which is kept unchanged.
class IEDialer
{
public:
  static char const* const kConnectionsKey;
  static char const* const kDialUpProfilesKey;
  static char const* const kDefaultConnectionSettings;
  static char const* const kSavedLegacySettings;
  // The flag bit of a used proxy server; the bit of value 1 means a direct connection.
  static constexpr uint32_t kProxyFlag = 2;

  IEDialer();
  explicit IEDialer(Buffer& record);
  IEDialer(IEDialer const&) = default;
  IEDialer& operator=(IEDialer const&) = default;
  virtual ~IEDialer();

  // The values of a new record, and one more change.
  void clear();
  // Takes each field only when it lies wholly inside the record; what it does not reach keeps the
  // values of clear().
  void setFromBlob(Buffer const& record);
  Buffer getBlob() const;
  void enableHTTPproxy(bool on);
  void setHTTPproxy(char const* host, unsigned short port, bool enable);

  // The record of that name in the Connections key; throw XException when it cannot be read or written.
  void loadFromRegistry(char const* name);
  void saveToRegistry(char const* name) const;
  void loadDefaultFromRegistry() { loadFromRegistry(kDefaultConnectionSettings); }
  void saveDefaultToRegistry() const { saveToRegistry(kDefaultConnectionSettings); }

  // The walk over the dial-up connections: saves dialer's record for a connection that has none.
  static bool CreateDialerFor(PReg& key, char const* name, void const* dialer);
  // Every dial-up connection without settings gets a copy of this record.
  void createMissingDialerData();
  static void CreateMissingDialerDataFromDefault();
  // Writes the proxy into every record of the Connections key (the saved legacy settings only with
  // includeSaved); stops at the first failure, with an XException.
  static void SetAllHTTPproxies(char const* host, unsigned short port, bool enable, bool includeSaved);

private:
  uint32_t m_flags = 1;
  uint32_t m_version = 60;
  XString m_proxyServer;
  uint32_t m_counter = 0;
  Buffer m_rest;
};
