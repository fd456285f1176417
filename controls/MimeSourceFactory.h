#pragma once
#include <QHash>
#include <QImage>
#include <QString>

// A collection of pictures that a library adds to QtMIMEfactory while it is loaded (Qt 3's MIME-source
// factory): its pictures by file name, kept once made. A subclass serves pictures of its own by
// overriding data() and storing what it made with setImage().
class MimeSourceFactory
{
public:
  MimeSourceFactory();
  MimeSourceFactory(MimeSourceFactory const&) = delete;
  MimeSourceFactory& operator=(MimeSourceFactory const&) = delete;
  virtual ~MimeSourceFactory();

  // The picture stored under that exact name, or a null image.
  virtual QImage data(QString const& name);
  void setImage(QString const& name, QImage const& image);

private:
  QHash<QString, QImage> m_images;
};
