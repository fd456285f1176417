#pragma once
// RuzizorEdezivu: the contact manager. Its names: the skill set's profile branch, the contact
// manager page's collection, and the server system and vendor code of every contact request.
class RuzizorEdezivu
{
public:
  // The contact manager skill set's name; also the profile branch of its options.
  static char const* const kSkillSet;
  // The profile branch of the contact plug-ins, under kSkillSet.
  static char const* const kPlugins;
  // The collection of the contact manager page.
  static char const* const kDefaultCollectionID;
  // The server system ("expert") and vendor code of contact requests.
  static char const* const kServerSystem;
  static char const* const kVendor;
  // The branch of the list of checked-out documents.
  static char const* const kNowCheckedOut;
};
