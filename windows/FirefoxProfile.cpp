#include "windows/FirefoxProfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cstdlib>

namespace
{
// A profile's "Path" resolved against the Firefox folder when it is relative.
QString profilePath(QDir const& firefox, QSettings& profiles, QString const& section)
{
  QString const path = profiles.value(section + QStringLiteral("/Path")).toString();
  if (path.isEmpty())
    return QString();
  bool const relative = profiles.value(section + QStringLiteral("/IsRelative"), 1).toInt() != 0;
  return relative ? firefox.filePath(path) : path;
}
} // namespace

XString FirefoxProfile::FirefoxFolder()
{
  char const* const home = std::getenv("HOME");
  if (!home || !*home)
    return XString();
  return XString(QDir(QString::fromLocal8Bit(home)).filePath(QStringLiteral(".mozilla/firefox")).toUtf8().constData());
}

XString FirefoxProfile::DefaultFolder(char const* firefoxFolder)
{
  if (!firefoxFolder || !*firefoxFolder)
    return XString();
  QDir const firefox(QString::fromUtf8(firefoxFolder));
  QString const list = firefox.filePath(QStringLiteral("profiles.ini"));
  if (!QFileInfo(list).isFile())
    return XString();
  QSettings profiles(list, QSettings::IniFormat);
  QStringList const sections = profiles.childGroups();
  QString chosen;
  // An installation's default: a path as the profile sections give it, relative to the folder.
  for (QString const& section : sections)
    if (chosen.isEmpty() && section.startsWith(QStringLiteral("Install"))) {
      QString const path = profiles.value(section + QStringLiteral("/Default")).toString();
      if (!path.isEmpty())
        chosen = QDir::isAbsolutePath(path) ? path : firefox.filePath(path);
    }
  for (QString const& section : sections)
    if (chosen.isEmpty() && section.startsWith(QStringLiteral("Profile")) &&
        profiles.value(section + QStringLiteral("/Default")).toInt() == 1)
      chosen = profilePath(firefox, profiles, section);
  for (QString const& section : sections)
    if (chosen.isEmpty() && section.startsWith(QStringLiteral("Profile")))
      chosen = profilePath(firefox, profiles, section);
  if (chosen.isEmpty() || !QFileInfo(QDir(chosen).filePath(QStringLiteral("prefs.js"))).isFile())
    return XString();
  return XString(QDir::cleanPath(chosen).toUtf8().constData());
}

XString FirefoxProfile::DefaultFolder()
{
  return DefaultFolder(FirefoxFolder());
}
