#include "utility/XObject.h"

XObject::~XObject() = default;

XDeletable::~XDeletable()
{
  // A volatile store: the compiler would otherwise drop a write to an object whose life ends here.
  *static_cast<bool volatile*>(&deleted) = true;
}
