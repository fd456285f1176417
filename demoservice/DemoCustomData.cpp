#include "demoservice/DemoCustomData.h"

#include "demoservice/DemoResourceCentre.h"
#include "objects/model/SmartObject.h"
#include "tests/support/ContactCentreStandIn.h"
#include "tests/support/StandInExportText.h"

#include <QString>

#include <initializer_list>
#include <mutex>
#include <vector>

using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

namespace
{

constexpr char const* kAssistantRecords = "PAplugins";

Answer notFound()
{
  return Answer::text("404 Not Found", "404 Not Found");
}

// The branches of a "ContactCentre~Contacts~<id>~CustomData~..." path; empty for any other path.
std::vector<std::string> branchesOf(std::string const& path)
{
  std::vector<std::string> branches;
  for (QString const& branch : QString::fromStdString(path).split(QLatin1Char('~')))
    branches.push_back(branch.toStdString());
  if (branches.size() < 4 || branches[0] != "ContactCentre" || branches[1] != "Contacts" || branches[3] != "CustomData")
    return {};
  return branches;
}

// The branch of root that branches names from index first on; null when one is missing.
xcptref<SmartObject> walk(xcptref<SmartObject> branch, std::vector<std::string> const& branches, size_t first)
{
  for (size_t i = first; i < branches.size() && branch; ++i)
    branch = branch->getChildWithName(branches[i].c_str());
  return branch;
}

// The records of the survey assistants: one survey of two sections.
void addSurveys(xcptref<SmartObject> const& records)
{
  struct Question
  {
    char const* text;
    std::initializer_list<char const*> answers;
  };
  struct Section
  {
    char const* name;
    std::initializer_list<Question> questions;
  };
  std::initializer_list<char const*> const scale = {"Very satisfied", "Satisfied", "Neutral", "Dissatisfied",
                                                    "Very dissatisfied"};
  Section const sections[] = {
      {"Our service",
       {{"How satisfied are you with the way we handled your matter?", scale},
        {"How satisfied are you with how quickly we answered your questions?", scale},
        {"Did we keep you informed about the progress of your matter?", {"Always", "Mostly", "Rarely", "Never"}}}},
      {"About you",
       {{"How did you hear about us?", {"A friend or colleague", "Another firm", "Our web site", "Advertising"}},
        {"Would you recommend us to others?", {"Yes", "No", "Not sure"}}}},
  };
  xcptref<SmartObject> const survey(new SmartObject());
  modify(survey)->setValue("Description", "Client satisfaction with the estates department, sent after a matter closes.");
  modify(survey)->setValue("Instructions", "Please answer each question. The survey takes about five minutes.");
  modify(survey)->setValue("TimeHours", uint16_t(0));
  modify(survey)->setValue("TimeMinutes", uint16_t(0));
  xcptref<SmartObject> const pools(new SmartObject());
  for (Section const& section : sections) {
    xcptref<SmartObject> const pool(new SmartObject());
    modify(pool)->setValue("PoolName", section.name);
    modify(pool)->setValue("QuestionsFromPool", uint16_t(section.questions.size()));
    modify(pool)->setValue("QuestionsDefaultWeight", uint16_t(1));
    modify(pool)->setValue("QuestionsPerPage", uint16_t(section.questions.size()));
    xcptref<SmartObject> const questions(new SmartObject());
    for (Question const& each : section.questions) {
      xcptref<SmartObject> const question(new SmartObject());
      modify(question)->setValue("QuestionText", each.text);
      modify(question)->setValue("Weight", uint16_t(1));
      xcptref<SmartObject> const answers(new SmartObject());
      for (char const* answer : each.answers)
        modify(answers)->setValue(modify(answers)->getUniqueChildName("Answer"), answer);
      modify(question)->addChild("Answers", answers);
      modify(questions)->addChild(modify(questions)->getUniqueChildName("Question"), question);
    }
    modify(pool)->addChild("Questions", questions);
    modify(pools)->addChild(modify(pools)->getUniqueChildName("Pool"), pool);
  }
  modify(survey)->addChild("QuestionPools", pools);
  modify(records)->setNode("Survey~Surveys~Client Satisfaction", survey);
}

} // namespace

xcptref<SmartObject> DemoCustomData::AssistantRecords()
{
  xcptref<SmartObject> const records(new SmartObject());
  addSurveys(records);
  return records;
}

struct DemoCustomData::State
{
  ContactCentreStandIn& contacts;
  std::mutex lock;
  // The export of the member's custom data, "PAplugins" its one child; kept as text, as the
  // contact centre keeps its records, since the answers are made on the service's threads.
  std::string own;

  explicit State(ContactCentreStandIn& centre) : contacts(centre)
  {
    xcptref<SmartObject> const data(new SmartObject());
    modify(data)->setName("CustomData");
    modify(data)->addChild(kAssistantRecords, AssistantRecords());
    own = standin::exportText(data);
  }

  Answer read(Request const& request)
  {
    std::vector<std::string> const branches = branchesOf(request.param("path"));
    if (branches.empty())
      return notFound();
    xcptref<SmartObject> branch;
    if (branches[2] == DemoResourceCentre::kMemberContact) {
      std::lock_guard<std::mutex> guard(lock);
      branch = walk(standin::importText(own), branches, 4);
    } else {
      std::string const stored = contacts.contact(branches[2]);
      branch = stored.empty() ? xcptref<SmartObject>() : walk(standin::importText(stored), branches, 3);
    }
    return branch ? Answer::text(standin::exportText(branch)) : notFound();
  }

  Answer write(Request const& request)
  {
    std::vector<std::string> const branches = branchesOf(request.param("path"));
    if (branches.empty() || branches[2] != DemoResourceCentre::kMemberContact)
      return Answer::text("200 OK");
    if (branches.size() < 5)
      return Answer::text("400 The path names no branch of the custom data.");
    xcptref<SmartObject> const branch = standin::importText(request.body);
    if (!branch)
      return Answer::text("400 The custom data could not be read.");
    std::string path;
    for (size_t i = 4; i < branches.size(); ++i)
      path += (path.empty() ? "" : "~") + branches[i];
    std::lock_guard<std::mutex> guard(lock);
    xcptref<SmartObject> const data = standin::importText(own);
    modify(data)->setNode(path.c_str(), branch);
    own = standin::exportText(data);
    return Answer::text("200 OK");
  }
};

DemoCustomData::DemoCustomData(ServiceStandIn& served, ContactCentreStandIn& contacts)
  : service(served), state(std::make_unique<State>(contacts))
{
  State* const store = state.get();
  service.on(ContactCentreStandIn::kCustomDataExpert, "getCustomData",
             [store](Request const& request) { return store->read(request); });
  service.on(ContactCentreStandIn::kCustomDataExpert, "updateCustomData",
             [store](Request const& request) { return store->write(request); });
}

DemoCustomData::~DemoCustomData()
{
  for (char const* function : {"getCustomData", "updateCustomData"})
    service.on(ContactCentreStandIn::kCustomDataExpert, function, [](Request const&) { return notFound(); });
}
