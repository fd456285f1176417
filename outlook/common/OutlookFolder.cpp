#include "outlook/common/OutlookFolder.h"

#include "objects/model/SmartIterator.h"
#include "objects/model/SmartValue.h"
#include "utility/XStringList.h"

SMART_REGISTER_CLASS(OutlookFolder)

char const* const OutlookFolder::kEntities = "Entities";
char const* const OutlookFolder::kFolders = "Folders";
char const* const OutlookFolder::kUpdates = "Updates";

XStringList OutlookFolder::NamesIn(XString const& lines)
{
  XStringList names;
  names.split(lines, '\n');
  return names;
}

XString OutlookFolder::LinesOf(XStringList const& names)
{
  XString text;
  names.cat(text, '\n');
  return text;
}

bool OutlookFolder::write(char const*, GOODSinOut&)
{
  return true;
}

XString OutlookFolder::getEntities() const
{
  return getXString(kEntities, "");
}

bool OutlookFolder::isSyncFolder() const
{
  return !getEntities().isEmpty();
}

void OutlookFolder::storeEntities(XStringList const& entities)
{
  setValue(kEntities, LinesOf(entities).getConst());
}

template <typename Visit>
void OutlookFolder::forEachSubfolder(Visit visit) const
{
  xcptref<SmartObject> const folders = getChildWithName(kFolders);
  if (!folders)
    return;
  for (SmartIterator it = folders->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const child = it.next(nullptr);
    if (child && child->isOfType(GetType()))
      visit(xcptref<OutlookFolder>(child));
  }
}

void OutlookFolder::addEntity(XString const& entity)
{
  XStringList entities = NamesIn(getEntities());
  if (entities.contains(entity))
    return;
  entities.addLast(entity);
  storeEntities(entities);
  forEachSubfolder([&](xcptref<OutlookFolder> const& sub) { modify(sub)->addEntity(entity); });
}

void OutlookFolder::removeEntity(XString const& entity)
{
  XStringList entities = NamesIn(getEntities());
  if (!entities.contains(entity))
    return;
  entities.remove(entity);
  storeEntities(entities);
  if (entities.isEmpty())
    deleteChild(kUpdates);
  forEachSubfolder([&](xcptref<OutlookFolder> const& sub) { modify(sub)->removeEntity(entity); });
}

xcptref<OutlookFolder> OutlookFolder::addFolder(XString const& linePath)
{
  XStringList names = NamesIn(linePath);
  XString const first = names.getFirst();
  if (first.isEmpty())
    return xcptref<OutlookFolder>();
  xcptref<SmartObject> folders = getChildWithName(kFolders);
  if (!folders) {
    folders = new SmartObject();
    addChild(kFolders, folders);
  }
  xcptref<SmartObject> found = folders->getChildWithName(first);
  if (!found) {
    found = new OutlookFolder();
    modify(folders)->addChild(first, found);
  }
  xcptref<OutlookFolder> const child(found);
  // Merged, not replaced: an entity that synchronises only the deeper folder stays listed there.
  XStringList const mine = NamesIn(getEntities());
  for (MeatIter it = mine.getFirstHook(); !it.isNull();) {
    char const* const entity = mine.getNext(it);
    XStringList listed = NamesIn(child->getEntities());
    if (!listed.contains(entity)) {
      listed.addLast(entity);
      modify(child)->storeEntities(listed);
    }
  }
  names.removeFirst();
  if (names.isEmpty())
    return child;
  return modify(child)->addFolder(LinesOf(names));
}
