/*
 * Looks in the inherited store first and falls back to decoding from the table, so a repeated
 * request costs no second decoding.
 */
#include "assistants/collaboration/pages/EmbeddedImageFactory.h"

#include "assistants/collaboration/pages/EmbeddedImage.h"
#include "controls/QtMIMEfactory.h"

QImage EmbeddedImageFactory::data(QString const& name)
{
  QImage const stored = MimeSourceFactory::data(name);
  if (!stored.isNull() || name.isNull())
    return stored;
  QImage const decoded = findEmbeddedImage(table, name);
  if (!decoded.isNull())
    setImage(name, decoded);
  // Read back from the store, so that a name found nowhere gets the base class's own answer.
  return MimeSourceFactory::data(name);
}

EmbeddedImagesRegistration::EmbeddedImagesRegistration(EmbeddedImage const* table) : factory(table)
{
  QtMIMEfactory::AddFactory(&factory);
}

EmbeddedImagesRegistration::~EmbeddedImagesRegistration()
{
  // Runs before the factory member is destroyed, so the factory is unregistered while it is still
  // alive.
  QtMIMEfactory::RemoveFactory(&factory);
}
