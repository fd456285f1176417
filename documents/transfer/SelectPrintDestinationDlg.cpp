#include "documents/transfer/SelectPrintDestinationDlg.h"

#include "controls/QtObjectFinder.h"
#include "documents/window/DigitalFileTreeView.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SelectionSaver.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/documents/DefaultContact.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include <memory>
#include <optional>

QString SelectPrintDestinationDlg::McontactID;
QString SelectPrintDestinationDlg::MprojectName;
QString SelectPrintDestinationDlg::MdigitalFilePath;
bool SelectPrintDestinationDlg::MlistViewHasFocus = false;
SelectionSaver SelectPrintDestinationDlg::MlastTreeSelection;

namespace {

QString const kRemoteStoreRoot = QString::fromUtf8(DefaultContact::kRemoteRootFolder);

SmartManager& destinationDB()
{
  return SkillSetManager::GetDB();
}

} // namespace

SelectPrintDestinationDlg::SelectPrintDestinationDlg(QWidget* parent, char const* name, bool, Qt::WindowFlags flags)
  : SelectPrintDestinationDlgBase(parent, name, true, flags | Qt::WindowStaysOnTopHint)
{
  Positioner::Restore(this);
  buildContactNames(DigitalFileDlg::MopeningContacts);
  buildProjectNames(DigitalFileDlg::MopeningProjects);
  mSortedContactNames = mContactNames;
  mSortedContactNames.sort();
  mSortedProjectNames = mProjectNames;
  mSortedProjectNames.sort();
  mDigitalFileDlg = AddDigitalFileDlg(QString::fromUtf8(Contact::kDefaultContact), kRemoteStoreRoot, mFrame);
  setLastIndex(McontactID, MprojectName, MdigitalFilePath);
  if (mContactIndex == -1)
    mContactIndex = 0;
  if (mProjectIndex == -1)
    mProjectIndex = 0;
  mComboBox->addItem(kRemoteStoreRoot);
  mComboBox->setEnabled(false);
  mContactRadioButton->setEnabled(!DigitalFileDlg::MopeningContacts.isEmpty());
  mProjectRadioButton->setEnabled(!DigitalFileDlg::MopeningProjects.isEmpty());
}

SelectPrintDestinationDlg::~SelectPrintDestinationDlg()
{
  try {
    SmartManager& database = destinationDB();
    MemberProfile::SetOption(database, MemberProfile::GetMemberName(database, false), nullptr,
                             MemberProfile::kShowSelectDestination, SmartData(mShowCheckBox->isChecked()));
  } catch (std::exception const& failure) {
    qWarning("The option \"ShowDestination\" could not be stored: %s", failure.what());
  }
  Positioner::Save(this);
}

DigitalFileDlg* SelectPrintDestinationDlg::AddDigitalFileDlg(QString const& contactID, QString const& rootName,
                                                             QWidget* parent)
{
  auto* const layout = new QHBoxLayout(parent);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* const window = new DigitalFileDlg(rootName, contactID, parent, "SelectPrintDigFileDlg");
  // A main window is a window of its own unless told to be a part of its parent.
  window->setWindowFlags(Qt::Widget);
  window->statusBar()->hide();
  layout->addWidget(window);
  return window;
}

void SelectPrintDestinationDlg::buildContactNames(QStringList const& contactIDs)
{
  SmartManager& database = destinationDB();
  XString const member = MemberProfile::GetMemberName(database, false);
  ContactCentreAPI centre(database, member, MemberProfile::GetMemberPassword(database, member, false));
  for (QString const& id : contactIDs) {
    // A contact that cannot be fetched keeps its place under its identifier.
    QString name = id;
    try {
      xcptref<Contact> const contact = centre.getContact(id.toUtf8().constData());
      SmartTransaction reading(database);
      if (!contact.isNull()) {
        xcptref<SmartObject> const summary = ContactSummary::CreateSummaryFor(xcptref<SmartObject>(contact), nullptr);
        name = QString::fromUtf8(xcptref<ContactSummary>(summary)->getFormattedName().getConst());
        modify(summary)->shatter();
        modify(contact)->shatter();
      }
    } catch (std::exception const& failure) {
      qWarning("The contact \"%s\" could not be fetched: %s", qUtf8Printable(id), failure.what());
    }
    mContactNames << name;
  }
}

void SelectPrintDestinationDlg::buildProjectNames(QList<DigitalFileDlg::ProjectInfo> const& projects)
{
  for (DigitalFileDlg::ProjectInfo const& project : projects)
    mProjectNames << project.mName;
}

void SelectPrintDestinationDlg::SetCurrentItemWithText(QComboBox* box, QString const& text)
{
  int const found = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (found >= 0)
    box->setCurrentIndex(found);
}

void SelectPrintDestinationDlg::onContactRadioButtonToggled(bool iOn)
{
  if (iOn)
    switchContactProject();
}

void SelectPrintDestinationDlg::onProjectRadioButtonToggled(bool iOn)
{
  if (iOn)
    switchContactProject();
}

void SelectPrintDestinationDlg::onRemoteFileVorrelinradioButtonToggled(bool iOn)
{
  if (iOn)
    switchContactProject();
}

void SelectPrintDestinationDlg::switchContactProject()
{
  disconnect(mLending);
  mComboBox->clear();
  QString remembered;
  if (mContactRadioButton->isChecked()) {
    if (!mContactNames.isEmpty()) {
      mComboBox->addItems(mSortedContactNames);
      remembered = mContactNames.value(mContactIndex);
      mComboBox->setEnabled(true);
      mDigitalFileDlg->setRootItemName(QString());
    }
  } else if (mProjectRadioButton->isChecked()) {
    if (!mProjectNames.isEmpty()) {
      mComboBox->addItems(mSortedProjectNames);
      remembered = mProjectNames.value(mProjectIndex);
      mComboBox->setEnabled(true);
    }
  } else {
    mComboBox->addItem(kRemoteStoreRoot);
    mComboBox->setEnabled(false);
    mDigitalFileDlg->setRootItemName(QString());
    mDigitalFileDlg->loadDigitalFiles(kRemoteStoreRoot, QString::fromUtf8(Contact::kDefaultContact));
    return;
  }
  SetCurrentItemWithText(mComboBox, remembered);
  onComboBoxActivated(mComboBox->currentText());
}

void SelectPrintDestinationDlg::onComboBoxActivated(QString const& iName)
{
  mOKButton->setEnabled(!iName.isEmpty());
  if (iName.isEmpty()) {
    mDigitalFileDlg->getFileTreeView()->clear();
    mDigitalFileDlg->getFileListView()->clear();
    return;
  }
  QString contact, project, path;
  getContactProject(contact, project, path);
  setLastIndex(contact, project, path);
  bool const same = contact == McontactID && (MprojectName.isEmpty() || (project == MprojectName && path == MdigitalFilePath));
  if (!project.isEmpty())
    mDigitalFileDlg->setRootItemName(project);
  mDigitalFileDlg->loadDigitalFiles(path, contact);
  if (same) {
    // The kept folder selection, which stays the statics' own.
    restoreWhenListed(std::shared_ptr<SelectionSaver>(std::shared_ptr<SelectionSaver>(), &MlastTreeSelection),
                      MlistViewHasFocus);
    return;
  }
  // A document manager window already open on that contact lends its selections.
  QWidget* const open = QtObjectFinder::FindTopLevelWidget(contact);
  if (auto* const lender = open ? open->findChild<DigitalFileDlg*>() : nullptr)
    takeSelectionsOf(*lender);
}

void SelectPrintDestinationDlg::takeSelectionsOf(DigitalFileDlg& lender)
{
  if (lender.getContactID() != mDigitalFileDlg->getContactID())
    return;
  auto const tree = std::make_shared<SelectionSaver>();
  tree->saveOpenStatus(true);
  tree->copyFrom(*lender.getFileTreeView());
  restoreWhenListed(tree, std::nullopt);
}

void SelectPrintDestinationDlg::restoreWhenListed(std::shared_ptr<SelectionSaver> const& tree,
                                                  std::optional<bool> focusList)
{
  disconnect(mLending);
  // The embedded window fills its views from the server's answers: the tree's rows come first,
  // and a folder made current brings its items with a later answer. Rows put into a view that is
  // still waiting would be gone with its placeholder.
  auto const treeRestored = std::make_shared<bool>(false);
  auto const restore = [this, tree, treeRestored, focusList] {
    DigitalFileTreeView* const treeView = mDigitalFileDlg->getFileTreeView();
    DigitalFileTreeView* const listView = mDigitalFileDlg->getFileListView();
    if (treeView->isSyncingWithServer())
      return;
    if (!*treeRestored) {
      *treeRestored = true;
      tree->copyTo(*treeView);
    }
    if (listView->isSyncingWithServer())
      return;
    disconnect(mLending);
    // An item selected from before would take the job or the page without the member choosing it.
    listView->clearSelection();
    if (focusList)
      (*focusList ? listView : treeView)->setFocus();
  };
  mLending = connect(mDigitalFileDlg, &DigitalFileDlg::foldersLoaded, this, restore);
  restore();
}

void SelectPrintDestinationDlg::getContactProject(QString& contactID, QString& projectName, QString& digitalFilePath)
{
  contactID.clear();
  projectName.clear();
  digitalFilePath.clear();
  QString const current = mComboBox->currentText();
  if (mContactRadioButton->isChecked()) {
    int const found = mContactNames.indexOf(current);
    if (found >= 0)
      contactID = DigitalFileDlg::MopeningContacts.value(found);
    return;
  }
  int const found = mProjectNames.indexOf(current);
  if (found < 0 || found >= DigitalFileDlg::MopeningProjects.size())
    return;
  DigitalFileDlg::ProjectInfo const& project = DigitalFileDlg::MopeningProjects[found];
  contactID = project.mContactID;
  projectName = project.mName;
  digitalFilePath = project.mRootPath;
}

void SelectPrintDestinationDlg::setLastIndex(QString const& contactID, QString const& projectName,
                                             QString const& digitalFilePath)
{
  if (contactID.isEmpty())
    return;
  if (!projectName.isEmpty())
    mProjectIndex = int(DigitalFileDlg::MopeningProjects.indexOf(DigitalFileDlg::ProjectInfo(contactID, projectName, digitalFilePath)));
  else
    mContactIndex = int(DigitalFileDlg::MopeningContacts.indexOf(contactID));
}

void SelectPrintDestinationDlg::onOKButtonClicked()
{
  QString chosen = mDigitalFileDlg->getFileListView()->getParentSmartPath();
  if (chosen == QLatin1String(DigitalItem::kTrash)) {
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Invalid Target"), tr("You cannot scan or print to the Trash."));
    return;
  }
  QString const selected = QString::fromUtf8(mDigitalFileDlg->getFileListView()->getSelectedPath(10).getConst());
  int end = int(selected.size());
  while (end > 0 && selected[end - 1].isSpace())
    --end;
  if (end > 0) {
    if (!chosen.isEmpty() && !chosen.endsWith(QLatin1Char(SmartPath::GetSeparator())))
      chosen += QLatin1Char(SmartPath::GetSeparator());
    chosen += selected.left(end);
  }
  mChosenPath = chosen;
  saveSettings();
  accept();
}

void SelectPrintDestinationDlg::onCancelButtonClicked()
{
  reject();
}

void SelectPrintDestinationDlg::onHelpButtonClicked()
{
  SkillSet::DisplayHelpTopic("VSK", "RuzizorEdezivu", "scanningToTheDigitalFile.html");
}

void SelectPrintDestinationDlg::saveSettings()
{
  getContactProject(McontactID, MprojectName, MdigitalFilePath);
  MlistViewHasFocus = mDigitalFileDlg->getFileListView()->hasFocus();
  MlastTreeSelection.saveOpenStatus(true);
  MlastTreeSelection.copyFrom(*mDigitalFileDlg->getFileTreeView());
}

void SelectPrintDestinationDlg::GetDestination(QString& contactID, QString& path)
{
  contactID.clear();
  path.clear();
  SelectPrintDestinationDlg dialog;
  if (ModalQuestion::Run(&dialog) == QDialog::Accepted) {
    contactID = dialog.getDigitalFileDlg()->getContactID();
    path = dialog.getChosenPath();
  }
}

SelectPrintDestinationDlgPtr::SelectPrintDestinationDlgPtr() = default;

SelectPrintDestinationDlgPtr::~SelectPrintDestinationDlgPtr()
{
  delete mDialog;
}

SelectPrintDestinationDlg& SelectPrintDestinationDlgPtr::dlg()
{
  if (!mDialog)
    mDialog = new SelectPrintDestinationDlg(nullptr, nullptr, false, Qt::WindowFlags());
  return *mDialog;
}

DigitalFileDlg* SelectPrintDestinationDlgPtr::getDigitalFileDlg() const
{
  return mDialog ? mDialog->getDigitalFileDlg() : nullptr;
}
