#include "controls/MimeSourceFactory.h"

MimeSourceFactory::MimeSourceFactory() = default;
MimeSourceFactory::~MimeSourceFactory() = default;

QImage MimeSourceFactory::data(QString const& name)
{
  return m_images.value(name);
}

void MimeSourceFactory::setImage(QString const& name, QImage const& image)
{
  m_images.insert(name, image);
}
