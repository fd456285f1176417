#pragma once
#include "utility/XException.h"
#include "utility/XString.h"

// An XException about one image file, which it names apart from the message: whoever deals with
// the file goes by that name, never by a name read back out of the message.
class ImageFileException : public XException
{
public:
  explicit ImageFileException(char const* path);
  ImageFileException(ImageFileException const& other);
  ImageFileException& operator=(ImageFileException const& other);
  ~ImageFileException() override;

  // Appends to the message as XException does.
  template <typename T>
    requires requires(XException& e, T const& v) { e << v; }
  ImageFileException& operator<<(T const& v)
  {
    XException::operator<<(v);
    return *this;
  }

  XString const& getPath() const { return path; }

private:
  XString path;
};
