#include "platform/registry/RegistryValue.h"

#include <cstdlib>

namespace {

std::string withTerminator(std::string_view text)
{
  std::string data(text);
  data.push_back('\0');
  return data;
}

} // namespace

RegistryValue::RegistryValue(uint32_t type, std::string data)
  : m_type(type), m_data(std::move(data))
{
}

RegistryValue RegistryValue::text(std::string_view text)
{
  return RegistryValue(RegistryText, withTerminator(text));
}

RegistryValue RegistryValue::expandableText(std::string_view text)
{
  return RegistryValue(RegistryExpandText, withTerminator(text));
}

RegistryValue RegistryValue::number(uint32_t number)
{
  std::string data(4, '\0');
  for (int i = 0; i < 4; ++i)
    data[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
  return RegistryValue(RegistryNumber, std::move(data));
}

RegistryValue RegistryValue::bytes(std::string_view bytes)
{
  return RegistryValue(RegistryBytes, std::string(bytes));
}

std::string RegistryValue::text() const
{
  if (!isText())
    return {};
  return m_data.substr(0, m_data.find('\0'));
}

std::string RegistryValue::expandedText() const
{
  std::string raw = text();
  if (m_type != RegistryExpandText)
    return raw;
  std::string out;
  size_t at = 0;
  while (at < raw.size()) {
    size_t open = raw.find('%', at);
    size_t close = open == std::string::npos ? std::string::npos : raw.find('%', open + 1);
    if (close == std::string::npos) {
      out.append(raw, at, std::string::npos);
      break;
    }
    out.append(raw, at, open - at);
    std::string name = raw.substr(open + 1, close - open - 1);
    char const* setting = name.empty() ? nullptr : std::getenv(name.c_str());
    if (setting)
      out += setting;
    else
      out.append(raw, open, close - open + 1);
    at = close + 1;
  }
  return out;
}

bool RegistryValue::asNumber(uint32_t& out) const
{
  if (m_type != RegistryNumber || m_data.size() != 4)
    return false;
  out = 0;
  for (int i = 0; i < 4; ++i)
    out |= static_cast<uint32_t>(static_cast<unsigned char>(m_data[i])) << (8 * i);
  return true;
}
