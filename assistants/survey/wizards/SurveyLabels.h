#pragma once
// The survey words: exam texts relabelled for surveys ("an exam" and "An exam" beginning a word →
// "a survey" and "A survey", "Education" → "Survey", "exam" → "survey", "Exam" → "Survey",
// "scores" → "results", "student" → "participant", "Student" → "Participant"), each rule over the
// whole text in this order, with exact case, the later ones inside words too. SurveyWizard's static members and the survey former use them.
#include <QString>

class QObject;

namespace SurveyLabels
{

// The relabelled copy of text.
QString relabel(QString text);
// The relabelled copy of a form template: its tokens (#Name#, #Kind:Name#) keep their names, so
// that the exam former still fills them.
QString relabelTemplate(QString const& text);
// Relabels the buttons, group-box titles, labels and tab labels below root (root itself kept),
// depth first in child order; other widgets keep their contents. A button of fixed width is
// widened where its new text would not fit.
void relabelWidgets(QObject* root);

} // namespace SurveyLabels
