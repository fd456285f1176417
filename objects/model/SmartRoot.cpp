/*
 * Registers the root class and swaps an abstract root for a SmartRoot through become.
 */
#include "objects/model/SmartRoot.h"

#include "platform/odb/ref.h"

SMART_CLASS_REGISTRATION(SmartRoot, true, 2)

bool SmartRoot::write(char const*, GOODSinOut&)
{
  return true;
}

void SmartRoot::Initialize(ref<object> const& root)
{
  if (root->is_abstract_root())
    modify(root)->become(new SmartRoot());
}
