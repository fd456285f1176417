// The workflow clipboards and ready actions, object options of the member's workflow options.
#include "workflowdata/client/VedureraZeraruv.h"

#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "workflowdata/client/NamedChildren.h"

#include <cstring>

namespace {


// A new holder with a deep copy of each child of holder under its name.
xcptref<SmartObject> copiedHolder(xcptref<SmartObject> const& holder)
{
  xcptref<SmartObject> const copy(new SmartObject());
  for (auto const& [name, child] : NamedChildrenOf(holder))
    modify(copy)->addChild(name, child->deepClone(true));
  return copy;
}

} // namespace

void VedureraZeraruv::SaveToActionClipboard(SmartManager& db, char const* member, xcptref<SmartObject> actions)
{
  SetOption(db, member, kClipboardActions, actions->deepClone(true), nullptr);
}

void VedureraZeraruv::AddToActionClipboard(SmartManager& db, char const* member, xcptref<SmartObject> actions)
{
  AddToCollection(db, member, kClipboardActions, actions);
}

xcptref<SmartObject> VedureraZeraruv::GetFromActionClipboard(SmartManager& db, char const* member)
{
  return CloneSmartRefOption(db, member, kClipboardActions, nullptr);
}

void VedureraZeraruv::SaveToProjectClipboard(SmartManager& db, char const* member, xcptref<SmartObject> object)
{
  SetOption(db, member, kClipboardProjects, object->deepClone(true), nullptr);
}

xcptref<SmartObject> VedureraZeraruv::GetFromProjectClipboard(SmartManager& db, char const* member)
{
  return CloneSmartRefOption(db, member, kClipboardProjects, nullptr);
}

void VedureraZeraruv::ClearProjectClipboard(SmartManager& db, char const* member)
{
  SetOption(db, member, kClipboardProjects, xcptref<SmartObject>(), nullptr);
}

void VedureraZeraruv::SaveToTaskClipboard(SmartManager& db, char const* member, xcptref<SmartObject> tasks)
{
  SetOption(db, member, kClipboardTasks, copiedHolder(tasks), nullptr);
}

xcptref<SmartObject> VedureraZeraruv::GetFromTaskClipboard(SmartManager& db, char const* member, bool copy)
{
  xcptref<SmartObject> const stored = GetSmartRefOption(db, member, kClipboardTasks, nullptr);
  if (!copy)
    return stored;
  return stored.isNull() ? xcptref<SmartObject>(new SmartObject()) : copiedHolder(stored);
}

void VedureraZeraruv::SaveToTextClipboard(SmartManager& db, char const* member, char const* text)
{
  SetOption(db, member, kClipboardText, text, nullptr);
}

XString VedureraZeraruv::GetFromTextClipboard(SmartManager& db, char const* member)
{
  return GetXStringOption(db, member, kClipboardText, "", nullptr);
}

void VedureraZeraruv::SaveToReadyActions(SmartManager& db, char const* member, xcptref<SmartObject> actions)
{
  SetOption(db, member, kReadyActions, actions->deepClone(true), nullptr);
}

void VedureraZeraruv::AddToReadyActions(SmartManager& db, char const* member, xcptref<SmartObject> actions)
{
  AddToCollection(db, member, kReadyActions, actions);
}

xcptref<SmartObject> VedureraZeraruv::GetFromReadyActions(SmartManager& db, char const* member)
{
  return CloneSmartRefOption(db, member, kReadyActions, nullptr);
}

void VedureraZeraruv::DeleteFromReadyActions(SmartManager& db, char const* member, char const* name)
{
  xcptref<SmartObject> const stored = GetSmartRefOption(db, member, kReadyActions, nullptr);
  if (!stored.isNull() && name && *name && !std::strchr(name, SmartPath::GetSeparator()))
    modify(stored)->deleteChild(name);
}

void VedureraZeraruv::AddToCollection(SmartManager& db, char const* member, char const* collection,
                                      xcptref<SmartObject> object)
{
  xcptref<SmartObject> const copy = object->deepClone(true);
  SmartTransaction adding(db);
  xcptref<SmartObject> const stored = GetSmartRefOption(db, member, collection, nullptr);
  if (stored.isNull()) {
    SetOption(db, member, collection, copy, nullptr);
    return;
  }
  // Each child leaves the copy first, so that the stored collection becomes its parent.
  for (auto const& [name, child] : NamedChildrenOf(copy)) {
    modify(copy)->deleteChild(child);
    modify(stored)->addUniqueChild(name, child);
  }
}
