#include "controls/QtMIMEfactory.h"

#include "controls/ImageCollection.h"
#include "controls/MimeSourceFactory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainter>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

namespace
{

QString const kBreeze = QStringLiteral("breeze");

// The theme's icon at the image's size; an icon of another shape is centred on a clear ground.
QPixmap themed(CollectionImage const& image)
{
  QtMIMEfactory::UseBreezeWhereTheDesktopNamesNoTheme();
  QIcon const icon = QIcon::fromTheme(image.themeIcon);
  if (icon.isNull()) {
    // Said once per name: every window asks again.
    static QSet<QString> told;
    if (!told.contains(image.name)) {
      told.insert(image.name);
      qWarning("The icon theme \"%s\" has no icon \"%s\" for \"%s\" (Debian's breeze-icon-theme has it)",
               qPrintable(QIcon::themeName()), qPrintable(image.themeIcon), qPrintable(image.name));
    }
    return QPixmap();
  }
  int const side = qMin(image.size.width(), image.size.height());
  QPixmap const drawn = icon.pixmap(QSize(side, side), 1.0);
  if (drawn.size() == image.size)
    return drawn;
  QPixmap placed(image.size);
  placed.fill(Qt::transparent);
  QPainter painter(&placed);
  painter.drawPixmap((image.size.width() - drawn.width()) / 2, (image.size.height() - drawn.height()) / 2, drawn);
  return placed;
}

// Our own drawing, rendered at the image's size.
QPixmap drawing(CollectionImage const& image)
{
  QImageReader reader(image.drawingPath());
  reader.setScaledSize(image.size);
  return QPixmap::fromImage(reader.read());
}

// A pixmap made once, with the added factory it came from (null for the library's own pictures).
struct CachedPixmap
{
  QPixmap pixmap;
  MimeSourceFactory const* factory;
};

// Made on first use and kept to the end of the process (pixmaps must not outlive the application's
// clean-up in a static destructor).
QHash<QString, CachedPixmap>& pixmapCache()
{
  static auto* const cache = new QHash<QString, CachedPixmap>;
  return *cache;
}

std::vector<MimeSourceFactory*>& addedFactories()
{
  static std::vector<MimeSourceFactory*> factories;
  return factories;
}

} // namespace

QtMIMEfactory::QtMIMEfactory() = default;
QtMIMEfactory::~QtMIMEfactory() = default;

void QtMIMEfactory::UseBreezeWhereTheDesktopNamesNoTheme()
{
  QString const named = QIcon::themeName();
  bool const noTheme = named.isEmpty() || named == QLatin1String("hicolor");
  bool const noFallback =
    QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor");
  if (!noTheme && !noFallback)
    return;
  QStringList paths = QIcon::themeSearchPaths();
  for (QString const& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    paths << QDir(data).filePath(QStringLiteral("icons"));
  paths << QDir::home().filePath(QStringLiteral(".icons"));
  paths.removeDuplicates();
  if (paths != QIcon::themeSearchPaths())
    QIcon::setThemeSearchPaths(paths);
  if (noTheme)
    QIcon::setThemeName(kBreeze);
  if (noFallback)
    QIcon::setFallbackThemeName(kBreeze);
}

QPixmap QtMIMEfactory::GetPixmap(QString const& name)
{
  QHash<QString, CachedPixmap>& cache = pixmapCache();
  auto const cached = cache.constFind(name);
  if (cached != cache.constEnd())
    return cached->pixmap;
  QPixmap pixmap;
  MimeSourceFactory const* source = nullptr;
  if (CollectionImage const* image = ImageCollection::Find(name)) {
    pixmap = image->themeIcon.isEmpty() ? drawing(*image) : themed(*image);
    if (pixmap.isNull())
      return pixmap;
  } else if (name.isEmpty()) {
    return QPixmap();
  } else if (QString const path = ImageCollection::kCollectionFolder + name; QFile::exists(path)) {
    // A picture whose data does not decode is kept as a null pixmap, like a good one.
    pixmap = QPixmap(path);
  } else {
    for (MimeSourceFactory* factory : addedFactories()) {
      QImage const image = factory->data(name);
      if (!image.isNull()) {
        pixmap = QPixmap::fromImage(image);
        source = factory;
        break;
      }
    }
    if (!source)
      return QPixmap();
  }
  // A name written as a literal in a plug-in module lives in the module's constant data: the cache
  // keeps a copy of its own, which outlasts the module's unloading.
  cache.insert(QString(name.constData(), name.size()), {pixmap, source});
  return pixmap;
}

void QtMIMEfactory::AddFactory(MimeSourceFactory* factory)
{
  std::vector<MimeSourceFactory*>& factories = addedFactories();
  if (factory && std::find(factories.begin(), factories.end(), factory) == factories.end())
    factories.push_back(factory);
}

void QtMIMEfactory::RemoveFactory(MimeSourceFactory* factory)
{
  std::vector<MimeSourceFactory*>& factories = addedFactories();
  auto const added = std::find(factories.begin(), factories.end(), factory);
  if (added == factories.end())
    return;
  factories.erase(added);
  pixmapCache().removeIf([factory](QHash<QString, CachedPixmap>::iterator entry) {
    return entry->factory == factory;
  });
}

QPixmap QtMIMEfactory::GetFilePixmap(QString const& fileName)
{
  // Lists show thousands of files of a few types: each type's icon is looked up once per theme.
  // The theme is judged by its names and folders as last seen, compared without copying them; only
  // a change is checked for a missing theme and empties the icons.
  static QHash<QString, QPixmap> byExtension;
  static QString themeName;
  static QString fallbackName;
  static QStringList searchPaths;
  auto const themeSeen = [] {
    return QIcon::themeName() == themeName && QIcon::fallbackThemeName() == fallbackName &&
           QIcon::themeSearchPaths() == searchPaths;
  };
  if (!themeSeen()) {
    UseBreezeWhereTheDesktopNamesNoTheme();
    if (!themeSeen()) {
      byExtension.clear();
      themeName = QIcon::themeName();
      fallbackName = QIcon::fallbackThemeName();
      searchPaths = QIcon::themeSearchPaths();
    }
  }
  // QFileInfo's suffix, without a QFileInfo made for each row.
  qsizetype const dot = fileName.lastIndexOf(u'.');
  QString const extension = dot < 0 || fileName.indexOf(u'/', dot) >= 0 ? QString() : fileName.sliced(dot + 1);
  auto const known = byExtension.constFind(extension);
  if (known != byExtension.constEnd())
    return *known;
  QMimeType const type =
    QMimeDatabase().mimeTypeForFile(QFileInfo(QStringLiteral("file.") + extension), QMimeDatabase::MatchExtension);
  QIcon icon = QIcon::fromTheme(type.iconName());
  if (icon.isNull())
    icon = QIcon::fromTheme(type.genericIconName());
  QPixmap pixmap = icon.isNull() ? QPixmap() : icon.pixmap(QSize(16, 16), 1.0);
  if (pixmap.isNull())
    pixmap = GetPixmap(QStringLiteral("document.png"));
  byExtension.insert(extension, pixmap);
  return pixmap;
}
