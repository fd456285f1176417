#pragma once
// The performance-manager skill set's part that the window leaves to its host: the Overseer's
// meta-tree and data callbacks become events 1000 and 1001, and a file to import is set before
// event 1002. The Overseer keeps its callbacks for its lifetime: the host must outlive it.
#include "composerdata/Overseer.h"
#include "performance/PerformanceManagerDlg.h"
#include "skillsdk/AnswerTarget.h"
#include "skillsdk/SkillSet.h"
#include "utility/XObject.h"

#include <QEvent>

#include <atomic>
#include <string>

class GraphWindowHost : public XObject
{
public:
  explicit GraphWindowHost(PerformanceManagerDlg* window) : window(window), target(window)
  {
    Overseer& overseer = Overseer::Get();
    overseer.addUpdateMetaTreeCB(this, static_cast<CallBack::Method>(&GraphWindowHost::treeUpdated), nullptr);
    overseer.addRetrievedDataCB(this, static_cast<CallBack::Method>(&GraphWindowHost::dataRetrieved), nullptr);
  }

  void importFile(std::string const& path)
  {
    window->importPath = path.c_str();
    target.post(new QEvent(QEvent::Type(PerformanceManagerDlg::kImportEvent)));
  }

  std::atomic<int> trees{0};
  std::atomic<int> data{0};

private:
  // Both run on the dispatcher's task.
  void treeUpdated(void const*)
  {
    ++trees;
    target.post(new QEvent(QEvent::Type(PerformanceManagerDlg::kTreeUpdatedEvent)));
  }
  void dataRetrieved(void const*)
  {
    ++data;
    target.post(new QEvent(QEvent::Type(PerformanceManagerDlg::kDataRetrievedEvent)));
  }

  PerformanceManagerDlg* window;
  AnswerTarget target;
};

// The skill set that hosts the window: its database is the program's.
class HostSkillSet : public SkillSet
{
};
