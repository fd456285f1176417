/*
 * Lets the member add a folder configuration for an organizer or change the folders of an existing
 * one, and stores it through BinderManager. The constructor fills the list of organizers and, when
 * modifying, loads the stored folders; OK checks the entries, stores them and closes the dialog. A
 * configuration is stored under its organizer's name, so that name is locked when modifying and
 * checked for a duplicate when adding. Choosing a folder by button also stores it as an option at
 * once, whether or not OK follows.
 */
#include "binder/window/OrganizerConfigDlg.h"

#include "binder/data/BinderManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/FileDialog.h"
#include "skillsdk/SkillSetManager.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>

namespace {

char const* const kCannotSave = "Cannot save organizer information";

} // namespace

OrganizerConfigDlg::OrganizerConfigDlg(QWidget* parent, bool addNew, char const* organizerName)
  : OrganizerConfigDlgBase(parent, nullptr, false, Qt::WindowFlags()), mAddNew(addNew),
    mOrganizerName(organizerName ? organizerName : "")
{
  setWindowTitle(addNew ? tr("Add a new folder configuration") : tr("Modify folder configuration"));
  XString const list = BinderManager::GetOption(SkillSetManager::GetDB(), BinderManager::kOrganizerList);
  // The option holds one name per line; blank lines are skipped, so "Loans\n\nTaxes" gives two
  // names.
  QStringList names = QString::fromUtf8(list.getConst()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  if (names.isEmpty())
    names << QString::fromUtf8(kDefaultOrganizer);
  for (QString const& name : names)
    if (mOrganizerSelect->findText(name) < 0)
      mOrganizerSelect->addItem(name);
  // Must follow the filling of the list, because it selects an entry by its index.
  loadOrganizerInfo();
  // Only the folders of an existing configuration can change.
  if (!mAddNew)
    mOrganizerSelect->setEnabled(false);
}

OrganizerConfigDlg::~OrganizerConfigDlg() = default;

void OrganizerConfigDlg::loadOrganizerInfo()
{
  if (mAddNew || mOrganizerName.isEmpty())
    return;
  SmartManager& db = SkillSetManager::GetDB();
  SmartTransaction reading(db);
  xcptref<SmartObject> const organizers = BinderManager::GetOrganizers(db);
  if (!organizers)
    return;
  xcptref<SmartObject> const organizer = organizers->getChildWithName(mOrganizerName);
  if (!organizer)
    return;
  XString inFolder;
  XString outFolder;
  BinderManager::FoldersOf(organizer, inFolder, outFolder);
  QString const name = QString::fromUtf8(mOrganizerName.getConst());
  // A configuration of an organizer the service no longer lists still shows its own name.
  if (mOrganizerSelect->findText(name) < 0)
    mOrganizerSelect->addItem(name);
  // Looked up again, since the name may have been appended just above.
  mOrganizerSelect->setCurrentIndex(mOrganizerSelect->findText(name));
  mInFolderPath->setText(QString::fromUtf8(inFolder.getConst()));
  mOutFolderPath->setText(QString::fromUtf8(outFolder.getConst()));
}

void OrganizerConfigDlg::displayExistingOrganizerMessage(char const* organizer)
{
  ModalQuestion::Box(QMessageBox::Critical, this, tr(kCannotSave),
                     tr("There is already a folder configuration for the \"%1\" organizer.")
                       .arg(QString::fromUtf8(organizer ? organizer : "")));
}

void OrganizerConfigDlg::okButtonClicked()
{
  // These byte arrays own the text behind the constData() pointers passed on below and must live
  // until the last of those calls.
  QByteArray const name = mOrganizerSelect->currentText().toUtf8();
  QByteArray const inFolder = mInFolderPath->text().toUtf8();
  QByteArray const outFolder = mOutFolderPath->text().toUtf8();
  if (name.isEmpty() || inFolder.isEmpty() || outFolder.isEmpty()) {
    ModalQuestion::Box(QMessageBox::Critical, this, tr(kCannotSave),
                       tr("You must select an organizer, an \"in\" folder, and an \"out\" folder."));
    // Returns without closing, so the member can complete what is already entered.
    return;
  }
  SmartManager& db = SkillSetManager::GetDB();
  if (mAddNew) {
    // Carries the answer out of the block, so that the reading transaction has ended before a
    // message box waits for the member or the configuration is written.
    bool exists = false;
    {
      SmartTransaction reading(db);
      xcptref<SmartObject> const organizers = BinderManager::GetOrganizers(db);
      exists = organizers && organizers->getChildWithName(name.constData());
    }
    // Needed because AddOrganizer would replace the folders already stored under this name without
    // asking.
    if (exists) {
      displayExistingOrganizerMessage(name.constData());
      return;
    }
    BinderManager::AddOrganizer(db, name.constData(), inFolder.constData(), outFolder.constData());
  } else {
    BinderManager::ModifyOrganizer(db, name.constData(), inFolder.constData(), outFolder.constData());
  }
  done(QDialog::Accepted);
}

void OrganizerConfigDlg::cancelButtonClicked()
{
  done(QDialog::Rejected);
}

void OrganizerConfigDlg::helpButtonClicked() {}

void OrganizerConfigDlg::selectInFolderClicked()
{
  chooseFolder(mInFolderPath, BinderManager::kInFolderPath);
}

void OrganizerConfigDlg::selectOutFolderClicked()
{
  chooseFolder(mOutFolderPath, BinderManager::kOutFolderPath);
}

void OrganizerConfigDlg::chooseFolder(QLineEdit* field, char const* option)
{
  QString const folder =
    FileDialog::GetExistingDirectory(QString(), this, "save file dialog", tr("Choose export destination directory"), true);
  // An empty result means that no folder was chosen; the field and the option keep their values.
  if (folder.isEmpty())
    return;
  field->setText(folder);
  // One option serves every configuration, so a folder chosen for Loans replaces the one
  // remembered from another organizer. A path typed into the field is not remembered here.
  BinderManager::SetOption(SkillSetManager::GetDB(), option, folder.toUtf8().constData());
}
