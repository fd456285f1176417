// What the survey module does when it is loaded and unloaded, and the host's entry. The survey
// windows are the education plug-in's exam windows relabelled and take its pictures, so the host
// loads the education module first.
#include "assistants/collaboration/pages/EmbeddedImageFactory.h"
#include "assistants/survey/panel/SurveyAssistantPlugin.h"
#include "assistants/survey/panel/SurveyImages.h"
#include "utility/PLibrary.h"

DECLARE_PLIBRARY_DEPENDENCIES("education");

namespace
{

// The plug-in's pictures are served from the module's loading to its unloading.
EmbeddedImagesRegistration const registration(kSurveyImages);

} // namespace

extern "C" __attribute__((visibility("default"))) PLibrary* GetLibrary(char const*)
{
  return new SurveyAssistantPlugin;
}
