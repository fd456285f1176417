#include "objects/services/SmartTask.h"

bool SmartTask::write(char const*, GOODSinOut&)
{
  return true;
}

SMART_REGISTER_CLASS(SmartTask)

xcptref<SmartTask> SmartTask::From(xcptref<SmartObject> const& object)
{
  if (object && !object->isDerivedFrom(GetType()))
    ThrowBadXcptRefTypecast(object.getHandle(), self_class);
  return xcptref<SmartTask>(object);
}

SmartTaskDelegate* SmartTask::createDelegate() const
{
  return nullptr;
}

void SmartTask::execute(SmartManager&, TaskScheduler&) {}

SmartTaskDelegate::SmartTaskDelegate() = default;

SmartTaskDelegate::~SmartTaskDelegate() = default;

void SmartTaskDelegate::execute(xcptref<SmartTask>, SmartManager&, TaskScheduler&) {}
