#include "assistants/education/panel/EducationImages.h"

#include "assistants/collaboration/pages/EmbeddedImageFactory.h"
#include "controls/QtMIMEfactory.h"

namespace
{

EmbeddedImageFactory* educationImageFactory = nullptr;

} // namespace

void initEducationImages()
{
  if (educationImageFactory)
    return;
  educationImageFactory = new EmbeddedImageFactory(kEducationImages);
  QtMIMEfactory::AddFactory(educationImageFactory);
}

void cleanupEducationImages()
{
  if (!educationImageFactory)
    return;
  QtMIMEfactory::RemoveFactory(educationImageFactory);
  delete educationImageFactory;
  educationImageFactory = nullptr;
}
