#pragma once
// The session of one member with the hosted service as the data libraries use it: a ServerComm
// (addresses with the member's name and password, the kept-alive connection, the proxy) bound to
// a database session. It adds the requests whose answers are persistent objects: a query whose
// answer is an exported branch, imported into the database; an operation object sent to the
// service; and bringing a synchronised bundle up to date, by revisions or block by block.
//
// Every request interface of the data libraries derives from it, or makes one on the stack for a
// single call. The member's name and password may be replaced from another thread (setIdentity)
// while a request is being built: requests read them under a lock of the session's own.
#include "network/ServerComm.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

class SmartManager;
class SmartObject;
class SyncedBundle;
class XStringList;

class VeskserverComm : public ServerComm
{
public:
  // The server function that takes operation objects.
  static char const* const kHandleOperation;
  // The member option that keeps the hosted service's version number.
  static char const* const kServerVersion;

  VeskserverComm(SmartManager& db, char const* member, char const* password);
  VeskserverComm(SmartManager& db, char const* member, char const* password, char const* serverSystem,
                 char const* vendor);
  ~VeskserverComm() override;
  VeskserverComm(VeskserverComm const&) = delete;
  VeskserverComm& operator=(VeskserverComm const&) = delete;

  SmartManager& getDB() const { return db; }

  // The member's name and password, replaced or read together under the session's lock.
  void setIdentity(char const* member, char const* password);
  void copyIdentity(XString* member, XString* password) const;
  // "&login=" and "&password=" with the name and password made URL-safe.
  void appendIdentity(XString& address);

  // GET of the expert's function (identity read under the lock); the answer's "~~" fields
  // become the parameters.
  void callServerFunction(char const* query, XString& answer) override;
  // The same as a PUT of length bytes of content.
  void callServerPutFunction(char const* query, char const* content, unsigned long length,
                             XString& answer);

  // The answer to the query (callServerFunction, so that a subclass's session carries it)
  // imported as a new branch linked nowhere; name (may be null) receives the name under which
  // its root was exported. An empty answer throws HTTPexception "204 No Content", an answer
  // that imports to nothing (a text of the service's, an unknown class) an XException whose
  // text is the answer (a plain success a text saying no objects came); a damaged export throws the import's SmartException.
  xcptref<SmartObject> retrieveSmartObjects(char const* query, XString* name);
  // The same, with content sent by PUT.
  xcptref<SmartObject> retrieveSmartObjects(char const* query, char const* content, unsigned long length);
  // Sends the operation object to the service's "handleOperation" and returns the object the
  // service answers with (null when the answer is no export). The operation object is deleted
  // once the service has taken it ("200 OK"); a failed request or an answer without "200 OK"
  // (which is thrown) leaves it as it was.
  xcptref<SmartObject> sendOperationRequest(xcptref<SmartObject> operation);
  // Brings the local copy of bundle up to date through the server function: true when it
  // applied revisions (their names appended to changed, when given), false when the service
  // sent the whole bundle block by block. A full transfer is fetched whole before the copy is
  // touched, so that a failure on the way leaves the copy as it was.
  bool synchronizeBundle(xcptref<SyncedBundle> bundle, char const* function, char const* extra,
                         XStringList* changed);
  // Runs its argument under the lock of the readers of some data.
  using ReaderGuard = std::function<void(std::function<void()> const&)>;
  // Runs its argument on a copy under the lock its owner's readers take; the argument returns
  // whether it changed the copy.
  using BundleGuard = std::function<void(std::function<bool(xcptref<SyncedBundle> const&)> const&)>;
  // The same for a copy reached only through guard: the lock is held to read the copy's last
  // revision and to merge what came, never over a request, so that a service that does not
  // answer keeps no reader waiting. What came is merged only into a copy still at the revision
  // it was asked from; a copy changed meanwhile is asked for again.
  bool synchronizeBundle(BundleGuard const& guard, char const* function, char const* extra, XStringList* changed);

  // The member's contact-name format ("NameFormat"), and "&nameFormat=" with it made URL-safe
  // (empty for an empty format).
  XString getPreferredNameFormat();
  XString getPreferredNameFormatURL();

protected:
  // One step of a bundle's transfer: "&function=" function, "&lastRevision=" the copy's last
  // revision (made URL-safe), "&step=" step, then extra; name receives the answer's root name.
  xcptref<SmartObject> retrieveSyncBlock(XString revision, char const* function, char const* extra, XString& name,
                                         unsigned long step);

protected:
  // The exchange of request (an address without the identity) on the identity read under the lock,
  // by PUT of content when put; a newer password the service took on it replaces the session's
  // (ServerComm::ExchangeAs). The answer's "~~" fields become the parameters.
  void exchangeAt(XString const& request, bool put, char const* content, unsigned long length, XString& answer);
  // exchange on the identity read under the lock; a newer password it leaves in password (one the
  // service took after refusing the old) replaces the session's, unless the identity was replaced
  // meanwhile.
  void onIdentity(std::function<void(char const* member, XString& password)> const& exchange);

private:
  // The revisions or the whole bundle, as synchronizeBundle; a follow-up for the revisions made
  // while a full transfer ran starts no further follow-up.
  bool synchronize(BundleGuard const& guard, char const* function, char const* extra, XStringList* changed,
                   bool followUp);
  // The answers to a copy at revision: its revisions, or every step of a full transfer.
  std::vector<std::pair<XString, xcptref<SmartObject>>> fetchBundle(XString const& revision, char const* function,
                                                                   char const* extra);
  // Imports an answer: an empty one or one that imports to nothing throws as retrieveSmartObjects
  // says.
  xcptref<SmartObject> importAnswer(XString const& answer, XString* name);
  // Whether the answer is an export text (an operation's answer may hold none).
  static bool IsExport(XString const& answer);

  SmartManager& db;
  mutable std::mutex identityLock;
};
