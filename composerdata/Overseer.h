#pragma once
// The process-wide keeper of the composer and performance data that came from the "Vevoruv"
// expert: the member's four report trees (binder, contact, performance and project reports),
// the performance meta tree (MetaGraph templates), the graph the member looks at, and the
// custom data last retrieved. It never talks to the server: it queues request messages in the
// outbox (OverseerMessages.h), whose handlers, when the member's dispatcher dispatches them,
// fetch the answer and hand the imported branch back here. Windows read the data through it and
// hear of replaced report trees through its callback lists.
//
// Every tree held is an imported branch linked under no parent; the overseer owns it and
// removes it from the database (shatter) when it lets it go. Of each report type two
// generations are kept: the current tree and the one the last set replaced, which a window may
// still show; that previous tree goes at the next get or set of its type.
//
// Threads: windows call the getters, setCurrentGraph, the requests and the callback
// operations on the GUI thread; the handlers call the setters, updateTree and setData on the
// dispatcher's task. One recursive lock guards the references; the report callbacks run
// outside it, the two single callbacks inside it (and may call back in).
#include "network/CallBacks.h"
#include "objects/model/xcptref.h"
#include "utility/CallBack.h"
#include "utility/XString.h"

#include <condition_variable>
#include <memory>
#include <mutex>

class Message;
class MetaGraph;
class SmartManager;
class SmartObject;

class Overseer
{
public:
  // Report types.
  static char const* const kBinderReportType;
  static char const* const kContactReportType;
  static char const* const kPerformanceReportType;
  static char const* const kProjectReportType;
  static char const* const kSkillset;
  // The expert and vendor code of every request of the composer data.
  static char const* const kSystem;
  static char const* const kVendor;
  // Tokens of composer texts.
  static char const* const kMemberToken;
  static char const* const kDepartmentToken;

  // The singleton. The first InitializePrimary makes it, which queues the request for the meta
  // tree (the outbox must exist); later calls change nothing. Get throws XException when there
  // is none. Destroy deletes it, once every hand-over in progress has ended (so a callback run
  // by a hand-over must not destroy it); without one it does nothing.
  static void InitializePrimary(SmartManager& db, char const* member, char const* password);
  static Overseer& Get();
  static bool IsInitialized();
  static void Destroy();
  // For the handlers: calls the instance's operation with tree, which Destroy waits for, and
  // returns true; false, and nothing called, when there is no instance.
  static bool HandOver(void (Overseer::*operation)(xcptref<SmartObject>), xcptref<SmartObject> tree);

  // Replaces every kMemberToken in text by member and, unless department is empty, every
  // kDepartmentToken by department. Needs no instance.
  static void ReplaceMagicTokens(XString& text, XString member, char const* department);

  // Removes every tree it holds from the database.
  virtual ~Overseer();
  Overseer(Overseer const&) = delete;
  Overseer& operator=(Overseer const&) = delete;

  // Report trees, one set of operations per type: get removes the previous tree, if any, and
  // gives the current one (null until one arrived); set makes the current tree the previous
  // one (removing the one before) and takes reports (null allowed), then runs the type's
  // callbacks with no argument, outside the lock. object must point to an XObject.
  xcptref<SmartObject> getBinderReports();
  void setBinderReports(xcptref<SmartObject> reports);
  void addBinderReportsUpdatedCB(void* object, CallBack::Method method, void const* argument);
  void removeBinderReportsUpdatedCBfor(void* object);
  xcptref<SmartObject> getContactReports();
  void setContactReports(xcptref<SmartObject> reports);
  void addContactReportsUpdatedCB(void* object, CallBack::Method method, void const* argument);
  void removeContactReportsUpdatedCBfor(void* object);
  xcptref<SmartObject> getPerformanceReports();
  void setPerformanceReports(xcptref<SmartObject> reports);
  void addPerformanceReportsUpdatedCB(void* object, CallBack::Method method, void const* argument);
  void removePerformanceReportsUpdatedCBfor(void* object);
  xcptref<SmartObject> getProjectReports();
  void setProjectReports(xcptref<SmartObject> reports);
  void addProjectReportsUpdatedCB(void* object, CallBack::Method method, void const* argument);
  void removeProjectReportsUpdatedCBfor(void* object);

  // Requests, answered later through the handlers: a report tree of type, the custom data at
  // path. Both queue a message from and to the member of the profile.
  void getReportsFromServer(char const* type);
  void getDataFromServer(XString path);

  // The graph shown in the performance manager; nothing is removed when it is replaced.
  xcptref<SmartObject> getCurrentGraph();
  void setCurrentGraph(xcptref<SmartObject> graph);

  // Deep clones of the meta tree and of the data (null when none is held). The caller owns the
  // clone: it works on it, never on the held tree, and shatters it when done.
  xcptref<MetaGraph> getTree();
  xcptref<SmartObject> getData();
  // Replace the held tree or data (the old one is removed) and run the single callback of
  // their kind inside the lock; null changes nothing. A tree that is no MetaGraph is refused
  // with the object model's typecast error before anything changes. When a tree replaces
  // another, the current graph becomes the new tree's child of the current graph's name, else
  // its first child; the first tree makes its first child current when none was set.
  void updateTree(xcptref<SmartObject> tree);
  void setData(xcptref<SmartObject> data);
  // Each replaces the single callback of its kind; there is no removal.
  void addUpdateMetaTreeCB(void* object, CallBack::Method method, void const* argument);
  void addRetrievedDataCB(void* object, CallBack::Method method, void const* argument);

protected:
  // Queues the request for the meta tree.
  Overseer(SmartManager& db, char const* member, char const* password);

private:
  // One report type: its current tree, the tree the last set pushed out, the windows' callbacks.
  struct ReportTrees
  {
    xcptref<SmartObject> current;
    xcptref<SmartObject> previous;
    CallBacks updated;
  };

  xcptref<SmartObject> getReports(ReportTrees& reports);
  void setReports(ReportTrees& reports, xcptref<SmartObject> tree);
  // Removes a held tree from the database and clears the reference (the lock held).
  void remove(xcptref<SmartObject>& tree);
  xcptref<SmartObject> cloneOf(xcptref<SmartObject> const& held);
  // Addresses message from and to member and queues it in the outbox.
  void queue(xcptref<Message> const& message, char const* member);
  // Removes every held tree; errors are logged.
  void removeAll();

  ReportTrees binderReports;
  ReportTrees contactReports;
  xcptref<SmartObject> currentGraph;
  xcptref<SmartObject> data;
  SmartManager& db;
  xcptref<SmartObject> tree;
  std::recursive_mutex lock;
  ReportTrees performanceReports;
  ReportTrees projectReports;
  std::unique_ptr<CallBack> retrievedDataCB;
  std::unique_ptr<CallBack> updateMetaTreeCB;

  static Overseer* Mprimary;
  // Guards Mprimary and the count of hand-overs in progress, whose end Destroy waits for.
  static std::mutex MprimaryLock;
  static int MhandOvers;
  static std::condition_variable MhandOversEnded;
  // Held for a whole InitializePrimary, so that two callers make one instance.
  static std::mutex MinitializeLock;
};
