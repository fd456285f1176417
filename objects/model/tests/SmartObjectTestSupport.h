#pragma once
// Small helpers of the tests of the object tree.
#include "objects/model/SmartException.h"
#include "objects/model/SmartObject.h"
#include "platform/odb/database.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// An export file around body, its header counting the lines as the exporter does.
inline std::string exportFile(std::string const& body)
{
  size_t lines = 2;
  for (char c : body)
    lines += c == '\n';
  char count[16];
  std::snprintf(count, sizeof count, "%09zu", lines);
  return "Version 20060406\nNumLines " + std::string(count) + "\n" + body;
}

// A new, plain, transient object.
inline xcptref<SmartObject> made()
{
  return xcptref<SmartObject>(new SmartObject());
}

inline XString nameOf(xcptref<SmartObject> const& object)
{
  XString name;
  object->getName(name);
  return name;
}

// A parent named "top" with a new plain child under each name given.
inline xcptref<SmartObject> parentWith(std::vector<char const*> const& names)
{
  xcptref<SmartObject> const parent = made();
  xcptref<SmartObject>::WriteAccess adding(parent);
  adding->setName("top");
  for (char const* name : names)
    adding->addChild(name, made());
  return parent;
}

// The SmartException that call throws; a failure of the test when it throws none.
template <typename Call>
SmartException caught(Call call)
{
  try {
    call();
  } catch (SmartException const& e) {
    return e;
  }
  ADD_FAILURE() << "no SmartException";
  return SmartException();
}

// The root of the database's first storage, made a plain SmartObject when it is new.
inline xcptref<SmartObject> rootOf(database& db)
{
  ref<object> root;
  db.get_root(root);
  if (root->is_abstract_root())
    modify(root)->become(new SmartObject());
  return xcptref<SmartObject>(root.get_handle());
}
