// The exam former over small fixture templates that show where each snippet went: page splitting,
// the table of contents, the page branches and index bars, the exam tokens, the failures, and the
// safety of the inserted values; then the real templates of the data folder end to end.
#include "assistants/education/tests/ExamTestSupport.h"

#include "assistants/education/exams/ExamFormer.h"
#include "objects/model/SmartException.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <QFileInfo>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace
{



// Makes exam forms from small exams built in memory and compares the written text, with one-line
// templates whose letters and brackets show where each snippet landed. Set-up writes these
// templates and an empty exam; a test then adds sections, changes single templates and calls
// form(), which runs a former and reads its file back. Page 1 stands ahead of the questions, so
// the pages of questions start at 2. The random source is shared by the formers of the process, so
// a test that depends on it seeds it right before each form.
class ExamFormerTest : public ExamTest
{
protected:
  void SetUp() override
  {
    // The base set-up runs first because the steps below already write templates and make nodes.
    ExamTest::SetUp();
    useFixtureTemplates();
    exam = newNode("Final");
  }

  // Kept apart from SetUp because the failure test calls it again before each case, after the case
  // before may have removed a file.
  void useFixtureTemplates() const
  {
    // The brackets stay when a token expands to nothing, so an exam without questions still shows
    // "T[]" and not a silent gap.
    writeTemplate("template.htmlt", "S[#ShowPageBranches#]T[#StorePageBranches#]C[#CalculateScore#]"
                                    "K[#CheckForAnswers#]P[#ShowQuestionPages#]Q[#StoreQuestionPages#]"
                                    "O[#TableOfContents#]");
    // One snippet serves both kinds of branch; the action and attribute tell them apart, as in
    // "<Show:nextForm:1>" and "<Store:thisForm:2>".
    writeTemplate("pageBranch.htmlt", "<#Action#:#Attribute#:#PageIndex#>");
    writeTemplate("showQuestionPage.htmlt", "{#PageIndex# #PoolName#:#Questions#}");
    writeTemplate("storeQuestionPage.htmlt", "{#PageIndex#:#Questions#}");
    writeTemplate("showQuestion.htmlt", "(#PoolID#/#QuestionID# #QuestionText#)");
    writeTemplate("answerResult.htmlt", "[#Answer#]");
    // A constant letter turns the output into a count: "{2:ss}" means two questions stored on page
    // 2.
    writeTemplate("storeQuestion.htmlt", "s");
    // Prints the page of each chosen question, so "2;2;3;" is two questions on page 2 and one on
    // page 3.
    writeTemplate("checkForAnswer.htmlt", "#PageIndex#;");
    writeTemplate("scoreQuestion.htmlt", "#SmartValue:Weight#;");
  }

  // The form made from the exam with template as "template.htmlt".
  std::string form(char const* templateText = nullptr)
  {
    // The replaced template stays on disk, so a later call without an argument uses the text
    // written last.
    if (templateText)
      writeTemplate("template.htmlt", templateText);
    // A new former for each call takes up the changes that a test made to the exam, the times or
    // the templates since the last one.
    ExamFormer former(exam, "label", stamp, enable);
    XStringList files;
    former.generate(files);
    // EXPECT and not ASSERT, since a fatal assertion cannot return from a function with a result;
    // the check on the next line then keeps front() off an empty list. The file is read before the
    // former goes out of scope, because its folder goes with it.
    EXPECT_EQ(textsOf(files).size(), 1u);
    return textsOf(files).empty() ? std::string() : readFile(textsOf(files).front());
  }

  xcptref<SmartObject> exam;
  // Set by the failure test alone, whose cases remove children from it.
  xcptref<SmartObject> question;
  // Handed to the formers by name, as a time the constructor takes by non-const reference.
  PTime stamp;
  PTime enable;
};

TEST_F(ExamFormerTest, AnExamWithoutSectionsIsPageOneOnly)
{
  // Without sections there is still a page 1 to show, but nothing to store, score or check.
  EXPECT_EQ(form(), "S[<Show:nextForm:1>]T[]C[]K[]P[]Q[]O[]");
  // The bar writes its own entry as plain text and the others as buttons, Done included. There is
  // no page 2 here, so that token stays as it was.
  EXPECT_EQ(form("#Index:1#|#Index:Done#|#Index:2#"),
            "     ReportText 1  &nbsp;\n     ReportText <input type=submit name=nextForm value=Done>  &nbsp;\n|"
            "     ReportText <input type=submit name=nextForm value=1>  &nbsp;\n     ReportText Done  &nbsp;\n|"
            "#Index:2#");
}

TEST_F(ExamFormerTest, SectionsArePagedFromTheirFirstQuestionsInChildOrder)
{
  // Five of the seven questions are taken, two to a page, which fills pages 2, 3 and 4 with two,
  // two and one.
  xcptref<SmartObject> const a = addSection(exam, "A", 5, 2);
  for (char const* text : {"q1", "q2", "q3", "q4", "q5", "q6", "q7"})
    addQuestion(a, text);
  xcptref<SmartObject> const b = addSection(exam, "B", 1, 1);
  addQuestion(b, "b1");
  // Zero questions are taken from this section, so it gets no page, although it holds one.
  addSection(exam, "Empty", 0, 1);
  addQuestion(Exam::GetPool(exam, "Empty"), "never");
  // Asks for nine of only two questions, with zero per page: both are taken and share page 6, so
  // zero here means no split.
  addQuestion(addSection(exam, "Few", 9, 0), "f1");
  addQuestion(Exam::GetPool(exam, "Few"), "f2");
  std::string const out = form();
  // Show branches cover pages 1 to 6; store branches start at 2, because page 1 has no answers to
  // store.
  EXPECT_NE(out.find("S[<Show:nextForm:1><Show:nextForm:2><Show:nextForm:3><Show:nextForm:4><Show:nextForm:5>"
                     "<Show:nextForm:6>]T[<Store:thisForm:2><Store:thisForm:3><Store:thisForm:4>"
                     "<Store:thisForm:5><Store:thisForm:6>]"),
            std::string::npos)
      << out;
  // Eight questions are chosen, 5 + 1 + 2, hence eight weights and eight page numbers.
  EXPECT_NE(out.find("C[5;5;5;5;5;5;5;5;]K[2;2;3;3;4;5;6;6;]"), std::string::npos) << out;
  // The identifiers are node names and not page counts: the skipped section took Pool_1, so the
  // last one is still Pool_2.
  EXPECT_NE(out.find("P[{2 A:(Pool/Question q1)(Pool/Question_0 q2)}{3 A:(Pool/Question_1 q3)(Pool/Question_2 q4)}"
                     "{4 A:(Pool/Question_3 q5)}{5 B:(Pool_0/Question b1)}"
                     "{6 Few:(Pool_2/Question f1)(Pool_2/Question_0 f2)}]"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Q[{2:ss}{3:ss}{4:s}{5:s}{6:ss}]"), std::string::npos) << out;
  // The contents lead to the first page of each section: 2 for A, 5 for B after the three pages of
  // A, and 6 for the last.
  EXPECT_NE(out.find("   ReportText <input type=submit name=nextForm value=2>\n"), std::string::npos);
  EXPECT_NE(out.find("   ReportText <input type=submit name=nextForm value=5>\n"), std::string::npos);
  EXPECT_NE(out.find("   ReportText <input type=submit name=nextForm value=6>\n"), std::string::npos);
  // The name of a section without chosen questions must not turn up anywhere, the contents
  // included.
  EXPECT_EQ(out.find("Empty"), std::string::npos);
  EXPECT_NE(out.find("O[   ReportText <tr><td>\n   ReportText A\n   ReportText </td><td align=right>\n"),
            std::string::npos);
}

TEST_F(ExamFormerTest, TheIndexBarMarksItsOwnPage)
{
  // Two questions at one per page give pages 2 and 3, so the bar runs 1, 2, 3, Done.
  xcptref<SmartObject> const pool = addSection(exam, "A", 2, 1);
  addQuestion(pool, "q1");
  addQuestion(pool, "q2");
  // Page 4 does not exist and its token is left alone. In the last token an unfinished "#Index:"
  // stays as text while the complete token right behind it is still replaced.
  EXPECT_EQ(form("#Index:2#|#Index:4#|#Index:#Index:3#"),
            "     ReportText <input type=submit name=nextForm value=1>  &nbsp;\n     ReportText 2  &nbsp;\n"
            "     ReportText <input type=submit name=nextForm value=3>  &nbsp;\n"
            "     ReportText <input type=submit name=nextForm value=Done>  &nbsp;\n|#Index:4#|#Index:"
            "     ReportText <input type=submit name=nextForm value=1>  &nbsp;\n"
            "     ReportText <input type=submit name=nextForm value=2>  &nbsp;\n     ReportText 3  &nbsp;\n"
            "     ReportText <input type=submit name=nextForm value=Done>  &nbsp;\n");
}

TEST_F(ExamFormerTest, ExamTokensFollowTheStoredValues)
{
  char const* const tokens = "#ExamTimeLimitInSecs#|#PassingScore#|#ShowScore#|#ShowPassFail#|#ExamName#";
  // An exam that stores none of these values still gives numbers. The time limit equals 4294967295
  // minutes times 60, which needs more than 32 bits.
  EXPECT_EQ(form(tokens), "257698037700|70|0|0|Final");
  modify(exam)->setValue(Exam::kTimeHours, uint16_t(1));
  modify(exam)->setValue(Exam::kTimeMinutes, uint16_t(30));
  modify(exam)->setValue(Exam::kPassingScore, uint16_t(85));
  modify(exam)->setValue(Exam::kResultsScore, true);
  // One hour and 30 minutes are 90 minutes, or 5400 seconds. A set flag reads True, while the
  // unset one still reads 0.
  EXPECT_EQ(form(tokens), "5400|85|True|0|Final");
  // Absurd stored numbers give a number, never a crash.
  modify(exam)->setValue(Exam::kTimeHours, uint16_t(65535));
  modify(exam)->setValue(Exam::kTimeMinutes, uint16_t(65535));
  // 65535 hours are 235926000 seconds and 65535 minutes are 3932100, together 239858100; sums in
  // 16 bits would wrap long before.
  EXPECT_EQ(form("#ExamTimeLimitInSecs#"), "239858100");
  enable.setUTC(86400);
  EXPECT_EQ(form("#EnableResultsTimeUTC#"), "86400");
}

TEST_F(ExamFormerTest, AQuestionShowsItsPictureOnlyWhenItHasOne)
{
  writeTemplate("showQuestion.htmlt", "(#ImageLink#|#SmartHTMLvalue:Image#)");
  xcptref<SmartObject> const pool = addSection(exam, "A", 5, 5);
  addQuestion(pool, "plain");
  modify(addQuestion(pool, "pictured"))->setValue(Question::kImage, "a b&c.png");
  std::string const out = form("#ShowQuestionPages#");
  // Without a picture the link becomes a blank and the value is empty, so no broken image shows.
  EXPECT_NE(out.find("(&nbsp;|)"), std::string::npos) << out;
  // The file name is percent-encoded, since a bare ampersand would end the name parameter of the
  // address. The session token is left in the form.
  EXPECT_NE(out.find("(<img src=\"/pcs?page=session&sessionID=#SessionID#&vendor=Tormix&expert=DigitalFileImages"
                     "&function=getImage&wID=&name=a%20b%26c.png\">|a%20b%26c.png)"),
            std::string::npos)
      << out;
}

// Each case breaks the exam or the templates one way; generate throws and appends no path.
TEST_F(ExamFormerTest, FailuresLeaveThroughAnExceptionAndAddNoPath)
{
  struct Case
  {
    char const* what;
    // Runs after the exam of its round is built; it reaches exam and question through the fixture,
    // so it breaks the current ones and not those of an earlier round.
    std::function<void()> breakIt;
    char const* message; // XException text start; null: a SmartException
  };
  std::vector<Case> const cases{
      {"missing template", [this] { QFile::remove(QString::fromStdString(plugins + "/education/storeQuestion.htmlt")); },
       "Unable to open the file"},
      {"missing QuestionsPerPage", [this] { modify(Exam::GetPool(exam, "A"))->deleteChild(QuestionPool::kQuestionsPerPage); }, nullptr},
      {"missing QuestionsFromPool", [this] { modify(Exam::GetPool(exam, "A"))->deleteChild(QuestionPool::kQuestionsFromPool); }, nullptr},
      {"missing QuestionText", [this] { modify(question)->deleteChild(Question::kQuestionText); }, nullptr},
      {"missing Answers", [this] { modify(question)->deleteChild(Question::kAnswers); }, nullptr},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts back the template that the first case deletes; otherwise the later cases would fail for
    // that reason and not their own.
    useFixtureTemplates();
    exam = newNode("Final");
    question = addQuestion(addSection(exam, "A", 5, 5), "q");
    c.breakIt();
    ExamFormer former(exam, "label", stamp, enable);
    XStringList files;
    if (c.message) {
      try {
        former.generate(files);
        // Without this line a generate that returned normally would pass unnoticed, because the
        // checks sit in the handler.
        ADD_FAILURE() << "no exception";
      } catch (XException const& e) {
        // rfind from position 0 compares only the start of the text, so the rest of the message
        // may vary.
        EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
      }
    } else {
      EXPECT_THROW(former.generate(files), SmartException);
    }
    EXPECT_TRUE(textsOf(files).empty());
  }
  // A section with chosen questions needs its name; one without chosen questions does not.
  useFixtureTemplates();
  exam = newNode("Final");
  // Takes no question from its pool, so the missing name is not asked for until the count is
  // raised to 1 below.
  xcptref<SmartObject> const unnamed = addSection(exam, "A", 0, 1);
  addQuestion(unnamed, "q");
  modify(unnamed)->deleteChild(QuestionPool::kPoolName);
  EXPECT_EQ(form("#ShowQuestionPages#"), "");
  modify(unnamed)->setValue(QuestionPool::kQuestionsFromPool, uint16_t(1));
  ExamFormer former(exam, "label", stamp, enable);
  XStringList files;
  EXPECT_THROW(former.generate(files), SmartException);
}

TEST_F(ExamFormerTest, AFormThatCannotBeWrittenFailsWithTheFileError)
{
  ExamFormer former(exam, "label", stamp, enable);
  // The folder exists from construction on, so removing it between there and generate makes the
  // opening of the file fail.
  QDir(QString::fromUtf8(former.getOutputFolder().getConst())).removeRecursively();
  XStringList files;
  try {
    former.generate(files);
    ADD_FAILURE() << "no exception";
  } catch (XException const& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Error while opening file", 0), 0u) << e.what();
  }
  EXPECT_TRUE(textsOf(files).empty());
}

TEST_F(ExamFormerTest, EachFormerWritesIntoAPrivateFolderOfItsOwn)
{
  // Both formers stay alive through the checks, because the files are deleted with them.
  ExamFormer first(exam, "a", stamp, enable);
  ExamFormer second(exam, "b", stamp, enable);
  XStringList files;
  first.generate(files);
  second.generate(files);
  std::vector<std::string> const written = textsOf(files);
  ASSERT_EQ(written.size(), 2u);
  EXPECT_NE(written[0], written[1]);
  for (std::string const& path : written) {
    QFileInfo const info(QString::fromStdString(path));
    EXPECT_TRUE(info.exists()) << path;
    // The file name is the same for both, so only the folders keep the two forms apart.
    EXPECT_EQ(info.fileName(), "Exam.htmlf");
    EXPECT_TRUE(info.dir().dirName().contains("ExamFormer"));
    struct stat status {};
    ASSERT_EQ(stat(info.dir().path().toUtf8().constData(), &status), 0);
    // Reading, writing and entering the folder are for its owner alone; the mask drops the file
    // type bits.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
  }
  {
    // A third former comes and goes without generating; its clean-up must leave the folders of the
    // other two in place.
    ExamFormer const third(exam, "c", stamp, enable);
  }
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(written[0])));
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(written[1])));
}

TEST_F(ExamFormerTest, TheFolderGoesWithTheFormer)
{
  QString folder;
  {
    ExamFormer former(exam, "a", stamp, enable);
    // The path is copied out while the former lives, since the check after the block has no former
    // left to ask.
    folder = QString::fromUtf8(former.getOutputFolder().getConst());
    EXPECT_TRUE(QDir(folder).exists());
  }
  EXPECT_FALSE(QDir(folder).exists());
}

TEST_F(ExamFormerTest, InsertedValuesCannotStartALineNorCarryMarkup)
{
  writeTemplate("showQuestion.htmlt", "(#QuestionText#|#AnswerTable#)");
  writeTemplate("scoreQuestion.htmlt", "(#SmartHTMLvalue:CorrectAnswer#)");
  // Plain text: both kinds of line break are dropped and the tags are escaped, so the value stays
  // on the line where its token stood.
  modify(exam)->setValue(Exam::kDescription, "one\nnextForm 9\r<b>two</b>");
  // Instructions keep their formatting: the bold text and the style attribute stay, while the
  // head, the script, the click handler and the script link go, the link leaving its text "x". The
  // dropped line break joins "all" to it.
  modify(exam)->setValue(Exam::kInstructions,
                         "<html><head><style>p{}</style><script>alert(1)</script></head><body>"
                         "<p onclick=\"x()\" style=\"color:red\">Read <b>all</b>\n<a href=\"javascript:x\">x</a> "
                         "1 < 2</p></body></html>");
  xcptref<SmartObject> const pool = addSection(exam, "A & B <i>", 5, 5);
  // Question text keeps its paragraph but loses the image; the answers are escaped whole, bold
  // tags included. The first answer also comes back as the correct one in the score line.
  xcptref<SmartObject> const q = addQuestion(pool, "<p>Is <img src=x onerror=y>it\nReportText hi?</p>",
                                             {"<b>yes</b>\nGoto x", "no"});
  std::string const out = form("#ExamDescription#|#ExamInstructions#|#TableOfContents#|#ShowQuestionPages#|#CalculateScore#");
  EXPECT_EQ(out.find('\r'), std::string::npos);
  EXPECT_NE(out.find("onenextForm 9&lt;b&gt;two&lt;/b&gt;|"), std::string::npos) << out;
  EXPECT_NE(out.find("|<p style=\"color:red\">Read <b>all</b>x 1 &lt; 2</p>|"), std::string::npos) << out;
  EXPECT_NE(out.find("   ReportText A &amp; B &lt;i&gt;\n"), std::string::npos) << out;
  EXPECT_NE(out.find("(<p>Is itReportText hi?</p>|     ReportText &lt;b&gt;yes&lt;/b&gt;Goto x\n"), std::string::npos) << out;
  EXPECT_NE(out.find("(&lt;b&gt;yes&lt;/b&gt;Goto x)"), std::string::npos) << out;
  // Every line the former wrote itself begins with a directive or is template text.
  for (std::string const bad : {"\nnextForm", "\nGoto", "\nReportText hi"})
    EXPECT_EQ(out.find(bad), std::string::npos) << bad;
}

TEST_F(ExamFormerTest, ScatteringDrawsAPermutationThatTheSeedRepeats)
{
  modify(exam)->setValue(Exam::kScatterQuestions, true);
  modify(exam)->setValue(Exam::kScatterAnswers, true);
  writeTemplate("showQuestion.htmlt", "(#QuestionText#:#AnswerResultsTable#)");
  // Four of eight questions on one page, as the page would hold a hundred; so the count below
  // needs to look at one page only.
  xcptref<SmartObject> const pool = addSection(exam, "A", 4, 100);
  for (char const* text : {"q1", "q2", "q3", "q4", "q5", "q6", "q7", "q8"})
    addQuestion(pool, text, {"a", "b", "c", "d"});
  ExamFormer::SeedRandom(7);
  std::string const first = form("#ShowQuestionPages#");
  // The first form used up draws, so the seed has to be set again for the second to match.
  ExamFormer::SeedRandom(7);
  EXPECT_EQ(form("#ShowQuestionPages#"), first);
  int questions = 0;
  for (size_t at = first.find("(q"); at != std::string::npos; at = first.find("(q", at + 1)) {
    ++questions;
    // Four answers of three characters each, such as "[c]", make 12. Sorted, the brackets come
    // before the letters, so the comparison ignores the order drawn but catches a lost or doubled
    // answer.
    std::string answers = first.substr(first.find(':', at) + 1, 12);
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, "[[[[]]]]abcd") << first;
  }
  EXPECT_EQ(questions, 4);
  // Keys are ten characters from 0000000000 to 0000032767.
  for (int i = 0; i < 200; ++i) {
    XString const key = ExamFormer::NextRandomKey();
    // Fatal on purpose: the number is read from the key only once its length is right.
    ASSERT_EQ(key.getLength(), 10u);
    EXPECT_LE(std::stoi(key.getConst()), 32767);
  }
}

TEST_F(ExamFormerTest, ScatteredAnswersRepeatingAKeyKeepTheOrderOfTheObjectModel)
{
  // This seed draws one key three times among the first sixteen.
  constexpr uint32_t kSeed = 73897;
  modify(exam)->setValue(Exam::kScatterAnswers, true);
  writeTemplate("showQuestion.htmlt", "(#AnswerResultsTable#)");
  std::vector<char const*> const texts{"a", "b", "c", "d", "e", "f", "g", "h",
                                       "i", "j", "k", "l", "m", "n", "o", "p"};
  xcptref<SmartObject> const asked = addQuestion(addSection(exam, "A", 1, 1), "q", texts);
  ExamFormer::SeedRandom(kSeed);
  xcptref<SmartObject> const linked = newNode();
  // Repeats by hand what the former is expected to do: one key drawn for each answer in child
  // order, the answer hung under it, a repeated key told apart by a suffix.
  for (SmartIterator it = asked->getChildWithName(Question::kAnswers)->getIterToFirstAbstractChild(); !it.isNull();)
    modify(linked)->addUniqueChild(ExamFormer::NextRandomKey(), it.next(nullptr));
  std::string expected = "(";
  bool thirdOfAKey = false;
  for (SmartIterator it = linked->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    expected += "[" + std::string(it.next(&name)->getXString("", "").getConst()) + "]";
    // A key drawn three times gives the names key, key_0 and key_1, so the ending "_1" proves a
    // third draw.
    thirdOfAKey = thirdOfAKey || std::string(name.getConst()).ends_with("_1");
  }
  // Takes the answers off the helper node before the former walks the same answers in the exam.
  modify(linked)->deleteChildren();
  ASSERT_TRUE(thirdOfAKey) << "the seed no longer repeats a key";
  // The former must now draw the same sixteen keys, which holds because question scattering is off
  // and uses up no draws.
  ExamFormer::SeedRandom(kSeed);
  EXPECT_EQ(form("#ShowQuestionPages#"), "{2 A:" + expected + ")}");
}

TEST_F(ExamFormerTest, TheDataFolderTemplatesMakeTheThreeFiles)
{
  copyData(EDUCATION_DATA_PATH "/education");
  modify(exam)->setValue(Exam::kDescription, "Term, \"final\"");
  // Three questions at two per page give pages 2 and 3, which the branch to page 3 and the
  // requirement for Question_1 below rely on.
  xcptref<SmartObject> const pool = addSection(exam, "Part A", 5, 2);
  for (char const* text : {"q1", "q2", "q3"})
    addQuestion(pool, text);
  ExamFormer former(exam, "label", stamp, enable);
  XStringList files;
  former.generate(files);
  // Adds to the list that generate has already filled, so the form stays first.
  former.generateResults(files, true, 3);
  std::vector<std::string> const written = textsOf(files);
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(QFileInfo(QString::fromStdString(written[0])).fileName(), "Exam.htmlf");
  EXPECT_EQ(QFileInfo(QString::fromStdString(written[1])).fileName(), "ExamResults.csv");
  EXPECT_EQ(QFileInfo(QString::fromStdString(written[2])).fileName(), "ExamAggregatedResults.html");
  std::string const htmlf = readFile(written[0]);
  // The first # in the form must be that of the session token, so no other token is left ahead of
  // it.
  EXPECT_EQ(htmlf.find("#"), htmlf.find("#SessionID#")) << htmlf;
  EXPECT_NE(htmlf.find("Branch Show nextForm 3"), std::string::npos);
  EXPECT_NE(htmlf.find("Require Pool.Question_1 3"), std::string::npos) << htmlf;
  std::string const report = readFile(written[2]);
  EXPECT_EQ(report.find('#'), std::string::npos) << report;
}

} // namespace
