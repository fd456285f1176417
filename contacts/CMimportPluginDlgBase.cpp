#include "contacts/CMimportPluginDlgBase.h"

#include "controls/QtMIMEfactory.h"
#include "objectwidgets/SmartListView.h"

#include <QBoxLayout>
#include <QPushButton>

namespace {

QPushButton* importChooserButton(QWidget* parent, char const* name, char const* picture, QBoxLayout* into)
{
  auto* const button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  button->setMaximumSize(70, 25);
  into->addWidget(button);
  return button;
}

} // namespace

CMimportPluginDlgBase::CMimportPluginDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(name && *name ? QString::fromUtf8(name) : QStringLiteral("CMimportPluginDlgBase"));
  setModal(modal);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));

  CMimportPluginDlgBaseLayout = new QVBoxLayout(this);
  CMimportPluginDlgBaseLayout->setObjectName(QStringLiteral("CMimportPluginDlgBaseLayout"));
  CMimportPluginDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  CMimportPluginDlgBaseLayout->setSpacing(6);

  mImportPluginListView = new SmartListView(this, "mImportPluginListView");
  mImportPluginListView->addColumn(tr("Name"));
  mImportPluginListView->addColumn(tr("Description"));
  mImportPluginListView->setAllColumnsShowFocus(true);
  CMimportPluginDlgBaseLayout->addWidget(mImportPluginListView);

  Layout1 = new QHBoxLayout();
  Layout1->setObjectName(QStringLiteral("Layout1"));
  Layout1->setContentsMargins(0, 0, 0, 0);
  Layout1->setSpacing(6);
  Layout1->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  mOKButton = importChooserButton(this, "mOKButton", "ok.png", Layout1);
  mOKButton->setDefault(true);
  mCancelButton = importChooserButton(this, "mCancelButton", "cancel.png", Layout1);
  mHelpButton = importChooserButton(this, "mHelpButton", "help.png", Layout1);
  CMimportPluginDlgBaseLayout->addLayout(Layout1);

  languageChange();
  resize(QSize(552, 333).expandedTo(minimumSizeHint()));

  connect(mImportPluginListView, SIGNAL(doubleClicked(LegacyListViewItem*)), this,
          SLOT(onListViewDoubleClicked(LegacyListViewItem*)));
  connect(mOKButton, &QPushButton::clicked, this, &CMimportPluginDlgBase::onOKButtonClicked);
  connect(mCancelButton, &QPushButton::clicked, this, &CMimportPluginDlgBase::onCancelButtonClicked);
  connect(mHelpButton, &QPushButton::clicked, this, &CMimportPluginDlgBase::onHelpButtonClicked);
  connect(mImportPluginListView, SIGNAL(selectionChanged(LegacyListViewItem*)), this,
          SLOT(onListViewSelectionChanged(LegacyListViewItem*)));
}

CMimportPluginDlgBase::~CMimportPluginDlgBase() = default;

void CMimportPluginDlgBase::languageChange()
{
  setWindowTitle(tr("Contact Manager Import Plugin Dialog"));
  mImportPluginListView->setColumnText(0, tr("Name"));
  mImportPluginListView->setColumnText(1, tr("Description"));
  mOKButton->setText(tr("&OK"));
  mCancelButton->setText(tr("&Cancel"));
  mHelpButton->setText(tr("&Help"));
  mHelpButton->setWhatsThis(tr("Click here to view on-line help for this screen."));
}

void CMimportPluginDlgBase::onListViewDoubleClicked(LegacyListViewItem*) {}
void CMimportPluginDlgBase::onOKButtonClicked() {}
void CMimportPluginDlgBase::onCancelButtonClicked() {}
void CMimportPluginDlgBase::onHelpButtonClicked() {}
void CMimportPluginDlgBase::onListViewSelectionChanged(LegacyListViewItem*) {}
