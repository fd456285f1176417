#pragma once
// The named children of an object taken at once, in name order, so that a caller may change the
// object while it goes through them; and the derived views' way of bringing such children to
// what they should be. Declared members (such as the value of a value node) are
// no children here. A null object throws the null-reference read error.
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objects/services/SmartBundle.h"
#include "utility/XString.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

using NamedChildren = std::vector<std::pair<XString, xcptref<SmartObject>>>;

inline NamedChildren NamedChildrenOf(xcptref<SmartObject> const& node)
{
  NamedChildren children;
  for (SmartIterator it = node->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> child = it.next(&name);
    children.emplace_back(std::move(name), std::move(child));
  }
  return children;
}

// Makes the children of node that managed() accepts exactly wanted (one entry per name; the
// names must differ), changing only what differs: an entry of a name not wanted, one that links
// another object than wanted, and every entry of a name listed twice go; a wanted name not linked
// yet is added, unless a child that managed() refuses holds the name. Nothing is written when
// nothing differs, so that a rebuild of unchanged data costs only the reading. Returns the names
// added.
// Adds every bundled child of bundle to wanted (position: the index of each name in wanted), in
// place of an entry of the same name, so that the bundle collected last wins.
inline void CollectBundledChildren(NamedChildren& wanted, std::unordered_map<std::string, size_t>& position,
                                   xcptref<SmartObject> const& bundle)
{
  xcptref<SmartObject> const children = bundle->getChildWithName(SmartBundle::kBundledChildren);
  if (children.isNull())
    return;
  for (SmartIterator it = children->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> child = it.next(&name);
    auto const [at, added] = position.try_emplace(name.getConst(), wanted.size());
    if (added)
      wanted.emplace_back(std::move(name), std::move(child));
    else
      wanted[at->second].second = std::move(child);
  }
}

template <typename Managed>
std::vector<XString> SyncNamedChildren(xcptref<SmartObject> const& node, NamedChildren const& wanted, Managed managed)
{
  std::unordered_map<std::string, size_t> position;
  for (size_t i = 0; i < wanted.size(); ++i)
    position.emplace(wanted[i].first.getConst(), i);
  std::unordered_set<std::string> kept;
  std::unordered_set<std::string> refused;
  std::vector<std::string> stale;
  for (auto const& [name, child] : NamedChildrenOf(node)) {
    if (!managed(child)) {
      refused.insert(name.getConst());
      continue;
    }
    auto const found = position.find(name.getConst());
    if (found != position.end() && wanted[found->second].second == child && kept.insert(name.getConst()).second)
      continue;
    stale.emplace_back(name.getConst());
  }
  std::vector<XString> added;
  for (std::string const& name : stale)
    kept.erase(name);
  for (auto const& [name, child] : wanted)
    if (kept.count(name.getConst()) == 0 && refused.count(name.getConst()) == 0)
      added.push_back(name);
  if (stale.empty() && added.empty())
    return added;
  xcptref<SmartObject>::WriteAccess const writing(node);
  for (std::string const& name : stale)
    if (refused.count(name) == 0)
      while (writing->deleteChild(name.c_str())) {
      }
  for (XString const& name : added)
    writing->addChild(name.getConst(), wanted[position[name.getConst()]].second);
  return added;
}
