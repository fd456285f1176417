#include "skillsets/documents/DodiridoDerararDlg.h"

#include "documents/transfer/DigitalFileOperator.h"

#include "controls/QtErrorEvent.h"
#include "controls/QtMIMEfactory.h"
#include "documents/window/DigitalFileDlg.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DefaultContact.h"
#include "workflow/requests/FastFindPanel.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

DodiridoDerararDlg::DodiridoDerararDlg(DodiridoDerararSkill* skill, QWidget* parent)
  : DodiridoDerararDlgBase(parent), mSkill(skill)
{
  buildPage();
}

DodiridoDerararDlg::~DodiridoDerararDlg() = default;

void DodiridoDerararDlg::buildPage()
{
  auto* const row = new QHBoxLayout();
  DodiridoDerararDlgBaseLayout->addLayout(row);
  mDigitalFileDlg = new DigitalFileDlg(QString::fromUtf8(DefaultContact::kRemoteRootFolder),
                                       QString::fromUtf8(Contact::kDefaultContact), this, "RemoteDigitalFile", {},
                                       false, true, nullptr, nullptr, nullptr);
  mDigitalFileDlg->statusBar()->hide();
  mDigitalFileDlg->removeContactActions();
  row->addWidget(mDigitalFileDlg);

  QToolBar* const tools = mDigitalFileDlg->getToolBar();
  mDocSearchButton = new QToolButton(tools);
  mDocSearchButton->setEnabled(true);
  mDocSearchButton->setIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("details24.png"))));
  mDocSearchButton->setText(tr("Doc Search"));
  // After the text, whose (absent) mnemonic would replace it.
  mDocSearchButton->setShortcut(QKeySequence(tr("Ctrl+/")));
  mDocSearchButton->setToolTip(tr("Document Search (Ctrl+/)"));
  mDocSearchButton->setWhatsThis(tr("<html>Click this button to <i>instantly</i> search for items in this digital file "
                                    "using a few simple keywords.</html"));
  tools->addWidget(mDocSearchButton);
  connect(mDocSearchButton, &QToolButton::clicked, this, &DodiridoDerararDlg::onDocSearch);

  applyBigToolbarIcons();

  // The location bar on a line of its own below the tools, its box taking the width.
  mDigitalFileDlg->addToolBarBreak(Qt::TopToolBarArea);
  mDigitalFileDlg->addToolBar(Qt::TopToolBarArea, mDigitalFileDlg->mAddressToolBar);
  mDigitalFileDlg->mLocationComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DodiridoDerararDlg::onDocSearch()
{
  XStringList contacts;
  contacts.addLast(Contact::kDefaultContact);
  FastFindPanel::OpenDlg(&contacts);
}

void DodiridoDerararDlg::applyBigToolbarIcons()
{
  DigitalFileDlg* const files = mDigitalFileDlg;
  files->setInsertFormImage("insertForm24.png");
  files->setNewFolderImage("newFolder24.png");
  std::pair<QAction*, char const*> const images[] = {
    {files->mCutAction, "cut24.png"},
    {files->mCopyAction, "copy24.png"},
    {files->mPasteAction, "paste24.png"},
    {files->mNewFolderAction, "newFolder24.png"},
    {files->mCopyAsSharedAction, "copyAsShared24.png"},
    {files->mDeleteAction, "delete24.png"},
    {files->mEditPadlockAction, "newPadlock24.png"},
    {files->mExportAction, "export24.png"},
    {files->mInsertAction, "insertForm24.png"},
    {files->mScanAction, "insertScan24.png"},
  };
  for (auto const& [action, image] : images)
    action->setIcon(QIcon(QtMIMEfactory::GetPixmap(QString::fromUtf8(image))));
  files->updateBigToolbar();
}

DigitalFileDlg* DodiridoDerararDlg::getDigitalFileDlg() const
{
  return mDigitalFileDlg;
}

QToolButton* DodiridoDerararDlg::getDocSearchButton() const
{
  return mDocSearchButton;
}

bool DodiridoDerararDlg::event(QEvent* event)
{
  int const type = int(event->type());
  if (type == DigitalFileOperator::kSummaryEvent) {
    DigitalFileOperator::OpenDigitalItemFromSummary(this, event);
    return DodiridoDerararDlgBase::event(event);
  }
  if (type == 1000)
    if (auto* const error = dynamic_cast<QtErrorEvent*>(event))
      return error->showYourself();
  return DodiridoDerararDlgBase::event(event);
}
