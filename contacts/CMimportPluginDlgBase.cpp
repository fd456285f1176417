/*
 * Lays out the chooser's form and wires its signals to virtual slots. The constructor works in a
 * fixed order: widgets first, then their texts through languageChange, then the size, and the
 * connections last. The slots are empty here, and a subclass overrides those it needs without
 * connecting anything itself.
 */
#include "contacts/CMimportPluginDlgBase.h"

#include "controls/QtMIMEfactory.h"
#include "objectwidgets/SmartListView.h"
#include "skillsdk/FormButton.h"

#include <QBoxLayout>
#include <QPushButton>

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
  // Both columns must exist before languageChange runs, as it sets their titles by the indexes 0
  // and 1.
  mImportPluginListView->addColumn(tr("Name"));
  mImportPluginListView->addColumn(tr("Description"));
  mImportPluginListView->setAllColumnsShowFocus(true);
  CMimportPluginDlgBaseLayout->addWidget(mImportPluginListView);

  Layout1 = new QHBoxLayout();
  Layout1->setObjectName(QStringLiteral("Layout1"));
  Layout1->setContentsMargins(0, 0, 0, 0);
  Layout1->setSpacing(6);
  // The expanding spacer takes the spare width and pushes the buttons to the far end.
  Layout1->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  mOKButton = AddFormButton(this, Layout1, "mOKButton", "ok.png");
  mOKButton->setDefault(true);
  mCancelButton = AddFormButton(this, Layout1, "mCancelButton", "cancel.png");
  mHelpButton = AddFormButton(this, Layout1, "mHelpButton", "help.png");
  CMimportPluginDlgBaseLayout->addLayout(Layout1);

  // Needs all the widgets above, since it writes through their pointers. Called from a
  // constructor, it runs this class's version even when a subclass overrides it.
  languageChange();
  // Sized after the texts are set, because they affect the minimum. A hint of 600 by 200 would
  // give 600 by 333: the larger value counts in each direction.
  resize(QSize(552, 333).expandedTo(minimumSizeHint()));

  // These string-based connections are matched at run time, so a changed signal or slot signature
  // shows up only as a warning when the dialog is made, not as a compile error.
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
