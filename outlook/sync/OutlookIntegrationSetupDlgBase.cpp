#include "outlook/sync/OutlookIntegrationSetupDlgBase.h"

#include "controls/QtMIMEfactory.h"
#include "objectwidgets/SmartListView.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {

QGroupBox* addGroup(QWidget* parent, QVBoxLayout* layout, char const* name)
{
  auto* const group = new QGroupBox(parent);
  group->setObjectName(QString::fromLatin1(name));
  auto* const inner = new QVBoxLayout(group);
  inner->setContentsMargins(11, 11, 11, 11);
  inner->setSpacing(6);
  inner->setAlignment(Qt::AlignTop);
  layout->addWidget(group);
  return group;
}

QPushButton* addButton(QWidget* parent, QHBoxLayout* row, char const* name, char const* picture)
{
  auto* const button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  button->setMaximumSize(70, 25);
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}

} // namespace

OutlookIntegrationSetupDlgBase::OutlookIntegrationSetupDlgBase(QWidget* parent, char const* name, bool modal,
                                                               Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(QString::fromLatin1(name ? name : "OutlookIntegrationSetupDlgBase"));
  setModal(modal);
  OutlookIntegrationSetupDlgBaseLayout = new QVBoxLayout(this);
  OutlookIntegrationSetupDlgBaseLayout->setObjectName(QStringLiteral("OutlookIntegrationSetupDlgBaseLayout"));
  OutlookIntegrationSetupDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  OutlookIntegrationSetupDlgBaseLayout->setSpacing(6);

  mMaintainerOfMasterOutlookDatabaseGroup =
    addGroup(this, OutlookIntegrationSetupDlgBaseLayout, "mMaintainerOfMasterOutlookDatabaseGroup");
  mMaintainerSelect = new QComboBox(mMaintainerOfMasterOutlookDatabaseGroup);
  mMaintainerSelect->setObjectName(QStringLiteral("mMaintainerSelect"));
  mMaintainerSelect->setEditable(false);
  mMaintainerOfMasterOutlookDatabaseGroup->layout()->addWidget(mMaintainerSelect);

  groupBox2 = addGroup(this, OutlookIntegrationSetupDlgBaseLayout, "groupBox2");
  mFolderListView = new SmartListView(groupBox2, "mFolderListView");
  mFolderListView->addColumn(tr("Folder Name"));
  mFolderListView->setSelectionMode(LegacyListView::Extended);
  mFolderListView->setResizeMode(LegacyListView::LastColumn);
  groupBox2->layout()->addWidget(mFolderListView);

  Layout1 = new QHBoxLayout();
  Layout1->setObjectName(QStringLiteral("Layout1"));
  Layout1->setSpacing(6);
  Layout1->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  mOKButton = addButton(this, Layout1, "mOKButton", "ok.png");
  mOKButton->setDefault(true);
  mCancelButton = addButton(this, Layout1, "mCancelButton", "cancel.png");
  mHelpButton = addButton(this, Layout1, "mHelpButton", "help.png");
  OutlookIntegrationSetupDlgBaseLayout->addLayout(Layout1);

  languageChange();
  resize(QSize(379, 331).expandedTo(minimumSizeHint()));

  connect(mCancelButton, &QPushButton::clicked, this, &OutlookIntegrationSetupDlgBase::onCancelButtonClicked);
  connect(mHelpButton, &QPushButton::clicked, this, &OutlookIntegrationSetupDlgBase::onHelpButtonClicked);
  connect(mOKButton, &QPushButton::clicked, this, &OutlookIntegrationSetupDlgBase::onOKButtonClicked);
}

OutlookIntegrationSetupDlgBase::~OutlookIntegrationSetupDlgBase() = default;

void OutlookIntegrationSetupDlgBase::onCancelButtonClicked() {}

void OutlookIntegrationSetupDlgBase::onHelpButtonClicked() {}

void OutlookIntegrationSetupDlgBase::onOKButtonClicked() {}

void OutlookIntegrationSetupDlgBase::languageChange()
{
  setWindowTitle(tr("Outlook Integration Setup"));
  mMaintainerOfMasterOutlookDatabaseGroup->setTitle(tr("Maintainer of the Master Outlook Database"));
  mMaintainerSelect->setWhatsThis(tr("Select the Maintainer of the Master Outlook Database. By default, the primary "
                                     "administrator of the account is selected."));
  groupBox2->setTitle(tr("Outlook Folders To Import"));
  mFolderListView->setWhatsThis(tr("Select which Outlook folders you would like to import contacts from."));
  mOKButton->setText(tr("&OK"));
  mOKButton->setShortcut(QKeySequence(tr("Alt+O")));
  mCancelButton->setText(tr("&Cancel"));
  mCancelButton->setShortcut(QKeySequence(tr("Alt+C")));
  mHelpButton->setText(tr("&Help"));
  mHelpButton->setShortcut(QKeySequence(tr("Alt+H")));
  mHelpButton->setWhatsThis(tr("Click here to view on-line help for this screen."));
}
