#include "demoservice/DemoCustomData.h"

#include "demoservice/DemoResourceCentre.h"
#include "demoservice/DemoStateFile.h"

#include "assistants/education/exams/Exam.h"
#include "assistants/education/exams/Question.h"
#include "assistants/education/exams/QuestionPool.h"
#include "objects/model/SmartObject.h"
#include "services/contactcentre/ContactCentreServer.h"
#include "services/digitalfile/DigitalFileServer.h"
#include "services/ExportText.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <vector>

using Answer = ServiceServer::Answer;
using Request = ServiceServer::Request;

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

// An exam or survey as the designers store it: sections "Pool", "Pool_0", ..., each with its questions
// "Question", "Question_0", ... and their answers "Answer", "Answer_0", ...; an exam's first answer is
// the correct one, a survey has none.
struct DemoQuestion
{
  char const* text;
  std::vector<char const*> answers;
};

struct DemoSection
{
  char const* name;
  // Null for none.
  char const* instructions;
  uint16_t fromPool;
  uint16_t perPage;
  std::vector<DemoQuestion> questions;
};

struct DemoTest
{
  char const* description;
  char const* instructions;
  uint16_t minutes;
  uint16_t weight;
  // Graded: a passing score, results shown and a correct answer per question.
  bool graded;
  bool scatterAnswers;
  std::vector<DemoSection> sections;
};

// The n-th unique name of a base: "Pool", "Pool_0", "Pool_1", ...
std::string numbered(char const* base, size_t n)
{
  return n == 0 ? std::string(base) : std::string(base) + "_" + std::to_string(n - 1);
}

xcptref<SmartObject> demoTest(DemoTest const& test)
{
  xcptref<SmartObject> const exam(new SmartObject());
  modify(exam)->setValue(Exam::kDescription, test.description);
  modify(exam)->setValue(Exam::kInstructions, test.instructions);
  modify(exam)->setValue(Exam::kTimeHours, uint16_t(test.minutes / 60));
  modify(exam)->setValue(Exam::kTimeMinutes, uint16_t(test.minutes % 60));
  if (test.scatterAnswers)
    modify(exam)->setValue(Exam::kScatterAnswers, true);
  if (test.graded) {
    modify(exam)->setValue(Exam::kPassingScore, uint16_t(70));
    modify(exam)->setValue(Exam::kResultsPassFail, true);
    modify(exam)->setValue(Exam::kResultsScore, true);
  }
  xcptref<SmartObject> const pools(new SmartObject());
  for (size_t s = 0; s < test.sections.size(); ++s) {
    DemoSection const& section = test.sections[s];
    xcptref<SmartObject> const pool(new SmartObject());
    modify(pool)->setValue(QuestionPool::kPoolName, section.name);
    if (section.instructions)
      modify(pool)->setValue(QuestionPool::kInstructions, section.instructions);
    modify(pool)->setValue(QuestionPool::kQuestionsFromPool, section.fromPool);
    modify(pool)->setValue(QuestionPool::kQuestionsDefaultWeight, test.weight);
    modify(pool)->setValue(QuestionPool::kQuestionsPerPage, section.perPage);
    xcptref<SmartObject> const questions(new SmartObject());
    for (size_t q = 0; q < section.questions.size(); ++q) {
      DemoQuestion const& demo = section.questions[q];
      xcptref<SmartObject> const question(new SmartObject());
      modify(question)->setValue(Question::kQuestionText, demo.text);
      modify(question)->setValue(Question::kWeight, test.weight);
      if (test.graded)
        modify(question)->setValue(Question::kCorrectAnswer, demo.answers.front());
      xcptref<SmartObject> const answers(new SmartObject());
      for (size_t a = 0; a < demo.answers.size(); ++a)
        modify(answers)->setValue(numbered(Question::kAnswerBaseName, a).c_str(), demo.answers[a]);
      modify(question)->addChild(Question::kAnswers, answers);
      modify(questions)->addChild(numbered(QuestionPool::kQuestionBaseName, q).c_str(), question);
    }
    modify(pool)->addChild(QuestionPool::kQuestions, questions);
    modify(pools)->addChild(numbered(Exam::kPoolBaseName, s).c_str(), pool);
  }
  modify(exam)->addChild(Exam::kQuestionPools, pools);
  return exam;
}

// The records of the exam designer: two exams.
void addExams(xcptref<SmartObject> const& records)
{
  xcptref<SmartObject> const exams(new SmartObject());
  modify(exams)->addChild(
      "Algebra Basics",
      demoTest({"First-term algebra: equations and word problems", Exam::kDefaultInstructions, 45, 5, true, true,
                {{"Linear Equations", "Solve each equation for x.", 3, 1,
                  {{"Solve for x: 2x + 3 = 11", {"4", "7", "5.5", "8"}},
                   {"Solve for x: 5x - 10 = 0", {"2", "-2", "10", "0.5"}},
                   {"Solve for x: x / 4 = 3", {"12", "0.75", "7", "1"}},
                   {"Which value of x makes 3(x - 1) = 9 true?", {"4", "3", "2", "10"}}}},
                 {"Word Problems", "Read each problem carefully before you choose.", 2, 1,
                  {{"A book costs $12 and a pen costs $3. How much do two books and one pen cost?",
                    {"$27", "$15", "$24", "$30"}},
                   {"A train travels 180 km in 3 hours. What is its average speed?",
                    {"60 km/h", "90 km/h", "540 km/h", "45 km/h"}},
                   {"Anna is twice as old as Ben. Ben is 7. How old is Anna?", {"14", "9", "21", "7"}}}}}}));
  modify(exams)->addChild(
      "World Geography",
      demoTest({"Capitals, rivers and mountains of the world", Exam::kDefaultInstructions, 30, 5, true, false,
                {{"Capitals", "Choose the capital city of each country.", 3, 1,
                  {{"What is the capital of Canada?", {"Ottawa", "Toronto", "Vancouver", "Montreal"}},
                   {"What is the capital of Australia?", {"Canberra", "Sydney", "Melbourne", "Perth"}},
                   {"What is the capital of Kenya?", {"Nairobi", "Mombasa", "Kampala", "Addis Ababa"}}}},
                 {"Rivers and Mountains", "One answer is correct for each question.", 2, 1,
                  {{"Which is the longest river in South America?", {"The Amazon", "The Orinoco", "The Parana"}},
                   {"On which continent is Mount Kilimanjaro?", {"Africa", "Asia", "South America"}},
                   {"Which river flows through Vienna, Budapest and Belgrade?",
                    {"The Danube", "The Rhine", "The Elbe"}}}}}}));
  modify(records)->setNode("Education~Exams", exams);
}

// The records of the survey assistants: one survey of two sections.
void addSurveys(xcptref<SmartObject> const& records)
{
  std::vector<char const*> const scale = {"Very satisfied", "Satisfied", "Neutral", "Dissatisfied",
                                          "Very dissatisfied"};
  xcptref<SmartObject> const surveys(new SmartObject());
  modify(surveys)->addChild(
      "Client Satisfaction",
      demoTest({"Client satisfaction with the estates department, sent after a matter closes.",
                "Please answer each question. The survey takes about five minutes.", 0, 1, false, false,
                {{"Our service", nullptr, 3, 3,
                  {{"How satisfied are you with the way we handled your matter?", scale},
                   {"How satisfied are you with how quickly we answered your questions?", scale},
                   {"Did we keep you informed about the progress of your matter?",
                    {"Always", "Mostly", "Rarely", "Never"}}}},
                 {"About you", nullptr, 2, 2,
                  {{"How did you hear about us?", {"A friend or colleague", "Another firm", "Our web site", "Advertising"}},
                   {"Would you recommend us to others?", {"Yes", "No", "Not sure"}}}}}}));
  modify(records)->setNode("Survey~Surveys", surveys);
}

} // namespace

xcptref<SmartObject> DemoCustomData::AssistantRecords()
{
  xcptref<SmartObject> const records(new SmartObject());
  addExams(records);
  addSurveys(records);
  return records;
}

struct DemoCustomData::State
{
  ContactCentreServer& contacts;
  DigitalFileServer& files;
  std::mutex lock;
  // The export of the member's custom data, "PAplugins" its one child; kept as text, as the
  // contact centre keeps its records, since the answers are made on the service's threads.
  std::string own;

  State(ContactCentreServer& centre, DigitalFileServer& store) : contacts(centre), files(store)
  {
    xcptref<SmartObject> const data(new SmartObject());
    modify(data)->setName("CustomData");
    modify(data)->addChild(kAssistantRecords, AssistantRecords());
    own = services::exportText(data);
  }

  // The contacts' custom data written since the start, as the exports of their "CustomData"
  // branches by contact; a contact written to no more reads what its stored record holds.
  std::map<std::string, std::string> written;

  Answer read(Request const& request)
  {
    std::vector<std::string> const branches = branchesOf(request.param("path"));
    if (branches.empty())
      return notFound();
    xcptref<SmartObject> branch;
    std::lock_guard<std::mutex> guard(lock);
    if (branches[2] == DemoResourceCentre::kMemberContactID)
      branch = walk(services::importText(own), branches, 4);
    else
      branch = walk(contactData(branches[2]), branches, 4);
    return branch ? Answer::text(services::exportText(branch)) : notFound();
  }

  Answer write(Request const& request)
  {
    if (request.hasParam("digitalFilePath"))
      return writeDocuments(request);
    std::vector<std::string> const branches = branchesOf(request.param("path"));
    if (branches.size() < 5)
      return Answer::text("400 The path names no branch of the custom data.");
    xcptref<SmartObject> branch;
    try {
      branch = services::importText(request.body);
    } catch (std::exception const&) {
      // A damaged export is no branch either.
    }
    if (!branch)
      return Answer::text("400 The custom data could not be read.");
    std::string path;
    for (size_t i = 4; i < branches.size(); ++i)
      path += (path.empty() ? "" : "~") + branches[i];
    std::lock_guard<std::mutex> guard(lock);
    bool const member = branches[2] == DemoResourceCentre::kMemberContactID;
    xcptref<SmartObject> const data = member ? services::importText(own) : contactData(branches[2]);
    if (!data)
      return notFound();
    // What the branch held before is replaced, as the hosted service does.
    if (branches.size() == 5)
      modify(data)->replaceChild(path.c_str(), branch);
    else
      modify(data)->replaceBranch(path.c_str(), branch);
    (member ? own : written[branches[2]]) = services::exportText(data);
    return Answer::text("200 OK");
  }

private:
  // A document's custom data, "contact:folder~name" its path; kept with the store's items.
  Answer writeDocuments(Request const& request)
  {
    std::string const path = request.param("digitalFilePath");
    size_t const colon = path.find(':');
    if (colon == std::string::npos)
      return Answer::text("400 The path names no document.");
    if (!files.putCustomData(path.substr(0, colon), path.substr(colon + 1), request.body))
      return Answer::text("404 Not Found", "404 Not Found");
    DemoStateFile::NoteChanged(DemoStateFile::kDigitalFiles);
    return Answer::text("200 OK");
  }

  // Under the lock: the contact's "CustomData" branch as written, else as its record holds it (a
  // new empty one when it holds none); null for a contact the centre does not know.
  xcptref<SmartObject> contactData(std::string const& id)
  {
    auto const found = written.find(id);
    if (found != written.end())
      return services::importText(found->second);
    std::string const stored = contacts.contact(id);
    if (stored.empty())
      return {};
    xcptref<SmartObject> data = services::importText(stored)->getChildWithName("CustomData");
    if (!data) {
      data = xcptref<SmartObject>(new SmartObject());
      modify(data)->setName("CustomData");
    }
    return data;
  }
};

DemoCustomData::DemoCustomData(ServiceServer& served, ContactCentreServer& contacts, DigitalFileServer& files)
  : service(served), state(std::make_unique<State>(contacts, files))
{
  State* const store = state.get();
  service.on(ContactCentreServer::kCustomDataExpert, "getCustomData",
             [store](Request const& request) { return store->read(request); });
  service.on(ContactCentreServer::kCustomDataExpert, "updateCustomData",
             [store](Request const& request) { return store->write(request); });
}

DemoCustomData::~DemoCustomData()
{
  for (char const* function : {"getCustomData", "updateCustomData"})
    service.on(ContactCentreServer::kCustomDataExpert, function, [](Request const&) { return notFound(); });
}
