/*
 * Builds the transfer window by hand: a vertical layout stacks the animation, the status label and
 * a row whose stretching spacer pushes Cancel to the right. The constructor makes the widgets, has
 * languageChange fill in their texts, sizes the window and then connects Cancel to a virtual slot,
 * through which a derived dialog receives the click.
 */
#include "documents/transfer/DigitalItemAccessDlgBase.h"

#include "controls/QtMIMEfactory.h"
#include "controls/QtXferAnimator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

DigitalItemAccessDlgBase::DigitalItemAccessDlgBase(QWidget* parent, char const* name, bool modal,
                                                   Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(name ? name : "DigitalItemAccessDlgBase");
  setModal(modal);

  DigitalItemAccessDlgBaseLayout = new QVBoxLayout(this);
  DigitalItemAccessDlgBaseLayout->setObjectName("DigitalItemAccessDlgBaseLayout");
  DigitalItemAccessDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  DigitalItemAccessDlgBaseLayout->setSpacing(6);

  mAnimator = new QtXferAnimator(this, "mAnimator");
  mAnimator->setMinimumSize(240, 60);
  DigitalItemAccessDlgBaseLayout->addWidget(mAnimator);

  mStatusText = new QLabel(this);
  mStatusText->setObjectName("mStatusText");
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // A newly made QSizePolicy has no height-for-width flag, so the label's own flag is carried over
  // before its policy is replaced.
  policy.setHeightForWidth(mStatusText->sizePolicy().hasHeightForWidth());
  mStatusText->setSizePolicy(policy);
  mStatusText->setMaximumSize(500, 500);
  DigitalItemAccessDlgBaseLayout->addWidget(mStatusText);

  layout1 = new QHBoxLayout();
  layout1->setObjectName("layout1");
  layout1->setContentsMargins(0, 0, 0, 0);
  layout1->setSpacing(6);
  spacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  layout1->addItem(spacer);
  mCancelPushButton = new QPushButton(this);
  mCancelPushButton->setObjectName("mCancelPushButton");
  mCancelPushButton->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("cancel.png")));
  mCancelPushButton->setMaximumSize(70, 25);
  layout1->addWidget(mCancelPushButton);
  DigitalItemAccessDlgBaseLayout->addLayout(layout1);

  // Needed before resize, because the minimum size hint depends on the texts. During construction
  // this class's own version runs, even if a derived class overrides it.
  languageChange();
  // The larger value wins in each dimension: a hint of 300 x 120 gives a window of 300 x 148.
  resize(QSize(262, 148).expandedTo(minimumSizeHint()));
  connect(mCancelPushButton, &QPushButton::clicked, this, &DigitalItemAccessDlgBase::cancelPushButtonClicked);
}

DigitalItemAccessDlgBase::~DigitalItemAccessDlgBase() = default;

// Does nothing here; the connection made in the constructor dispatches virtually, so an override
// is what runs on a click.
void DigitalItemAccessDlgBase::cancelPushButtonClicked() {}

void DigitalItemAccessDlgBase::languageChange()
{
  setWindowTitle(tr("DigitalItemAccessDlgBase"));
  mStatusText->setText(tr("textLabel1"));
  mCancelPushButton->setText(tr("&Cancel"));
}
