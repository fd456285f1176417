#pragma once
// Export texts as the service's stores send them and read them back.
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

#include <string>

namespace services {

inline std::string exportText(xcptref<SmartObject> const& obj)
{
  XString text;
  obj->exportTo(text);
  return text.getConst();
}

// The branch of an export text, named as the text names it; null when it holds none.
inline xcptref<SmartObject> importText(std::string const& text)
{
  SmartManager reader;
  XString name;
  xcptref<SmartObject> const root = reader.importFrom(XString(text.c_str()), &name, nullptr);
  if (root && !name.isEmpty())
    modify(root)->setName(name);
  return root;
}

} // namespace services
