/*
 * Puts the survey texts and picture onto the form that the collaboration base class has built. The
 * constructor and languageChange both end up in the static SetSurveyTexts, which works on a
 * reference to the common base, so a panel of another class can take the same texts. The slots
 * only log a warning under the form's name.
 */
#include "assistants/survey/panel/SurveyWizardPanelBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"
#include "controls/LegacyListBox.h"
#include "controls/QtMIMEfactory.h"

#include <QLabel>
#include <QtDebug>

namespace
{

char const* const kForm = "SurveyWizardPanelBase";

} // namespace

SurveyWizardPanelBase::SurveyWizardPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : CollaborationWizardPanelBase(parent, name, flags)
{
  // Only a null name is replaced; an empty string counts as a name given.
  if (!name)
    setObjectName(kForm);
  // The base set its own texts while it was being made.
  languageChange();
  // Only grows: with a hint of 640 x 480 the form becomes at least 640 x 505.
  resize(size().expandedTo(minimumSizeHint().expandedTo(QSize(600, 505))));
}

SurveyWizardPanelBase::~SurveyWizardPanelBase() = default;

void SurveyWizardPanelBase::SetSurveyTexts(CollaborationWizardPanelBase& form)
{
  form.setWindowTitle(tr("Form1"));
  form.mPersonalAssistantIcon->setPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("monitor_preferences.png")));
  form.setTabTexts(tr("<h2><b>Survey Assistants...</b></h2>"),
                   tr("Select the survey personal assistant below that will help you complete your work."),
                   {tr("Survey Designer"), tr("Secure Survey Scheduler"), tr("Survey Scheduler")});
}

void SurveyWizardPanelBase::languageChange()
{
  // During the base constructor this override is not reached yet, hence the constructor's own
  // call.
  SetSurveyTexts(*this);
}

void SurveyWizardPanelBase::wizardDoubleClicked(int)
{
  qWarning("%s::wizardDoubleClicked(int): Not implemented yet", kForm);
}

void SurveyWizardPanelBase::wizardSelectionChanged(int)
{
  qWarning("%s::wizardSelectionChanged(int): Not implemented yet", kForm);
}

void SurveyWizardPanelBase::pushButtonTellFriendClicked()
{
  warnNotImplemented(kForm, "pushButtonTellFriendClicked");
}

void SurveyWizardPanelBase::pushButtonAssistantsClicked()
{
  warnNotImplemented(kForm, "pushButtonAssistantsClicked");
}

void SurveyWizardPanelBase::pushButtonAddUsersClicked()
{
  warnNotImplemented(kForm, "pushButtonAddUsersClicked");
}
