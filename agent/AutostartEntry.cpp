#include "agent/AutostartEntry.h"

#include "utility/XException.h"
#include "windows/DesktopEntry.h"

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

void AutostartEntry::Write(char const* programPath)
{
  QString const path = QString::fromUtf8(static_cast<char const*>(GetPath()));
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    throw XException(("Cannot make the folder of " + path).toUtf8().constData());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw XException(("Cannot write " + path).toUtf8().constData());
  QByteArray text = "[Desktop Entry]\nType=Application\nName=Vesk Agent\nExec=";
  text += DesktopEntry::ExecValue({programPath}).c_str();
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
