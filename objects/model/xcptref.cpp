#include "objects/model/xcptref.h"

#include "objects/model/SmartException.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"

#include <string>

void ThrowBadRef(char const* message)
{
  throw SmartException(message, 0);
}

void ThrowBadXcptRefTypecast(object_handle* handle, class_descriptor& target)
{
  xcptref<object> const held(handle); // resident while it is named
  std::string const className = handle && handle->is_resident() ? handle->obj->cls->name : "";
  std::string path = "<not a SmartObject>";
  if (SmartObject::self_class.is_superclass_for(handle)) {
    // A path that cannot be made (an object never named) must not hide the typecast error.
    SmartPath located;
    try {
      SmartObject::GetPath(xcptref<SmartObject>(handle), located);
    } catch (SmartException const&) {
    }
    path = located.getConst();
  }
  SmartException failure("Bad SmartRef typecast: casting a \"", 12);
  failure << className.c_str() << "\" at \"" << path.c_str() << "\" to a \"" << target.name.c_str()
          << "\".";
  throw failure;
}
