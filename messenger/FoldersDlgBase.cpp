#include "messenger/FoldersDlgBase.h"

#include "messenger/FormParts.h"

#include "controls/QtListViewSig.h"
#include "controls/QtMIMEfactory.h"

FoldersDlgBase::FoldersDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : QDialog(parent, f)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("FoldersDlgBase"));
  setModal(modal);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("open.png")));
  setSizeGripEnabled(true);
  FoldersDlgBaseLayout = FormLayout<QVBoxLayout>(this, "FoldersDlgBaseLayout", 11, 6);

  Layout2 = FormLayout<QHBoxLayout>(nullptr, "Layout2", 0, 6);
  QSize const wide(32767, 25);
  mNewFolderButton = FormPushButton(this, "mNewFolderButton", "newFolder.png", Layout2, wide);
  mDeleteFolderButton = FormPushButton(this, "mDeleteFolderButton", "delete.png", Layout2, wide);
  mImportFolderButton = FormPushButton(this, "mImportFolderButton", "import.png", Layout2, wide);
  mExportFolderButton = FormPushButton(this, "mExportFolderButton", "export.png", Layout2, wide);
  FoldersDlgBaseLayout->addLayout(Layout2);

  mFoldersDlgLView = new QtListViewSig(this, "mFoldersDlgLView");
  mFoldersDlgLView->setRootIsDecorated(true);
  mFoldersDlgLView->setDefaultRenameAction(LegacyListView::Reject);
  FoldersDlgBaseLayout->addWidget(mFoldersDlgLView);

  Layout20 = FormLayout<QHBoxLayout>(nullptr, "Layout20", 0, 6);
  Spacer1 = HorizontalStretch();
  Layout20->addItem(Spacer1);
  mSaveButton = FormPushButton(this, "mSaveButton", "save.png", Layout20);
  mSaveButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
  mSaveButton->setAutoDefault(true);
  mSaveButton->setDefault(true);
  mCloseButton = FormPushButton(this, "mCloseButton", "cancel.png", Layout20);
  mCloseButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
  mCloseButton->setAutoDefault(true);
  mHelpButton = FormPushButton(this, "mHelpButton", "help.png", Layout20);
  mHelpButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_H));
  mHelpButton->setAutoDefault(true);
  FoldersDlgBaseLayout->addLayout(Layout20);

  languageChange();
  resize(QSize(511, 282).expandedTo(minimumSizeHint()));
  connect(mCloseButton, SIGNAL(clicked()), this, SLOT(reject()));
  connect(mNewFolderButton, SIGNAL(clicked()), this, SLOT(newFolderButtonClicked()));
  connect(mDeleteFolderButton, SIGNAL(clicked()), this, SLOT(deleteFolderButtonClicked()));
  connect(mImportFolderButton, SIGNAL(clicked()), this, SLOT(importFolderButtonClicked()));
  connect(mExportFolderButton, SIGNAL(clicked()), this, SLOT(exportFolderButtonClicked()));
  connect(mSaveButton, SIGNAL(clicked()), this, SLOT(saveButtonClicked()));
  connect(mFoldersDlgLView, SIGNAL(QtLoaditemsRequest(QWidget*,const char*,bool)), this,
          SLOT(loadItemsRequest(QWidget*,const char*,bool)));
  connect(mFoldersDlgLView, SIGNAL(QtSelectionChanged(const QString&)), this, SLOT(folderSelectionChanged(const QString&)));
  connect(mFoldersDlgLView, SIGNAL(QtItemRenamed(const QString&,const QString&)), this,
          SLOT(itemRenamed(const QString&,const QString&)));
  connect(mFoldersDlgLView, SIGNAL(QtAddItemRequest(const QString&)), this, SLOT(addDigitalItemRequest(const QString&)));
  connect(mHelpButton, SIGNAL(clicked()), this, SLOT(OnHelpButton()));

  setTabOrder(mNewFolderButton, mDeleteFolderButton);
  setTabOrder(mDeleteFolderButton, mImportFolderButton);
  setTabOrder(mImportFolderButton, mExportFolderButton);
  setTabOrder(mExportFolderButton, mFoldersDlgLView);
  setTabOrder(mFoldersDlgLView, mSaveButton);
  setTabOrder(mSaveButton, mHelpButton);
  setTabOrder(mHelpButton, mCloseButton);
}

FoldersDlgBase::~FoldersDlgBase() = default;

void FoldersDlgBase::languageChange()
{
  setWindowTitle(tr("Choose folder to save message(s) into"));
  mNewFolderButton->setText(tr("&New Folder"));
  mNewFolderButton->setWhatsThis(tr("Click here to create a new folder to which to save the message(s)."));
  mDeleteFolderButton->setText(tr("&Delete Folder"));
  mDeleteFolderButton->setWhatsThis(tr("Click here to delete the folder highlighted below."));
  mImportFolderButton->setText(tr("&Import Folder"));
  mImportFolderButton->setWhatsThis(tr("Click here to import a folder in .imx format.  The file extension .imx is "
                                       "reserved for Vesk Messages exported and saved to a location outside of Vesk."));
  mExportFolderButton->setText(tr("&Export Folder"));
  mExportFolderButton->setWhatsThis(tr("Click here to export a folder in .imx format to a location outside of Vesk.  "
                                       "A .imx file extension is reserved for the export of Vesk Messages."));
  mSaveButton->setText(tr("&Save"));
  mSaveButton->setWhatsThis(tr("Click here to save the message to the highlighted folder."));
  mCloseButton->setText(tr("&Close"));
  mCloseButton->setWhatsThis(tr("Click here to exit the dialog without saving."));
  mHelpButton->setText(tr("&Help"));
  mHelpButton->setWhatsThis(tr("Click here to access the on-line user's guide.  You can search the index to locate "
                               "the topic on which you need help, or browse the Table of Contents."));
}

void FoldersDlgBase::addDigitalItemRequest(QString const&)
{
  qWarning("FoldersDlgBase::addDigitalItemRequest(const QString&): Not implemented yet");
}

void FoldersDlgBase::deleteFolderButtonClicked()
{
  qWarning("FoldersDlgBase::deleteFolderButtonClicked(): Not implemented yet");
}

void FoldersDlgBase::exportFolderButtonClicked()
{
  qWarning("FoldersDlgBase::exportFolderButtonClicked(): Not implemented yet");
}

void FoldersDlgBase::folderSelectionChanged(QString const&)
{
  qWarning("FoldersDlgBase::folderSelectionChanged(const QString&): Not implemented yet");
}

void FoldersDlgBase::importFolderButtonClicked()
{
  qWarning("FoldersDlgBase::importFolderButtonClicked(): Not implemented yet");
}

void FoldersDlgBase::itemRenamed(QString const&, QString const&)
{
  qWarning("FoldersDlgBase::itemRenamed(const QString&,const QString&): Not implemented yet");
}

void FoldersDlgBase::loadItemsRequest(QWidget*, char const*, bool)
{
  qWarning("FoldersDlgBase::loadItemsRequest(QWidget*,const char*,bool): Not implemented yet");
}

void FoldersDlgBase::newFolderButtonClicked()
{
  qWarning("FoldersDlgBase::newFolderButtonClicked(): Not implemented yet");
}

void FoldersDlgBase::saveButtonClicked()
{
  qWarning("FoldersDlgBase::saveButtonClicked(): Not implemented yet");
}

void FoldersDlgBase::OnHelpButton()
{
  qWarning("FoldersDlgBase::OnHelpButton(): Not implemented yet");
}
