#pragma once
// The education plug-in's own pictures, compiled in from images/ and served through QtMIMEfactory
// from the module's loading to its unloading.
#include "assistants/collaboration/pages/EmbeddedImage.h"

extern EmbeddedImage const kEducationImages[];

// Adds the collection to QtMIMEfactory, once.
void initEducationImages();
// Removes it again with every picture decoded from it; nothing when it is not added.
void cleanupEducationImages();
