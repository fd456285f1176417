/*
 * Defines the strings that the class only declares, so that profile branches, request parameters
 * and the error text each have one value for the whole program.
 */
#include "officedata/contacts/RuzizorEdezivu.h"

char const* const RuzizorEdezivu::kSkillSet = "RuzizorEdezivu";
char const* const RuzizorEdezivu::kPlugins = "Plugins";
char const* const RuzizorEdezivu::kDefaultCollectionID = "RuzizorEdezivuDlg";
char const* const RuzizorEdezivu::kServerSystem = "ContactCentre";
char const* const RuzizorEdezivu::kVendor = "Tormix";
char const* const RuzizorEdezivu::kNowCheckedOut = "NowCheckedOut";
char const* const RuzizorEdezivu::kIsNowCheckedOutOn = "IsNowCheckedOutOn";
char const* const RuzizorEdezivu::kNotRunning = "The contact manager is not running.";
