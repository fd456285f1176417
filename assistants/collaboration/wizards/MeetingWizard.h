#pragma once
// The Meeting assistant: a meeting recorded as a new workflow project whose description is the HTML
// record of the meeting (its date and time, location, attendees, topic and goals), queued for the
// workflow centre like every collaboration assistant's project.
#include "assistants/collaboration/wizards/CollaborationAssistant.h"
#include "assistants/collaboration/wizards/MeetingWizardBase.h"

class MeetingWizard : public MeetingWizardBase, public CollaborationAssistant
{
  Q_OBJECT

public:
  MeetingWizard(xcptref<SmartObject> chooserObject, QWidget* parent = nullptr, char const* name = nullptr,
                bool modal = false, Qt::WindowFlags flags = Qt::WindowFlags());
  ~MeetingWizard() override;

  bool event(QEvent* event) override;
  void show();
  void accept() override;

public slots:
  // Sends the focus on to the attendees; nothing connects to it.
  void textEditLocationReturnPressed() override;

protected slots:
  void back() override;
  void next() override;

protected:
  void copyDlgToProject() override;
};
