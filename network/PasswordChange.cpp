#include "network/PasswordChange.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace
{
std::mutex changesLock;
// Per member and changed password, the password it was changed to.
std::map<std::pair<std::string, std::string>, std::string> changes;
} // namespace

PasswordChange::PasswordChange(char const* member, char const* oldPassword, char const* newPassword)
  : member(member), oldPassword(oldPassword), newPassword(newPassword)
{
  std::lock_guard<std::mutex> guard(changesLock);
  changes[{member, oldPassword}] = newPassword;
  // A password changed back is the newest again: no change leads on from it.
  auto const earlier = changes.find({member, newPassword});
  if (earlier != changes.end()) {
    changedFromNew = earlier->second.c_str();
    changes.erase(earlier);
  }
}

PasswordChange::~PasswordChange()
{
  if (wasTaken)
    return;
  std::lock_guard<std::mutex> guard(changesLock);
  changes.erase({member.getConst(), oldPassword.getConst()});
  if (changedFromNew)
    changes[{member.getConst(), newPassword.getConst()}] = changedFromNew->getConst();
}

void PasswordChange::taken()
{
  wasTaken = true;
}

bool PasswordChange::Newer(char const* member, char const* password, XString& newest)
{
  std::lock_guard<std::mutex> guard(changesLock);
  std::string current = password ? password : "";
  // The newest password leads nowhere, so the chain ends; the bound only guards the loop.
  for (std::size_t steps = 0; steps <= changes.size(); ++steps) {
    auto const found = changes.find({member ? member : "", current});
    if (found == changes.end())
      break;
    current = found->second;
  }
  if (current == (password ? password : ""))
    return false;
  newest = current.c_str();
  return true;
}
