// The messenger's names and the places of its data.
#include "messengerdata/Messenger.h"

#include "messengerdata/Messages.h"
#include "messengerdata/ProfilePlace.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "profiles/ProfilerRoot.h"

char const* const Messenger::kSkillset = "Messenger";
char const* const Messenger::kOptions = "Options";
char const* const Messenger::kAutoRunAnimations = "AutoRunAnimations";
char const* const Messenger::kLastAnnouncedMessage = "LastAnnouncedMessage";
char const* const Messenger::kNumContactRequests = "NumContactRequests";
char const* const Messenger::kOutgoingEmail = "OutgoingEmail";
char const* const Messenger::kSendThroughVesk = "SendThroughVesk";
char const* const Messenger::kServerName = "ServerName";
char const* const Messenger::kPort = "Port";
char const* const Messenger::kServerNeedsLogin = "ServerNeedsLogin";
char const* const Messenger::kSMTPlogin = "SMTPlogin";
char const* const Messenger::kSMTPpassword = "SMTPpassword";
char const* const Messenger::kUseSecureConnection = "UseSecureConnection";
char const* const Messenger::kInbox = "Inbox";
char const* const Messenger::kOutbox = "Outbox";
char const* const Messenger::kSavedMessages = "Saved Messages";
char const* const Messenger::kSentMessages = "Sent Messages";
char const* const Messenger::kTrashCan = "Trash Can";
char const* const Messenger::kSearchResults = "Search Results";
char const* const Messenger::kFolders = "Folders";
char const* const Messenger::kVeskScriptMIMEtype = "application/Veskscript";
char const* const Messenger::kVendor = "Tormix";

namespace {

// The branch of the message file system's root below the messenger node.
constexpr char const* kMessageFileSystemBranch = "MsgVFSystem";

// The member's entity path followed by the branches given.
void messengerPlace(char const* member, SmartPath& path, char const* first, char const* second)
{
  path = ProfilerRoot::GetProfileEntityPath(member);
  path << first;
  if (second)
    path << second;
}

} // namespace

void Messenger::GetOptionsPath(char const* memberName, SmartPath& path)
{
  messengerPlace(memberName, path, kSkillset, kOptions);
}

void Messenger::GetPostOfficePath(char const* memberName, SmartPath& path)
{
  messengerPlace(memberName, path, Messages::kSystem, nullptr);
}

void Messenger::GetContactsPath(char const* memberName, SmartPath& path)
{
  messengerPlace(memberName, path, Messages::kSystem, "Contacts");
}

void Messenger::GetVFSPath(char const* memberName, SmartPath& path)
{
  messengerPlace(memberName, path, kSkillset, kMessageFileSystemBranch);
}

xcptref<SmartObject> Messenger::GetVFSystem(SmartManager& db, char const* memberName)
{
  SmartPath path;
  GetVFSPath(memberName, path);
  return MadeBelowProfile(db, path, &SmartObject::Constructor);
}
