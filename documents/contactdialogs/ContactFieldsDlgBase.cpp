#include "documents/contactdialogs/ContactFieldsDlgBase.h"

#include "controls/LegacyListView.h"
#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QPushButton>

namespace {

QPushButton* chooserButton(QWidget* parent, char const* name, char const* picture, QBoxLayout* into)
{
  auto* const button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  button->setMaximumSize(70, 25);
  into->addWidget(button);
  return button;
}

} // namespace

ContactFieldsDlgBase::ContactFieldsDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : QDialog(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ContactFieldsDlgBase"));
  setModal(modal);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  ContactFieldsDlgBaseLayout = new QVBoxLayout(this);
  ContactFieldsDlgBaseLayout->setObjectName(QStringLiteral("ContactFieldsDlgBaseLayout"));
  ContactFieldsDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  ContactFieldsDlgBaseLayout->setSpacing(16);

  mFieldListView = new LegacyListView(this);
  mFieldListView->setObjectName(QStringLiteral("mFieldListView"));
  mFieldListView->addColumn(QString());
  mFieldListView->addColumn(QString());
  mFieldListView->setSelectionMode(LegacyListView::Extended);
  ContactFieldsDlgBaseLayout->addWidget(mFieldListView);

  Layout2 = new QHBoxLayout();
  Layout2->setObjectName(QStringLiteral("Layout2"));
  Layout2->setContentsMargins(0, 0, 0, 0);
  Layout2->setSpacing(6);
  Layout2->addStretch();
  mOKPushButton = chooserButton(this, "mOKPushButton", "ok.png", Layout2);
  mOKPushButton->setDefault(true);
  mCancelPushButton = chooserButton(this, "mCancelPushButton", "cancel.png", Layout2);
  mHelpPushButton = chooserButton(this, "mHelpPushButton", "help.png", Layout2);
  ContactFieldsDlgBaseLayout->addLayout(Layout2);

  languageChange();
  resize(minimumSizeHint().expandedTo(QSize(432, 386)));

  connect(mOKPushButton, &QPushButton::clicked, this, &ContactFieldsDlgBase::onOKButtonClicked);
  connect(mHelpPushButton, &QPushButton::clicked, this, &ContactFieldsDlgBase::onHelpButtonClicked);
  connect(mCancelPushButton, &QPushButton::clicked, this, &ContactFieldsDlgBase::onCancelButtonClicked);
}

ContactFieldsDlgBase::~ContactFieldsDlgBase() = default;

void ContactFieldsDlgBase::languageChange()
{
  setWindowTitle(tr("Predefined Fields for Contact Information"));
  mFieldListView->setColumnText(0, tr("Field"));
  mFieldListView->setColumnText(1, tr("Description"));
  mOKPushButton->setText(tr("&OK"));
  mCancelPushButton->setText(tr("&Cancel"));
  mHelpPushButton->setText(tr("&Help"));
  mHelpPushButton->setWhatsThis(tr("Click here to view on-line help for this screen."));
}

void ContactFieldsDlgBase::onCancelButtonClicked()
{
  qWarning("ContactFieldsDlgBase::onCancelButtonClicked(): Not implemented yet");
}

void ContactFieldsDlgBase::onHelpButtonClicked()
{
  qWarning("ContactFieldsDlgBase::onHelpButtonClicked(): Not implemented yet");
}

void ContactFieldsDlgBase::onOKButtonClicked()
{
  qWarning("ContactFieldsDlgBase::onOKButtonClicked(): Not implemented yet");
}
