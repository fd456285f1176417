// The developer plug-in module's entry, which the assistant host calls once it has loaded it.
#include "assistants/developer/DeveloperAssistantPlugin.h"

extern "C" PLibrary* GetLibrary(char const*)
{
  return new DeveloperAssistantPlugin;
}
