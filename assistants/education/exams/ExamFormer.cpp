/*
 * Turns an exam into one form document by filling templates and writes it to a temporary folder.
 * generate loads the main template, then walks the sections: snippets for checking, scoring,
 * showing and storing each chosen question are filled and collected in strings, cut into pages as
 * the section asks. Only when all pages are known are the collected strings and the page branches
 * put into the document, followed by the exam's own values and the index bars. These steps share
 * pageCount: page 1 is counted from the start and question pages begin at 2.
 */
#include "assistants/education/exams/ExamFormer.h"

#include "assistanthost/PersonalAssistantPlugins.h"
#include "assistants/education/exams/Exam.h"
#include "assistants/education/exams/FormValueText.h"
#include "assistants/education/exams/Question.h"
#include "assistants/education/panel/educationAssistantPlugin.h"
#include "assistants/education/exams/QuestionPool.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartPath.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/Buffer.h"
#include "utility/FileFP.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QDir>

#include <algorithm>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>

namespace
{

// The process's generator of question and answer orders.
struct RandomKeys
{
  // Guards the generator, whose state changes with seeding and with drawing, whatever thread
  // calls.
  std::mutex lock;
  std::minstd_rand generator{std::random_device{}()};
};

RandomKeys& randomKeys()
{
  static RandomKeys keys;
  return keys;
}

// The largest unsigned 32-bit number, taken as the minutes of an untimed exam.
constexpr uint64_t kUntimedMinutes = 4294967295ull;

// Both tokens end in the colon after which the value's path begins; the next # closes them. The
// HTML form also has its value made HTML-safe.
constexpr std::string_view kValueToken = "#SmartValue:";
constexpr std::string_view kHTMLvalueToken = "#SmartHTMLvalue:";

} // namespace

// A question's values without line breaks, by name, filling its tokens as the object model fills
// them from a copy of those values, without making the copy. Filling declines (returns false,
// leaving the text alone) where the copy could answer differently from a plain look-up: a value
// name that is empty, repeated, "Name", or holds "#" or a path separator; a value token with such
// a path or without its closing "#".
class ExamFormer::QuestionTokens
{
public:
  explicit QuestionTokens(xcptref<SmartObject> const& question) : plain(read(question)) {}

  bool fill(XString& text) const { return plain && fillPlain(text); }

private:
  // Collects the question's values by name. It returns false as soon as one name rules out the
  // plain look-up; values is then incomplete, and fill declines without using it.
  bool read(xcptref<SmartObject> const& question)
  {
    for (SmartIterator it = question->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      xcptref<SmartObject> const child = it.next(&name);
      SmartData value;
      // Children without a value of their own, such as nodes that only hold others, are left out.
      if (!child->get("", value))
        continue;
      std::string key(name.getConst());
      if (!plainName(key))
        return false;
      if (!values.emplace(std::move(key), FormValueText::WithoutLineBreaks(value.getString()).getConst()).second)
        return false;
    }
    return true;
  }

  // Scans the text once from left to right and builds the result apart, so a return of false
  // leaves the caller's text untouched. Inserted values are not scanned again: a # inside a value
  // opens no token.
  bool fillPlain(XString& text) const
  {
    std::string_view const source(text.getConst(), text.getLength());
    if (source.find('#') == std::string_view::npos)
      return true;
    std::string filled;
    filled.reserve(source.size());
    size_t at = 0;
    while (at < source.size()) {
      size_t const hash = source.find('#', at);
      if (hash == std::string_view::npos) {
        filled.append(source.substr(at));
        break;
      }
      filled.append(source.substr(at, hash - at));
      at = hash;
      size_t const next = source.find('#', at + 1);
      // First tries the text up to the next # as the name of a value: with a value named Image,
      // "#Image#" is replaced whole.
      if (next != std::string_view::npos) {
        auto const found = values.find(std::string(source.substr(at + 1, next - at - 1)));
        if (found != values.end()) {
          filled += found->second;
          at = next + 1;
          continue;
        }
      }
      std::string_view const rest = source.substr(at);
      bool const html = rest.starts_with(kHTMLvalueToken);
      if (html || rest.starts_with(kValueToken)) {
        // In "#SmartValue:Image#" the colon is at 11 and the closing # at 17, so the path is the 5
        // characters from 12 and the scan goes on 18 characters further.
        size_t const colon = rest.find(':', 1);
        size_t const closing = rest.find('#', colon + 1);
        if (closing == std::string_view::npos)
          return false;
        std::string const path(rest.substr(colon + 1, closing - colon - 1));
        if (path == "Name" || path.find(SmartPath::GetSeparator()) != std::string::npos)
          return false;
        // A path without a value gives empty text; the token does not stay in the text.
        auto const found = values.find(path);
        XString value(found == values.end() ? "" : found->second.c_str());
        if (html)
          Stringer::MakeHTMLsafe(value);
        filled += value.getConst();
        at += closing + 1;
        continue;
      }
      // No token starts here, so only the # itself is copied. The next # may still open one: in
      // "#a#Image#", with no value named a, "#a" stays and Image is filled in.
      filled += '#';
      ++at;
    }
    text = filled.c_str();
    return true;
  }

  static bool plainName(std::string const& name)
  {
    return !name.empty() && name != "Name" && name.find('#') == std::string::npos &&
           name.find(SmartPath::GetSeparator()) == std::string::npos;
  }

  // Must stay declared before plain: the initializer of plain calls read, which fills this map,
  // and members are constructed in the order of their declaration.
  std::unordered_map<std::string, std::string> values;
  bool const plain;
};


// A null label counts as empty. Qt replaces the X's of the folder's name by random characters, so
// formers do not share a folder. QTemporaryDir by default removes its folder when it is destroyed,
// so the written files have to be used or copied before that.
ExamFormer::ExamFormer(xcptref<SmartObject> exam_, char const* label_, PTime& timeStamp_,
                       PTime const& resultsEnableTime_)
  : kindWord("Exam"), resultsEnableTime(resultsEnableTime_), exam(std::move(exam_)), label(label_ ? label_ : ""),
    timeStamp(timeStamp_),
    outputFolder(std::make_unique<QTemporaryDir>(QDir::tempPath() + "/ExamFormer-XXXXXX"))
{
  if (!outputFolder->isValid())
    throw XException() << "Unable to make the folder for the exam's files: "
                       << outputFolder->errorString().toUtf8().constData();
  examName = ownName(exam);
}

ExamFormer::~ExamFormer() = default;

XString ExamFormer::getOutputFolder() const
{
  return XString(outputFolder->path().toUtf8().constData());
}

// With the same seed the same draws follow, which makes the order of questions and answers
// repeatable as long as nothing else draws in between.
void ExamFormer::SeedRandom(uint32_t seed)
{
  std::lock_guard const guard(randomKeys().lock);
  randomKeys().generator.seed(seed);
}

XString ExamFormer::NextRandomKey()
{
  // The distribution is local, so only the draw from the shared generator needs the lock; the text
  // is made after its release.
  std::uniform_int_distribution<int> draw(0, 32767);
  int value = 0;
  {
    std::lock_guard const guard(randomKeys().lock);
    value = draw(randomKeys().generator);
  }
  XString key;
  key << value;
  key.padTo(10, '0', false);
  return key;
}

XString ExamFormer::ownName(xcptref<SmartObject> const& object)
{
  Buffer name;
  object->getName(name);
  return XString(name);
}

XString ExamFormer::valueText(xcptref<SmartObject> const& object, char const* name)
{
  return object->getXString(name, "");
}

// The Csv style wins over rich, so with it even the exam's instructions are inserted as Csv text.
XString ExamFormer::insertable(char const* value, bool rich) const
{
  if (valueStyle == ValueStyle::Csv)
    return FormValueText::Csv(value);
  return rich ? FormValueText::Rich(value) : FormValueText::Plain(value);
}

void ExamFormer::replaceValue(XString& text, char const* token, char const* value, bool rich) const
{
  text.replace(token, insertable(value, rich));
}

// A template is read from the plug-in's folder once and then served from the map until generate
// clears it. The adapted text is what is kept, so adaptTemplate does not run again for a known
// template.
void ExamFormer::loadDataFile(char const* templateName, XString& into)
{
  auto const known = templates.find(templateName);
  if (known != templates.end()) {
    into = known->second;
    return;
  }
  XString path = PersonalAssistantPlugins::GetPluginsPath();
  path.addFilename(educationAssistantPlugin::kPluginName);
  path.addFilename(templateName);
  Buffer content;
  FileFP::ReadFromFile(path, content, true);
  into = XString(content);
  adaptTemplate(into);
  templates.emplace(templateName, into);
}

// The name is made of prefix, kindWord, suffix and extension. A dot is put in only when the
// extension lacks one: with kindWord "Exam", both "htmlf" and ".htmlf" give "Exam.htmlf", while an
// empty or null extension gives "Exam".
XString ExamFormer::writeReportFile(char const* prefix, char const* suffix, char const* extension, XString const& text)
{
  XString name(prefix ? prefix : "");
  name << kindWord << (suffix ? suffix : "");
  if (extension && *extension && *extension != '.')
    name << '.';
  name << (extension ? extension : "");
  XString path = getOutputFolder();
  path.addFilename(name);
  FileFP::WriteToFile(path, text, false);
  return path;
}

// ---- The form ------------------------------------------------------------------------------------

void ExamFormer::generate(XStringList& files)
{
  // Drops the templates and question values kept from before, so that files or questions changed
  // since are read again.
  templates.clear();
  questionTokens.reset();
  pageCount = 1;
  XString document;
  // Has to run first: it fills the collected strings and brings pageCount to its final value, on
  // which the page branches and index bars depend.
  generateFromTemplate(document);
  replacePageBranches(document, 1, "Show", "nextForm");
  // Starts at 2 because page 1 holds no questions, so there is nothing to store for it.
  replacePageBranches(document, 2, "Store", "thisForm");
  document.replace("#CalculateScore#", scoreText.c_str());
  document.replace("#CheckForAnswers#", checkText.c_str());
  document.replace("#ShowQuestionPages#", shownPages.c_str());
  document.replace("#StoreQuestionPages#", storedPages.c_str());
  document.replace("#TableOfContents#", tableOfContents.c_str());
  // Comes after the pages are in the document, since their image links still hold the token
  // #urlWfCid# that is filled here.
  replaceExamTokens(document);
  replaceIndexTokens(document);
  replaceOriginatorToken(document);
  files.addLast(writeReportFile("", "", ".htmlf", document));
}

void ExamFormer::generateFromTemplate(XString& document)
{
  loadDataFile("template.htmlt", document);
  xcptref<SmartObject> const pools = exam->getChildWithName(Exam::kQuestionPools);
  // An exam without sections is no error: its document has page 1 only.
  if (!pools)
    return;
  for (SmartIterator it = pools->getIterToFirstAbstractChild(); !it.isNull();)
    generateQuestionPool(it.next(nullptr));
}

// Cuts the section's chosen questions into pages. With 7 questions and 3 per page, pages are
// written after the 3rd, the 6th and the last question, holding 3, 3 and 1. With 0 per page the
// count does not match, so the section ends up on one page.
void ExamFormer::generateQuestionPool(xcptref<SmartObject> pool)
{
  uint16_t const perPage = pool->getUint16(QuestionPool::kQuestionsPerPage);
  xcptref<SmartObject> const selection(new SmartObject());
  pickQuestionsFromPool(pool, selection);
  // A section with nothing chosen gets neither a page nor a line in the table of contents.
  if (selection->getNumChildren() == 0)
    return;
  XString const poolName = pool->getXString(QuestionPool::kPoolName);
  // The button leads to pageCount + 1, the first page of this section, as pageCount still stands
  // at the last page finished.
  tableOfContents.append("   ReportText <tr><td>\n   ReportText ")
      .append(FormValueText::Plain(poolName).getConst())
      .append("\n   ReportText </td><td align=right>\n   ReportText <input type=submit name=nextForm value=")
      .append(std::to_string(unsigned(pageCount + 1)))
      .append(">\n   ReportText </td></tr>\n");
  XString const poolID = ownName(pool);
  std::string shown;
  std::string stored;
  uint16_t count = 0;
  for (SmartIterator it = selection->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const question = it.next(nullptr);
    checkForQuestionsAnswer(poolID, question);
    generateCalculateScore(poolID, question, scoreText);
    generateShowQuestion(poolID, question, shown);
    generateStoreQuestion(poolID, question, stored);
    ++count;
    // The iterator is already past the current question, so isNull here means that it was the last
    // one and that a page which is not full must be written too.
    if (count == perPage || it.isNull()) {
      // Raised before the two pages are added, because both take their number from pageCount.
      ++pageCount;
      addShowQuestionPage(pool, shown.c_str());
      addStoreQuestionPage(stored.c_str());
      shown.clear();
      stored.clear();
      count = 0;
    }
  }
  modify(selection)->deleteChildren();
}

// Random keys used as names are what shuffles the children, since an object lists its children by
// name.
void ExamFormer::linkScattered(xcptref<SmartObject> const& from, xcptref<SmartObject> const& into, bool scatter)
{
  if (!scatter) {
    from->addChildrenTo(into);
    return;
  }
  for (auto const& [name, child] : scatteredChildren(from))
    modify(into)->addChild(name.c_str(), child);
}

std::map<std::string, xcptref<SmartObject>> ExamFormer::scatteredChildren(xcptref<SmartObject> const& from)
{
  // Names as addUniqueChild gives them in an object holding just these: a repeated key gets "_"
  // and the number after the largest one taken; the map orders them as the object does.
  std::map<std::string, xcptref<SmartObject>> scattered;
  for (SmartIterator it = from->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> child = it.next(nullptr);
    std::string name = NextRandomKey().getConst();
    if (scattered.count(name) != 0) {
      std::string const prefix = name + "_";
      // If a key K is drawn three times, the first child gets K, the second K_0, as largest is
      // still -1, and the third K_1. The endings are compared as numbers, because as text K_10
      // would sort before K_9 and a taken name could come up again.
      int64_t largest = -1;
      for (auto at = scattered.lower_bound(prefix); at != scattered.end() && at->first.starts_with(prefix); ++at)
        largest = std::max<int64_t>(largest, std::stoll(at->first.substr(prefix.size())));
      name = prefix + std::to_string(largest + 1);
    }
    scattered.emplace(std::move(name), std::move(child));
  }
  return scattered;
}

// Links the section's questions and then removes from the end until the wanted number is left: of
// 5 with 3 wanted, the last two go. With scattering on, that leaves a random choice; without it,
// the first ones in child order. If there are fewer than wanted, they all stay.
void ExamFormer::pickQuestionsFromPool(xcptref<SmartObject> pool, xcptref<SmartObject> selection)
{
  xcptref<SmartObject> const questions = pool->getChildWithName(QuestionPool::kQuestions);
  if (!questions)
    return;
  linkScattered(questions, selection, exam->hasChild(Exam::kScatterQuestions));
  uint32_t const wanted = pool->getUint16(QuestionPool::kQuestionsFromPool);
  while (selection->getNumChildren() > wanted) {
    XString last;
    // Ends the loop when no last child can be found, since it could then remove nothing and would
    // not finish.
    if (!selection->getLastAbstractChild(&last))
      break;
    modify(selection)->deleteChild(static_cast<char const*>(last));
  }
}

std::vector<xcptref<SmartObject>> ExamFormer::answersInOrder(xcptref<SmartObject> question)
{
  // A question without answers fails here with the object model's null-reference error.
  xcptref<SmartObject> const answers = question->getChildWithName(Question::kAnswers);
  std::vector<xcptref<SmartObject>> ordered;
  if (exam->hasChild(Exam::kScatterAnswers)) {
    for (auto& [name, answer] : scatteredChildren(answers))
      ordered.push_back(std::move(answer));
    return ordered;
  }
  xcptref<SmartObject> const linked(new SmartObject());
  linkScattered(answers, linked, false);
  for (SmartIterator it = linked->getIterToFirstAbstractChild(); !it.isNull();)
    ordered.push_back(it.next(nullptr));
  modify(linked)->deleteChildren();
  return ordered;
}

// The page is given as pageCount + 1, because pageCount is raised only once the question's page is
// complete. For the first question of the exam that is page 2.
void ExamFormer::checkForQuestionsAnswer(char const* poolID, xcptref<SmartObject> question)
{
  XString snippet;
  loadDataFile("checkForAnswer.htmlt", snippet);
  XString page;
  page << unsigned(pageCount + 1);
  snippet.replace("#PageIndex#", page);
  snippet.replace("#PoolID#", poolID);
  snippet.replace("#QuestionID#", ownName(question));
  checkText += snippet.getConst();
}

void ExamFormer::replaceQuestionTokens(xcptref<SmartObject> const& question, XString& text)
{
  // A question is scored and shown one after the other, so its values are read once and kept for
  // both. The old reader is dropped before the new one is made: if reading throws, none is left
  // that could be taken for another question's.
  if (!questionTokens || !(tokensQuestion == question)) {
    questionTokens.reset();
    questionTokens = std::make_unique<QuestionTokens>(question);
    tokensQuestion = question;
  }
  // Where the plain look-up declines, the object model's own replaceTokens does the work below on
  // a copy of the values.
  if (questionTokens->fill(text))
    return;
  // The values of a copy carry no line break, so no token starts a line of the form language.
  xcptref<SmartObject> const values(new SmartObject());
  {
    xcptref<SmartObject>::WriteAccess copying(values);
    for (SmartIterator it = question->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      xcptref<SmartObject> const child = it.next(&name);
      SmartData value;
      if (child->get("", value))
        copying->setValue(name, FormValueText::WithoutLineBreaks(child->getXString("", "")));
    }
  }
  values->replaceTokens(text);
  modify(values)->deleteChildren();
}

void ExamFormer::generateCalculateScore(char const* poolID, xcptref<SmartObject> question, std::string& out)
{
  XString snippet;
  loadDataFile("scoreQuestion.htmlt", snippet);
  snippet.replace("#PoolID#", poolID);
  snippet.replace("#QuestionID#", ownName(question));
  replaceQuestionTokens(question, snippet);
  out += snippet.getConst();
}

void ExamFormer::generateShowQuestion(char const* poolID, xcptref<SmartObject> question, std::string& out)
{
  XString const questionText = question->getXString(Question::kQuestionText);
  XString snippet;
  loadDataFile("showQuestion.htmlt", snippet);
  XString const image = valueText(question, Question::kImage);
  if (question->hasChild(Question::kImage)) {
    XString link("<img src=\"/pcs?page=session&sessionID=#SessionID#&vendor=Tormix&expert=");
    link << kImageExpert << "&function=getImage&wID=#urlWfCid#&name=#SmartHTMLvalue:Image#\">";
    snippet.replace("#ImageLink#", link);
  } else {
    snippet.replace("#ImageLink#", "&nbsp;");
  }
  // Has to come before replaceQuestionTokens, which would fill the same token with the HTML-safe
  // name, while the link needs it encoded for a query.
  snippet.replace("#SmartHTMLvalue:Image#", FormValueText::Query(image));
  snippet.replace("#QuestionText#", FormValueText::Rich(questionText));
  replaceQuestionTokens(question, snippet);
  snippet.replace("#PoolID#", poolID);
  snippet.replace("#QuestionID#", ownName(question));
  std::string answerTable;
  std::string answerResults;
  // One walk builds both tables, so they list the answers in the same order; a second call of
  // answersInOrder could scatter them differently.
  for (xcptref<SmartObject> const& each : answersInOrder(question)) {
    XString const answer = FormValueText::Plain(each->getXString("", ""));
    answerTable.append("     ReportText ").append(answer.getConst()).append("\n");
    XString result;
    loadDataFile("answerResult.htmlt", result);
    result.replace("#Answer#", answer);
    answerResults += result.getConst();
  }
  snippet.replace("#AnswerTable#", answerTable.c_str());
  snippet.replace("#AnswerResultsTable#", answerResults.c_str());
  out += snippet.getConst();
}

void ExamFormer::generateStoreQuestion(char const* poolID, xcptref<SmartObject> question, std::string& out)
{
  XString snippet;
  loadDataFile("storeQuestion.htmlt", snippet);
  snippet.replace("#PoolID#", poolID);
  snippet.replace("#QuestionID#", ownName(question));
  out += snippet.getConst();
}

// pageCount has been raised by now, so the number is that of this page. The questions go in last,
// so that the replacements before them do not touch text belonging to a question.
void ExamFormer::addShowQuestionPage(xcptref<SmartObject> pool, char const* questions)
{
  XString page;
  loadDataFile("showQuestionPage.htmlt", page);
  XString index;
  index << unsigned(pageCount);
  page.replace("#PageIndex#", index);
  replaceNoNewline(page, "#PoolName#", pool, QuestionPool::kPoolName);
  page.replace("#PoolInstructions#", FormValueText::Rich(valueText(pool, QuestionPool::kInstructions)));
  page.replace("#Questions#", questions);
  shownPages += page.getConst();
}

// Called with the same pageCount as addShowQuestionPage, so a page is shown and stored under one
// number.
void ExamFormer::addStoreQuestionPage(char const* questions)
{
  XString page;
  loadDataFile("storeQuestionPage.htmlt", page);
  XString index;
  index << unsigned(pageCount);
  page.replace("#PageIndex#", index);
  page.replace("#Questions#", questions);
  storedPages += page.getConst();
}

void ExamFormer::replaceNoNewline(XString& text, char const* token, xcptref<SmartObject> object, char const* valueName)
{
  replaceValue(text, token, valueText(object, valueName));
}

// Makes one branch per page from firstPage to pageCount, then fills in attribute and action for
// the whole block at once. The action also names the token: "Show" fills #ShowPageBranches#. When
// firstPage is beyond pageCount, as for "Store" in an exam without questions, the block is empty
// and the token just disappears.
void ExamFormer::replacePageBranches(XString& text, unsigned short firstPage, char const* action, char const* attribute)
{
  XString block;
  for (unsigned page = firstPage; page <= pageCount; ++page) {
    XString branch;
    loadDataFile("pageBranch.htmlt", branch);
    XString index;
    index << page;
    branch.replace("#PageIndex#", index);
    block << branch;
  }
  block.replace("#Attribute#", attribute);
  block.replace("#Action#", action);
  XString token("#");
  token << action << "PageBranches#";
  text.replace(token, block);
}

// The entry for the current page is plain text; the others are submit buttons that send their
// label as nextForm.
void ExamFormer::generateIndexButton(std::string& out, XString const& label_, char const* current)
{
  out += "     ReportText ";
  if (label_ == current)
    out += label_.getConst();
  else
    out.append("<input type=submit name=nextForm value=").append(label_.getConst()).append(">");
  out += "  &nbsp;\n";
}

// With pageCount 3 and current "2" the bar shows 1, 2, 3 and Done, with 2 as plain text.
std::string ExamFormer::indexBar(char const* current)
{
  std::string bar;
  for (unsigned page = 1; page <= pageCount; ++page) {
    XString pageLabel;
    pageLabel << page;
    generateIndexButton(bar, pageLabel, current);
  }
  generateIndexButton(bar, XString("Done"), current);
  return bar;
}

void ExamFormer::replaceIndexToken(XString& text, char const* current)
{
  XString token("#Index:");
  token << current << "#";
  text.replace(token, indexBar(current).c_str());
}

void ExamFormer::replaceIndexTokens(XString& text)
{
  // One pass over the document for all labels, each bar made once.
  std::map<std::string, std::string> bars;
  auto barFor = [&](std::string const& label) -> std::string const& {
    auto found = bars.find(label);
    if (found == bars.end())
      found = bars.emplace(label, indexBar(label.c_str())).first;
    return found->second;
  };
  std::string_view const source(text.getConst(), text.getLength());
  std::string_view const prefix = "#Index:";
  std::string result;
  result.reserve(source.size());
  size_t at = 0;
  for (size_t found = source.find(prefix); found != std::string_view::npos; found = source.find(prefix, at)) {
    size_t const close = source.find('#', found + prefix.size());
    if (close == std::string_view::npos)
      break;
    std::string const label(source.substr(found + prefix.size(), close - found - prefix.size()));
    bool known = label == "Done";
    // A number counts only when written as indexBar writes it, so "02" is not taken for 2. The
    // limit of five digits also keeps stoul from throwing for a number that is too large.
    if (!known && !label.empty() && label.size() <= 5 && label.find_first_not_of("0123456789") == std::string::npos &&
        label[0] != '0')
      known = std::stoul(label) >= 1 && std::stoul(label) <= pageCount;
    if (!known) {
      // Copies up to the closing # but not the # itself, as it may open the next token: in
      // "#Index:x#Index:2#" the second one is still found.
      result.append(source.substr(at, close - at));
      at = close;
      continue;
    }
    result.append(source.substr(at, found - at)).append(barFor(label));
    at = close + 1;
  }
  result.append(source.substr(at));
  text = result.c_str();
}

void ExamFormer::replaceExamTokens(XString& text)
{
  replaceNoNewline(text, "#ExamDescription#", exam, Exam::kDescription);
  replaceValue(text, "#ExamInstructions#", valueText(exam, Exam::kInstructions), true);
  replaceValue(text, "#ExamName#", examName);
  // The defaults stand in for values that are not stored: 70 for the score, and 0 for the options,
  // which are stored only when they are on.
  replaceValue(text, "#PassingScore#", exam->getXString(Exam::kPassingScore, "70"));
  replaceValue(text, "#ShowCorrectAnswers#", exam->getXString(Exam::kResultsCorrect, "0"));
  replaceValue(text, "#ShowIncorrectAnswers#", exam->getXString(Exam::kResultsIncorrect, "0"));
  replaceValue(text, "#ShowPassFail#", exam->getXString(Exam::kResultsPassFail, "0"));
  replaceValue(text, "#ShowScore#", exam->getXString(Exam::kResultsScore, "0"));
  replaceValue(text, "#TimeStamp#", timeStamp.toString("%Y-%m-%d,%H:%M:%S"));
  // Stays empty when there is no inbox or no account; the token is replaced all the same.
  XString wfCid;
  if (VedureraZeraruvInbox::IsInitialized()) {
    xcptref<AccountInfo> const account = VedureraZeraruvInbox::Get().getAccountInfo();
    if (account)
      wfCid = FormValueText::Query(account->getWfCid());
  }
  text.replace("#urlWfCid#", wfCid);
  replaceValue(text, "#EnableResultsTimeAsStr#", resultsEnableTime.toString(PTime::kDefaultFormat));
  XString utc;
  utc << resultsEnableTime.getUTC();
  text.replace("#EnableResultsTimeUTC#", utc);
  // The sum needs 64 bits: an untimed exam gives 4294967295 * 60 = 257698037700 seconds, beyond a
  // 32-bit number. An exam of 1 hour and 30 minutes gives (60 + 30) * 60 = 5400.
  uint64_t const hours = exam->getUint16(Exam::kTimeHours, 0);
  uint64_t minutes = exam->getUint16(Exam::kTimeMinutes, 0);
  if (hours == 0 && minutes == 0)
    minutes = kUntimedMinutes;
  XString limit;
  limit << (hours * 60 + minutes) * 60;
  text.replace("#ExamTimeLimitInSecs#", limit);
}

// Without a resource cache the token is filled from an empty contact ID, so it does not remain in
// the document.
void ExamFormer::replaceOriginatorToken(XString& text)
{
  XString contactID;
  if (ResourceCache::IsInitialized())
    contactID = ResourceCache::Get().getContactIDfor(MemberProfile::GetMemberName(SkillSetManager::GetDB(), false));
  replaceValue(text, "#Originator:ContactID#", contactID);
}
