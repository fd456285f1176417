/*
 * Fills the token list from the workflow inbox and turns the member's choice into the text the
 * caller inserts. OK, or a double click, which takes the same path, stores the token and accepts.
 * A link entry first runs a second dialog, whose result is read back from the saved options. The
 * brackets stay in the stored token and are exchanged only when the caller asks for it.
 */
#include "workflow/templates/InsertIntoMessageDlg.h"

#include "controls/OutsideText.h"
#include "workflow/projects/VedureraZeraruvHelp.h"
#include "workflow/templates/LinkTokenDlg.h"
#include "workflow/templates/TokenTagListView.h"

#include "controls/LegacyListViewItem.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "utility/XException.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QLabel>

InsertIntoMessageDlg::InsertIntoMessageDlg(VedureraZeraruvInbox& inbox, ProjectDigitalFileDlg* relatedItems,
                                           xcptref<WorkflowTask> task, char const* caption, char const* instructions)
  : InsertIntoMessageDlgBase(nullptr, "InsertIntoMessageDlg"), mInbox(inbox), mRelatedItems(relatedItems), mTask(task)
{
  Positioner::Restore(this);
  if (caption)
    setWindowTitle(QString::fromUtf8(caption));
  // Both texts replace those the form's constructor has already set, so they must come after it; a
  // null leaves the form's own.
  if (instructions)
    OutsideText::Show(mInsertInstructions, QString::fromUtf8(instructions));
  initialize();
}

InsertIntoMessageDlg::~InsertIntoMessageDlg()
{
  Positioner::Save(this);
}

void InsertIntoMessageDlg::initialize()
{
  try {
    TokenTagListView::CopyFromToList(mInbox, mTokenTagList, mRelatedItems, mTask);
    // The columns fit their texts from the first paint on.
    for (int column = 0; column < mTokenTagList->columns(); ++column)
      mTokenTagList->adjustColumn(column);
  } catch (XException const& failure) {
    // The list was emptied before the request; the member may still close the dialog.
    mTokenTagList->clear();
    ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Cannot Load Tokens"), QString::fromUtf8(failure.what()));
  }
}

XString InsertIntoMessageDlg::getSelectedToken() const
{
  // Works on a copy, so the stored token keeps its brackets and repeated calls give the same
  // result.
  XString token = mSelectedToken;
  token.replace("(", "#").replace(")", "#");
  return token;
}

XString InsertIntoMessageDlg::getLinkValues(char const*)
{
  LinkTokenDlg link;
  if (ModalQuestion::Run(&link) != QDialog::Accepted)
    return XString();
  XString const member = mInbox.getMemberName();
  using VZ = VedureraZeraruv;
  // The link dialog returns no values itself: its OK saves them as options, and they are read here
  // with the same keys and defaults.
  XString const name = VZ::GetXStringOption(mInbox.getDB(), member, VZ::kLinkTokenName, LinkTokenDlg::kDefaultName,
                                            VZ::kLinkTokenOptions);
  XString const address = VZ::GetXStringOption(mInbox.getDB(), member, VZ::kLinkTokenURL, LinkTokenDlg::MdefaultURL,
                                               VZ::kLinkTokenOptions);
  // A name Survey and an address A give (Link:"Survey":"A"), which getSelectedToken() hands out as
  // #Link:"Survey":"A"#.
  XString token("(Link:\"");
  token << name << "\":\"" << address << "\")";
  return token;
}

void InsertIntoMessageDlg::InsertIntoMessageOkClicked()
{
  // With no row selected the token stays empty and the dialog is still accepted. Cancelling the
  // link dialog ends the same way.
  if (LegacyListViewItem* const chosen = mTokenTagList->getFirstSelectedItem()) {
    QByteArray const shown = chosen->text(0).toUtf8();
    if (!shown.contains("(Link:"))
      mSelectedToken << shown.constData();
    else
      mSelectedToken = getLinkValues(shown.constData());
  }
  accept();
}

void InsertIntoMessageDlg::InsertIntoMessageCancelClicked()
{
  reject();
}

void InsertIntoMessageDlg::TokenTagListDoubleClicked(LegacyListViewItem*)
{
  InsertIntoMessageOkClicked();
}

void InsertIntoMessageDlg::insertIntoMessageHelpClicked()
{
  SkillSet::DisplayHelpTopic(VedureraZeraruvHelp::kSkillSetVendor, VedureraZeraruvHelp::kSkillSetName,
                             "insertToken.html");
}
