#pragma once
// TokenTagListView: the list of the tokens that may be put into a workflow text at the place being
// edited. A token ("#Manager#") is shown as "(Manager)" with its description in every further
// column; turning both parentheses back into "#" gives the token again, which is how the insertion
// dialog reads the choice. It fills itself from the edited action's task and from the workflow
// centre, and declares no meta-object of its own.
#include "controls/QtListView.h"

#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#endif

class LegacyListViewItem;
class ProjectDigitalFileDlg;
class VedureraZeraruvInbox;
class WorkflowTask;

class TokenTagListView : public QtListView
{
public:
  TokenTagListView(QWidget* parent, char const* name);
  ~TokenTagListView() override;

  // One token, placed first among the items; every "#" of the text is left out. Null, and no item,
  // for a list without columns.
  LegacyListViewItem* addToList(char const* token, char const* description);
  void setTokenIcon(LegacyListViewItem* item);

  // Empties the list and fills it with the tokens available: "#FormLink#" when the reference holds
  // exactly a task, then the workflow centre's for the contacts related to the project (none
  // without the related-items dialog), whose entries replace the task's of the same text. The
  // request is made here, on the calling thread; its errors reach the caller with the list empty.
  static void CopyFromToList(VedureraZeraruvInbox& inbox, TokenTagListView* list, ProjectDigitalFileDlg* relatedItems,
                             xcptref<WorkflowTask> task);
};
