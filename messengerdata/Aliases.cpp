#include "messengerdata/Aliases.h"

#include "messengerdata/Messenger.h"
#include "messengerdata/ProfilePlace.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartPath.h"
#include "profiles/ProfilerRoot.h"
#include "utility/AsciiCase.h"
#include "utility/XException.h"

#include <cstring>

SMART_REGISTER_CLASS(Aliases)

char const* const Aliases::kAliases = "Aliases";

namespace {

// What iterateAliases hands every child to.
struct AliasVisit
{
  Aliases::AliasFn fn = nullptr;
  void* object = nullptr;
  Aliases::AliasMethod method = nullptr;
  void const* argument = nullptr;

  static void Visit(char const* alias, xcptref<SmartObject> child, void const* data)
  {
    auto const& visit = *static_cast<AliasVisit const*>(data);
    XString const value = child->getXString(nullptr, "");
    if (visit.fn)
      visit.fn(alias, value, visit.argument);
    else if (visit.object && visit.method)
      (static_cast<SmartObject*>(visit.object)->*visit.method)(alias, value, visit.argument);
  }
};

} // namespace

bool Aliases::write(char const*, GOODSinOut&)
{
  return true;
}

xcptref<SmartObject> Aliases::GetAliasesFor(char const* member, SmartManager& db)
{
  SmartPath path = ProfilerRoot::GetProfileEntityPath(member);
  path << Messenger::kSkillset << kAliases;
  return MadeBelowProfile(db, path, &Aliases::Constructor);
}

bool Aliases::ReplaceAlias(XString& text, char const* member, SmartManager& db)
{
  xcptref<SmartObject> const table = GetAliasesFor(member, db);
  // Another kind of object in the table's place holds no aliases.
  if (!table->isDerivedFrom(GetType()))
    return false;
  return xcptref<Aliases>(table)->replaceAlias(text);
}

XString Aliases::findAlias(char const* text) const
{
  if (!text || !*text)
    return XString();
  // Only a single name: a text with the separator would name a place below an alias.
  if (!std::strchr(text, SmartPath::GetSeparator()) && getChildWithName(text))
    return text;
  for (SmartIterator it = getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    it.next(&name);
    if (AsciiCase::equal(name.getConst(), text))
      return name;
  }
  return XString();
}

bool Aliases::replaceAlias(XString& text) const
{
  XString const alias = findAlias(text);
  if (alias.isEmpty())
    return false;
  text = getChildWithName(alias)->getXString(nullptr, "");
  return true;
}

void Aliases::updateAlias(char const* alias, char const* value)
{
  if (!alias || !*alias || std::strchr(alias, SmartPath::GetSeparator()))
    throw XException("An alias needs a name without \"~\".");
  setValue(alias, value ? value : "");
}

void Aliases::deleteAlias(char const* alias)
{
  XString const name = findAlias(alias);
  if (!name.isEmpty())
    deleteChild(name);
}

void Aliases::iterateAliases(AliasFn fn, void const* argument) const
{
  AliasVisit const visit{fn, nullptr, nullptr, argument};
  iterateChildren(&AliasVisit::Visit, &visit);
}

void Aliases::iterateAliases(void* object, AliasMethod method, void const* argument) const
{
  AliasVisit const visit{nullptr, object, method, argument};
  iterateChildren(&AliasVisit::Visit, &visit);
}
