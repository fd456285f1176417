#pragma once
// A member's alias table (E~Messenger~Aliases): names that stand for a recipient text. Each
// child is a string value named by the alias, holding what it stands for. An alias is looked
// up by its exact name first, then by the first name that equals it when both are upper-cased
// byte by byte.
//
// The caller holds read access to the table for the const operations and write access for the
// others.
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

class SmartManager;

class Aliases : public SmartObject
{
  SMART_CLASS(Aliases, SmartObject)

public:
  using AliasFn = int (*)(char const* alias, char const* value, void const* argument);
  using AliasMethod = int (SmartObject::*)(char const* alias, char const* value,
                                           void const* argument);

  static char const* const kAliases;

  // The member's table, made on first use.
  static xcptref<SmartObject> GetAliasesFor(char const* member, SmartManager& db);
  // GetAliasesFor (so the table is made when missing), then replaceAlias.
  static bool ReplaceAlias(XString& text, char const* member, SmartManager& db);

  // text becomes the value of the alias it names (once: a value that is itself an alias stays);
  // false, and text unchanged, when it names none.
  bool replaceAlias(XString& text) const;
  // Makes the alias or gives it the new value; the name is stored as given. A name that is
  // empty or holds "~" is refused with XException.
  void updateAlias(char const* alias, char const* value);
  // Removes the alias that the name finds; nothing when it finds none.
  void deleteAlias(char const* alias);
  // Calls fn (or method on object) with every alias and its value, in order; the results are
  // not used.
  void iterateAliases(AliasFn fn, void const* argument) const;
  void iterateAliases(void* object, AliasMethod method, void const* argument) const;

private:
  // The name of the alias that text finds; empty when it finds none.
  XString findAlias(char const* text) const;
};
