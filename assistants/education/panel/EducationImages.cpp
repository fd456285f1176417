#include "assistants/education/panel/EducationImages.h"

#include "assistants/collaboration/pages/EmbeddedImageFactory.h"

namespace
{

// A plain pointer: nothing of it is left for the module's static destruction, which would run in
// an order of its own with the registration that calls cleanupEducationImages.
EmbeddedImagesRegistration* educationImages = nullptr;

} // namespace

void initEducationImages()
{
  if (!educationImages)
    educationImages = new EmbeddedImagesRegistration(kEducationImages);
}

void cleanupEducationImages()
{
  delete educationImages;
  educationImages = nullptr;
}
