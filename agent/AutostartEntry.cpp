#include "agent/AutostartEntry.h"

#include "utility/XException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cstdlib>

XString AutostartEntry::GetPath()
{
  char const* const configured = std::getenv("XDG_CONFIG_HOME");
  QString folder;
  if (configured && configured[0] == '/')
    folder = QString::fromUtf8(configured);
  else
    folder = QDir::homePath() + QStringLiteral("/.config");
  return XString((folder + QStringLiteral("/autostart/Veskoffice.desktop")).toUtf8().constData());
}

XString AutostartEntry::QuoteForExec(char const* programPath)
{
  // Inside double quotes the Exec key escapes ", `, $ and \ with a backslash; the desktop file's
  // own string rules then double every backslash.
  QString quoted = QStringLiteral("\"");
  for (QChar const c : QString::fromUtf8(programPath)) {
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
      quoted += QLatin1Char('\\');
    quoted += c;
  }
  quoted += QLatin1Char('"');
  quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  return XString(quoted.toUtf8().constData());
}

void AutostartEntry::Write(char const* programPath)
{
  QString const path = QString::fromUtf8(static_cast<char const*>(GetPath()));
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    throw XException(("Cannot make the folder of " + path).toUtf8().constData());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw XException(("Cannot write " + path).toUtf8().constData());
  QByteArray text = "[Desktop Entry]\nType=Application\nName=Vesk Agent\nExec=";
  text += static_cast<char const*>(QuoteForExec(programPath));
  text += "\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
  file.write(text);
  if (!file.commit())
    throw XException(("Cannot write " + path).toUtf8().constData());
}

void AutostartEntry::Remove()
{
  QString const path = QString::fromUtf8(static_cast<char const*>(GetPath()));
  if (QFileInfo::exists(path) && !QFile::remove(path))
    throw XException(("Cannot remove " + path).toUtf8().constData());
}

bool AutostartEntry::Exists()
{
  return QFileInfo::exists(QString::fromUtf8(static_cast<char const*>(GetPath())));
}
