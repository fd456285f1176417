// The exam files and the checks of a received exam list: a written file reads back to an equal
// tree, files that are no exam's (another class, damaged, too large, too deep) are refused whole,
// and a list whose entries are not records, share a name or hold a "~" gives a clear error.
#include "assistants/education/exams/ExamFile.h"
#include "assistants/education/exams/ExamListRequest.h"
#include "assistants/education/tests/ExamTestSupport.h"

#include "controls/QtErrorEvent.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/contacts/Contact.h"

#include <QFile>

#include <functional>
#include <string>

namespace
{
class ExamStorageTest : public ExamTest
{
protected:
  void SetUp() override
  {
    ExamTest::SetUp();
    folder = TestFolder::make("exams");
  }

  // A small exam of two sections, one question with a line break, the options on.
  xcptref<SmartObject> sampleExam()
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const exam = newNode("Algebra I");
    modify(exam)->setValue(Exam::kDescription, "Linear equations");
    modify(exam)->setValue(Exam::kPassingScore, uint16_t(65));
    modify(exam)->setValue(Exam::kTimeHours, uint16_t(1));
    modify(exam)->setValue(Exam::kScatterAnswers, true);
    xcptref<SmartObject> const first = addSection(exam, "Warm-up", 2, 1);
    addQuestion(first, "What is 2+2?", {"4", "5"});
    addQuestion(first, "Solve\nx + 1 = 3", {"2", "3", "4"});
    addQuestion(addSection(exam, "Word problems", 1, 1), "A train leaves at 3...");
    return exam;
  }

  std::string exportOf(xcptref<SmartObject> const& tree)
  {
    XString text;
    tree->exportTo(text);
    return text.getConst();
  }

  std::string write(char const* name, std::string const& text)
  {
    std::string const path = folder + "/" + name;
    TestFolder::writeFile(path, text);
    return path;
  }

  // The error of reading the file; empty when it was read (the tree is let go).
  std::string readError(std::string const& path)
  {
    try {
      XString name;
      xcptref<SmartObject> const tree = ExamFile::Read(session, QString::fromStdString(path), name);
      SmartTransaction removing(session);
      modify(tree)->shatter();
      return {};
    } catch (SmartException const& failure) {
      return failure.what();
    }
  }

  // The list read from an export text, checked.
  std::string checkOf(std::string const& text)
  {
    SmartTransaction reading(session);
    XString name;
    try {
      xcptref<SmartObject> const list = session.importFrom(XString(text.c_str()), &name, nullptr);
      return ExamListRequest::Check(list).toStdString();
    } catch (SmartException const& refused) {
      // What the request reports when the service's answer cannot be read.
      return refused.what();
    }
  }

  std::string folder;
};
} // namespace

TEST_F(ExamStorageTest, AWrittenExamReadsBackToAnEqualTreeUnderItsName)
{
  xcptref<SmartObject> const exam = sampleExam();
  std::string const path = folder + "/Algebra.ptx";
  ExamFile::Write(exam, QString::fromStdString(path));
  XString name;
  xcptref<SmartObject> const read = ExamFile::Read(session, QString::fromStdString(path), name);
  EXPECT_STREQ(name.getConst(), "Algebra I");
  EXPECT_EQ(nodeName(read), "Algebra I");
  EXPECT_TRUE(read->isDeepClone(exam));
  EXPECT_EQ(exportOf(read), exportOf(exam));
  // Written again, the file is replaced whole and leaves no temporary file beside it.
  modify(exam)->setValue(Exam::kDescription, "Shorter");
  ExamFile::Write(exam, QString::fromStdString(path));
  EXPECT_EQ(TestFolder::readFile(path), exportOf(exam));
  EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(ExamStorageTest, AFileThatIsNoExamIsRefusedWhole)
{
  std::string const good = exportOf(sampleExam());
  xcptref<Contact> const contact(new Contact());
  modify(contact)->setFirstName("Eve");
  std::string const foreign = exportOf(xcptref<SmartObject>(contact));
  // An exam with a contact hidden among its questions.
  xcptref<SmartObject> const carrier = sampleExam();
  modify(carrier)->addChild("Stowaway", xcptref<SmartObject>(new Contact()));
  std::string const hidden = exportOf(carrier);
  std::string deep = "Version 20060406\n";
  for (int level = 0; level < 40; ++level)
    deep += std::string(size_t(2 * level), ' ') + "SmartObject n" + std::to_string(level) + "\n" +
            std::string(size_t(2 * level + 1), ' ') + "Children {\n";
  std::string tilde = good;
  tilde.replace(tilde.find("SmartStringValue Description"), 28, "SmartStringValue Desc~ription");
  std::string huge = good;
  huge.resize(size_t(ExamFile::kMaxFileBytes) + 10, ' ');

  struct Case
  {
    char const* what;
    std::string text;
  };
  for (Case const& c : {Case{"another class", foreign}, Case{"a contact inside", hidden},
                        Case{"truncated", good.substr(0, good.size() / 2)}, Case{"no export", "hello\n"},
                        Case{"too deep", deep}, Case{"a name with a tilde", tilde}, Case{"too large", huge}, Case{"binary", std::string("Ver\0sion", 8)}}) {
    SCOPED_TRACE(c.what);
    std::string const error = readError(write("bad.ptx", c.text));
    EXPECT_EQ(error.substr(0, 43), "Bad export file detected.  Aborting import.") << error;
  }
  EXPECT_NE(readError(folder + "/missing.ptx"), "");
  EXPECT_EQ(readError(write("good.ptx", good)), "");
}

TEST_F(ExamStorageTest, AListIsRefusedForEntriesThatAreNoRecordsOrShareOrBreakANameAndEmptyWhenTheServiceHasNone)
{
  SmartTransaction making(session);
  xcptref<SmartObject> const list = newNode("Exams");
  modify(list)->addChild("Alpha", sampleExam());
  modify(list)->addChild("Beta", newNode());
  std::string const sound = exportOf(list);
  auto replaced = [&](std::string text, std::string const& from, std::string const& to) {
    size_t const at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  xcptref<SmartObject> const withContact = list->deepClone(true);
  modify(withContact)->addChild("Gamma", xcptref<SmartObject>(new Contact()));

  struct Case
  {
    char const* what;
    std::string text;
    char const* error;
  };
  for (Case const& c : {
           Case{"sound", sound, ""},
           Case{"an entry that is no record", exportOf(withContact),
                "The service sent an entry that is no record (\"Gamma\")."},
           Case{"a list that is a contact", exportOf(xcptref<SmartObject>(new Contact())),
                "The service sent a Contact in place of a list."},
           Case{"two of one name", replaced(sound, "SmartObject Beta", "SmartObject alpha"),
                "The service sent two entries named \"alpha\"."},
           Case{"a tilde", replaced(sound, "SmartObject Beta", "SmartObject Be~ta"),
                "The name \"Be~ta\" cannot contain the character ~"},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(checkOf(c.text), c.error);
  }
  EXPECT_EQ(ExamListRequest::Check(xcptref<SmartObject>()).toStdString(), "The service sent no list.");

  // A branch the service does not have is a member without exams; any other failure is told.
  QtErrorEvent const notFound("404 Not Found", 1000);
  ExamListRequest::Outcome const none = ExamListRequest::Read(&notFound);
  ASSERT_TRUE(none.ok());
  EXPECT_EQ(none.exams->getNumChildren(), 0u);
  QtErrorEvent const refused("500 Internal Server Error", 1000);
  EXPECT_EQ(ExamListRequest::Read(&refused).error.toStdString(),
            "500 Internal Server Error");
  // A refused answer is let go, the sound one handed over.
  SmartEvent answer(1001);
  answer.setObjectRef(list);
  ExamListRequest::Outcome const listed = ExamListRequest::Read(&answer);
  ASSERT_TRUE(listed.ok());
  EXPECT_EQ(listed.exams->getNumChildren(), 2u);
}
