#pragma once
// The Memorized Tasks assistant: a workflow project made of the tasks that the member ticks on his
// reusable task checklist, which it keeps in the local database under his profile and saves each
// time he leaves the checklist's page forwards.
#include "assistants/collaboration/wizards/CollaborationAssistant.h"
#include "assistants/collaboration/wizards/MemorizedTasksWizardBase.h"
#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"

class MemorizedTaskPanel;
class SmartManager;
class SmartObject;

class MemorizedTasksWizard : public MemorizedTasksWizardBase, public CollaborationAssistant
{
  Q_OBJECT

public:
  // The last branch of the checklist's path.
  static char const* const kMemorizedTaskPluginName;

  // Loads the member's stored checklist into the memorized task page, unticked.
  MemorizedTasksWizard(xcptref<SmartObject> chooserObject, QWidget* parent = nullptr, char const* name = nullptr,
                       bool modal = false, Qt::WindowFlags flags = Qt::WindowFlags());
  ~MemorizedTasksWizard() override;

  // A deep copy of the object stored at the path, null when nothing is stored there. The path alone
  // selects the object; the member is not read.
  static xcptref<SmartObject> CloneSmartRefOption(SmartManager& db, char const* memberName, char const* path);
  // Stores a deep copy of the collection at the path in place of what was stored there, in one
  // transaction: a failed store leaves the old object in place. The path alone decides the place;
  // a null collection changes nothing.
  static void SaveCollection(SmartManager& db, char const* memberName, char const* path,
                             xcptref<SmartObject> collection);
  // The checklist's path for a member: his profile entity, "PersonalAssistants", "Collaboration",
  // "TaskChecklist".
  static SmartPath ChecklistPathFor(char const* memberName);

  MemorizedTaskPanel* memorizedTaskPanel() const { return mMemorizedTaskPanel; }
  ParticipantsTaskPanel* participantsTaskPanel() const { return mParticipantsTaskPanel; }

  bool event(QEvent* e) override;
  void show();
  void accept() override;

protected slots:
  void back() override;
  void help() override;
  void next() override;

protected:
  void copyDlgToProject() override;
  // The member's checklist path.
  SmartPath getDBPath() const;

private:
  // Builds both collections anew, saves the checklist and hands the ticked tasks on; false keeps
  // the wizard on the page.
  bool leaveMemorizedTaskPage();

  MemorizedTaskPanel* mMemorizedTaskPanel;
  xcptref<SmartObject> mMemorizedTaskCollection;
  xcptref<SmartObject> mTaskCollection;
};
