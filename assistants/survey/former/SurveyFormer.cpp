#include "assistants/survey/former/SurveyFormer.h"

#include "assistants/survey/wizards/SurveyLabels.h"

#include <cstring>

SurveyFormer::SurveyFormer(xcptref<SmartObject> survey, char const* label, PTime& timeStamp,
                           PTime const& resultsEnableTime)
  : ExamFormer(std::move(survey), label, timeStamp, resultsEnableTime)
{
  kindWord = "Survey";
}

SurveyFormer::~SurveyFormer() = default;

XString SurveyFormer::WithoutPeriodPassage(XString const& text)
{
  // A sentence that opens the file is no passage of the form's.
  int32_t const start = text.search(kPeriodSentence, 1, 1, true);
  if (start < 0)
    return text;
  int32_t const end = text.search(kPeriodEnd, uint32_t(start), 1, true);
  // Without its end the passage's extent is unknown: cutting would drop the rest of the file.
  if (end < 0)
    return text;
  uint32_t const after = uint32_t(end) + uint32_t(std::strlen(kPeriodEnd));
  XString out = text.left(uint32_t(start));
  out << text.mid(after, text.getLength() - after);
  return out;
}

XString SurveyFormer::writeReportFile(char const* prefix, char const* suffix, char const* extension,
                                      XString const& text)
{
  return ExamFormer::writeReportFile(prefix, suffix, extension, WithoutPeriodPassage(text));
}

void SurveyFormer::adaptTemplate(XString& text)
{
  text = SurveyLabels::relabelTemplate(QString::fromUtf8(text.getConst(), text.getLength())).toUtf8().constData();
}
