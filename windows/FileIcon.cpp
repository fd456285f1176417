#include "windows/FileIcon.h"

#include "utility/XString.h"
#include "windows/PReg.h"

#include <QImageReader>
#include <QMimeDatabase>
#include <QPixmap>

#include <cstdlib>
#include <cstring>
#include <string>

FileIcon::FileIcon() = default;

FileIcon::~FileIcon() = default;

QIcon FileIcon::GetIcon(char const* extension)
{
  XString type;
  if (PReg::GetFileTypeForExt(extension, type)) {
    XString location;
    PReg::GetValue((std::string("HKEY_CLASSES_ROOT\\") + type.getConst() + "\\DefaultIcon\\").c_str(), location, nullptr);
    if (!location.isEmpty()) {
      QIcon icon = ParseAndGetIcon(location);
      if (!icon.isNull())
        return icon;
    }
  }
  std::string name = std::string("file.") + (extension && *extension == '.' ? extension + 1 : extension ? extension : "");
  QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(QString::fromUtf8(name.c_str()));
  if (types.isEmpty())
    return {};
  return QIcon::fromTheme(types.first().iconName(), QIcon::fromTheme(types.first().genericIconName()));
}

QIcon FileIcon::ParseAndGetIcon(char const* iconLocation)
{
  std::string location = iconLocation ? iconLocation : "";
  uint16_t index = 0;
  size_t comma = location.empty() ? std::string::npos : location.find(',', 1);
  if (comma != std::string::npos) {
    index = static_cast<uint16_t>(std::atoi(location.c_str() + comma + 1));
    location.resize(comma);
  }
  QImageReader reader(QString::fromStdString(location));
  if (index > 0 && !reader.jumpToImage(index))
    return {};
  QImage image = reader.read();
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}
