#pragma once
// SurveyFormer: the exam former for surveys. Its files are named after "Survey" ("Survey.htmlf",
// "SurveyResults.csv", "SurveyAggregatedResults.html"), and the templates' own words are relabelled
// for surveys as they are read; the survey's names, questions and answers go in afterwards as they
// were entered.
#include "assistants/education/exams/ExamFormer.h"

class SurveyFormer : public ExamFormer
{
public:
  // The sentence that opens the exam period's passage of a form, and what ends that passage.
  static constexpr char const* kPeriodSentence = "The survey period will be over at";
  static constexpr char const* kPeriodEnd = "ReportText  to your results.";

  SurveyFormer(xcptref<SmartObject> survey, char const* label, PTime& timeStamp, PTime const& resultsEnableTime);
  ~SurveyFormer() override;

  // Writes text without the period passage (a survey has no period to announce).
  XString writeReportFile(char const* prefix, char const* suffix, char const* extension, XString const& text) override;

  // text without the passage from kPeriodSentence (found after the first character) to the end
  // of the first kPeriodEnd after it; a passage without its end is kept whole.
  static XString WithoutPeriodPassage(XString const& text);

protected:
  void adaptTemplate(XString& text) override;
};
