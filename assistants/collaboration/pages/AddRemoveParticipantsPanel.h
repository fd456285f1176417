#pragma once
// The assign-to page of the add-user assistant: the contacts who are to become users of the
// firm's account, one copy of the template task each; as internal resources, their contacts are
// made so at the contact centre.
#include "assistants/collaboration/pages/AddRemoveParticipantsPanelBase.h"
#include "assistants/collaboration/pages/ParticipantPage.h"

#include "utility/XString.h"

class Contact;
class WorkflowProject;

class AddRemoveParticipantsPanel : public ParticipantPage<AddRemoveParticipantsPanelBase>
{
  Q_OBJECT

public:
  AddRemoveParticipantsPanel(xcptref<WorkflowProject> project, xcptref<SmartObject>& taskItem, XString assistantName,
                             QWidget* parent = nullptr, char const* name = nullptr,
                             Qt::WindowFlags flags = Qt::WindowFlags());
  ~AddRemoveParticipantsPanel() override;

  // One task per participant, in folder order; with makeInternalResources each participant's
  // contact becomes "Resource: Internal" and is saved. A failed save is shown and the next
  // participant handled.
  void addTasksToProject(bool makeInternalResources);
  void setContactsToResourceInternal();

public slots:
  virtual void existingResourceSelected(SmartRef const& selection);
  void onCreateNewParticipantButtonClicked() override;
  void onRemoveParticipantButtonClicked() override;
  void onSelectParticipantButtonClicked() override;

protected:
  virtual bool validate(xcptref<Contact>& contact);
};
