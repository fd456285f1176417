#pragma once
#include "controls/MimeSourceFactory.h"

// Serves the plug-in's own pictures by file name: each is decoded the first time it is asked for and
// kept in the factory from then on.
class EmbeddedImageFactory : public MimeSourceFactory
{
public:
  QImage data(QString const& name) override;
};
