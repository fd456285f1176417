#include "assistants/collaboration/wizards/RequestForInformationWizard.h"

#include "assistants/collaboration/pages/GeneralSummaryPanel.h"
#include "assistants/collaboration/pages/InsertDocumentsPanel.h"
#include "assistants/collaboration/pages/NotificationsRemindersPanel.h"
#include "assistants/collaboration/pages/ParticipantsTaskPanel.h"
#include "assistants/collaboration/pages/ProjectInfoPanel.h"
#include "controls/QtRichTextEditorPanel.h"

char const* const RequestForInformationWizard::kDescription = "Request For Information";

RequestForInformationWizard::RequestForInformationWizard(xcptref<SmartObject> chooserObject, QWidget* parent,
                                                         char const* name, bool modal, Qt::WindowFlags flags)
  : RequestForInformationWizardBase(parent, name, modal, flags)
  , CollaborationAssistant(*this, chooserObject, "RequestForInfo", 5)
{
  place<ParticipantsTaskPanel>(mParticipantsTaskPlaceholder);
  place<InsertDocumentsPanel>(mInsertDocumentsPlaceholder);
  placeDescriptionEditor(mProjectDescriptionPlaceholder);
  place<NotificationsRemindersPanel>(mNotificationsRemindersPlaceholder);
  place<ProjectInfoPanel>(mProjectInfoPlaceholder);
  place<GeneralSummaryPanel>(mSummaryPlaceholder);
  mDescriptionEditor->setText(kDescription);
  mSummaryNameFromDocumentsPage = true;
  finishFrame({.description = mDescriptionPage,
               .documents = mDocumentPage,
               .projectInfo = mProjectDetailsPage,
               .participants = mCollaboratorPage,
               .notifications = mNotificationsPage,
               .summary = mSummaryPage},
              mSummary);
}

RequestForInformationWizard::~RequestForInformationWizard() = default;

bool RequestForInformationWizard::event(QEvent* event)
{
  takeAnswer(event);
  return RequestForInformationWizardBase::event(event);
}

void RequestForInformationWizard::show()
{
  RequestForInformationWizardBase::show();
  showFrame();
}

void RequestForInformationWizard::accept()
{
  finish();
}

void RequestForInformationWizard::back()
{
  goBack();
}

void RequestForInformationWizard::help() {}

void RequestForInformationWizard::next()
{
  goNext();
}


void RequestForInformationWizard::copyDlgToProject()
{
  copyPagesToProject(mDescriptionEditor->text());
}
