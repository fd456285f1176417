#include "resources/TransferTasksDlg.h"

#include "controls/OutsideText.h"
#include "resources/ResourceManagerHelp.h"

#include "objects/model/SmartHammer.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "utility/XException.h"
#include "workflow/inbox/TaskAssignmentPanel.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/Assignee.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>

TransferTasksDlg::TransferTasksDlg(QString const& memberName, QWidget* parent, char const* name, Qt::WindowFlags f)
  : TransferTasksDlgBase(parent, name, f != Qt::WindowFlags()), mMemberName(memberName)
{
  if (!name)
    setObjectName(QStringLiteral("TransferTasksDlg"));
  Positioner::Restore(this);
  OutsideText::Show(mTextLabel, QStringLiteral("Cannot delete member '") + memberName +
                                  QStringLiteral("' from your DadavediVurara because they still have active tasks "
                                                 "assigned to them.\nTransfer tasks to:"));
  mAssignmentPanel = new TaskAssignmentPanel(this, mFrame, VedureraZeraruvInbox::Get(), nullptr, true, true, nullptr);
  auto* const frameLayout = new QHBoxLayout(mFrame);
  frameLayout->setContentsMargins(0, 0, 0, 0);
  frameLayout->addWidget(mAssignmentPanel);
}

TransferTasksDlg::~TransferTasksDlg()
{
  Positioner::Save(this);
}

void TransferTasksDlg::onOKButtonClicked()
{
  xcptref<Assignee> const assignee = mAssignmentPanel->getAssignedInfo();
  SmartHammer const discard(assignee);
  bool const chosen = assignee && (!assignee->getAssignee().isEmpty() || assignee->isContact());
  if (!chosen) {
    ModalQuestion::Box(QMessageBox::Information, this, QStringLiteral("Error"),
                       assignee && assignee->isGroup(xcptref<SmartObject>(), nullptr)
                         ? QStringLiteral("Please select a group to which to transfer the task.")
                         : QStringLiteral("Please select a member to which to transfer the task."));
    // The manager chooses again on the panel.
    mAssignmentPanel->setFocus();
    return;
  }
  try {
    mHandOver = MemberHandOver::Start(mMemberName, assignee);
  } catch (XException const& error) {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Error"), QString::fromUtf8(error.what()));
    reject();
    return;
  }
  accept();
}

void TransferTasksDlg::onCancelButtonClicked()
{
  reject();
}

void TransferTasksDlg::onHelpButtonClicked()
{
  SkillSet::DisplayHelpTopic(ResourceManagerHelp::kSkillSetVendor, ResourceManagerHelp::kSkillSetName,
                             "sharingResources.html");
}
