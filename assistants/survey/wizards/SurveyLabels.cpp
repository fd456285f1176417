#include "assistants/survey/wizards/SurveyLabels.h"

#include "controls/OutsideText.h"
#include "platform/modal/RichTextGuard.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>

#include <array>
#include <utility>

namespace SurveyLabels
{

QString relabel(QString text)
{
  // "an exam" first, so that it reads "a survey" and not "an survey": wherever it begins a word
  // (a text's first words and a sentence's "An exam" included), in the case it was written in.
  static QRegularExpression const kAnExam(QStringLiteral("(?<![A-Za-z])([Aa])n exam"));
  text.replace(kAnExam, QStringLiteral("\\1 survey"));
  static std::array<std::pair<QString, QString>, 6> const kRules{{
    {QStringLiteral("Education"), QStringLiteral("Survey")},
    {QStringLiteral("exam"), QStringLiteral("survey")},
    {QStringLiteral("Exam"), QStringLiteral("Survey")},
    {QStringLiteral("scores"), QStringLiteral("results")},
    {QStringLiteral("student"), QStringLiteral("participant")},
    {QStringLiteral("Student"), QStringLiteral("Participant")},
  }};
  for (auto const& [from, to] : kRules)
    text.replace(from, to, Qt::CaseSensitive);
  return text;
}

QString relabelTemplate(QString const& text)
{
  static QRegularExpression const kToken(QStringLiteral("#[A-Za-z0-9_:]+#"));
  QString out;
  out.reserve(text.size());
  qsizetype done = 0;
  for (auto it = kToken.globalMatch(text); it.hasNext();) {
    QRegularExpressionMatch const token = it.next();
    out += relabel(text.mid(done, token.capturedStart() - done));
    out += token.captured();
    done = token.capturedEnd();
  }
  out += relabel(text.mid(done));
  return out;
}

void relabelWidgets(QObject* root)
{
  if (!root)
    return;
  for (QObject* child : root->children()) {
    if (auto* const button = qobject_cast<QAbstractButton*>(child)) {
      button->setText(relabel(button->text()));
      // A button of fixed width grows to the longer survey word rather than cut it.
      if (button->minimumWidth() == button->maximumWidth() && button->sizeHint().width() > button->maximumWidth())
        button->setFixedWidth(button->sizeHint().width());
    } else if (auto* const group = qobject_cast<QGroupBox*>(child))
      group->setTitle(relabel(group->title()));
    else if (auto* const label = qobject_cast<QLabel*>(child)) {
      // The program's own formatted text keeps its format in its survey words.
      if (RichTextGuard::IsTranslation(label->text()))
        OutsideText::ShowBuilt(label, relabel(label->text()));
      else
        label->setText(relabel(label->text()));
    }
    else if (auto* const tabs = qobject_cast<QTabWidget*>(child))
      for (int tab = 0; tab < tabs->count(); ++tab)
        tabs->setTabText(tab, relabel(tabs->tabText(tab)));
    relabelWidgets(child);
  }
}

} // namespace SurveyLabels
