#pragma once
// What the tests of the token and delivery windows share: the project windows' fixture (jo's
// office against the stand-in post office, whose service also answers as the digital-file store,
// and jo's workflow inbox) with the stand-in workflow centre on the same service, its token list
// answered as the test asks; new tasks, projects and actions linked nowhere.
#include "workflow/projects/tests/ProjectsTestSupport.h"

#include "tests/support/ResourceCentreStandIn.h"
#include "tests/support/WorkflowCentreStandIn.h"
#include "workflowdata/client/GetResourcesMessage.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QDialog>
#include <QLineEdit>

#include <utility>
#include <vector>

class TemplatesTest : public ProjectsTest
{
protected:
  void TearDown() override
  {
    ModalQuestion::SetDialogAnswerer(nullptr);
    ProjectsTest::TearDown();
  }

  // jo's resource cache: the department Tax with jo (contact c1) as its one resource. The
  // fixture that fills it destroys it in its TearDown.
  void fillResourceCache()
  {
    std::string const office = exportOf(&ResourceCentreTrees::taxOffice);
    postOffice.on("getResourceCache",
                  [office](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(office); });
    ResourceCache::InitializePrimary(session, "jo");
    DeliverToJo(postOffice, xcptref<Message>(new GetResourcesMessage()), "jo");
    ASSERT_TRUE(runEventsUntil([] { return ResourceCache::Get().hasData(); }));
    ASSERT_FALSE(ResourceCache::Get().isEmpty());
  }

  // The centre answers getTokenList with these tokens and descriptions.
  void answerTokens(std::vector<std::pair<char const*, char const*>> const& tokens)
  {
    centre.answerObjects("getTokenList", exportOf([&] {
                           xcptref<SmartObject> const answer(new SmartObject());
                           modify(answer)->setName("Answer");
                           for (auto const& [token, description] : tokens)
                             modify(answer)->setValue(token, description);
                           return answer;
                         }));
  }

  // The contacts sent with the last token request, as the query carries them.
  std::string lastContactsSent() const
  {
    std::vector<std::string> const queries = centre.queriesFor("getTokenList");
    return queries.empty() ? std::string("(none)") : queries.back();
  }

  xcptref<WorkflowTask> task(char const* name)
  {
    SmartTransaction making(session);
    xcptref<WorkflowTask> const made(new WorkflowTask());
    modify(made)->setName(name);
    return made;
  }

  // A delivery action with these attachments, linked nowhere.
  xcptref<Action> delivery(std::initializer_list<char const*> attachments)
  {
    SmartTransaction making(session);
    xcptref<Action> const made(new Action());
    modify(made)->setName("20070307");
    if (attachments.size() > 0) {
      xcptref<SmartObject> const collection = modify(made)->getDeliveryAttachmentsNoFail();
      for (char const* name : attachments)
        modify(collection)->setValue(name, name);
    }
    return made;
  }

  // Pieces of a project-templates tree: a plain branch and a template's summary.
  static xcptref<SmartObject> child(xcptref<SmartObject> const& parent, char const* name)
  {
    xcptref<SmartObject> const made(new SmartObject());
    modify(parent)->addChild(name, made);
    return made;
  }

  static void summary(xcptref<SmartObject> const& parent, char const* name, char const* projectName,
                      bool shared = false)
  {
    xcptref<ProjectSummary> const made(new ProjectSummary());
    modify(made)->setValue(ProjectSummary::kProjectName, projectName);
    if (shared)
      modify(made)->setValue(ProjectSummary::kStatus, uint8_t(ProjectSummary::kSharedBit));
    modify(parent)->addChild(name, made);
  }

  static void type(QLineEdit* field, QString const& text)
  {
    field->setText(text);
    emit field->textEdited(text);
  }

  WorkflowCentreStandIn centre{postOfficeServer.configPath(), postOffice.service()};
};
