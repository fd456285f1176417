#include "assistants/collaboration/wizards/MeetingWizard.h"

#include "assistants/collaboration/pages/SharedPageParts.h"
#include "assistants/collaboration/wizards/AssistantRecords.h"
#include "controls/LegacyTextEdit.h"
#include "controls/QtTimeEdit.h"

MeetingWizard::MeetingWizard(xcptref<SmartObject> chooserObject, QWidget* parent, char const* name, bool modal,
                             Qt::WindowFlags flags)
  : MeetingWizardBase(parent, name, modal, flags)
  , CollaborationAssistant(*this, chooserObject, "Meeting", 5)
{
  // The meeting's time without seconds; they stay 0.
  showHoursMinutesAmPm(mDueDateTimeProjectDesc);
  finishRecordFrame(*this, mDescriptionPage, mSummary);
}

MeetingWizard::~MeetingWizard() = default;

bool MeetingWizard::event(QEvent* event)
{
  takeAnswer(event);
  return MeetingWizardBase::event(event);
}

void MeetingWizard::show()
{
  MeetingWizardBase::show();
  showFrame();
}

void MeetingWizard::accept()
{
  finish();
}

void MeetingWizard::back()
{
  goBack();
}

void MeetingWizard::next()
{
  goNext();
}

void MeetingWizard::textEditLocationReturnPressed()
{
  mtextEditAttendees->setFocus();
}


void MeetingWizard::copyDlgToProject()
{
  copyPagesToProject(meetingRecord(*this).description());
}
