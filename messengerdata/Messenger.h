#pragma once
// The messenger of one member: its names (option keys, folder names, the vendor code of its
// server requests) and the places of its data in the local database, all under the member's
// profile entity E (ProfilerRoot::GetProfileEntityPath):
//
//   E~Messenger~Options                 the messenger options (AutoRunAnimations,
//                                        LastAnnouncedMessage)
//   E~Messenger~NumContactRequests      the count of pending contact requests
//   E~Messenger~MsgVFSystem             the root of the member's message file system
//   E~Messenger~Buddies, ~Aliases, ~Status   the buddy list, the alias table, the own status
//   E~PostOffice                        the post office (Messages::kSystem)
//   E~PostOffice~Contacts               one child per contact, named by the contact's name
//
// The path operations overwrite their path argument and touch no database. A member name that
// is empty or holds "~" throws SmartException 8 (the profile's rule for entity paths).
#include "objects/model/xcptref.h"

class SmartManager;
class SmartObject;
class SmartPath;

class Messenger
{
public:
  static char const* const kSkillset;
  static char const* const kOptions;
  static char const* const kAutoRunAnimations;
  static char const* const kLastAnnouncedMessage;
  static char const* const kNumContactRequests;
  // The outgoing-mail options and their branch.
  static char const* const kOutgoingEmail;
  static char const* const kSendThroughVesk;
  static char const* const kServerName;
  static char const* const kPort;
  static char const* const kServerNeedsLogin;
  static char const* const kSMTPlogin;
  static char const* const kSMTPpassword;
  static char const* const kUseSecureConnection;
  // The standard folders of the message file system.
  static char const* const kInbox;
  static char const* const kOutbox;
  static char const* const kSavedMessages;
  static char const* const kSentMessages;
  static char const* const kTrashCan;
  static char const* const kSearchResults;
  // The attribute that carries folder names in the messenger window's events.
  static char const* const kFolders;
  // The content type of a body that is an announcement script.
  static char const* const kVeskScriptMIMEtype;
  // The vendor code of the messenger's server requests.
  static char const* const kVendor;

  static void GetOptionsPath(char const* memberName, SmartPath& path);
  static void GetPostOfficePath(char const* memberName, SmartPath& path);
  static void GetContactsPath(char const* memberName, SmartPath& path);
  static void GetVFSPath(char const* memberName, SmartPath& path);

  // The root of the member's message file system: a plain object, made when missing, the same
  // one on every call (two tasks asking at once get one object).
  static xcptref<SmartObject> GetVFSystem(SmartManager& db, char const* memberName);
};
