#pragma once
#include "objects/model/SmartClassPattern.h"
#include "objects/model/SmartObject.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

// The record of one Outlook folder in the sync centre's folder tree. It has no fields: the entities
// that synchronise it ("Entities", each name followed by a line feed), its subfolders' records
// ("Folders") and its pending updates ("Updates") are named children.
class OutlookFolder : public SmartObject
{
  SMART_CLASS(OutlookFolder, SmartObject)

public:
  static char const* const kEntities;
  static char const* const kFolders;
  static char const* const kUpdates;

  XString getEntities() const;
  bool isSyncFolder() const;
  // Lists the entity here and in every record below, unless it is listed here already.
  void addEntity(XString const& entity);
  // Takes the entity off here and below, unless it is not listed here; a record left without
  // entities drops its pending updates.
  void removeEntity(XString const& entity);
  // The records of the line-feed path below this one, made where missing; every record on the way
  // ends listing this record's entities besides its own. Null for a path whose first name is empty.
  xcptref<OutlookFolder> addFolder(XString const& linePath);

  // The names of a line-feed list (no empty name after a trailing line feed) and the list written
  // back, each name followed by a line feed.
  static XStringList NamesIn(XString const& lines);
  static XString LinesOf(XStringList const& names);

private:
  void storeEntities(XStringList const& entities);
  // Each subfolder's record, in the child order of "Folders".
  template <typename Visit>
  void forEachSubfolder(Visit visit) const;
};
