#pragma once
#include <QSize>
#include <QString>

#include <vector>

// The names of the control library's image collection, each with its size and where its picture comes
// from: an icon of the desktop's icon theme (a freedesktop or Breeze name, drawn at the image's size),
// or, for the few names that no theme icon fits (logos, backgrounds, tabs, tiny arrows), a drawing of
// our own: an SVG file among the library's resources, named as the image with ".svg" for ".png".
struct CollectionImage
{
  QString name;
  QSize size;
  // Empty for a drawing of our own.
  QString themeIcon;

  // ":/images/<name without .png>.svg"; empty for a themed image.
  QString drawingPath() const;
};

class ImageCollection
{
public:
  // The resource folder of every image collection: this library's drawings and the pictures that
  // other libraries add.
  static QString const kCollectionFolder;

  // Every image of the collection, names unique.
  static std::vector<CollectionImage> const& All();
  // The image of exactly that name (case-sensitive); null when the collection has none.
  static CollectionImage const* Find(QString const& name);
};
