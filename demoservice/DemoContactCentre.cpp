#include "demoservice/DemoContactCentre.h"

#include "demoservice/DemoPostOffice.h"
#include "demoservice/DemoResourceCentre.h"

#include "assistants/education/exams/Exam.h"
#include "assistants/education/exams/Question.h"
#include "assistants/education/exams/QuestionPool.h"
#include "tests/support/StandInExportText.h"

#include "objects/model/SmartObject.h"
#include "officedata/contacts/Contact.h"
#include "tests/support/ContactCentreStandIn.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

char const* const DemoContactCentre::kClientSitePath = "/Vesk/clientsite";

namespace
{
using Request = ServiceStandIn::Request;
using Answer = ServiceStandIn::Answer;

// The other executive of the firm, a member without a contact record of its own here.
char const kColleague[] = "2002";

// The clients with credit-repair records filled in.
char const kApplicantClient[] = "1001";
char const kCoApplicantClient[] = "1003";

struct CreditItem
{
  uint32_t reported;
  char const* bureau;
  char const* accountType;
  char const* company;
  char const* accountNo;
  char const* balance;
  char const* action;
};

xcptref<SmartObject> creditItems(std::initializer_list<CreditItem> items)
{
  xcptref<SmartObject> const all(new SmartObject());
  char name[16];
  int number = 0;
  for (CreditItem const& item : items)
  {
    xcptref<SmartObject> const entry(new SmartObject());
    modify(entry)->setValue("ReportedDate", item.reported);
    modify(entry)->setValue("Bureau", item.bureau);
    modify(entry)->setValue("AccountType", item.accountType);
    modify(entry)->setValue("CompanyName", item.company);
    modify(entry)->setValue("AccountNo", item.accountNo);
    modify(entry)->setValue("Balance", item.balance);
    modify(entry)->setValue("Action", item.action);
    std::snprintf(name, sizeof name, "%08d", ++number);
    modify(all)->addChild(name, entry);
  }
  return all;
}

xcptref<SmartObject> applicantRecord()
{
  xcptref<SmartObject> const record(new SmartObject());
  modify(record)->setValue("PreviousAddress~Address1", "12 Old Mill Road");
  modify(record)->setValue("PreviousAddress~City", "Shelbyville");
  modify(record)->setValue("PreviousAddress~State", "IL");
  modify(record)->setValue("PreviousAddress~Zip", "62565");
  modify(record)->setValue("CreditScore~EquiFax", uint16_t(612));
  modify(record)->setValue("CreditScore~Experian", uint16_t(598));
  modify(record)->setValue("CreditScore~TransUnion", uint16_t(634));
  modify(record)->addChild(
      "CreditItems",
      creditItems({{20260310, "EquiFax", "Credit Card", "First Springfield Bank", "4411-02", "1250", "Was never late"},
                   {20260310, "Experian", "Auto Loan", "Capital Motors Credit", "AL-7781", "8400",
                    "Balance was paid in full"},
                   {20260402, "Trans Union", "Collection", "Ogdenville Recovery", "C-5523", "310",
                    "Remove, not my account"}}));
  return record;
}

xcptref<SmartObject> coApplicantRecord()
{
  xcptref<SmartObject> const record(new SmartObject());
  xcptref<Contact> const person(new Contact());
  modify(person)->setFirstName("Luis");
  modify(person)->setLastName("Diaz");
  modify(person)->setValue(Contact::kBirthDate, uint32_t(19790614));
  modify(record)->addChild("Contact", person);
  modify(record)->setValue("CreditScore~EquiFax", uint16_t(655));
  modify(record)->addChild("CreditItems", creditItems({{20260415, "Experian", "Installment", "Springfield Furniture",
                                                        "IN-204", "95", "Didn't get permission"}}));
  return record;
}

xcptref<SmartObject> mirefoldRecord()
{
  xcptref<SmartObject> const record(new SmartObject());
  modify(record)->setValue("Spouse~FirstName", "Luis");
  modify(record)->setValue("Spouse~LastName", "Diaz");
  modify(record)->setValue("Package", "Tavish");
  modify(record)->setValue("Representative", "Demo Member");
  modify(record)->setValue("Title", "Credit Counsellor");
  modify(record)->setValue("SetupDate", uint32_t(20260501));
  xcptref<SmartObject> const history(new SmartObject());
  xcptref<SmartObject> const item(new SmartObject());
  modify(item)->setValue("ReportedDate", uint32_t(20260502));
  modify(item)->setValue("Service", "Experian");
  modify(item)->setValue("Item", "Collection");
  modify(item)->setValue("CompanyName", "Ogdenville Recovery");
  modify(item)->setValue("AccountNo", "C-5523");
  modify(item)->setValue("Comments", "REMOVE, not my account");
  modify(history)->addChild("00000001", item);
  modify(record)->addChild("History", history);
  return record;
}

// An exam as the designer stores it: sections "Pool", "Pool_0", ..., each with its questions
// "Question", "Question_0", ... and their answers "Answer", "Answer_0", ..., the first one correct.
struct DemoQuestion
{
  char const* text;
  std::vector<char const*> answers;
};

struct DemoSection
{
  char const* name;
  char const* instructions;
  uint16_t fromPool;
  std::vector<DemoQuestion> questions;
};

// The n-th unique name of a base: "Pool", "Pool_0", "Pool_1", ...
std::string numbered(char const* base, size_t n)
{
  return n == 0 ? std::string(base) : std::string(base) + "_" + std::to_string(n - 1);
}

xcptref<SmartObject> demoExam(char const* description, uint16_t minutes, bool scatter,
                              std::vector<DemoSection> const& sections)
{
  xcptref<SmartObject> const exam(new SmartObject());
  modify(exam)->setValue(Exam::kDescription, description);
  modify(exam)->setValue(Exam::kInstructions, Exam::kDefaultInstructions);
  modify(exam)->setValue(Exam::kTimeHours, uint16_t(minutes / 60));
  modify(exam)->setValue(Exam::kTimeMinutes, uint16_t(minutes % 60));
  modify(exam)->setValue(Exam::kPassingScore, uint16_t(70));
  if (scatter)
    modify(exam)->setValue(Exam::kScatterAnswers, true);
  modify(exam)->setValue(Exam::kResultsPassFail, true);
  modify(exam)->setValue(Exam::kResultsScore, true);
  xcptref<SmartObject> const pools(new SmartObject());
  for (size_t s = 0; s < sections.size(); ++s) {
    DemoSection const& section = sections[s];
    xcptref<SmartObject> const pool(new SmartObject());
    modify(pool)->setValue(QuestionPool::kPoolName, section.name);
    modify(pool)->setValue(QuestionPool::kInstructions, section.instructions);
    modify(pool)->setValue(QuestionPool::kQuestionsFromPool, section.fromPool);
    modify(pool)->setValue(QuestionPool::kQuestionsDefaultWeight, uint16_t(5));
    modify(pool)->setValue(QuestionPool::kQuestionsPerPage, uint16_t(1));
    xcptref<SmartObject> const questions(new SmartObject());
    for (size_t q = 0; q < section.questions.size(); ++q) {
      DemoQuestion const& demo = section.questions[q];
      xcptref<SmartObject> const question(new SmartObject());
      modify(question)->setValue(Question::kQuestionText, demo.text);
      modify(question)->setValue(Question::kWeight, uint16_t(5));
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

// The member's own custom data: the two exams of the exam designer.
xcptref<SmartObject> memberCustomData()
{
  xcptref<SmartObject> const exams(new SmartObject());
  modify(exams)->addChild(
      "Algebra Basics",
      demoExam("First-term algebra: equations and word problems", 45, true,
               {{"Linear Equations", "Solve each equation for x.", 3,
                 {{"Solve for x: 2x + 3 = 11", {"4", "7", "5.5", "8"}},
                  {"Solve for x: 5x - 10 = 0", {"2", "-2", "10", "0.5"}},
                  {"Solve for x: x / 4 = 3", {"12", "0.75", "7", "1"}},
                  {"Which value of x makes 3(x - 1) = 9 true?", {"4", "3", "2", "10"}}}},
                {"Word Problems", "Read each problem carefully before you choose.", 2,
                 {{"A book costs $12 and a pen costs $3. How much do two books and one pen cost?", {"$27", "$15", "$24", "$30"}},
                  {"A train travels 180 km in 3 hours. What is its average speed?", {"60 km/h", "90 km/h", "540 km/h", "45 km/h"}},
                  {"Anna is twice as old as Ben. Ben is 7. How old is Anna?", {"14", "9", "21", "7"}}}}}));
  modify(exams)->addChild(
      "World Geography",
      demoExam("Capitals, rivers and mountains of the world", 30, false,
               {{"Capitals", "Choose the capital city of each country.", 3,
                 {{"What is the capital of Canada?", {"Ottawa", "Toronto", "Vancouver", "Montreal"}},
                  {"What is the capital of Australia?", {"Canberra", "Sydney", "Melbourne", "Perth"}},
                  {"What is the capital of Kenya?", {"Nairobi", "Mombasa", "Kampala", "Addis Ababa"}}}},
                {"Rivers and Mountains", "One answer is correct for each question.", 2,
                 {{"Which is the longest river in South America?", {"The Amazon", "The Orinoco", "The Parana"}},
                  {"On which continent is Mount Kilimanjaro?", {"Africa", "Asia", "South America"}},
                  {"Which river flows through Vienna, Budapest and Belgrade?", {"The Danube", "The Rhine", "The Elbe"}}}}}));
  xcptref<SmartObject> const data(new SmartObject());
  modify(data)->setNode("PAplugins~Education~Exams", exams);
  return data;
}

// The custom data of the member's own contact, which the contact centre keeps apart from the
// demo contacts: its custom-data path, and its text.
struct MemberData
{
  std::mutex lock;
  std::string text = standin::exportText(memberCustomData());

  // The branches of the path below the member's custom data ("" for all of it); false when the
  // path is another contact's.
  static bool below(Request const& request, std::string& rest)
  {
    std::string const prefix =
        std::string("ContactCentre~Contacts~") + DemoResourceCentre::kMemberContactID + "~CustomData";
    std::string const path = request.param("path");
    if (path == prefix) {
      rest.clear();
      return true;
    }
    if (path.rfind(prefix + "~", 0) != 0)
      return false;
    rest = path.substr(prefix.size() + 1);
    return true;
  }

  Answer get(std::string const& rest)
  {
    std::lock_guard<std::mutex> guard(lock);
    xcptref<SmartObject> const data = standin::importText(text);
    xcptref<SmartObject> const branch = rest.empty() ? data : data->getChildWithName(rest.c_str());
    return branch ? Answer::text(standin::exportText(branch))
                  : Answer::text("404 Not Found", "404 Not Found");
  }

  Answer update(std::string const& rest, std::string const& body)
  {
    xcptref<SmartObject> const branch = body.empty() ? xcptref<SmartObject>() : standin::importText(body);
    if (!branch)
      return Answer::text("The custom data could not be read.");
    std::lock_guard<std::mutex> guard(lock);
    xcptref<SmartObject> data = standin::importText(text);
    if (rest.empty())
      data = branch;
    else if (rest.find('~') == std::string::npos)
      modify(data)->replaceChild(rest.c_str(), branch);
    else
      modify(data)->replaceBranch(rest.c_str(), branch);
    text = standin::exportText(data);
    return Answer::text("200 OK");
  }
};
} // namespace

xcptref<SmartObject> DemoContactCentre::CustomDataOf(char const* contactID)
{
  std::string const id(contactID);
  xcptref<SmartObject> const data(new SmartObject());
  modify(data)->addChild("Applicant",
                         id == kApplicantClient || id == kCoApplicantClient ? applicantRecord() : xcptref<SmartObject>(new SmartObject()));
  modify(data)->addChild("CoApplicant", id == kCoApplicantClient ? coApplicantRecord() : xcptref<SmartObject>(new SmartObject()));
  modify(data)->addChild("Mirefold", id == kCoApplicantClient ? mirefoldRecord() : xcptref<SmartObject>(new SmartObject()));
  return data;
}

DemoContactCentre::DemoContactCentre(ServiceStandIn& service, DemoPostOffice& postOffice,
                                     ContactCentreStandIn& contacts, std::string const& member)
{
  contacts.setContactID(member, Contact::kDefaultContact);
  contacts.addAccountExecutive(Contact::kDefaultContact, "Demo", "Member");
  contacts.addAccountExecutive(kColleague, "Pat", "Quinn");
  for (char const* id : {"1001", "1003"})
    contacts.setAccountExecutiveOf(id, Contact::kDefaultContact);
  contacts.setAccountExecutiveOf("1002", kColleague);
  // The dispatcher asks for the executives on the member's session.
  postOffice.on("getAccountExecutives", contacts.accountExecutivesHandler());
  unsigned short const port = service.port();
  service.on("Pallow", "getPrivateSiteURL", [port](Request const& request) {
    return Answer::text("200 OK~~http://127.0.0.1:" + std::to_string(port) + kClientSitePath +
                        "?contactID=" + request.param("contactID") + "~~");
  });
  service.onPath(kClientSitePath, &DemoContactCentre::ClientSitePage);
  // The member's own custom data is kept and changed here; the demo contacts' saves are taken
  // and forgotten.
  auto const own = std::make_shared<MemberData>();
  service.on(ContactCentreStandIn::kCustomDataExpert, "getCustomData",
             [own, others = contacts.customDataHandler()](Request const& request) {
               std::string rest;
               return MemberData::below(request, rest) ? own->get(rest) : others(request);
             });
  service.on(ContactCentreStandIn::kCustomDataExpert, "updateCustomData", [own](Request const& request) {
    std::string rest;
    return MemberData::below(request, rest) ? own->update(rest, request.body) : Answer::text("200 OK");
  });
}

Answer DemoContactCentre::ClientSitePage(Request const& request)
{
  std::string const contact = QString::fromStdString(request.param("contactID")).toHtmlEscaped().toStdString();
  return Answer::text("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Private Client Site</title></head>\n"
                      "<body style=\"font-family: sans-serif; margin: 2em\"><h1>Private Client Site</h1>\n"
                      "<p>The private client site of contact " + contact + " is kept by the hosted service; the "
                      "demonstration service shows this page in its place.</p></body></html>\n");
}
