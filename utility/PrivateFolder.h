#pragma once
// A folder of the user's own, private to him (mode 0700), under a name that every user of the
// machine could take first ("vesk-<uid>" below /tmp): made there, or, when another user (or a link,
// or a file) has taken the name, the private folder beside it ("<name>-XXXXXX") that the user made
// before, found again by its name, or a new one.
#include <string>

class PrivateFolder
{
public:
  // The folder to use for that name; empty, with why (which folder, and why none can be had),
  // when neither it nor a private folder beside it can be had.
  static std::string At(std::string const& folder, std::string& why);
  // Whether the folder is the user's own and private, made so (0700) when it is his own of
  // another mode; why not, when it is not.
  static bool IsOwnPrivate(std::string const& folder, std::string& why);
};
