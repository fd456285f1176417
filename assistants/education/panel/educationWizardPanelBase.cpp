/*
 * Gives the collaboration form its education texts and icon. The texts are set by a static
 * function that works on any form of the base type, which lets educationWizardPanel use them
 * without deriving from this class. The remaining slots are placeholders that log a warning.
 */
#include "assistants/education/panel/educationWizardPanelBase.h"

#include "controls/LegacyListBox.h"
#include "controls/QtMIMEfactory.h"

#include <QLabel>
#include <QPushButton>
#include <QtDebug>

educationWizardPanelBase::educationWizardPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : CollaborationWizardPanelBase(parent, name, flags)
{
  // A name given by the caller is left alone; without one the form takes its class name.
  if (!name)
    setObjectName("educationWizardPanelBase");
  mPersonalAssistantIcon->setPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("businessman_preferences.png")));
  // The base set its own texts while it was being made.
  languageChange();
}

educationWizardPanelBase::~educationWizardPanelBase() = default;

// Works through the form passed in and touches no member of this class.
void educationWizardPanelBase::SetEducationTexts(CollaborationWizardPanelBase& form)
{
  // The order of the entries is the order in the list, and entry 0 is the one educationWizardPanel
  // selects at the start.
  form.setTabTexts(tr("<h2><b>Education Assistants...</b></h2>"),
                   tr("Select the education personal assistant below that will help you complete your work."),
                   {tr("Classroom Assignments"), tr("Exam Designer"), tr("Exam Scheduler")});
}

// Sets the window title again and then the tab texts, so that both follow a change of language.
void educationWizardPanelBase::languageChange()
{
  setWindowTitle(tr("education Wizards"));
  SetEducationTexts(*this);
}

// An override that needs real behaviour must replace this slot, as educationWizardPanel does for
// some of the same slots on its own base.
void educationWizardPanelBase::wizardDoubleClicked(int)
{
  qWarning("educationWizardPanelBase::wizardDoubleClicked(int): Not implemented yet");
}

void educationWizardPanelBase::wizardSelectionChanged(int)
{
  qWarning("educationWizardPanelBase::wizardSelectionChanged(int): Not implemented yet");
}

void educationWizardPanelBase::pushButtonTellFriendClicked()
{
  qWarning("educationWizardPanelBase::pushButtonTellFriendClicked(): Not implemented yet");
}

void educationWizardPanelBase::pushButtonAssistantsClicked()
{
  qWarning("educationWizardPanelBase::pushButtonAssistantsClicked(): Not implemented yet");
}

void educationWizardPanelBase::pushButtonAddUsersClicked()
{
  qWarning("educationWizardPanelBase::pushButtonAddUsersClicked(): Not implemented yet");
}
