#pragma once
// What the Projects panel's tests share: jo's padlocks and compiled rights, the workflow centre's
// project bundle of "Sales" that the inbox takes in, the stand-in workflow centre answering on the
// post office's service, and a panel made as the workflow page makes it.
//
// jo's padlocks (identifier, label, rights jo holds):
//   1 "Read only"  read          2 "Keeper"  read, delete and add (no administrative right)
//   3 "Partners"   every right   4 "Elsewhere" no rights entry at all
#include "documents/window/tests/PadlockTestSupport.h"
#include "workflowdata/client/tests/BundleCentreTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "skillsdk/SkillSetManager.h"
#include "tests/support/ContactCentreStandIn.h"
#include "tests/support/WorkflowCentreStandIn.h"
#include "workflow/projects/ProjectListView.h"
#include "workflow/projects/ProjectsPanel.h"
#include "workflowdata/client/InboxUpdateMessages.h"
#include "workflowdata/client/ProjectBundle.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProjectSummary.h"

#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ProjectsPanelTest : public PadlockOfficeTest, protected BundleMasters
{
protected:
  using Fill = std::function<void(xcptref<SmartObject> const&)>;

  ProjectsPanelTest() : BundleMasters(session) {}

  void SetUp() override
  {
    PadlockOfficeTest::SetUp();
    for (char const* function : kBundleFunctions) {
      postOffice.on(function, [this](Request const& request) { return BundleMasters::answer(request); });
      postOffice.service().on(WorkflowCentreStandIn::kExpert, function,
                              [this](Request const& request) { return BundleMasters::answer(request); });
    }
    usePadlocks(
      [] {
        xcptref<SmartObject> const root(new SmartObject());
        AddPadlock(root, 1, "Read only", "c1", "red");
        AddPadlock(root, 2, "Keeper", "c1", "blue");
        AddPadlock(root, 3, "Partners", "c1");
        AddPadlock(root, 4, "Elsewhere", "c1", "green");
        return root;
      },
      {{1, DigitalFolderRights::kRead},
       {2, DigitalFolderRights::kRead | DigitalFolderRights::kDelete | DigitalFolderRights::kAdd},
       {3, 0x7f}});
    ASSERT_TRUE(startPadlockOffice());
    VedureraZeraruvInbox::InitializePrimary(session, "jo", "s3cret");
    VedureraZeraruv::SaveDepartment(session, "jo", "Sales", true);
    SkillSetManager::MagentDlg = &mainWindow;
    panel = makePanel(host);
  }

  void TearDown() override
  {
    host.reset();
    SkillSetManager::MagentDlg = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VedureraZeraruvInbox::Destroy();
    PadlockOfficeTest::TearDown();
  }

  // A panel put into a new host as the page does; it has taken in the padlocks.
  ProjectsPanel* makePanel(std::unique_ptr<QWidget>& into)
  {
    into = std::make_unique<QWidget>();
    into->resize(760, 520);
    ProjectsPanel::AddProjectsPanel(into.get(), inbox());
    auto* const made = into->findChild<ProjectsPanel*>();
    EXPECT_TRUE(made && runEventsUntil([made] { return made->mPadlockButton->menu()->actions().size() > 2; }));
    return made;
  }

  // The active projects' bundle of Sales holds the summary id under parent (0: none).
  void put(uint32_t id, uint32_t parent, char const* name, Fill const& fill = {})
  {
    std::string const key = keyOf("getProjectSummaries", "Sales", "", "Active");
    putProject(key, id, parent);
    xcptref<SyncedBundle> const bundle = master(key, ProjectBundle::GetType());
    SmartTransaction changing(session);
    xcptref<SmartObject> const summary = modify(bundle)->getBundledChildWithNameNoFail(XString(id, false).getConst());
    modify(summary)->setValue(ProjectSummary::kProjectName, name);
    if (fill)
      fill(summary);
    modify(bundle)->recordRevision(summary);
  }

  static Fill padlocks(char const* ids)
  {
    return [=](xcptref<SmartObject> const& summary) { modify(summary)->setValue(ProjectSummary::kPadlocks, ids); };
  }

  static Fill status(int32_t value, char const* ids = "")
  {
    return [=](xcptref<SmartObject> const& summary) {
      modify(summary)->setValue(ProjectSummary::kStatus, value);
      if (*ids)
        modify(summary)->setValue(ProjectSummary::kPadlocks, ids);
    };
  }

  // The inbox takes the bundle in and then satisfies done (by default: count projects).
  void deliver(uint32_t count, std::function<bool()> done = {})
  {
    xcptref<UpdateProjectBundleMessage> const message(new UpdateProjectBundleMessage());
    modify(message)->setValue(UpdateProjectBundleMessage::kDepartment, "Sales");
    modify(message)->setValue(UpdateProjectBundleMessage::kPrjStatus, "Active");
    DeliverToJo(postOffice, xcptref<Message>(message), "jo");
    ASSERT_TRUE(runEventsUntil([&] {
      xcptref<SmartObject> const all = inbox().getProjectSummaries();
      return all && all->getNumChildren() == count && (!done || done());
    }));
  }

  static VedureraZeraruvInbox& inbox() { return VedureraZeraruvInbox::Get(); }

  LegacyListViewItem* row(char const* id, ProjectListView* list = nullptr)
  {
    return (list ? list : panel->mProjectList)->getItemWithID(id);
  }

  // The main list's selection becomes exactly these projects, and the panel hears of it.
  void select(std::vector<char const*> const& ids)
  {
    panel->mProjectList->clearSelection();
    for (char const* id : ids) {
      ASSERT_NE(row(id), nullptr) << id;
      panel->mProjectList->setSelected(row(id), true);
    }
    panel->ProjectListSelectionChanged();
  }

  static std::vector<std::string> texts(LegacyListView* list)
  {
    std::vector<std::string> all;
    for (LegacyListViewItem* each = list->firstChild(); each; each = each->itemBelow())
      all.push_back(each->text(0).toStdString());
    return all;
  }

  // Answers every box by its button number, recording "caption / text".
  void answerBoxes(int index)
  {
    ModalQuestion::SetAnswerer([this, index](ModalQuestion const& question) {
      boxes.push_back(question.caption.toStdString() + " / " + question.text.toStdString());
      ModalQuestion::Answer given;
      given.index = index;
      given.button = index == 0 ? QMessageBox::Yes : QMessageBox::No;
      return given;
    });
  }

  ContactCentreStandIn contacts{postOffice.service()};
  WorkflowCentreStandIn centre{postOfficeServer.configPath(), postOffice.service()};
  QMainWindow mainWindow;
  std::unique_ptr<QWidget> host;
  ProjectsPanel* panel = nullptr;
  std::vector<std::string> boxes;
};
