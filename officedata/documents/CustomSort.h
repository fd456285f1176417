#pragma once
// CustomSort: the member's own order of a folder's documents, made by a command and sent to the
// store as one body. The names are kept in one string value, "Order", joined by line feeds: a
// child per name would come back in name order and lose the member's.
//
// The caller holds read access for getItems and write access for addItem.
#include "objects/model/SmartObject.h"

class XStringList;

class CustomSort : public SmartObject
{
  SMART_CLASS(CustomSort, SmartObject)

public:
  static constexpr char const* kOrder = "Order";

  // Appends the name; a null name is none.
  void addItem(char const* name);
  // Appends the names in their order.
  void getItems(XStringList& names) const;
};
