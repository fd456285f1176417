#include "assistants/collaboration/wizards/MeetingWizard.h"

#include "assistants/collaboration/pages/GeneralSummaryPanel.h"
#include "assistants/collaboration/pages/InsertDocumentsPanel.h"
#include "assistants/collaboration/pages/NotificationsRemindersPanel.h"
#include "assistants/collaboration/pages/ParticipantsTaskPanel.h"
#include "assistants/collaboration/pages/ProjectInfoPanel.h"
#include "assistants/collaboration/pages/SharedPageParts.h"
#include "assistants/collaboration/wizards/AssistantRecords.h"
#include "controls/LegacyTextEdit.h"
#include "controls/QtTimeEdit.h"

MeetingWizard::MeetingWizard(xcptref<SmartObject> chooserObject, QWidget* parent, char const* name, bool modal,
                             Qt::WindowFlags flags)
  : MeetingWizardBase(parent, name, modal, flags)
  , CollaborationAssistant(*this, chooserObject, "Meeting", 5)
{
  place<ParticipantsTaskPanel>(mParticipantsTaskPlaceholder);
  place<InsertDocumentsPanel>(mInsertDocumentsPlaceholder);
  place<NotificationsRemindersPanel>(mNotificationsRemindersPlaceholder);
  place<ProjectInfoPanel>(mProjectInfoPlaceholder);
  place<GeneralSummaryPanel>(mSummaryPlaceholder);
  // The meeting's time without seconds; they stay 0.
  showHoursMinutesAmPm(mDueDateTimeProjectDesc);
  mSummaryNameFromDocumentsPage = true;
  finishFrame({.description = mDescriptionPage,
               .documents = mDocumentPage,
               .projectInfo = mProjectDetailsPage,
               .participants = mCollaboratorPage,
               .notifications = mNotificationsPage,
               .summary = mSummaryPage},
              mSummary);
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
