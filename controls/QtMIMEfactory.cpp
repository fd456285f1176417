#include "controls/QtMIMEfactory.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QMimeDatabase>

QString const QtMIMEfactory::kCollectionFolder = QStringLiteral(":/images/");

QtMIMEfactory::QtMIMEfactory() = default;
QtMIMEfactory::~QtMIMEfactory() = default;

QPixmap QtMIMEfactory::GetPixmap(QString const& name)
{
  // Made on first use and kept to the end of the process (pixmaps must not outlive the application's
  // clean-up in a static destructor).
  static auto* const cache = new QHash<QString, QPixmap>;
  auto const cached = cache->constFind(name);
  if (cached != cache->constEnd())
    return *cached;
  if (name.isEmpty())
    return QPixmap();
  QString const path = kCollectionFolder + name;
  if (!QFile::exists(path))
    return QPixmap();
  // A picture whose data does not decode is kept as a null pixmap, like a good one.
  QPixmap pixmap(path);
  cache->insert(name, pixmap);
  return pixmap;
}

QPixmap QtMIMEfactory::GetFilePixmap(QString const& fileName)
{
  QFileInfo info(fileName);
  if (info.suffix() != info.completeSuffix())
    info = QFileInfo(QStringLiteral("file.") + info.suffix());
  QMimeType const type = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
  QIcon icon = QIcon::fromTheme(type.iconName());
  if (icon.isNull())
    icon = QIcon::fromTheme(type.genericIconName());
  QPixmap const pixmap = icon.isNull() ? QPixmap() : icon.pixmap(16, 16);
  return pixmap.isNull() ? GetPixmap(QStringLiteral("document.png")) : pixmap;
}
