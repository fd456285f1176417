#include "windows/DesktopEntry.h"

#include "utility/AsciiCase.h"
#include "utility/XException.h"
#include "windows/DesktopFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>

namespace
{

std::string_view trimmedView(std::string_view text)
{
  size_t const first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos)
    return {};
  size_t const last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The text's first line, trimmed, taken off the text.
std::string_view takeLine(std::string_view& text)
{
  size_t const end = text.find('\n');
  std::string_view const line = trimmedView(text.substr(0, end));
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  return line;
}

// A text value with the escapes \s \n \t \r \\ resolved; any other escaped character stays escaped,
// for the Exec line's own quoting to read.
std::string unescaped(std::string_view value)
{
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    char const c = value[i];
    if (c != '\\' || i + 1 == value.size()) {
      out += c;
      continue;
    }
    char const next = value[++i];
    switch (next) {
    case 's': out += ' '; break;
    case 'n': out += '\n'; break;
    case 't': out += '\t'; break;
    case 'r': out += '\r'; break;
    case '\\': out += '\\'; break;
    default: out += '\\'; out += next;
    }
  }
  return out;
}

// The items of a list ("a;b;", "/usr/local/share:/usr/share"), without empty ones.
std::vector<std::string> listOf(std::string_view value, char separator = ';')
{
  std::vector<std::string> items;
  size_t start = 0;
  while (start <= value.size()) {
    size_t end = value.find(separator, start);
    if (end == std::string_view::npos)
      end = value.size();
    if (end > start)
      items.emplace_back(value.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

// The items of a colon-separated variable (a search path, a list of desktops), else of its fallback.
std::vector<std::string> itemsOf(char const* variable, char const* fallback)
{
  char const* const given = std::getenv(variable);
  return listOf(given && *given ? given : fallback, ':');
}

// The mimeapps.list files in the order the desktops read them: the user's
// configuration folder, the system's, then the data folders' "applications" (where earlier
// desktops kept them); in each folder the current desktops' own lists ("kde-mimeapps.list")
// before the common one.
std::vector<std::string> mimeAppsLists()
{
  std::vector<std::string> folders{DesktopFolders::configHome()};
  for (std::string const& folder : itemsOf("XDG_CONFIG_DIRS", "/etc/xdg"))
    folders.push_back(folder);
  for (std::string const& folder : DesktopEntry::DataFolders())
    folders.push_back(folder + "/applications");
  std::vector<std::string> names;
  for (std::string const& desktop : itemsOf("XDG_CURRENT_DESKTOP", ""))
    names.push_back(AsciiCase::lower(desktop) + "-mimeapps.list");
  names.push_back("mimeapps.list");
  std::vector<std::string> lists;
  for (std::string const& folder : folders)
    for (std::string const& name : names)
      lists.push_back(folder + "/" + name);
  return lists;
}

// The IDs that the "[Default Applications]" group of a mimeapps.list gives for the type, in order.
std::vector<std::string> defaultsIn(std::string_view text, std::string const& mimeType)
{
  bool inDefaults = false;
  while (!text.empty()) {
    std::string_view const line = takeLine(text);
    if (line.starts_with('['))
      inDefaults = line == "[Default Applications]";
    size_t const equals = line.find('=');
    if (inDefaults && equals != std::string_view::npos && trimmedView(line.substr(0, equals)) == mimeType)
      return listOf(trimmedView(line.substr(equals + 1)));
  }
  return {};
}

bool isDeprecatedCode(char code)
{
  return code == 'd' || code == 'D' || code == 'n' || code == 'N' || code == 'v' || code == 'm';
}

XException badExec(std::string_view exec, char const* why)
{
  return XException() << "The program line \"" << std::string(exec).c_str() << "\" cannot be used: " << why;
}

} // namespace

bool DesktopEntry::Parse(std::string_view text, DesktopEntry& entry)
{
  bool inMainGroup = false;
  bool found = false;
  std::set<std::string> seen;
  while (!text.empty()) {
    std::string_view const line = takeLine(text);
    if (line.empty() || line.front() == '#')
      continue;
    if (line.front() == '[') {
      inMainGroup = line == "[Desktop Entry]";
      found = found || inMainGroup;
      continue;
    }
    size_t const equals = line.find('=');
    if (!inMainGroup || equals == std::string_view::npos)
      continue;
    std::string const key(trimmedView(line.substr(0, equals)));
    if (!seen.insert(key).second)
      continue;
    std::string const value = unescaped(trimmedView(line.substr(equals + 1)));
    if (key == "Name")
      entry.name = value;
    else if (key == "Exec")
      entry.exec = value;
    else if (key == "Icon")
      entry.icon = value;
    else if (key == "Type")
      entry.type = value;
    else if (key == "MimeType")
      entry.mimeTypes = listOf(value);
    else if (key == "NoDisplay")
      entry.noDisplay = value == "true";
    else if (key == "Hidden")
      entry.hidden = value == "true";
    else if (key == "Terminal")
      entry.terminal = value == "true";
  }
  return found;
}

bool DesktopEntry::Read(std::string const& path, DesktopEntry& entry)
{
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly))
    return false;
  QByteArray const content = file.readAll();
  entry.path = path;
  return Parse(std::string_view(content.constData(), size_t(content.size())), entry);
}

std::vector<std::string> DesktopEntry::DataFolders()
{
  std::vector<std::string> folders{DesktopFolders::dataHome()};
  for (std::string const& folder : itemsOf("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))
    folders.push_back(folder);
  return folders;
}

bool DesktopEntry::Find(std::string const& id, DesktopEntry& entry)
{
  if (id.empty() || id.find('/') != std::string::npos || id.find("..") != std::string::npos)
    return false;
  for (std::string const& folder : DataFolders()) {
    // "a-b.desktop" may lie in "applications/a/b.desktop" as well.
    std::string candidate = id;
    for (;;) {
      std::string const path = folder + "/applications/" + candidate;
      if (QFileInfo(QString::fromStdString(path)).isFile() && Read(path, entry)) {
        entry.id = id;
        return true;
      }
      size_t const dash = candidate.find('-');
      if (dash == std::string::npos)
        break;
      candidate[dash] = '/';
    }
  }
  return false;
}

bool DesktopEntry::FindDefault(std::string const& mimeType, DesktopEntry& entry)
{
  for (std::string const& list : mimeAppsLists()) {
    QFile file(QString::fromStdString(list));
    if (!file.open(QIODevice::ReadOnly))
      continue;
    QByteArray const content = file.readAll();
    for (std::string const& id : defaultsIn(std::string_view(content.constData(), size_t(content.size())), mimeType)) {
      DesktopEntry found;
      if (Find(id, found) && !found.hidden && !found.command().empty()) {
        entry = std::move(found);
        return true;
      }
    }
  }
  return false;
}

std::vector<DesktopEntry> DesktopEntry::Applications()
{
  std::vector<DesktopEntry> applications;
  std::set<std::string> ids;
  for (std::string const& folder : DataFolders()) {
    QString const base = QString::fromStdString(folder + "/applications");
    std::vector<QString> paths;
    QDirIterator files(base, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
      paths.push_back(files.next());
    std::sort(paths.begin(), paths.end());
    for (QString const& path : paths) {
      std::string id = QDir(base).relativeFilePath(path).toStdString();
      std::replace(id.begin(), id.end(), '/', '-');
      // An entry of an earlier folder hides the later ones of its ID, also when it hides itself.
      if (!ids.insert(id).second)
        continue;
      DesktopEntry entry;
      if (!Read(path.toStdString(), entry) || entry.hidden || entry.noDisplay || entry.type != "Application" ||
          entry.name.empty())
        continue;
      try {
        if (entry.arguments(std::string()).empty())
          continue;
      } catch (XException const&) {
        continue;
      }
      entry.id = id;
      applications.push_back(std::move(entry));
    }
  }
  return applications;
}

bool DesktopEntry::handles(std::string const& mimeType) const
{
  return std::find(mimeTypes.begin(), mimeTypes.end(), mimeType) != mimeTypes.end();
}

std::vector<std::string> DesktopEntry::SplitExec(std::string_view exec)
{
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  for (size_t i = 0; i < exec.size(); ++i) {
    char const c = exec[i];
    if (c == ' ' || c == '\t' || c == '\n') {
      if (inWord)
        words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c != '"') {
      word += c;
      continue;
    }
    // A quoted part: \" \` \$ \\ stand for the character.
    for (++i;; ++i) {
      if (i >= exec.size())
        throw badExec(exec, "a quote is not closed.");
      if (exec[i] == '"')
        break;
      if (exec[i] == '\\') {
        if (i + 1 >= exec.size())
          throw badExec(exec, "a quote is not closed.");
        char const next = exec[i + 1];
        if (next == '"' || next == '`' || next == '$' || next == '\\')
          ++i;
      }
      word += exec[i];
    }
  }
  if (inWord)
    words.push_back(std::move(word));
  return words;
}

std::string DesktopEntry::ExecArgument(std::string const& argument)
{
  bool quote = argument.empty() || argument.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string::npos;
  std::string out;
  for (char c : argument) {
    if (c == '%')
      out += "%%";
    // Not strchr: it finds a NUL byte as the list's end and would escape it.
    else if (quote && std::string_view("\"`$\\").find(c) != std::string_view::npos)
      out += std::string("\\") + c;
    else
      out.push_back(c);
  }
  return quote ? "\"" + out + "\"" : out;
}

std::string DesktopEntry::StringValue(std::string const& text)
{
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else
      out.push_back(c);
  }
  return out;
}

std::string DesktopEntry::ExecValue(std::vector<std::string> const& arguments)
{
  std::string line;
  for (std::string const& argument : arguments)
    line += (line.empty() ? "" : " ") + ExecArgument(argument);
  return StringValue(line);
}

std::vector<std::string> DesktopEntry::arguments(std::string const& file) const
{
  std::vector<std::string> out;
  bool fileNamed = false;
  for (std::string const& word : SplitExec(exec)) {
    if (word == "%i") {
      if (!icon.empty()) {
        out.push_back("--icon");
        out.push_back(icon);
      }
      continue;
    }
    if (word.size() == 2 && word[0] == '%' && (isDeprecatedCode(word[1]) || word[1] == 'F' || word[1] == 'U')) {
      if (!isDeprecatedCode(word[1])) {
        out.push_back(file);
        fileNamed = true;
      }
      continue;
    }
    std::string argument;
    for (size_t i = 0; i < word.size(); ++i) {
      if (word[i] != '%') {
        argument += word[i];
        continue;
      }
      if (i + 1 == word.size())
        throw badExec(exec, "a \"%\" ends it.");
      char const code = word[++i];
      if (code == '%')
        argument += '%';
      else if (code == 'f' || code == 'u') {
        argument += file;
        fileNamed = true;
      } else if (code == 'c')
        argument += name;
      else if (code == 'k')
        argument += path;
      else if (!isDeprecatedCode(code))
        throw badExec(exec, "it holds an unknown field code.");
    }
    out.push_back(std::move(argument));
  }
  if (out.empty() || out.front().empty())
    throw badExec(exec, "it names no program.");
  if (!fileNamed && !file.empty())
    out.push_back(file);
  return out;
}

std::string DesktopEntry::command() const
{
  std::vector<std::string> words;
  try {
    words = arguments(std::string());
  } catch (XException const&) {
    return std::string();
  }
  std::string line;
  for (std::string const& word : words)
    if (!word.empty())
      line += (line.empty() ? "" : " ") + CommandWord(word);
  return line;
}

std::string DesktopEntry::CommandWord(std::string const& argument)
{
  bool quote = argument.empty();
  for (unsigned char c : argument)
    quote = quote || !(std::isalnum(c) || c >= 0x80 || std::strchr("+-./:=@_,", c));
  if (!quote)
    return argument;
  std::string word = "'";
  for (char c : argument)
    word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

bool DesktopEntry::SetDefault(std::string const& mimeType, std::string const& id)
{
  auto const breaksLines = [](std::string const& text) {
    return text.empty() || text.find_first_of("\n\r=;[]") != std::string::npos;
  };
  if (breaksLines(mimeType) || breaksLines(id))
    return false;
  std::string const folder = DesktopFolders::configHome();
  if (!DesktopFolders::makeFolder(folder, 0700))
    return false;
  QString const path = QString::fromStdString(folder + "/mimeapps.list");
  QByteArray old;
  QFile current(path);
  if (current.exists()) {
    if (!current.open(QIODevice::ReadOnly))
      return false;
    old = current.readAll();
    current.close();
  }
  QByteArray const line = QByteArray::fromStdString(mimeType + "=" + id + ";");
  QList<QByteArray> lines = old.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  QList<QByteArray> written;
  bool inDefaults = false;
  bool placed = false;
  for (QByteArray const& text : lines) {
    QByteArray const bare = text.trimmed();
    if (bare.startsWith('[')) {
      if (inDefaults && !placed) {
        written.push_back(line);
        placed = true;
      }
      inDefaults = bare == "[Default Applications]";
    } else if (inDefaults && bare.startsWith(QByteArray::fromStdString(mimeType)) &&
               bare.mid(qsizetype(mimeType.size())).trimmed().startsWith('=')) {
      if (!placed)
        written.push_back(line);
      placed = true;
      continue;
    }
    written.push_back(text);
  }
  if (!placed) {
    if (!inDefaults)
      written.push_back("[Default Applications]");
    written.push_back(line);
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  file.write(written.join('\n') + '\n');
  return file.commit();
}
