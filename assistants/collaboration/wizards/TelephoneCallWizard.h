#pragma once
// The Telephone Call assistant: a telephone call as a new workflow project whose description is the
// call's notes, with the member's reminder task for a follow-up call when one is required, queued for
// the workflow centre like every collaboration assistant's project.
#include "assistants/collaboration/wizards/CollaborationAssistant.h"
#include "assistants/collaboration/wizards/TelephoneCallWizardBase.h"

class TelephoneCallWizard : public TelephoneCallWizardBase, public CollaborationAssistant
{
  Q_OBJECT

public:
  TelephoneCallWizard(xcptref<SmartObject> chooserObject, QWidget* parent = nullptr, char const* name = nullptr,
                      bool modal = false, Qt::WindowFlags flags = Qt::WindowFlags());
  ~TelephoneCallWizard() override;

  bool event(QEvent* event) override;
  void show();
  void accept() override;

public slots:
  // Sends the focus on to the attendees; nothing connects to it.
  void textEditLocationReturnPressed() override;

protected slots:
  void back() override;
  // Does nothing; the button is hidden.
  void help() override;
  void next() override;

protected:
  void copyDlgToProject() override;
  // The chosen actions, then the follow-up reminder task, which takes none of them.
  void addActionsToProject() override;
};
