#include "platform/odb/database_config.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

bool is_blank(char c)
{
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string trimmed(std::string const& text)
{
  size_t first = 0;
  size_t last = text.size();
  while (first < last && is_blank(text[first]))
    ++first;
  while (last > first && is_blank(text[last - 1]))
    --last;
  return text.substr(first, last - first);
}

// The line without the carriage return that ends it on Windows.
std::string without_return(std::string const& line)
{
  return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

bool is_port(std::string const& text, long& port)
{
  if (text.empty() || text.size() > 5 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  port = std::atol(text.c_str());
  return port >= 1 && port <= 65535;
}

} // namespace

bool database_config::read(char const* path, std::string& error)
{
  FILE* file = std::fopen(path, "rb");
  if (!file) {
    error = std::string("Unable to open the file \"") + path + "\" for reading.";
    return false;
  }
  std::string text;
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    text.append(chunk, n);
  bool const failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    error = std::string("Error while reading the file \"") + path + "\".";
    return false;
  }
  return parse(text, path, error);
}

bool database_config::parse(std::string const& text, char const* path, std::string& error)
{
  storages.clear();
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (lines.empty())
    return true;

  // The count reads as atol reads it, taken as an unsigned number: a negative count asks for
  // more lines than any file has.
  unsigned long const count = static_cast<unsigned long>(std::atol(lines[0].c_str()));
  size_t next = 1;
  for (unsigned long i = 0; i < count; ++i, ++next) {
    if (next >= lines.size()) {
      error = std::string("Error detected in database configuration file \"") + path +
              "\": the first line of the file doesn't match the number of listed storages.";
      storages.clear();
      return false;
    }
    std::string const line = without_return(lines[next]);
    if (std::count(line.begin(), line.end(), ':') != 2) {
      error = "Invalid storage entry \"" + line + "\".";
      storages.clear();
      return false;
    }
    storage entry;
    entry.number = std::atol(line.c_str());
    entry.address = trimmed(line.substr(line.find(':') + 1));
    size_t const colon = entry.address.find(':');
    entry.host = trimmed(entry.address.substr(0, colon));
    entry.port = trimmed(entry.address.substr(colon + 1));
    auto same = std::find_if(storages.begin(), storages.end(),
                             [&](storage const& s) { return s.number == entry.number; });
    if (same != storages.end())
      *same = entry;
    else
      storages.push_back(entry);
  }
  std::sort(storages.begin(), storages.end(),
            [](storage const& a, storage const& b) { return a.number < b.number; });
  return true;
}

bool database_config::check_usable(std::string& error) const
{
  if (storages.empty()) {
    error = "The database configuration lists no storage.";
    return false;
  }
  for (size_t i = 0; i < storages.size(); ++i) {
    storage const& s = storages[i];
    if (s.number != static_cast<long>(i)) {
      error = "The storages of the database configuration are not numbered from 0 without gaps.";
      return false;
    }
    long port;
    if (s.host.empty() || !is_port(s.port, port)) {
      error = "The storage " + std::to_string(s.number) + " has no usable address \"" +
              s.address + "\".";
      return false;
    }
  }
  return true;
}

std::string database_config::storage_path(std::string const& config_path, long number)
{
  std::string stem = config_path;
  size_t const slash = stem.find_last_of('/');
  size_t const dot = stem.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    stem.erase(dot);
  return stem + "." + std::to_string(number) + ".odb";
}
