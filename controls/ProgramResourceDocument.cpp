#include "controls/ProgramResourceDocument.h"

#include <QFile>
#include <QImage>
#include <QTextEdit>
#include <QUrl>

namespace {

// The resource path of a name of the program's own; empty for any other name.
QString ownResourcePath(QUrl const& name)
{
  if (name.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0)
    return QLatin1Char(':') + name.path();
  if (name.scheme().isEmpty() && name.host().isEmpty() && name.path().startsWith(QLatin1String(":/")))
    return name.path();
  return {};
}

QImage const& emptyPicture()
{
  static QImage const picture = [] {
    QImage made(1, 1, QImage::Format_ARGB32);
    made.fill(Qt::transparent);
    return made;
  }();
  return picture;
}

} // namespace

ProgramResourceDocument::ProgramResourceDocument(QObject* parent) : QTextDocument(parent) {}

ProgramResourceDocument::~ProgramResourceDocument() = default;

void ProgramResourceDocument::InstallIn(QTextEdit* view)
{
  auto* const document = new ProgramResourceDocument(view);
  document->setDefaultFont(view->document()->defaultFont());
  view->setDocument(document);
}

QVariant ProgramResourceDocument::loadResource(int type, QUrl const& name)
{
  QString const path = ownResourcePath(name);
  QFile own(path);
  if (!path.isEmpty() && own.open(QIODevice::ReadOnly)) {
    QByteArray const bytes = own.readAll();
    if (type != ImageResource)
      return bytes;
    QImage const picture = QImage::fromData(bytes);
    if (!picture.isNull())
      return picture;
  }
  if (type == ImageResource)
    return emptyPicture();
  return {};
}
