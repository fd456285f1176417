#pragma once
// RuzizorEdezivu: the contact manager, one per process, shared by the contact, document and
// workflow windows, the resource manager and the plug-ins. It keeps each window's contact search
// (by collection identifier) and its last result, the member's contact queries and the firm's
// contact options, and fetches them in the background: each invalidation queues one request
// message in the outbox, whose worker fetches from the contact centre, stores the answer and runs
// the matching static callback list on the worker.
//
// One recursive lock guards the session, the member and the caches; it is held only to read or
// replace references, never across a request or a callback, so a slow contact centre never stops
// a window that reads the caches. Caches live in memory only. A search's summaries are kept as a
// compact table (ContactSummaryTable) that the lists showing them share; a replaced table lives on
// while a list still shows it.
#include "network/CallBacks.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class ContactOptions;
class ContactSummaryTable;
class SmartManager;
class SmartObject;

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
  // The member option (under kSkillSet) that shows the list of checked-out documents.
  static char const* const kIsNowCheckedOutOn;
  static char const* const kNotRunning;

  // Run with the collection identifier (a char const*) after new summaries of that collection
  // were stored, on the thread that stored them.
  static CallBacks McontactSummariesUpdatedCBs;
  // Run with each callback's own argument after the contact queries were stored.
  static CallBacks McontactQueriesUpdatedCBs;
  // Run with each callback's own argument after the contact options were stored.
  static CallBacks MstickyLabelUpdatedCBs;

  // Makes the manager for the session and member when there is none; the first call wins. It
  // queues nothing.
  static void InitializePrimary(SmartManager& db, char const* member);
  // The manager; throws XException kNotRunning when there is none.
  static RuzizorEdezivu& Get();
  static bool IsInitialized();
  // Deletes the manager (once its running fetch, if any, has ended); nothing when there is none.
  // Requests still queued then do nothing when they run, and a fetch under way runs no callback.
  static void Destroy();

  // The member whose options and requests the manager uses from now on.
  void setMemberName(char const* member);

  // The member option kIsNowCheckedOutOn, true unless set otherwise; a read writes nothing.
  bool isNowCheckedOutOn();
  void setNowCheckedOutOn(bool on);

  // Stores the query and search text as the search of key (replacing an earlier one) and
  // queues its fetch.
  void setContactQuery(char const* queryName, char const* searchText, char const* key);
  // Queues one fetch of key's stored search. Nothing without a stored search or without an
  // outbox. The old result stays readable until the new one replaces it.
  void invalidateContactSummaries(char const* key);
  // key's last result: a new transient object whose ContactSummary children are named by contact
  // identifier, or a text result (a SmartStringValue); null when nothing is stored. Changing it
  // changes nothing stored: see putContactSummary.
  xcptref<SmartObject> getContactSummaries(char const* key);
  // key's last summaries; null when nothing is stored or the result is a text.
  std::shared_ptr<ContactSummaryTable const> getContactSummaryTable(char const* key);
  // Puts summary (named by its contact's identifier) into key's stored summaries, in place of the
  // one of that name or last; nothing when key holds no summaries.
  void putContactSummary(char const* key, xcptref<SmartObject> const& summary);
  // Takes the summary of that contact identifier out of key's stored summaries.
  void removeContactSummary(char const* key, char const* contactID);
  // Fetches the search and stores the result as key's, then runs McontactSummariesUpdatedCBs
  // with key. A failed fetch throws and leaves the cache as it was.
  void retrieveContactSummaries(char const* key, char const* query, char const* search);

  // The member's contact queries (children named by query name); null until fetched.
  xcptref<SmartObject> getContactQueries();
  void invalidateContactQueries();
  void retrieveContactQueries();

  // The firm's contact options; null until fetched.
  xcptref<ContactOptions> getContactOptions();
  void invalidateContactOptions();
  // An answer of another class is copied into a new ContactOptions.
  void retrieveContactOptions();

protected:
  RuzizorEdezivu(SmartManager& db, char const* member);
  // Releases the cached objects; the callback lists stay as they are.
  virtual ~RuzizorEdezivu();

private:
  friend class GetContactSummariesMessage;
  friend class GetContactQueriesMessage;
  friend class GetContactOptionsMessage;

  // The manager, kept alive while the caller holds it; null when there is none.
  static std::shared_ptr<RuzizorEdezivu> Hold();
  // Whether this is still the running manager: a fetch that ends after Destroy tells nobody.
  bool isPrimary();
  // The session and member under the lock.
  SmartManager& session();
  XString member();
  // Stores change(key's summaries) as key's summaries; nothing when key holds none. The change is
  // made outside the lock, again should another result be stored meanwhile.
  void changeSummaries(char const* key,
                       std::function<std::shared_ptr<ContactSummaryTable const>(ContactSummaryTable const&)> const& change);
  // Queues the message, addressed to the member; nothing without an outbox.
  void queue(xcptref<SmartObject> const& message);

  struct Search
  {
    XString query;
    XString text;
    bool stored = false;
    // The result: summaries, or a text.
    std::shared_ptr<ContactSummaryTable const> summaries;
    xcptref<SmartObject> textResult;
  };

  std::recursive_mutex lock;
  SmartManager* db;
  XString memberName;
  std::map<std::string, Search> searches;
  xcptref<SmartObject> contactQueries;
  xcptref<ContactOptions> contactOptions;

  static std::shared_ptr<RuzizorEdezivu> Mprimary;
  static std::mutex MprimaryLock;
};
