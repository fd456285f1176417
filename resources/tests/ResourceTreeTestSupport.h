#pragma once
// What the resource manager's widget tests share: jo's resource cache filled through the real round
// trip with the stand-in post office and resource centre, offscreen widgets, and the drags the
// views start, caught without running a drag loop.
#include "workflowdata/client/tests/ResourceCacheTestSupport.h"

#include "resources/QtUriDrag.h"

#include "controls/DragStarter.h"
#include "platform/modal/ModalQuestion.h"
#include "objects/model/SmartRoot.h"
#include "objects/model/SmartTransaction.h"
#include "workflowdata/client/ResourceCentreAPI.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "session/tests/SessionTestSupport.h"
#include "skillsdk/tests/SkillSetTestSupport.h"
#include "tests/support/WidgetTestSupport.h"

#include <QMimeData>
#include <QPixmap>
#include <QStringList>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ResourceWidgetTest : public ResourceCacheTest
{
protected:
  ResourceWidgetTest() { ensureWidgetApplication(); }

  void SetUp() override
  {
    ResourceCacheTest::SetUp();
    ProgramDatabase::use(&session);
    MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
    VedureraZeraruvInbox::InitializePrimary(session, "jo", "s3cret");
    for (char const* function : {"changeTasksPriority", "deleteResource", "transferAllMemberTasksTo"})
      postOffice.service().on(ResourceCentreAPI::kServerSystem, function, [this, function](ServiceStandIn::Request const& r) {
        std::lock_guard<std::mutex> guard(centreLock);
        centreCalls.push_back(std::string(function) + (function[0] == 't' ? "&member=" + r.param("member") : query(r)));
        auto const answer = centreAnswers.find(function);
        // A refusal comes as the HTTP status, as the service refuses.
        std::string const text = answer == centreAnswers.end() ? "200 OK" : answer->second;
        return ServiceStandIn::Answer::text(text, text);
      });
    DragStarter::Set([this](QWidget* source, QMimeData* data, QPixmap const& pixmap) {
      drags.emplace_back(data);
      dragSources.push_back(source);
      dragPixmaps.push_back(pixmap);
    });
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      asked.push_back({question.caption.toStdString(), question.text.toStdString()});
      return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
    });
  }

  void TearDown() override
  {
    ModalQuestion::SetAnswerer(nullptr);
    DragStarter::Set(nullptr);
    VedureraZeraruvInbox::Destroy();
    ProgramDatabase::use(nullptr);
    MemberProfileState::reset();
    ResourceCacheTest::TearDown();
  }

  // jo's cache filled with that office (the office of Tax and Estates, Everyone and Partners by
  // default).
  void fillCache(std::string const& tree = office())
  {
    answer(tree);
    startCache();
    deliverWatch();
    ASSERT_TRUE(ResourceCache::Get().hasData());
  }

  // A direct request's own part of the query: from after "&function=<name>" up to the identity.
  static std::string query(ServiceStandIn::Request const& request)
  {
    std::string const& all = request.query;
    size_t const function = all.find("&function=");
    size_t const start = function == std::string::npos ? std::string::npos : all.find('&', function + 1);
    size_t const end = all.find("&login=");
    if (start == std::string::npos || (end != std::string::npos && start > end))
      return std::string();
    return all.substr(start, end == std::string::npos ? std::string::npos : end - start);
  }

  // A folder of task summaries under the database's root.
  xcptref<SmartObject> addTasksFolder()
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const folder(new SmartObject());
    modify(session.getRoot())->addChild("tasks", folder);
    return folder;
  }

  // A summary in the folder, from jo's colleague Jo Smith, in the project "Estate of Lee".
  void addSummary(xcptref<SmartObject> const& folder, uint32_t id, char const* name, double priority)
  {
    SmartTransaction making(session);
    xcptref<TaskSummary> const made(new TaskSummary());
    {
      xcptref<TaskSummary>::WriteAccess const w(made);
      w->setValue(TaskSummary::kTaskID, id);
      w->setTaskName(name);
      w->setProjectName("Estate of Lee");
      w->setPriority(priority);
      w->setAssigner("smith");
      w->setAssignerFirstName("Jo");
      w->setAssignerLastName("Smith");
    }
    modify(folder)->addChild(std::to_string(id).c_str(), made);
  }

  // The entries of the last drag started, read under its own type.
  QStringList lastDragEntries() const
  {
    QStringList entries;
    if (auto const* const drag = drags.empty() ? nullptr : dynamic_cast<QtUriDrag const*>(drags.back().get()))
      QtUriDrag::decodeToUnicodeUris(drag, entries, drag->mimeType());
    return entries;
  }

  // The resource centre's answer and HTTP status to a function from now on ("200 OK" unless set).
  void answerCentre(char const* function, std::string const& text)
  {
    std::lock_guard<std::mutex> guard(centreLock);
    centreAnswers[function] = text;
  }

  // The functions that reached the resource centre in order, each with its own part of the query.
  std::vector<std::string> calls()
  {
    std::lock_guard<std::mutex> guard(centreLock);
    return centreCalls;
  }

  std::vector<AskedQuestion> asked;
  std::vector<std::unique_ptr<QMimeData>> drags;
  std::mutex centreLock;
  std::vector<std::string> centreCalls;
  std::map<std::string, std::string> centreAnswers;
  std::vector<QWidget*> dragSources;
  std::vector<QPixmap> dragPixmaps;
};
