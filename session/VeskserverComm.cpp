#include "session/VeskserverComm.h"

#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartBundleBlock.h"
#include "objects/services/SyncedBundle.h"
#include "session/MemberProfile.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <vector>

char const* const VeskserverComm::kHandleOperation = "handleOperation";
char const* const VeskserverComm::kServerVersion = "ServerVersion";

namespace {

// The first line of every export text, and the error of a text that is no export.
char const kExportHeader[] = "Version ";
constexpr uint32_t kBadExport = 15;
// A bare "200 OK" where objects were asked for is no message to show the member.
char const kNoObjectsAnswered[] = "The service answered without the requested information.";

} // namespace

VeskserverComm::VeskserverComm(SmartManager& session, char const* member, char const* password)
  : ServerComm(member, password), db(session)
{
}

VeskserverComm::VeskserverComm(SmartManager& session, char const* member, char const* password,
                               char const* serverSystem, char const* vendor)
  : ServerComm(member, password, serverSystem, vendor), db(session)
{
}

VeskserverComm::~VeskserverComm() = default;

void VeskserverComm::setIdentity(char const* member, char const* password)
{
  std::lock_guard<std::mutex> guard(identityLock);
  setMember(member);
  setPassword(password);
}

void VeskserverComm::copyIdentity(XString* member, XString* password) const
{
  std::lock_guard<std::mutex> guard(identityLock);
  if (member)
    *member = getMemberName();
  if (password)
    *password = getMemberPassword();
}

void VeskserverComm::appendIdentity(XString& address)
{
  XString member;
  XString password;
  copyIdentity(&member, &password);
  AppendIdentity(address, member, password);
}

void VeskserverComm::callServerFunction(char const* query, XString& answer)
{
  exchangeAt(buildURL(query), false, nullptr, 0, answer);
}

void VeskserverComm::callServerPutFunction(char const* query, char const* content, unsigned long length,
                                           XString& answer)
{
  exchangeAt(buildURL(query), true, content, length, answer);
}

void VeskserverComm::exchangeAt(XString const& request, bool put, char const* content, unsigned long length,
                                XString& answer)
{
  onIdentity([&](char const* member, XString& password) {
    ExchangeAs(request, member, password, put, content, length, answer);
  });
  parseParameters(answer);
}

void VeskserverComm::onIdentity(std::function<void(char const* member, XString& password)> const& exchange)
{
  XString member;
  XString password;
  copyIdentity(&member, &password);
  XString const used = password;
  exchange(member, password);
  if (password == used.getConst())
    return;
  // The newer password the service took, unless the identity was replaced meanwhile.
  std::lock_guard<std::mutex> guard(identityLock);
  if (member == getMemberName() && used == getMemberPassword())
    setPassword(password);
}

xcptref<SmartObject> VeskserverComm::importAnswer(XString const& answer, XString* name)
{
  if (answer.isEmpty())
    throw HTTPexception(PConnection::k204noContent, "Received no content from the server.");
  xcptref<SmartObject> imported;
  try {
    imported = db.importFrom(answer, name, nullptr);
  } catch (SmartException const& error) {
    // A text that is no export at all is the service's own message; a damaged export is not.
    if (error.getErrorID() != kBadExport || IsExport(answer))
      throw;
  }
  if (!imported)
    throw XException(answer.startsWith(kServerOK) ? XString(kNoObjectsAnswered) : answer);
  return imported;
}

bool VeskserverComm::IsExport(XString const& answer)
{
  return answer.startsWith(kExportHeader);
}

xcptref<SmartObject> VeskserverComm::retrieveSmartObjects(char const* query, XString* name)
{
  XString answer;
  callServerFunction(query, answer);
  return importAnswer(answer, name);
}

xcptref<SmartObject> VeskserverComm::retrieveSmartObjects(char const* query, char const* content,
                                                          unsigned long length)
{
  XString answer;
  callServerPutFunction(query, content, length, answer);
  return importAnswer(answer, nullptr);
}

xcptref<SmartObject> VeskserverComm::sendOperationRequest(xcptref<SmartObject> operation)
{
  XString text;
  operation->exportTo(text);

  XString query("&function=");
  query << kHandleOperation;
  XString answer;
  callServerPutFunction(query, text, text.getLength(), answer);
  VerifyIsOK(answer);
  // Only an operation the service has taken leaves the local database.
  modify(operation)->shatter();

  if (!IsExport(answer))
    return nullptr;
  XString name;
  xcptref<SmartObject> const imported = db.importFrom(answer, &name, nullptr);
  if (imported && !name.isEmpty())
    modify(imported)->setName(name);
  return imported;
}

xcptref<SmartObject> VeskserverComm::retrieveSyncBlock(XString revision, char const* function, char const* extra,
                                                       XString& name, unsigned long step)
{
  Stringer::MakeURLsafe(revision);
  XString query("&function=");
  query << (function ? function : "") << "&lastRevision=" << revision.getConst() << "&step="
        << static_cast<uint64_t>(step) << (extra ? extra : "");
  return retrieveSmartObjects(query, &name);
}

bool VeskserverComm::synchronizeBundle(xcptref<SyncedBundle> bundle, char const* function, char const* extra,
                                       XStringList* changed)
{
  return synchronizeBundle([&bundle](auto const& run) { run(bundle); }, function, extra, changed);
}

bool VeskserverComm::synchronizeBundle(BundleGuard const& guard, char const* function, char const* extra,
                                       XStringList* changed)
{
  return synchronize(guard, function, extra, changed, false);
}

std::vector<std::pair<XString, xcptref<SmartObject>>> VeskserverComm::fetchBundle(XString const& revision,
                                                                                   char const* function,
                                                                                   char const* extra)
{
  // The whole bundle comes block by block until the service sends its last revision. The steps
  // are counted here: the number of blocks the copy holds says nothing about the service's steps.
  std::vector<std::pair<XString, xcptref<SmartObject>>> steps;
  SmartTransaction receiving(db);
  for (unsigned long step = 0; steps.empty() || steps.back().second->isOfType(SmartBundleBlock::GetType()); ++step) {
    XString name;
    xcptref<SmartObject> const received = retrieveSyncBlock(revision, function, extra, name, step);
    steps.emplace_back(name, received);
  }
  return steps;
}

bool VeskserverComm::synchronize(BundleGuard const& guard, char const* function, char const* extra,
                                 XStringList* changed, bool followUp)
{
  for (;;) {
    XString revision;
    guard([&revision](xcptref<SyncedBundle> const& bundle) {
      revision = bundle->getLastRevision();
      return false;
    });
    std::vector<std::pair<XString, xcptref<SmartObject>>> const steps = fetchBundle(revision, function, extra);
    bool const full = steps.size() > 1;
    bool merged = false;
    guard([&](xcptref<SyncedBundle> const& bundle) {
      if (bundle->getLastRevision() != revision.getConst())
        return false;
      merged = true;
      SmartTransaction importing(db);
      if (!full) {
        uint32_t const known = changed ? changed->getLength() : 0;
        modify(bundle)->importRevisions(db, steps.front().second, changed);
        return !changed || changed->getLength() > known;
      }
      modify(bundle)->clearForFullTransfer();
      for (auto const& [stepName, stepObject] : steps)
        modify(bundle)->importNextStep(db, stepObject, stepName);
      return true;
    });
    if (!merged)
      continue;
    if (!full)
      return true;
    // What changed while the transfer ran.
    if (!followUp)
      synchronize(guard, function, extra, nullptr, true);
    return false;
  }
}

XString VeskserverComm::getPreferredNameFormat()
{
  XString member;
  copyIdentity(&member, nullptr);
  if (member.isEmpty())
    return XString(MemberProfile::kNameFormats[0]);
  return MemberProfile::GetNameFormat(db, member);
}

XString VeskserverComm::getPreferredNameFormatURL()
{
  XString format = getPreferredNameFormat();
  if (format.isEmpty())
    return format;
  Stringer::MakeURLsafe(format);
  XString parameter("&nameFormat=");
  parameter << format.getConst();
  return parameter;
}
