#pragma once
// The survey plug-in's own pictures, compiled in from images/: the tab's header picture and the
// three assistants' pictures.
#include "assistants/collaboration/pages/EmbeddedImage.h"

extern EmbeddedImage const kSurveyImages[];
