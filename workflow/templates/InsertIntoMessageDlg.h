#pragma once
// InsertIntoMessageDlg: the dialog in which the member picks a token to insert into a workflow
// text (a delivery's subject or body, an action's command line, a project's name). A chosen link
// token asks for its name and address in LinkTokenDlg. The caller runs it modally and, when it is
// accepted, inserts getSelectedToken() at its cursor (nothing for an empty choice). It declares no
// meta-object of its own: its slots are the form's, overridden.
#include "workflow/templates/InsertIntoMessageDlgBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#endif

class ProjectDigitalFileDlg;
class VedureraZeraruvInbox;
class WorkflowTask;

class InsertIntoMessageDlg : public InsertIntoMessageDlgBase
{
public:
  // The task or project whose tokens are offered; a caption and an instruction replace the form's
  // when given.
  InsertIntoMessageDlg(VedureraZeraruvInbox& inbox, ProjectDigitalFileDlg* relatedItems, xcptref<WorkflowTask> task,
                       char const* caption = nullptr, char const* instructions = nullptr);
  ~InsertIntoMessageDlg() override;

  // The choice with every "(" and ")" turned into "#": "(Manager)" gives "#Manager#".
  XString getSelectedToken() const;
  // Runs the link dialog; the link token built from the name and address it saved, or empty when
  // it was cancelled. The text is not read.
  XString getLinkValues(char const* text);
  // Fills the token list. A failing workflow centre is shown to the member; the list stays empty.
  void initialize();

  void InsertIntoMessageOkClicked() override;
  void InsertIntoMessageCancelClicked() override;
  void TokenTagListDoubleClicked(LegacyListViewItem* item) override;
  void insertIntoMessageHelpClicked() override;

private:
  XString mSelectedToken;
  VedureraZeraruvInbox& mInbox;
  ProjectDigitalFileDlg* mRelatedItems;
  xcptref<WorkflowTask> mTask;
};
