#include "windows/DesktopFileType.h"

#include "utility/AsciiCase.h"
#include "utility/XProcess.h"
#include "utility/XStringList.h"
#include "windows/DesktopEntry.h"
#include "windows/DesktopFolders.h"

#include <QFile>
#include <QSaveFile>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{

std::string xmlEscaped(std::string const& text)
{
  std::string out;
  for (char c : text) {
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    case '\'': out += "&apos;"; break;
    default: out.push_back(c);
    }
  }
  return out;
}

std::string fileStem(std::string const& typeName)
{
  std::string stem = "vesk-";
  for (unsigned char c : typeName)
    stem.push_back(std::isalnum(c) || c == '.' || c == '_' || c == '-' ? static_cast<char>(c) : '_');
  return stem;
}

bool sameContent(std::string const& path, std::string const& content)
{
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) && file.size() == qint64(content.size()) &&
         file.readAll() == QByteArray::fromStdString(content);
}

// changed tells whether the file was written: one that already holds the content is left alone.
bool writeAtomically(std::string const& path, std::string const& content, bool& changed)
{
  if (sameContent(path, content))
    return true;
  changed = true;
  size_t folderEnd = path.find_last_of('/');
  if (folderEnd == std::string::npos || !DesktopFolders::makeFolder(path.substr(0, folderEnd), 0700))
    return false;
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly))
    return false;
  file.write(content.data(), static_cast<qint64>(content.size()));
  return file.commit();
}

// The desktop reads its caches, not the files themselves; a missing tool leaves them as they are.
void refreshCache(char const* tool, std::string const& folder)
{
  XProcess::Run(XStringList(tool, folder.c_str()));
}

// type "/" subtype, each of the characters RFC 6838 allows in a name.
bool isMimeType(std::string const& mime)
{
  size_t slash = mime.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == mime.size())
    return false;
  for (size_t i = 0; i < mime.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(mime[i]);
    if (i != slash && !std::isalnum(c) && !std::strchr("!#$&^_.+-", c))
      return false;
  }
  return mime.find('/', slash + 1) == std::string::npos;
}

} // namespace

std::string DesktopFileType::mimePackagePath() const
{
  return DesktopFolders::dataHome() + "/mime/packages/" + fileStem(typeName) + ".xml";
}

std::string DesktopFileType::desktopEntryPath() const
{
  return DesktopFolders::dataHome() + "/applications/" + fileStem(typeName) + ".desktop";
}

std::string DesktopFileType::execLine() const
{
  return DesktopEntry::ExecValue(openCommand) + " %f";
}

bool DesktopFileType::write() const
{
  // The extension becomes a glob pattern: it must match itself alone.
  if (openCommand.empty() || !isMimeType(mime) || extension.empty() ||
      extension.find_first_of("*?[]/\\\n") != std::string::npos)
    return false;
  std::string const glob = AsciiCase::lower(extension);
  std::string package = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                        "  <mime-type type=\"" + xmlEscaped(mime) + "\">\n"
                        "    <comment>" + xmlEscaped(description) + "</comment>\n"
                        "    <glob pattern=\"*." + xmlEscaped(glob) + "\"/>\n"
                        "  </mime-type>\n"
                        "</mime-info>\n";
  std::string entry = "[Desktop Entry]\n"
                      "Type=Application\n"
                      "Name=" + DesktopEntry::StringValue(description.empty() ? typeName : description) + "\n"
                      "Exec=" + execLine() + "\n"
                      "MimeType=" + DesktopEntry::StringValue(mime) + ";\n"
                      "NoDisplay=true\n"
                      "Terminal=false\n";
  // Written only when missing or outdated: every start registers again, and the caches are
  // rebuilt only for a change.
  bool changed = false;
  if (!writeAtomically(mimePackagePath(), package, changed) || !writeAtomically(desktopEntryPath(), entry, changed))
    return false;
  if (!changed)
    return true;
  refreshCache("update-mime-database", DesktopFolders::dataHome() + "/mime");
  refreshCache("update-desktop-database", DesktopFolders::dataHome() + "/applications");
  return true;
}

std::string DesktopFileType::DeclaringInstall(std::string const& program, std::string const& mimeType)
{
  std::filesystem::path const folder = std::filesystem::path(program).parent_path();
  if (folder.filename() != "veskoffice")
    return std::string();
  std::string const declared = "type=\"" + xmlEscaped(mimeType) + "\"";
  std::filesystem::path const lib = folder.parent_path();
  for (std::filesystem::path const& prefix : {lib.parent_path(), lib.parent_path().parent_path()}) {
    std::ifstream file(prefix / "share/mime/packages/veskoffice.xml");
    std::stringstream text;
    text << file.rdbuf();
    std::error_code error;
    if (file && text.str().find(declared) != std::string::npos &&
        std::filesystem::is_regular_file(prefix / "share/applications/veskoffice.desktop", error))
      return prefix.lexically_normal().string();
  }
  return std::string();
}
