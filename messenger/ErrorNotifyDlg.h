#pragma once
// The notice that a sent message could not be delivered and is back in the Outbox folder. Closing
// it stores whether the member wants such notices again; the messenger page sets MgotoOutboxCB to
// the routine that opens the Outbox folder.
#include "messenger/ErrorNotifyDlgBase.h"

#include "utility/CallBack.h"
#include "utility/XString.h"

class SmartManager;

class ErrorNotifyDlg : public ErrorNotifyDlgBase
{
public:
  ErrorNotifyDlg(char const* member, SmartManager& db, QWidget* parent = nullptr, char const* name = nullptr,
                 bool modal = false, Qt::WindowFlags f = {});
  ~ErrorNotifyDlg() override;

  static CallBack MgotoOutboxCB;

public:
  void btnTakeOutbox() override;
  void btnClose() override;

private:
  SmartManager& mDB;
  XString mMemberName;
};
