#pragma once
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The form of the referral partner selector: the contact's partner in a read-only field and a button
// beside it, whose slot VornReferralPartnerSelectorPanel gives its work.
class VornReferralPartnerSelectorPanelBase : public QWidget
{
  Q_OBJECT

public:
  VornReferralPartnerSelectorPanelBase(QWidget* parent = nullptr, char const* name = nullptr,
                                       Qt::WindowFlags fl = {});
  ~VornReferralPartnerSelectorPanelBase() override;

  QLabel* textLabel1;
  QLineEdit* mReferralPartner;
  QPushButton* mReferralPartnerButton;

public slots:
  virtual void referralPartnerButtonClicked();

protected:
  QVBoxLayout* VornReferralPartnerSelectorPanelBaseLayout;
  QHBoxLayout* layout30;

protected slots:
  virtual void languageChange();
};
