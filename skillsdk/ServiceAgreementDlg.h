#pragma once
// The service's terms, which the member agrees to before signing up or creating a password.
#include "skillsdk/ServiceAgreementDlgBase.h"

class ServiceAgreementDlg : public ServiceAgreementDlgBase
{
  Q_OBJECT

public:
  ServiceAgreementDlg(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                      Qt::WindowFlags f = {});

signals:
  // After the dialog has closed: whether the member agreed. Not sent when it was closed otherwise.
  void agreed(bool yes);

public slots:
  void onAgreePushButtonClicked() override;
  void onNotAgreePushButtonClicked() override;
};
