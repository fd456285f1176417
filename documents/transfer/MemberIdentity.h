#pragma once
// The member's name and password from the profile in the skill sets' database: every transfer
// request opens its sessions with the hosted service under them.
#include "utility/XString.h"

class SmartManager;

struct MemberIdentity
{
  // Throws as MemberProfile does when the profile cannot be read.
  MemberIdentity();

  SmartManager& db;
  XString member;
  XString password;
};
