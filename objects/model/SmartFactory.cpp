#include "objects/model/SmartFactory.h"

#include "objects/model/SmartObject.h"
#include "utility/XStringList.h"

#include <cstring>
#include <mutex>

namespace {

// Both are constant-initialised, so factories of classes whose libraries initialise before
// SmartObject's factory is constructed still join the list behind it.
std::mutex factoriesLock;
SmartFactory* newestFactory = nullptr;

} // namespace

SmartFactory::SmartFactory(Constructor constructor, TypeName getType)
  : constructor(constructor), getType(getType)
{
  if (this == &SmartObject::Mfactory)
    return;
  std::lock_guard<std::mutex> guard(factoriesLock);
  next = newestFactory;
  newestFactory = this;
}

SmartFactory::~SmartFactory()
{
  std::lock_guard<std::mutex> guard(factoriesLock);
  for (SmartFactory** link = &newestFactory; *link; link = &(*link)->next) {
    if (*link == this) {
      *link = next;
      break;
    }
  }
}

SmartFactory const* SmartFactory::following() const
{
  return this == &SmartObject::Mfactory ? newestFactory : next;
}

SmartObject* SmartFactory::createOfType(char const* typeName) const
{
  if (!typeName)
    return nullptr;
  Constructor found = nullptr;
  {
    std::lock_guard<std::mutex> guard(factoriesLock);
    for (SmartFactory const* f = this; f; f = f->following()) {
      if (std::strcmp(f->getType(), typeName) == 0) {
        found = f->constructor;
        break;
      }
    }
  }
  return found ? found() : nullptr;
}

void SmartFactory::getClassList(XStringList& list) const
{
  std::lock_guard<std::mutex> guard(factoriesLock);
  for (SmartFactory const* f = this; f; f = f->following())
    list.addLast(f->getType());
}
