#include "composerdata/Overseer.h"

#include "utility/Stringer.h"

char const* const Overseer::kMemberToken = "#Veskmember#";
char const* const Overseer::kDepartmentToken = "#DepartmentName#";

void Overseer::ReplaceMagicTokens(XString& text, XString member, char const* department)
{
  if (Stringer::Count(text, kMemberToken) > 0)
    Stringer::Replace(text, kMemberToken, member);
  if (department && *department && Stringer::Count(text, kDepartmentToken) > 0)
    Stringer::Replace(text, kDepartmentToken, department);
}
