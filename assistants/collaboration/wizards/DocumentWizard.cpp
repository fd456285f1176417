/*
 * Joins the Document form with the shared assistant logic. The form base builds the pages and
 * their placeholder boxes, the constructor fills the boxes with panels and tells the shared logic
 * which page plays which part, and from then on the Qt slots and events are passed on to that
 * logic. On the way to a project, copyDlgToProject() supplies the description text from the
 * editor.
 */
#include "assistants/collaboration/wizards/DocumentWizard.h"

#include "assistants/collaboration/pages/GeneralSummaryPanel.h"
#include "assistants/collaboration/pages/InsertDocumentsPanel.h"
#include "assistants/collaboration/pages/NotificationsRemindersPanel.h"
#include "assistants/collaboration/pages/ParticipantsTaskPanel.h"
#include "assistants/collaboration/pages/ProjectInfoPanel.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"

// The base order matters: DocumentWizardBase is built first, so the pages and placeholders exist
// when CollaborationAssistant receives *this and when the body below fills them.
DocumentWizard::DocumentWizard(xcptref<SmartObject> source, QWidget* parent, char const* name, bool modal,
                               Qt::WindowFlags flags)
  : DocumentWizardBase(parent, name, modal, flags),
    CollaborationAssistant(*this, std::move(source), kKind, kReminderCode)
{
  placeDescriptionEditor(mProjectDescriptionPlaceholder);
  place<InsertDocumentsPanel>(mInsertDocumentsPlaceholder);
  place<ParticipantsTaskPanel>(mParticipantsTaskPlaceholder);
  place<NotificationsRemindersPanel>(mNotificationsRemindersPlaceholder);
  place<ProjectInfoPanel>(mProjectInfoPlaceholder);
  place<GeneralSummaryPanel>(mSummaryPlaceholder);
  // Roles tell the shared logic which page is which, whatever their order in the form. Here the
  // documents page stands before the description page.
  PageRoles roles;
  roles.description = mDescriptionPage;
  roles.documents = mAttachmentsPage;
  roles.projectInfo = mProjectDetailsPage;
  roles.participants = mCollaboratorPage;
  roles.notifications = mNotificationsPage;
  roles.summary = mSummaryPage;
  // Comes last, once the panels are placed and the roles set. mSummary is the line edit with the
  // project's name, not the summary page, which is mSummaryPage.
  finishFrame(roles, mSummary);
}

DocumentWizard::~DocumentWizard() = default;

void DocumentWizard::show()
{
  DocumentWizardBase::show();
  showFrame();
}

void DocumentWizard::back()
{
  goBack();
}

void DocumentWizard::help() {}

void DocumentWizard::next()
{
  goNext();
}

void DocumentWizard::accept()
{
  finish();
}

bool DocumentWizard::event(QEvent* event)
{
  // The shared logic sees an event first, but its result is not used, so the form handles the
  // event in any case.
  takeAnswer(event);
  return DocumentWizardBase::event(event);
}

void DocumentWizard::copyDlgToProject()
{
  copyPagesToProject(mDescriptionEditor->getTextField()->text());
}
