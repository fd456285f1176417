// Feeds arbitrary bytes to the practice-database plug-in as rows of the table CLIENT: once as a
// sync row of the export text as it is, once as the values of the 23 sync columns written the way
// the export writes them. Every row must give a value map, and its operation text must be two
// lines that parse back to the map's keys and values, in order; written values must come back as
// they went in (blanks trimmed, NUL bytes dropped).
#include "plugins/clientsync/CCHdbSlavePlugin.h"
#include "plugins/clientsync/ClientCsv.h"

#include "utility/XString.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> fieldsOf(std::string_view line)
{
  XStringList fields;
  fields.parseArguments(std::string(line).c_str(), ',', true);
  std::vector<std::string> out;
  for (uint32_t i = 0; i < fields.getLength(); ++i)
    out.emplace_back(fields.getAtIndex(i));
  return out;
}

void checkOperationText(XString2XStringMap const& map)
{
  std::vector<std::pair<std::string, std::string>> entries;
  XMapIter it = map.getStartPosition();
  while (!it.isNull()) {
    char const* key = nullptr;
    char const* value = nullptr;
    map.getNextAssoc(it, &key, &value);
    entries.emplace_back(key ? key : "", value ? value : "");
  }
  XString const text = CCHdbSlavePlugin::GetOperationText(map);
  std::vector<std::string_view> const lines = ClientCsv::SplitLines(std::string_view(text, text.getLength()));
  if (lines.size() != 2)
    std::abort();
  std::vector<std::string> const keys = fieldsOf(lines[0]);
  std::vector<std::string> const values = fieldsOf(lines[1]);
  if (keys.size() != entries.size() || values.size() != entries.size())
    std::abort();
  for (size_t i = 0; i < entries.size(); ++i)
    if (keys[i] != entries[i].first || values[i] != entries[i].second)
      std::abort();
}

std::string trimmed(std::string text)
{
  std::string kept;
  for (char const c : text)
    if (c != '\0')
      kept += c;
  XString value(kept.c_str());
  value.trim();
  return value.getConst();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  static CCHdbSlavePlugin const plugin;
  std::string const bytes(reinterpret_cast<char const*>(data), size);

  XString2XStringMap asRow(127);
  plugin.buildContactValueMap(std::string(bytes.c_str()).c_str(), asRow);
  checkOperationText(asRow);

  // The bytes as the values of the sync columns, split at the byte 0x01.
  std::vector<std::string> values(CCHdbSlavePlugin::kSyncColumnCount);
  size_t column = 0;
  for (char const c : bytes) {
    if (c == '\x01')
      column = (column + 1) % values.size();
    else
      values[column] += c;
  }
  std::string row;
  for (std::string const& value : values)
    ClientCsv::AppendField(row, value);
  XString2XStringMap written(127);
  bool const company = plugin.buildContactValueMap(row.c_str(), written);
  checkOperationText(written);
  char const* const id = written.lookup("ClientID");
  if (trimmed(values[0]) != (id ? id : ""))
    std::abort();
  char const* const city = written.lookup(company ? "Office~City" : "Home~City");
  if (trimmed(values[10]) != (city ? city : ""))
    std::abort();
  return 0;
}
