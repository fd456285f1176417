#pragma once
// Where the developer assistants file their requests, kept as member options in the branch
// "DeveloperPA": "Department" (the department whose templates they use and in which their
// projects start, "Vesk Initiatives" unless set) and "ParentProjectID" (the project their
// projects become sub-projects of, "119875" unless set).
#include "utility/XString.h"

class SmartManager;

namespace DeveloperSettings
{
inline constexpr char const* kBranch = "DeveloperPA";
inline constexpr char const* kDepartment = "Department";
inline constexpr char const* kParentProjectID = "ParentProjectID";
inline constexpr char const* kDefaultDepartment = "Vesk Initiatives";
inline constexpr char const* kDefaultParentProjectID = "119875";

XString Department(SmartManager& db, char const* member);
XString ParentProjectID(SmartManager& db, char const* member);
} // namespace DeveloperSettings
