#pragma once
#include <QObject>
#include <QPixmap>
#include <QString>

// The pictures of every window, asked for by file name ("ok.png", "contact24.png"). The collections
// are Qt resources under ":/images/": this library compiles in its own, and any other library adds its
// pictures by compiling in a resource with the same prefix. Pixmaps are kept once made, for the life of
// the process.
class QtMIMEfactory : public QObject
{
public:
  QtMIMEfactory();
  ~QtMIMEfactory() override;

  // The resource folder of every image collection.
  static QString const kCollectionFolder;

  // The picture of that name (case-sensitive), or a null pixmap when no collection holds it; a name
  // that is not found is looked for again at the next call.
  static QPixmap GetPixmap(QString const& name);
  // The icon of the desktop's icon theme for files of that type, judged by the last extension alone
  // ("archive.tar.gz" as "file.gz"); the collection's "document.png" when the theme has none.
  static QPixmap GetFilePixmap(QString const& fileName);
};
