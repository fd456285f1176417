/*
 * Builds a single row of label, read-only field and small button, without margins so that it lines
 * up inside the column it joins. Texts are set in languageChange() alone, which the constructor
 * calls once the widgets exist. The button's click is connected to a virtual slot that does
 * nothing here.
 */
#include "plugins/creditinfo-a/VornReferralPartnerSelectorPanelBase.h"

#include "plugins/creditinfo-common/CreditFormParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace CreditFormParts;

VornReferralPartnerSelectorPanelBase::VornReferralPartnerSelectorPanelBase(QWidget* parent, char const* name,
                                                                           Qt::WindowFlags fl)
  : QWidget(parent, fl)
{
  // A null name falls back to the class name, so the object has a name either way.
  setObjectName(QString::fromUtf8(name ? name : "VornReferralPartnerSelectorPanelBase"));
  VornReferralPartnerSelectorPanelBaseLayout = new QVBoxLayout(this);
  VornReferralPartnerSelectorPanelBaseLayout->setObjectName(
      QStringLiteral("VornReferralPartnerSelectorPanelBaseLayout"));
  VornReferralPartnerSelectorPanelBaseLayout->setContentsMargins(0, 0, 0, 0);
  VornReferralPartnerSelectorPanelBaseLayout->setSpacing(0);

  layout30 = row("layout30", VornReferralPartnerSelectorPanelBaseLayout);
  textLabel1 = label(this, "textLabel1");
  layout30->addWidget(textLabel1);
  mReferralPartner = lineEdit(this, "mReferralPartner", 0);
  // The name can change only through the button, because what gets stored is an id and not this
  // text.
  mReferralPartner->setReadOnly(true);
  layout30->addWidget(mReferralPartner);
  mReferralPartnerButton = button(this, "mReferralPartnerButton", "editContact.png");
  mReferralPartnerButton->setMaximumWidth(25);
  layout30->addWidget(mReferralPartnerButton);

  // Runs this class's version even when a subclass is being built, so the subclass's members are
  // not touched before they exist.
  languageChange();
  // Comes after the texts, which count towards the minimum size. With a hint of 340 by 26, for
  // example, the row becomes 340 by 30.
  resize(QSize(328, 30).expandedTo(minimumSizeHint()));
  // The slot is virtual, so a click runs the subclass's override although the connection is made
  // here.
  connect(mReferralPartnerButton, &QPushButton::clicked, this,
          &VornReferralPartnerSelectorPanelBase::referralPartnerButtonClicked);
}

VornReferralPartnerSelectorPanelBase::~VornReferralPartnerSelectorPanelBase() = default;

void VornReferralPartnerSelectorPanelBase::languageChange()
{
  setWindowTitle(tr("Form1"));
  textLabel1->setText(tr("Referral Partner:"));
  // The subclass shows the partner again after a change of language.
  mReferralPartner->setText(tr("none"));
  mReferralPartnerButton->setText(QString());
  mReferralPartnerButton->setToolTip(tr("Choose the Referral Partner"));
}

void VornReferralPartnerSelectorPanelBase::referralPartnerButtonClicked() {}
