#include "objects/model/SmartClassPrototype.h"

#include "objects/model/SmartObject.h"

SmartClassPrototype::SmartClassPrototype(object* instance) : instance(instance), next(Mhead)
{
  Mhead = this;
}

SmartClassPrototype::~SmartClassPrototype()
{
  delete instance;
}

field_descriptor* SmartClassPrototype::describeComponents() const
{
  return static_cast<SmartObject*>(instance)->describe_components();
}
