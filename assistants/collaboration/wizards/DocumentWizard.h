#pragma once
// The Document assistant: the documents to work on, the project's name and description, its due
// date and priority, the tasks and their participants, reminders and notifications, and a summary,
// turned on Finish into a project started on the workflow centre.
#include "assistants/collaboration/wizards/CollaborationAssistant.h"
#include "assistants/collaboration/wizards/DocumentWizardBase.h"

class DocumentWizard : public DocumentWizardBase, public CollaborationAssistant
{
  Q_OBJECT

public:
  static constexpr char const* kKind = "Document";
  static constexpr int kReminderCode = 3;

  // The chooser's object is held and not read.
  DocumentWizard(xcptref<SmartObject> source, QWidget* parent = nullptr, char const* name = nullptr,
                 bool modal = false, Qt::WindowFlags flags = Qt::WindowFlags());
  ~DocumentWizard() override;

  void show();
  void accept() override;
  bool event(QEvent* event) override;

protected slots:
  void back() override;
  void help() override;
  void next() override;

protected:
  // Name, description, task priorities and due date.
  void copyDlgToProject() override;
};
