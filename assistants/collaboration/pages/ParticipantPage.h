#pragma once
// What the two participants pages share over their own forms: the project, the task item and its
// participant selection with the list in the form's placeholder, and the values the assistants
// hand over (files, document flag, project name and due date), which the pages keep for them.
#include "assistants/collaboration/pages/ParticipantSelection.h"

#include "objectwidgets/SmartListView.h"
#include "objects/model/xcptref.h"
#include "utility/PTime.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <QWidget>

class WorkflowProject;

template <class Form>
class ParticipantPage : public Form
{
public:
  // The list is not refreshed.
  void setTaskItem(xcptref<SmartObject> taskItem) { mTaskItem = taskItem; }
  void setProjectDueDate(PTime time) { mProjectDateTime = time; }
  // Now, to the second, for this page and as the project's due date.
  void setProjectDateTime() { mProjectDateTime = ParticipantSelection::StartProjectNow(mProject); }
  void setFileList(XStringList files) { mFileList = files; }
  void setIsDocumentIncluded(bool included) { mIsDocumentIncluded = included; }
  void setProjectName(XString name) { mProjectName = name; }

protected:
  ParticipantPage(xcptref<WorkflowProject> project, xcptref<SmartObject>& taskItem, XString assistantName,
                  QWidget* parent, char const* name, Qt::WindowFlags flags)
      : Form(parent, name, flags), mProject(project), mTaskItem(taskItem), mAssistantName(assistantName),
        mSelection(this, mTaskItem, ParticipantSelection::Rules())
  {
    mParticipantsList = mSelection.makeList(this->mParticipantsPlaceholder);
  }

  XStringList mFileList;
  bool mIsDocumentIncluded = false;
  SmartListView* mParticipantsList = nullptr;
  xcptref<WorkflowProject> mProject;
  PTime mProjectDateTime;
  XString mProjectName;
  xcptref<SmartObject> mTaskItem;
  XString mAssistantName;
  ParticipantSelection mSelection;
};
