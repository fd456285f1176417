#pragma once
// ExamFormer: turns an exam tree (Exam.h) into the form file that the service's server runs for a
// student ("Exam.htmlf") and into the teacher's results file and aggregated report
// ("ExamResults.csv", "ExamAggregatedResults.html"), from the templates of the education plug-in's
// data folder (educationAssistantPlugin::kPluginName in the personal-assistants folder; their form
// language is described in data/education/FORM-LANGUAGE.md).
//
// Each former writes into a private folder of its own (mode 0700, its name holding "ExamFormer")
// that lives as long as the former. Values taken from the exam are made safe for where they go
// (FormValueText.h). Random question and answer orders come from one process-wide generator,
// seeded once from the system's entropy source; keys are 0 to 32767, padded to ten digits.
//
// A former generates once: generate restarts the page count but not the accumulated texts. Each
// generate and generateResults reads every template it uses from disk once.
// Every failure leaves through an exception (XException for templates and files, SmartException
// for missing values) and appends no path for the file it was making.
#include "objects/model/xcptref.h"
#include "utility/PTime.h"
#include "utility/XString.h"

#include <QTemporaryDir>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SmartObject;
class XStringList;

class ExamFormer
{
public:
  // The name under which the digital-file store serves the questions' pictures.
  static constexpr char const* kImageExpert = "DigitalFileImages";

  // timeStamp is read when the tokens are replaced: the caller keeps it alive as long as the former.
  ExamFormer(xcptref<SmartObject> exam, char const* label, PTime& timeStamp, PTime const& resultsEnableTime);
  ExamFormer(ExamFormer const&) = delete;
  ExamFormer& operator=(ExamFormer const&) = delete;
  virtual ~ExamFormer();

  // Writes the form file and appends its path.
  void generate(XStringList& files);
  // Writes the results file and, with aggregate, the aggregated report; appends their paths in
  // this order. sent is the number of students the exam was sent to.
  void generateResults(XStringList& files, bool aggregate, unsigned long sent);
  // Writes prefix + kind word + suffix with extension into the output folder; returns its path.
  virtual XString writeReportFile(char const* prefix, char const* suffix, char const* extension, XString const& text);

  XString getOutputFolder() const;
  // Restarts the process-wide generator at seed (for reproducible runs).
  static void SeedRandom(uint32_t seed);
  // The next random key: 0 to 32767 in decimal, padded with "0" to ten characters.
  static XString NextRandomKey();

protected:
  void generateFromTemplate(XString& document);
  void generateQuestionPool(xcptref<SmartObject> pool);
  void pickQuestionsFromPool(xcptref<SmartObject> pool, xcptref<SmartObject> selection);
  // The question's answers in the form's order: scattered when the exam asks for it.
  std::vector<xcptref<SmartObject>> answersInOrder(xcptref<SmartObject> question);
  void addShowQuestionPage(xcptref<SmartObject> pool, char const* questions);
  void addStoreQuestionPage(char const* questions);
  void checkForQuestionsAnswer(char const* poolID, xcptref<SmartObject> question);
  void generateCalculateScore(char const* poolID, xcptref<SmartObject> question, std::string& out);
  void generateShowQuestion(char const* poolID, xcptref<SmartObject> question, std::string& out);
  void generateStoreQuestion(char const* poolID, xcptref<SmartObject> question, std::string& out);
  void generateIndexButton(std::string& out, XString const& label, char const* current);
  void replaceExamTokens(XString& text);
  void replaceIndexToken(XString& text, char const* label);
  void replaceIndexTokens(XString& text);
  // Replaces token by object's value valueName (empty when missing), made safe as plain text.
  void replaceNoNewline(XString& text, char const* token, xcptref<SmartObject> object, char const* valueName);
  void replaceOriginatorToken(XString& text);
  void replacePageBranches(XString& text, unsigned short firstPage, char const* action, char const* attribute);
  void loadDataFile(char const* templateName, XString& into);
  // Adapts a template's own text once, as it is read and before any value goes in.
  virtual void adaptTemplate(XString& text) { (void)text; }
  unsigned short getNumPages() const { return pageCount; }

  // The kind word that begins the written files' names ("Exam").
  XString kindWord;

private:
  // How the exam tokens insert values: into HTML, or as comma-separated fields.
  enum class ValueStyle { Html, Csv };
  XString insertable(char const* value, bool rich) const;
  // The index bar of a page (or "Done"): a button for every other page.
  std::string indexBar(char const* current);
  void replaceValue(XString& text, char const* token, char const* value, bool rich = false) const;
  static XString ownName(xcptref<SmartObject> const& object);
  static XString valueText(xcptref<SmartObject> const& object, char const* name);
  class QuestionTokens;
  // The question's own tokens, filled as from a copy of its values without line breaks.
  void replaceQuestionTokens(xcptref<SmartObject> const& question, XString& text);
  static void linkScattered(xcptref<SmartObject> const& from, xcptref<SmartObject> const& into, bool scatter);
  // from's children under the names that scattering them into an empty object gives, in its order.
  static std::map<std::string, xcptref<SmartObject>> scatteredChildren(xcptref<SmartObject> const& from);

  // The texts accumulated over the whole form, kept where appending costs no copy of what is there.
  std::string scoreText;
  std::string checkText;
  PTime resultsEnableTime;
  xcptref<SmartObject> exam;
  XString examName;
  unsigned short pageCount = 0;
  XString label;
  std::string shownPages;
  std::string storedPages;
  std::string tableOfContents;
  PTime& timeStamp;
  std::unique_ptr<QTemporaryDir> outputFolder;
  ValueStyle valueStyle = ValueStyle::Html;
  // The templates read during the current generation, each read from disk once per generation.
  std::map<std::string, XString> templates;
  // The values of the question whose tokens were filled last, read once for its score and page.
  xcptref<SmartObject> tokensQuestion;
  std::unique_ptr<QuestionTokens> questionTokens;
};
