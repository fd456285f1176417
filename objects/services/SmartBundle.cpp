#include "objects/services/SmartBundle.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartIterator.h"
#include "objects/services/SmartBundleBlock.h"
#include "utility/XStringList.h"

SmartBundle::SmartBundle() : SmartObject(self_class) {}

SmartBundle::SmartBundle(char const* className) : SmartBundle(className, self_class) {}

SmartBundle::SmartBundle(char const* className, class_descriptor& descriptor) : SmartObject(descriptor)
{
  this->className.set(className);
}

SmartBundle::SmartBundle(class_descriptor& descriptor) : SmartObject(descriptor) {}

SmartBundle::SmartBundle(object_handle* handle, class_descriptor& descriptor, size_t n)
  : SmartObject(handle, descriptor, n)
{
}

bool SmartBundle::write(char const*, GOODSinOut& out)
{
  return out.write(kClassName, className);
}

SMART_REGISTER_CLASS(SmartBundle)

void SmartBundle::initClassName(char const* name)
{
  if (className.isNull())
    className.set(name);
}

xcptref<SmartObject> SmartBundle::ChildNamed(xcptref<SmartObject> const& parent, char const* name)
{
  if (!parent)
    return nullptr;
  SmartIterator const found = parent->getIterTo(name);
  return found.isNull() ? xcptref<SmartObject>() : found.get(nullptr);
}

xcptref<SmartObject> SmartBundle::ownChild(char const* name) const
{
  SmartIterator const found = getIterTo(name);
  return found.isNull() ? xcptref<SmartObject>() : found.get(nullptr);
}

void SmartBundle::addChild(char const* name, xcptref<SmartObject> child)
{
  SmartObject::addChild(name, child);
}

void SmartBundle::addChildren(std::span<NamedChild const> children)
{
  SmartObject::addChildren(children);
}

XString SmartBundle::addUniqueChild(char const* name, xcptref<SmartObject> child)
{
  return SmartObject::addUniqueChild(name, child);
}

bool SmartBundle::deleteChild(char const* name)
{
  return SmartObject::deleteChild(name);
}

xcptref<SmartObject> SmartBundle::makeObject() const
{
  Buffer name;
  className.copyTo(name);
  xcptref<SmartObject> made = CreateOfType(name.getConst());
  if (!made)
    throw SmartException("The bundle cannot make an object of class \"", 0)
        << name.getConst() << "\": no such class is registered.";
  return made;
}

xcptref<SmartObject> SmartBundle::ownChildNoFail(char const* name)
{
  xcptref<SmartObject> found = ownChild(name);
  return found ? found : getChildWithNameNoFail(name, nullptr);
}

xcptref<SmartObject> SmartBundle::getFullestBlockWithSpace(xcptref<SmartObject> const& blocks,
                                                           XString* name)
{
  SmartIterator found = blocks->getIterToOrAfter(SmartBundleBlock::GetBaseNameFor(1));
  if (found.isNull()) {
    Buffer type;
    className.copyTo(type);
    xcptref<SmartBundleBlock> const block(new SmartBundleBlock());
    modify(block)->initialize(type.getConst());
    XString const used = modify(blocks)->addUniqueChild(
        SmartBundleBlock::GetBaseNameFor(SmartBundleBlock::kCapacity), block);
    found = blocks->getIterTo(used);
  }
  return found.get(name);
}

void SmartBundle::updateBlockName(xcptref<SmartObject> const& blocks, xcptref<SmartObject> block,
                                  char const* currentName)
{
  XString const base = SmartBundleBlock::From(block)->getBaseName();
  xcptref<SmartObject>::WriteAccess renaming(blocks);
  renaming->deleteChild(currentName);
  // Once per child: a free name is taken without the search for a unique one.
  if (renaming->getIterTo(base).isNull())
    renaming->addChild(base, block);
  else
    renaming->addUniqueChild(base, block);
}

xcptref<SmartObject> SmartBundle::newChild(char const* name)
{
  xcptref<SmartObject> const index = ownChildNoFail(kBundledChildren);
  xcptref<SmartObject> const blocks = ownChildNoFail(kBlocks);
  XString blockName;
  xcptref<SmartBundleBlock> const block =
      SmartBundleBlock::From(getFullestBlockWithSpace(blocks, &blockName));
  xcptref<SmartObject> child;
  {
    xcptref<SmartBundleBlock>::WriteAccess taking(block);
    uint16_t const slot = taking->allocateNextUnused();
    child = taking->getAt(slot);
    if (!child) {
      child = makeObject();
      taking->setAt(slot, child);
    }
  }
  try {
    modify(child)->initialize();
    modify(index)->addChild(name, child);
  } catch (...) {
    // A name that cannot be linked takes no slot.
    modify(block)->markAsFree(child);
    throw;
  }
  updateBlockName(blocks, block, blockName);
  return child;
}

bool SmartBundle::deleteBundledChild(char const* name)
{
  xcptref<SmartObject> const index = ownChild(kBundledChildren);
  xcptref<SmartObject> const child = ChildNamed(index, name);
  if (!child)
    return false;
  modify(index)->deleteChild(name);
  xcptref<SmartObject> const blocks = ownChild(kBlocks);
  if (!blocks)
    return true;
  for (SmartIterator it = blocks->getIterToFirstAbstractChild(); !it.isNull();) {
    XString blockName;
    xcptref<SmartBundleBlock> const block = SmartBundleBlock::From(it.next(&blockName));
    if (modify(block)->markAsFree(child)) {
      updateBlockName(blocks, block, blockName);
      break;
    }
  }
  return true;
}

xcptref<SmartObject> SmartBundle::getBundledChildWithName(char const* name) const
{
  return ChildNamed(ownChild(kBundledChildren), name);
}

xcptref<SmartObject> SmartBundle::getBundledChildWithNameNoFail(char const* name)
{
  xcptref<SmartObject> found = getBundledChildWithName(name);
  return found ? found : newChild(name);
}

bool SmartBundle::renameBundledChild(char const* oldName, char const* newName)
{
  xcptref<SmartObject> const index = ownChild(kBundledChildren);
  xcptref<SmartObject> const child = ChildNamed(index, oldName);
  if (!child)
    return false;
  xcptref<SmartObject>::WriteAccess renaming(index);
  renaming->deleteChild(oldName);
  try {
    renaming->addChild(newName, child);
  } catch (...) {
    // A name that cannot be linked loses the child nothing.
    renaming->addChild(oldName, child);
    throw;
  }
  return true;
}

void SmartBundle::getBundledChildNames(XStringList& names) const
{
  xcptref<SmartObject> const index = ownChild(kBundledChildren);
  if (!index)
    return;
  for (SmartIterator it = index->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    it.next(&name);
    names.addLast(name);
  }
}

uint32_t SmartBundle::getNumBundledChildren() const
{
  xcptref<SmartObject> const index = ownChild(kBundledChildren);
  return index ? index->getNumChildren() : 0;
}

SmartBundleIter SmartBundle::first() const
{
  SmartBundleIter it;
  xcptref<SmartObject> const blocks = ownChild(kBlocks);
  if (!blocks)
    return it;
  it.blocks = blocks->getIterToFirstAbstractChild();
  it.skipToUsed();
  return it;
}
