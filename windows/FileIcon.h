#pragma once
#include <QIcon>

// The icon of a file type.
class FileIcon
{
public:
  FileIcon();
  virtual ~FileIcon();

  // The icon the type's "DefaultIcon" key names, else the desktop theme's icon for the extension's MIME
  // type; a null icon when there is neither.
  static QIcon GetIcon(char const* extension);
  // iconLocation is a picture file, optionally followed by "," and the index of the picture in it.
  static QIcon ParseAndGetIcon(char const* iconLocation);
};
