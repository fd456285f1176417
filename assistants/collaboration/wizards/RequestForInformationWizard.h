#pragma once
// The Request for Information assistant: a request addressed to other people as a new workflow
// project, its description starting as "Request For Information", queued for the workflow centre
// like every collaboration assistant's project.
#include "assistants/collaboration/wizards/CollaborationAssistant.h"
#include "assistants/collaboration/wizards/RequestForInformationWizardBase.h"

class RequestForInformationWizard : public RequestForInformationWizardBase, public CollaborationAssistant
{
  Q_OBJECT

public:
  // The description the editor starts with.
  static char const* const kDescription;

  RequestForInformationWizard(xcptref<SmartObject> chooserObject, QWidget* parent = nullptr,
                              char const* name = nullptr, bool modal = false,
                              Qt::WindowFlags flags = Qt::WindowFlags());
  ~RequestForInformationWizard() override;

  bool event(QEvent* event) override;
  void show();
  void accept() override;

protected slots:
  void back() override;
  // Does nothing; the button is hidden.
  void help() override;
  void next() override;

protected:
  void copyDlgToProject() override;
};
