// File types: their registration in the registry store and for the desktop, and their lookup.
#include "utility/XException.h"
#include "utility/XProcess.h"
#include "utility/XString.h"
#include "utility/XStringList.h"
#include "windows/DesktopFileType.h"
#include "windows/FilePath.h"
#include "windows/PReg.h"

#include <QMimeDatabase>
#include <QtGlobal>

#include <cstring>
#include <string>

namespace
{

char const kClassesRoot[] = "HKEY_CLASSES_ROOT\\";
char const kUnknownMime[] = "application/unknown";

std::string withDot(char const* extension)
{
  std::string text = extension ? extension : "";
  return !text.empty() && text[0] == '.' ? text : "." + text;
}

// A name that is used as one key must not reach other keys.
bool isKeyName(char const* name)
{
  return name && *name && !std::strchr(name, '\\');
}

// Opens (making it when missing) the key below HKEY_CLASSES_ROOT and sets its default value and the named
// text values given as pairs.
bool writeKey(PReg& reg, std::string const& key, char const* defaultValue,
              std::initializer_list<std::pair<char const*, char const*>> values = {})
{
  if (!reg.open((kClassesRoot + key).c_str(), false, true) || !reg.setValue("", defaultValue, false))
    return false;
  for (auto const& [name, value] : values)
    if (!reg.setValue(name, value, false))
      return false;
  return true;
}

std::string withFilePlaceholder(char const* command)
{
  return std::string(command) + " \"%1\"";
}

} // namespace

bool FilePath::RegisterFileType(char const* extension, char const* type, char const* description, char const* command,
                                char const* mime, char const* printCommand)
{
  if (!isKeyName(extension) || !isKeyName(type) || !isKeyName(mime) || !description || !command)
    return false;
  std::string dotted = withDot(extension);
  std::string typeKey = type;
  PReg reg;
  if (!writeKey(reg, dotted, type, {{"Content Type", mime}}))
    return false;
  if (!writeKey(reg, typeKey, description, {{"Content Type", mime}}))
    return false;
  Buffer editFlags;
  editFlags.copyFrom("\x00\x00\x01\x00", 4);
  if (!reg.setValue("EditFlags", editFlags))
    return false;
  if (!writeKey(reg, typeKey + "\\Shell\\Open\\command", withFilePlaceholder(command).c_str()))
    return false;
  if (printCommand && !writeKey(reg, typeKey + "\\Shell\\Print\\command", withFilePlaceholder(printCommand).c_str()))
    return false;
  // The MIME database entry is written only where that key exists already.
  if (reg.open(PReg::kMimeTypeRoot, false, false)) {
    if (!reg.open((std::string(PReg::kMimeTypeRoot) + "\\" + mime).c_str(), false, true) ||
        !reg.setValue("Extension", dotted.c_str(), false))
      return false;
  }
  reg.close();

  DesktopFileType desktop;
  desktop.extension = dotted.substr(1);
  desktop.typeName = type;
  desktop.description = description;
  desktop.mime = mime;
  try {
    XStringList words = XProcess::SplitCommandLine(command);
    for (uint32_t i = 0; i < words.getLength(); ++i)
      desktop.openCommand.push_back(words.getAtIndex(i));
  } catch (XException const&) {
    return false; // an unclosed quote: no command the desktop could run
  }
  return desktop.write();
}

bool FilePath::RegisterDDE(char const* type, char const* verb, char const* message, char const* application,
                           char const* topic)
{
  if (!isKeyName(type) || !isKeyName(verb) || !message || !application || !topic)
    return false;
  std::string verbKey = std::string(type) + "\\Shell\\" + verb;
  PReg reg;
  if (!reg.open((kClassesRoot + verbKey).c_str(), false, false))
    return false;
  return writeKey(reg, verbKey + "\\ddeexec", message) && writeKey(reg, verbKey + "\\ddeexec\\Application", application) &&
         writeKey(reg, verbKey + "\\ddeexec\\topic", topic);
}

bool PReg::RegisterFileType(char const* extension, char const* type, char const* description, char const* program,
                            char const* mime, char const* argument, char const* printCommand, bool overwrite)
{
  // A system install's package declares the program's own types: registered for the member, they
  // would stay in his data folder, naming the program, after the package is removed.
  std::string const install = DesktopFileType::DeclaringInstall(program ? program : "", mime ? mime : "");
  if (!install.empty()) {
    qInfo("The file type %s (%s) is declared by the install in %s: it is not registered for the member.",
          extension ? extension : "", mime, install.c_str());
    return true;
  }
  if (!overwrite) {
    XString current;
    GetValue((kClassesRoot + std::string(extension ? extension : "") + "\\").c_str(), current, nullptr);
    current.trim();
    if (!current.isEmpty())
      return true;
  }
  // A double quote inside the program or the argument could not be told from the quotes around them.
  if (!program || std::strchr(program, '"') || (argument && std::strchr(argument, '"')))
    return false;
  std::string command = std::string("\"") + program + "\"";
  if (argument && *argument)
    command += std::string(" \"") + argument + "\"";
  return FilePath::RegisterFileType(extension, type, description, command.c_str(), mime, printCommand);
}

int PReg::GetFileTypeForExt(char const* extension, XString& type)
{
  GetValue((kClassesRoot + withDot(extension) + "\\").c_str(), type, nullptr);
  return type.isEmpty() ? 0 : 1;
}

void PReg::GetMimeTypeForExt(char const* extension, XString& mime)
{
  if (GetValue((kClassesRoot + withDot(extension) + "\\Content Type").c_str(), mime, nullptr))
    return;
  // The registry store knows only the types registered in it; the desktop knows the rest.
  QList<QMimeType> known = QMimeDatabase().mimeTypesForFileName(QString::fromUtf8(("file" + withDot(extension)).c_str()));
  mime = known.isEmpty() ? kUnknownMime : known.first().name().toUtf8().constData();
}

int PReg::GetDefaultTypeForExt(XString extension, char* out)
{
  // Appended rather than "." + string: GCC 12 reports a false overlap for the latter at -O2.
  std::string key(1, '.');
  key += extension.getConst();
  PReg reg;
  if (!out || !reg.open((kClassesRoot + key).c_str(), true, false))
    return 0;
  XString value;
  std::string text = reg.getValue("", value, nullptr) ? std::string(value.getConst()) : key;
  // out holds 256 bytes; a longer text is cut rather than written past it.
  size_t length = std::min<size_t>(text.size(), 255);
  std::memcpy(out, text.data(), length);
  out[length] = '\0';
  return 1;
}

bool PReg::GetExtensionForMimeType(char const* mime, Buffer& extension)
{
  XString value;
  PReg reg;
  if (!isKeyName(mime) || !reg.open((std::string(kMimeTypeRoot) + "\\" + mime).c_str(), true, false) ||
      !reg.getValue("Extension", value, nullptr)) {
    QMimeType type = QMimeDatabase().mimeTypeForName(QString::fromUtf8(mime ? mime : ""));
    if (!type.isValid() || type.preferredSuffix().isEmpty())
      return false;
    value = ("." + type.preferredSuffix().toStdString()).c_str();
  }
  extension.copyFrom(value.getConst(), value.getLength() + 1);
  return true;
}
