#include "documents/window/GroupListDlgBase.h"

#include "controls/QtMIMEfactory.h"
#include "documents/window/FormButton.h"
#include "documents/window/GroupListView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

GroupListDlgBase::GroupListDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(QString::fromUtf8(name ? name : "GroupListDlgBase"));
  setModal(modal);
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));

  GroupListDlgBaseLayout = new QVBoxLayout(this);
  GroupListDlgBaseLayout->setObjectName(QStringLiteral("GroupListDlgBaseLayout"));
  GroupListDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  GroupListDlgBaseLayout->setSpacing(6);

  mListView = new GroupListView(this, "mListView");
  mListView->addColumn(tr("Name"));
  mListView->setSelectionMode(LegacyListView::Extended);
  mListView->setAllColumnsShowFocus(true);
  mListView->setRootIsDecorated(true);
  GroupListDlgBaseLayout->addWidget(mListView);

  Layout1 = new QHBoxLayout();
  Layout1->setObjectName(QStringLiteral("Layout1"));
  Layout1->setContentsMargins(0, 0, 0, 0);
  Layout1->setSpacing(6);
  Layout1->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  mOKPushButton = addFormButton(this, Layout1, "mOKPushButton", "ok.png");
  mOKPushButton->setAutoDefault(true);
  mOKPushButton->setDefault(true);
  mCancelPushButton = addFormButton(this, Layout1, "mCancelPushButton", "cancel.png");
  mHelpPushButton = addFormButton(this, Layout1, "mHelpPushButton", "help.png");
  GroupListDlgBaseLayout->addLayout(Layout1);

  languageChange();
  resize(QSize(576, 419).expandedTo(minimumSizeHint()));

  connect(mOKPushButton, &QPushButton::clicked, this, &GroupListDlgBase::onOKClicked);
  connect(mCancelPushButton, &QPushButton::clicked, this, &GroupListDlgBase::onCancelClicked);
  connect(mHelpPushButton, &QPushButton::clicked, this, &GroupListDlgBase::onHelpClicked);
}

GroupListDlgBase::~GroupListDlgBase() = default;

void GroupListDlgBase::onOKClicked()
{
}

void GroupListDlgBase::onCancelClicked()
{
}

void GroupListDlgBase::onHelpClicked()
{
}

void GroupListDlgBase::languageChange()
{
  setWindowTitle(tr("Departments, Groups and Office Wide Groups"));
  mListView->setColumnText(0, tr("Name"));
  mOKPushButton->setText(tr("&OK"));
  mCancelPushButton->setText(tr("&Cancel"));
  mHelpPushButton->setText(tr("&Help"));
  mHelpPushButton->setWhatsThis(tr("Click here to view on-line help for this screen."));
}
