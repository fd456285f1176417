/*
 * Joins the telephone call form to the shared collaboration assistant, so that filled-in pages
 * become a workflow project. The overrides for showing, paging and finishing hand over to the
 * assistant's showFrame, goBack, goNext and finish. The two protected overrides supply what is
 * particular to a call: the notes as the project's description and the optional follow-up
 * reminder.
 */
#include "assistants/collaboration/wizards/TelephoneCallWizard.h"

#include "assistants/collaboration/pages/SharedPageParts.h"
#include "assistants/collaboration/wizards/AssistantRecords.h"
#include "assistants/collaboration/wizards/FollowUpReminder.h"
#include "controls/LegacyTextEdit.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"

#include <QRadioButton>

// The form is the first base, so its widgets exist before the assistant receives a reference to it
// and before the body sets them up.
TelephoneCallWizard::TelephoneCallWizard(xcptref<SmartObject> chooserObject, QWidget* parent, char const* name,
                                         bool modal, Qt::WindowFlags flags)
  : TelephoneCallWizardBase(parent, name, modal, flags)
  , CollaborationAssistant(*this, chooserObject, "TelephoneCall", 5)
{
  // The call's and the follow-up's times without seconds; they stay 0.
  showHoursMinutesAmPm(mDueDateTimeProjectDesc);
  showHoursMinutesAmPm(mDueDateTimeFollowUp);
  finishRecordFrame(*this, mDescriptionPage, mSummary);
}

TelephoneCallWizard::~TelephoneCallWizard() = default;

bool TelephoneCallWizard::event(QEvent* event)
{
  // The assistant sees each event before the form handles it.
  takeAnswer(event);
  return TelephoneCallWizardBase::event(event);
}

void TelephoneCallWizard::show()
{
  TelephoneCallWizardBase::show();
  showFrame();
}

void TelephoneCallWizard::accept()
{
  finish();
}

void TelephoneCallWizard::back()
{
  goBack();
}

void TelephoneCallWizard::help() {}

void TelephoneCallWizard::next()
{
  goNext();
}

void TelephoneCallWizard::textEditLocationReturnPressed()
{
  mtextEditAttendees->setFocus();
}


void TelephoneCallWizard::copyDlgToProject()
{
  copyPagesToProject(telephoneCallNotes(*this).description());
}

void TelephoneCallWizard::addActionsToProject()
{
  CollaborationAssistant::addActionsToProject();
  // With neither button chosen the answer counts as no, and the project gets no reminder.
  if (!mRadioButtonYes->isChecked())
    return;
  PTime due;
  due.setDateTime(mDueDateFollowUp->getYMD(), mDueDateTimeFollowUp->getHHMMSS());
  // Assigned to the member as the profile names them now; the hand-overs name the member as the
  // assistant read them when it opened.
  FollowUpReminder::AddTo(mProject, due, MemberProfile::GetMemberName(SkillSetManager::GetDB(), true), mMemberName);
}
