/*
 * Writes and splits quoted CSV text and replaces a file as a whole. The functions keep no state;
 * SplitLines relies on the quoting that AppendField produces, and its views point into the
 * caller's text, which must outlive them.
 */
#include "plugins/clientsync/ClientCsv.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The value a"b becomes "a""b", and an empty one becomes "", with the comma included.
void ClientCsv::AppendField(std::string& line, std::string_view value)
{
  line += '"';
  for (char const c : value) {
    if (c == '\0')
      continue;
    if (c == '"')
      line += '"';
    line += c;
  }
  line += "\",";
}

void ClientCsv::AppendLine(std::string& text, std::string_view line)
{
  text.append(line);
  text += '\n';
}

std::vector<std::string_view> ClientCsv::SplitLines(std::string_view text)
{
  std::vector<std::string_view> lines;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A doubled quote toggles twice and so leaves the state as it was.
    if (text[i] == '"')
      quoted = !quoted;
    else if (text[i] == '\n' && !quoted) {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  if (start < text.size())
    lines.push_back(text.substr(start));
  return lines;
}

std::string ClientCsv::JoinRecords(std::string_view first, std::string_view second)
{
  // Takes off one comma at most, so an empty last field survives as its pair of quotes.
  auto const withoutFinalComma = [](std::string_view fields) {
    return !fields.empty() && fields.back() == ',' ? fields.substr(0, fields.size() - 1) : fields;
  };
  std::string joined(withoutFinalComma(first));
  joined += '\n';
  joined.append(withoutFinalComma(second));
  return joined;
}

bool ClientCsv::ReplaceFile(char const* path, std::string_view text)
{
  std::string const target(path ? path : "");
  // Created in the target's own folder, because rename replaces a file atomically only within one
  // file system.
  std::string temporary = target + ".XXXXXX";
  int const descriptor = ::mkstemp(temporary.data()); // mode 0600
  if (descriptor < 0)
    return false;
  bool written = true;
  for (size_t done = 0; written && done < text.size();) {
    ssize_t const n = ::write(descriptor, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    written = n > 0;
    if (written)
      done += size_t(n);
  }
  // Flushed before the rename, so that the new name does not come to stand for data not yet on
  // disk.
  written = written && ::fsync(descriptor) == 0;
  // close stands first in the condition, so the descriptor is released even after a failed write.
  written = ::close(descriptor) == 0 && written;
  if (written && std::rename(temporary.c_str(), target.c_str()) == 0)
    return true;
  ::unlink(temporary.c_str());
  return false;
}
