#pragma once
// The plug-in's pictures by file name and the icons of file types, both from the program's one
// picture factory.
#include <QObject>
#include <QPixmap>
#include <QString>

class CollaborationMIMEfactory : public QObject
{
public:
  // The picture of that name, a null pixmap when no collection holds it.
  static QPixmap GetPixmap(QString const& name);
  // The icon of the file's type, judged by its last extension ("a.tar.gz" as "file.gz").
  static QPixmap GetFilePixmap(QString const& fileName);
};
