/*
 * Turns the exam designer into a survey designer by changing what the base class has built: texts
 * are relabelled through SurveyLabels and controls without a meaning for surveys are hidden, not
 * removed. The constructor does this for the wizard itself, the two init overrides for the dialogs
 * passed to them.
 */
#include "assistants/survey/wizards/SurveyWizard.h"

#include "assistants/education/dialogs/AddEditPool.h"
#include "assistants/education/dialogs/AddEditQuestion.h"
#include "assistants/survey/wizards/SurveyLabels.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

namespace
{

// The dialog's texts and caption in survey words.
void relabelDialog(QWidget* dialog)
{
  SurveyWizard::UpdateLabels(dialog);
  // The caption needs a step of its own because UpdateLabels leaves the root widget itself
  // unchanged.
  dialog->setWindowTitle(SurveyWizard::UpdateLabel(dialog->windowTitle()));
}

} // namespace

SmartPath const SurveyWizard::kBase("PAplugins", "Survey", "Surveys");

QString SurveyWizard::UpdateLabel(QString text)
{
  return SurveyLabels::relabel(std::move(text));
}

void SurveyWizard::UpdateLabel(XString& text)
{
  // The text passes through QString as UTF-8 both ways, so characters outside ASCII survive the
  // relabelling.
  text = UpdateLabel(QString::fromUtf8(text.getConst())).toUtf8().constData();
}

void SurveyWizard::UpdateLabels(QObject* root)
{
  SurveyLabels::relabelWidgets(root);
}

SurveyWizard::SurveyWizard(xcptref<SmartObject> start, QWidget* parent, char const* name, bool modal,
                           Qt::WindowFlags flags)
  : ExamWizard(std::move(start), parent, name, modal, flags)
{
  // Works on the widgets the base constructor has made; those added later must be relabelled
  // separately.
  relabelDialog(this);
  // A survey has no passing score and no results to show; the hidden controls keep their values.
  for (QWidget* scoring : std::initializer_list<QWidget*>{textLabel4, mPassScoreSpinBox, textLabel1_3, buttonGroup1})
    scoring->hide();
  for (XString* text : {&mDefaultInstructions, &mTipCheckText, &mTipCaption, &mTipText})
    UpdateLabel(*text);
  mTipOptionPrefix = "SurveyPA";
}

SmartPath SurveyWizard::getBasePath()
{
  return kBase;
}

void SurveyWizard::initPoolDlg(AddEditPool* dialog)
{
  relabelDialog(dialog);
}

void SurveyWizard::initQuestionDlg(AddEditQuestion* dialog)
{
  relabelDialog(dialog);
  // Survey questions have no correct answer.
  dialog->textLabel1_5_2->hide();
  dialog->mCorrectComboBox->hide();
}
