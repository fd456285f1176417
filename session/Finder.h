#pragma once
// A member's find settings: the last text searched for, whether the search matches case and
// whether it runs forward. Made by MemberProfile::GetFindSettings. The caller holds write access
// for the setters and read access for the getters.
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "utility/XString.h"

class Finder : public SmartObject
{
  SMART_CLASS(Finder, SmartObject)

public:
  static char const* const kCaseSensitive;
  static char const* const kForward;
  static char const* const kText;

  XString getText() const;
  void setSearchText(char const* text);
  bool shouldSearchCase() const { return caseSensitive; }
  void setCaseSensitive(bool on) { caseSensitive = on; }
  bool shouldSearchForward() const { return forward; }
  void setForwardSearch(bool on) { forward = on; }

private:
  bool caseSensitive = false;
  bool forward = true;
  SmartString text;
};
