#pragma once
#include <QObject>
#include <QPixmap>
#include <QString>

class MimeSourceFactory;

// The pictures of every window, asked for by file name ("ok.png", "contact24.png"). The names of the
// control library's collection (ImageCollection) are drawn from the desktop's icon theme, or from our
// own drawings where no theme icon fits; any other library adds pictures of its own by compiling in a
// resource under ":/images/" or by adding a MimeSourceFactory while it is loaded. Pixmaps are kept
// once made, for the life of the process or, for an added factory's, until the factory is removed.
class QtMIMEfactory : public QObject
{
public:
  QtMIMEfactory();
  ~QtMIMEfactory() override;

  // The picture of that name (case-sensitive) at the collection's size, or a null pixmap when no
  // collection holds it or its theme icon cannot be found; such a name is looked for again at the
  // next call.
  static QPixmap GetPixmap(QString const& name);
  // Consults the factory for the names that neither the collection nor the resources hold, after
  // the factories added before it; adding one twice adds it once.
  static void AddFactory(MimeSourceFactory* factory);
  // Stops consulting the factory and forgets the pixmaps made from its pictures, so that none is
  // handed out once its library is unloaded; nothing for a factory not added.
  static void RemoveFactory(MimeSourceFactory* factory);
  // The icon of the desktop's icon theme for files of that type, judged by the last extension alone
  // ("archive.tar.gz" as "file.gz"); the collection's "document.png" when the theme has none.
  static QPixmap GetFilePixmap(QString const& fileName);
  // Where the desktop names no icon theme (offscreen, under a bare X server), Qt knows neither a theme
  // nor the folders of the installed ones: then the icons come from Breeze, the Qt desktop's own
  // theme, which also fills in the icons that another desktop theme lacks.
  static void UseBreezeWhereTheDesktopNamesNoTheme();
};
