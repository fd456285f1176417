#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Value types, numbered as the Windows registry numbers them so that a type read back from the
// store means what callers written against that registry expect.
enum RegistryType : uint32_t
{
  RegistryNone = 0,
  RegistryText = 1,          // REG_SZ: text and its terminating NUL
  RegistryExpandText = 2,    // REG_EXPAND_SZ: text with %NAME% references to environment variables
  RegistryBytes = 3,         // REG_BINARY
  RegistryNumber = 4,        // REG_DWORD: 32 bits, little-endian
  RegistryMultiText = 7      // REG_MULTI_SZ: texts each ending in NUL, then one more NUL
};

// One value: a type and its raw bytes, exactly as stored. Any type number and any bytes can be kept;
// the factories build the usual forms the way the Windows registry lays them out.
class RegistryValue
{
public:
  RegistryValue() = default;
  RegistryValue(uint32_t type, std::string data);

  static RegistryValue text(std::string_view text);
  static RegistryValue expandableText(std::string_view text);
  static RegistryValue number(uint32_t number);
  static RegistryValue bytes(std::string_view bytes);

  uint32_t type() const { return m_type; }
  std::string const& data() const { return m_data; }

  bool isText() const { return m_type == RegistryText || m_type == RegistryExpandText; }
  // The text of a text value, up to its first NUL; empty for other types.
  std::string text() const;
  // The text with %NAME% references replaced by the environment for an expandable text (a name that is
  // not set stays as written, as the Windows registry leaves it); the plain text for a plain text value.
  std::string expandedText() const;
  // True and the number for a number value of exactly four bytes.
  bool asNumber(uint32_t& out) const;

  bool operator==(RegistryValue const& other) const = default;

private:
  uint32_t m_type = RegistryNone;
  std::string m_data;
};

// A value together with its name ("" is the key's default value).
struct RegistryNamedValue
{
  std::string name;
  RegistryValue value;

  bool operator==(RegistryNamedValue const& other) const = default;
};
