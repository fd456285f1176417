#include "assistants/education/panel/EducationImages.h"

#include "assistants/collaboration/pages/EmbeddedImageFactory.h"

#include <optional>

namespace
{

std::optional<EmbeddedImagesRegistration> educationImages;

} // namespace

void initEducationImages()
{
  if (!educationImages)
    educationImages.emplace(kEducationImages);
}

void cleanupEducationImages()
{
  educationImages.reset();
}
