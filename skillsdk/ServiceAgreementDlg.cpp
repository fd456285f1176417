/*
 * Each button closes the dialog through accept or reject before agreed goes out, so receivers find
 * the result already set.
 */
#include "skillsdk/ServiceAgreementDlg.h"

ServiceAgreementDlg::ServiceAgreementDlg(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : ServiceAgreementDlgBase(parent, name, modal, f)
{
}

void ServiceAgreementDlg::onAgreePushButtonClicked()
{
  accept();
  emit agreed(true);
}

void ServiceAgreementDlg::onNotAgreePushButtonClicked()
{
  reject();
  emit agreed(false);
}
