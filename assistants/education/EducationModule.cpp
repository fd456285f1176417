// What the education module does when it is loaded and unloaded, and the host's entry.
#include "assistants/education/panel/EducationImages.h"
#include "assistants/education/panel/educationAssistantPlugin.h"

namespace
{

// The plug-in's pictures are served from the module's loading to its unloading.
struct EducationImagesRegistration
{
  EducationImagesRegistration() { initEducationImages(); }
  ~EducationImagesRegistration() { cleanupEducationImages(); }
  EducationImagesRegistration(EducationImagesRegistration const&) = delete;
  EducationImagesRegistration& operator=(EducationImagesRegistration const&) = delete;
};

EducationImagesRegistration const registration;

} // namespace

extern "C" __attribute__((visibility("default"))) PLibrary* GetLibrary(char const*)
{
  return new educationAssistantPlugin;
}
