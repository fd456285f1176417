#pragma once
// The messenger's data front (a singleton: InitializePrimary, Get, IsPrimaryInitialized) and
// the messenger of one member: its names (option keys, folder names, the vendor code of its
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
//
// The front files incoming mail: every plain message that the dispatcher hands over is either
// chat traffic (kinds 3, 5 and 7), passed on to MmessageReceivedCB, or filed in the "Inbox"
// folder of the member's message file system under its name (under a free name beside it when
// another message holds that name) and announced through MnewMessageInInboxFn. Messages of kinds
// 1, 2 and 4 whose names sort after the stored "LastAnnouncedMessage" are unannounced. The front
// also sends mail the service hands back through the member's SMTP server (SendThruAltSMTPmessage)
// and searches the message folders.
//
// Start order: the messenger skill set makes the outbox, installs its handler in
// MnewMessageInInboxFn, then calls InitializePrimary before the dispatcher delivers anything.
// Every file-system operation of the front opens a SmartVFS of its own on the member's message
// file system, so it never shares one with another task.
#include "objects/model/xcptref.h"
#include "platform/odb/ref.h"
#include "utility/CallBack.h"
#include "utility/XObject.h"
#include "utility/XString.h"

#include <cstdint>

class MessengerSearchData;
class SmartCollector;
class SmartManager;
class SmartObject;
class SmartPath;
class SmartQuery;
class SmartVFS;
class SmartVFSFolder;
class XStringList;

class Messenger : public XObject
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

  // The value of a failure notice (kind 9) of mail that could not be sent through the member's
  // SMTP server: the error.
  static char const* const kSMTPerror;

  // Run for every incoming chat message with the Dispatch as argument (the chat router).
  static CallBack MmessageReceivedCB;
  // Run after a message was filed in the Inbox (the skill set's announcement handler), with the
  // name it was filed under (a char const*) as argument.
  static CallBack MnewMessageInInboxFn;

  // Makes the front (once: a later call does nothing), makes Message::MdeliverInstantMessageFn
  // deliver to it and installs its SMTP sender in SendThruAltSMTPmessage::MsendMessageCB.
  static void InitializePrimary(SmartManager& db, char const* memberName);
  // The front; a caller's error before InitializePrimary (throws XException).
  static Messenger& Get();
  static bool IsPrimaryInitialized();
  // Empties MnewMessageInInboxFn.
  ~Messenger() override;

  static bool IsAContact(SmartManager& db, char const* memberName, char const* contactName);
  // Pending contact requests, 0 when never stored.
  uint32_t getNumRequests() const;
  void setNumRequests(uint32_t count) const;
  // The animation option; true when never stored.
  bool autoRunAnimations() const;
  void autoRunAnimations(bool on);

  // The delivery callback; the argument is the Dispatch of one plain message.
  static void DeliverMessage(void const* dispatch);
  // The Inbox item of that name; null when there is none.
  xcptref<SmartObject> getMessage(char const* name) const;
  // The Inbox folder's items (made when missing); "NULL SmartRef write dereference" without an
  // Inbox folder.
  xcptref<SmartObject> getMessages() const;
  // A new collector of every unannounced Inbox message, in name order.
  ref<SmartCollector> getUnannouncedMessages() const;
  // The first unannounced message's name; empty when there is none.
  XString getNextUnannounced() const;
  void getUnannouncedMessageList(XStringList& names);
  // The step of getUnannouncedMessageList: appends name to the XStringList list points to.
  void getUnannouncedMessage(char const* name, xcptref<SmartObject> item, void const* list);
  // Every message up to and including name counts as announced.
  void reportAnnounced(char const* name) const;
  // The body of the named message whose type is kVeskScriptMIMEtype; null when there is none.
  xcptref<SmartObject> getAnnouncementScript(char const* name) const;
  // The named message's bodies; 0 when there is no such message.
  uint32_t getNumBodies(char const* name) const;

  // Message search: every message in the folder at folderPath (null: the whole file system) and
  // below it that meets the query, items before subfolders, depth first; "Search Results" is
  // never searched. SearchMessages links the matches into "Search Results" (emptied first with
  // replaceResults) and returns their number. SearchMessagesThread prepares *data (see
  // MessengerSearchData) and searches on a task of its own; null data does nothing.
  static uint32_t SearchMessages(SmartVFS& vfs, xcptref<SmartQuery> query, char const* folderPath,
                                 bool replaceResults);
  static void SearchMessagesThread(MessengerSearchData** data, bool replaceResults);
  // Stops the searches running on their tasks (each ends as if it had found no more) and waits
  // for their tasks to end; searches started meanwhile are refused. Before the session goes.
  static void EndSearches();

  // Sends the mail that a dispatched SendThruAltSMTPmessage carries through the member's SMTP
  // server, as the "OutgoingEmail" options say. Mail whose sender is not the member is dropped
  // and logged. A mail that cannot be sent goes to the post office as a notice: a copy of kind 9
  // with the error as its kSMTPerror, queued in the outbox. Throws only when that cannot be
  // queued.
  void sendMessageThruAltSMTP(void const* dispatch);

protected:
  Messenger(SmartManager& db, char const* memberName);

  // `search` (null for none) stops the walk once it is cancelled or ended.
  static uint32_t SearchMsg(SmartVFS& vfs, xcptref<SmartQuery> query, xcptref<SmartVFSFolder> folder,
                            xcptref<SmartObject> results, xcptref<SmartVFSFolder> resultsFolder,
                            MessengerSearchData* search);
  static void SearchThread(void* data);
  // Deletes the front; at the library's unloading (and for tests).
  static void DestroyPrimary();

private:
  // The path of an option below the messenger options, in the branch given (may be null).
  SmartPath optionPath(char const* branch, char const* key) const;
  // The stored "LastAnnouncedMessage"; empty when never stored.
  XString lastAnnounced() const;

  SmartManager& db;
  XString memberName;
};
