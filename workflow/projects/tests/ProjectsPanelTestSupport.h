#pragma once
// What the Projects panel's tests share: jo's padlocks and compiled rights, the workflow centre's
// project bundle of "Sales" that the inbox takes in, the stand-in workflow centre answering on the
// post office's service, and a panel made as the workflow page makes it.
//
// jo's padlocks (identifier, label, rights jo holds):
//   1 "Read only"  read          2 "Keeper"  read, delete and add (no administrative right)
//   3 "Partners"   every right   4 "Elsewhere" no rights entry at all
#include "workflow/projects/tests/SalesProjectsTestSupport.h"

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

class ProjectsPanelTest : public SalesProjectsTest
{
protected:
  void SetUp() override
  {
    SalesProjectsTest::SetUp();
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
    SalesProjectsTest::TearDown();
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

  static Fill status(int32_t value, char const* ids = "")
  {
    return [=](xcptref<SmartObject> const& summary) {
      modify(summary)->setValue(ProjectSummary::kStatus, value);
      if (*ids)
        modify(summary)->setValue(ProjectSummary::kPadlocks, ids);
    };
  }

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
