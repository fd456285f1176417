/*
 * Puts the description editor, with its starting text, into the form and passes events, page moves
 * and acceptance on to CollaborationAssistant, with no page checks of its own.
 */
#include "assistants/collaboration/wizards/RequestForInformationWizard.h"

#include "controls/QtRichTextEditorPanel.h"

char const* const RequestForInformationWizard::kDescription = "Request For Information";

RequestForInformationWizard::RequestForInformationWizard(xcptref<SmartObject> chooserObject, QWidget* parent,
                                                         char const* name, bool modal, Qt::WindowFlags flags)
  : RequestForInformationWizardBase(parent, name, modal, flags)
  , CollaborationAssistant(*this, chooserObject, "RequestForInfo", 5)
{
  placeDescriptionEditor(mProjectDescriptionPlaceholder);
  // Set once the editor is in place. If the user leaves this text alone, it is what
  // copyDlgToProject hands on as the project's description.
  mDescriptionEditor->setText(kDescription);
  finishRecordFrame(*this, mDescriptionPage, mSummary);
}

RequestForInformationWizard::~RequestForInformationWizard() = default;

bool RequestForInformationWizard::event(QEvent* event)
{
  // The assistant sees the event before the form does, and its outcome does not stop the form from
  // handling it.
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
