#pragma once
#include "assistants/collaboration/pages/EmbeddedImage.h"
#include "controls/MimeSourceFactory.h"

// Serves the plug-in's own pictures by file name: each is decoded the first time it is asked for and
// kept in the factory from then on.
class EmbeddedImageFactory : public MimeSourceFactory
{
public:
  // The pictures of table (ended by a record without data): this plug-in's own by default.
  explicit EmbeddedImageFactory(EmbeddedImage const* table = kEmbeddedImages) : table(table) {}

  QImage data(QString const& name) override;

private:
  EmbeddedImage const* table;
};

// Serves a plug-in's table through QtMIMEfactory from construction to destruction, which forgets
// every picture decoded from it: a module's static object, so that none outlives the module.
class EmbeddedImagesRegistration
{
public:
  explicit EmbeddedImagesRegistration(EmbeddedImage const* table);
  ~EmbeddedImagesRegistration();
  EmbeddedImagesRegistration(EmbeddedImagesRegistration const&) = delete;
  EmbeddedImagesRegistration& operator=(EmbeddedImagesRegistration const&) = delete;

private:
  EmbeddedImageFactory factory;
};
