/*
 * Holds the one overseer of the process, asks for its data by queued messages and swaps in the
 * trees that come back. InitializePrimary builds it, and its constructor queues the first request;
 * answers enter through HandOver, which calls a setter that takes the new tree, retires an old one
 * and runs callbacks. MprimaryLock guards the instance pointer and the count of hand-overs, while
 * each instance's recursive lock guards its trees. Destroy hides the instance, waits for running
 * hand-overs and only then deletes it.
 */
#include "composerdata/Overseer.h"

#include "composerdata/MetaGraph.h"
#include "composerdata/OverseerMessages.h"
#include "messengerdata/Outbox.h"
#include "network/Log.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "session/MemberProfile.h"
#include "utility/XException.h"

#include <exception>

char const* const Overseer::kBinderReportType = "BinderReports";
char const* const Overseer::kContactReportType = "ContactReports";
char const* const Overseer::kPerformanceReportType = "PerformanceReports";
char const* const Overseer::kProjectReportType = "ProjectReports";
char const* const Overseer::kSkillset = "Overseer";
char const* const Overseer::kSystem = "Vevoruv";
char const* const Overseer::kVendor = "Tormix";

Overseer* Overseer::Mprimary = nullptr;
std::mutex Overseer::MprimaryLock;
int Overseer::MhandOvers = 0;
std::condition_variable Overseer::MhandOversEnded;
std::mutex Overseer::MinitializeLock;

namespace {

// Deletes an overseer that still exists when the library is unloaded. Made after the statics
// above, so that it goes before them.
struct OverseerHolder
{
  ~OverseerHolder() { Overseer::Destroy(); }
} const overseerHolder;

} // namespace

void Overseer::InitializePrimary(SmartManager& db, char const* member, char const* password)
{
  std::lock_guard<std::mutex> initializing(MinitializeLock);
  if (IsInitialized())
    return;
  // Made first and recorded afterwards: IsInitialized stays false while the request is queued.
  Overseer* const made = new Overseer(db, member, password);
  // Locked only now, because IsInitialized above takes the same mutex, which is not recursive.
  std::lock_guard<std::mutex> guard(MprimaryLock);
  Mprimary = made;
}

// The lock covers finding the instance, not using it. Destroy waits for hand-overs but not for
// users of this reference, so it must not be used after Destroy.
Overseer& Overseer::Get()
{
  std::lock_guard<std::mutex> guard(MprimaryLock);
  if (!Mprimary)
    throw XException("The report overseer has not been started.");
  return *Mprimary;
}

bool Overseer::IsInitialized()
{
  std::lock_guard<std::mutex> guard(MprimaryLock);
  return Mprimary != nullptr;
}

void Overseer::Destroy()
{
  Overseer* destroyed;
  {
    std::unique_lock<std::mutex> guard(MprimaryLock);
    destroyed = Mprimary;
    // Cleared before the wait, so that new hand-overs find no instance and the count can only
    // fall.
    Mprimary = nullptr;
    // Waiting releases the mutex, which a finishing hand-over needs in order to count itself down.
    MhandOversEnded.wait(guard, [] { return MhandOvers == 0; });
  }
  // Done without the lock, as removing the trees is database work; with no instance this deletes
  // null, which does nothing.
  delete destroyed;
}

bool Overseer::HandOver(void (Overseer::*operation)(xcptref<SmartObject>), xcptref<SmartObject> tree)
{
  Overseer* target;
  {
    std::lock_guard<std::mutex> guard(MprimaryLock);
    if (!Mprimary)
      return false;
    target = Mprimary;
    // Counted under the same lock that read the pointer. Destroy therefore either sees this
    // hand-over and waits, or has already cleared the pointer and this call returned false.
    ++MhandOvers;
  }
  // Counted down also when the operation throws; the lock is free meanwhile, so that callbacks
  // and other threads may reach the overseer.
  struct HandOverEnd
  {
    ~HandOverEnd()
    {
      std::lock_guard<std::mutex> guard(MprimaryLock);
      // With two hand-overs running, the first to end brings the count to 1 and wakes nobody; the
      // second brings it to 0 and wakes Destroy.
      if (--MhandOvers == 0)
        MhandOversEnded.notify_all();
    }
  } const ended;
  (target->*operation)(tree);
  return true;
}

Overseer::Overseer(SmartManager& session, char const* member, char const* password) : db(session)
{
  xcptref<Message> request;
  {
    // Covers only the making of the message; it ends before queue opens a transaction of its own.
    SmartTransaction making(db);
    request = xcptref<Message>(new UpdatePerformanceMetaTreeMessage(member, password));
  }
  queue(request, member);
}

Overseer::~Overseer()
{
  updateMetaTreeCB.reset();
  retrievedDataCB.reset();
  removeAll();
}

void Overseer::removeAll()
{
  std::lock_guard<std::recursive_mutex> guard(lock);
  // References to the members themselves, so that each can be cleared. currentGraph is not among
  // them: the overseer refers to that graph but does not remove it.
  for (xcptref<SmartObject>* held :
       {&binderReports.current, &contactReports.current, &data, &tree, &binderReports.previous,
        &contactReports.previous, &performanceReports.previous, &projectReports.previous,
        &performanceReports.current, &projectReports.current}) {
    if (!*held)
      continue;
    // Inside the loop, so one tree that fails does not keep the others from being removed, and no
    // such error leaves the destructor.
    try {
      remove(*held);
    } catch (std::exception const& error) {
      // A database that has gone keeps what it holds; its garbage collection takes the branch.
      Log() << "The report overseer could not remove a tree: " << error.what();
      *held = nullptr;
    }
  }
}

void Overseer::remove(xcptref<SmartObject>& held)
{
  if (!held)
    return;
  {
    SmartTransaction removing(db);
    modify(held)->shatter();
  }
  // Reached only when the removal went through. If shatter throws, the reference stays set, which
  // is why removeAll clears it in its handler.
  held = nullptr;
}

void Overseer::queue(xcptref<Message> const& message, char const* member)
{
  {
    SmartTransaction addressing(db);
    // Declared after the transaction and so destroyed before it; both have ended when the message
    // goes to the outbox.
    xcptref<Message>::WriteAccess const writing(message);
    writing->setRecipient(member);
    writing->setSender(member);
  }
  Outbox::Get().saveMessageToOutbox(message);
}

// Report trees ------------------------------------------------------------------------------

xcptref<SmartObject> Overseer::getReports(ReportTrees& reports)
{
  std::lock_guard<std::recursive_mutex> guard(lock);
  // Asking for the current tree gives up the previous one, so a window must have let go of the old
  // tree before it calls this.
  remove(reports.previous);
  return reports.current;
}

void Overseer::setReports(ReportTrees& reports, xcptref<SmartObject> reportTree)
{
  {
    std::lock_guard<std::recursive_mutex> guard(lock);
    // Setting A, B and C in turn leaves B as previous after C, and A is removed then. If current
    // is null, previous stays as it is: after B and then null, a following C still leaves B there.
    if (reports.current) {
      remove(reports.previous);
      reports.previous = reports.current;
    }
    reports.current = reportTree;
  }
  // With the lock released, a callback may wait for another thread that uses the overseer without
  // a deadlock. Another set can come in between, so a callback should fetch the tree anew.
  reports.updated.execute();
}

// Writes the four public operations of one report type. Name is pasted into the method names and
// member is the field they work on: Binder with binderReports gives getBinderReports,
// setBinderReports, addBinderReportsUpdatedCB and removeBinderReportsUpdatedCBfor.
#define OVERSEER_REPORT_OPERATIONS(Name, member)                                                   \
  xcptref<SmartObject> Overseer::get##Name##Reports()                                              \
  {                                                                                                \
    return getReports(member);                                                                     \
  }                                                                                                \
  void Overseer::set##Name##Reports(xcptref<SmartObject> reports)                                  \
  {                                                                                                \
    setReports(member, reports);                                                                   \
  }                                                                                                \
  void Overseer::add##Name##ReportsUpdatedCB(void* object, CallBack::Method method,                \
                                             void const* argument)                                 \
  {                                                                                                \
    member.updated.add(object, method, argument);                                                  \
  }                                                                                                \
  void Overseer::remove##Name##ReportsUpdatedCBfor(void* object)                                   \
  {                                                                                                \
    member.updated.removeFor(object);                                                              \
  }

OVERSEER_REPORT_OPERATIONS(Binder, binderReports)
OVERSEER_REPORT_OPERATIONS(Contact, contactReports)
OVERSEER_REPORT_OPERATIONS(Performance, performanceReports)
OVERSEER_REPORT_OPERATIONS(Project, projectReports)

#undef OVERSEER_REPORT_OPERATIONS

// Requests ----------------------------------------------------------------------------------

void Overseer::getReportsFromServer(char const* type)
{
  XString const member = MemberProfile::GetMemberName(db, true);
  xcptref<Message> request;
  {
    SmartTransaction making(db);
    request = xcptref<Message>(new RetrieveReportTreeMessage(type));
  }
  queue(request, member);
}

void Overseer::getDataFromServer(XString path)
{
  XString const member = MemberProfile::GetMemberName(db, true);
  xcptref<Message> request;
  {
    SmartTransaction making(db);
    request = xcptref<Message>(new RetrieveCustomDataMessage());
    // The path of the wanted data travels as the message's subject, set in the same transaction
    // that makes the message.
    modify(request)->setSubject(path);
  }
  queue(request, member);
}

// The current graph, the meta tree and the data -----------------------------------------------

xcptref<SmartObject> Overseer::getCurrentGraph()
{
  std::lock_guard<std::recursive_mutex> guard(lock);
  return currentGraph;
}

void Overseer::setCurrentGraph(xcptref<SmartObject> graph)
{
  std::lock_guard<std::recursive_mutex> guard(lock);
  currentGraph = graph;
}

xcptref<SmartObject> Overseer::cloneOf(xcptref<SmartObject> const& held)
{
  if (!held)
    return nullptr;
  SmartTransaction cloning(db);
  // The clone is complete before the transaction ends, since locals are destroyed after the return
  // value is made.
  return held->deepClone(true);
}

xcptref<MetaGraph> Overseer::getTree()
{
  std::lock_guard<std::recursive_mutex> guard(lock);
  // The conversion fits because updateTree lets in only trees derived from MetaGraph.
  return xcptref<MetaGraph>(cloneOf(tree));
}

xcptref<SmartObject> Overseer::getData()
{
  std::lock_guard<std::recursive_mutex> guard(lock);
  return cloneOf(data);
}

void Overseer::updateTree(xcptref<SmartObject> newTree)
{
  if (!newTree)
    return;
  if (!newTree->isDerivedFrom(MetaGraph::GetType()))
    ThrowBadXcptRefTypecast(newTree.getHandle(), MetaGraph::self_class);
  std::lock_guard<std::recursive_mutex> guard(lock);
  // The name of the graph shown, read before its tree may go.
  XString shown;
  // Noted now, because remove clears tree and the test further down could no longer tell a first
  // tree from a replacement.
  bool const replacing = bool(tree);
  if (replacing && currentGraph)
    currentGraph->getName(shown);
  remove(tree);
  tree = newTree;
  // A first tree leaves a graph that is already set alone. On a replacement, if the graph shown
  // was "Risk", the new tree's child "Risk" takes over, or its first child when it has none of
  // that name. The old graph cannot stay, as its tree has been removed.
  if (replacing || !currentGraph) {
    xcptref<SmartObject> successor;
    if (!shown.isEmpty())
      successor = tree->getChildWithName(shown);
    if (!successor)
      successor = tree->getFirstAbstractChild(nullptr);
    currentGraph = successor;
  }
  if (updateMetaTreeCB)
    updateMetaTreeCB->execute();
}

void Overseer::setData(xcptref<SmartObject> newData)
{
  if (!newData)
    return;
  std::lock_guard<std::recursive_mutex> guard(lock);
  // If the removal throws, the new data is not taken and the old reference remains.
  remove(data);
  data = newData;
  if (retrievedDataCB)
    retrievedDataCB->execute();
}

void Overseer::addUpdateMetaTreeCB(void* object, CallBack::Method method, void const* argument)
{
  std::lock_guard<std::recursive_mutex> guard(lock);
  // The callback stays until another replaces it or the overseer goes, so object must remain valid
  // that long.
  updateMetaTreeCB = std::make_unique<CallBack>(object, method, argument);
}

void Overseer::addRetrievedDataCB(void* object, CallBack::Method method, void const* argument)
{
  std::lock_guard<std::recursive_mutex> guard(lock);
  retrievedDataCB = std::make_unique<CallBack>(object, method, argument);
}
