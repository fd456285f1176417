#pragma once
// The dialog shown when the resource centre refuses to delete a member who still has open tasks:
// the manager picks a group, a member or a contact, and OK hands all the member's tasks over and
// deletes the member once the hand-over has reached the service (MemberHandOver). OK without a
// choice says what is missing and keeps the dialog open; Cancel sends nothing.
#include "resources/MemberHandOver.h"
#include "resources/TransferTasksDlgBase.h"

#include <QPointer>
#include <QString>

class TaskAssignmentPanel;

class TransferTasksDlg : public TransferTasksDlgBase
{
  Q_OBJECT

public:
  // A non-zero f makes the dialog modal.
  TransferTasksDlg(QString const& memberName, QWidget* parent = nullptr, char const* name = nullptr,
                   Qt::WindowFlags f = {});
  ~TransferTasksDlg() override;

  TaskAssignmentPanel* getAssignmentPanel() const { return mAssignmentPanel; }
  // The hand-over that OK started, until it finishes; null before OK.
  MemberHandOver* getHandOver() const { return mHandOver; }

public slots:
  void onOKButtonClicked() override;
  void onCancelButtonClicked() override;
  void onHelpButtonClicked() override;

private:
  QString mMemberName;
  TaskAssignmentPanel* mAssignmentPanel = nullptr;
  QPointer<MemberHandOver> mHandOver;
};
