// What the collaboration module does when it is loaded and unloaded.
#include "assistants/collaboration/pages/CollaborationAssistantPlugin.h"
#include "assistants/collaboration/pages/EmbeddedImage.h"

namespace
{

// The plug-in's pictures are served from the module's loading to its unloading.
struct EmbeddedImagesRegistration
{
  EmbeddedImagesRegistration() { initEmbeddedImages(); }
  ~EmbeddedImagesRegistration() { cleanupEmbeddedImages(); }
  EmbeddedImagesRegistration(EmbeddedImagesRegistration const&) = delete;
  EmbeddedImagesRegistration& operator=(EmbeddedImagesRegistration const&) = delete;
};

EmbeddedImagesRegistration const registration;

} // namespace

// The host's entry: the plug-in object, nothing else set up.
extern "C" __attribute__((visibility("default"))) PLibrary* GetLibrary(char const*)
{
  return new CollaborationAssistantPlugin;
}
