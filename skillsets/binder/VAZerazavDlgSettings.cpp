// The binder window's settings: the folder configurations, the options stored as they change, and
// the menu's cover sheet and reports.
#include "skillsets/binder/VAZerazavDlg.h"

#include "binder/data/BinderManager.h"
#include "binder/window/OrganizerConfigDlg.h"
#include "composerdata/Overseer.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtListView.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "performance/ReportGeneratorDlg.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/nembry/MshtmlLibrary.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XStringList.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// Rebuilds the rows from the stored configurations. Clearing also drops the selection, so the
// buttons are updated at the end even when no configurations exist.
void VAZerazavDlg::refreshOrganizers()
{
  mOrganizersList->clear();
  SmartManager& db = SkillSetManager::GetDB();
  SmartTransaction reading(db);
  xcptref<SmartObject> const organizers = BinderManager::GetOrganizers(db);
  if (organizers) {
    XStringList names;
    organizers->getChildNames(names);
    // getNext both returns the name and moves the iterator on, which is why the loop header has no
    // step.
    for (MeatIter it = names.getFirstHook(); !it.isNull();) {
      char const* const name = names.getNext(it);
      // Declared inside the loop so that each row starts from empty folders and cannot show those
      // of the row before.
      XString inFolder;
      XString outFolder;
      BinderManager::FoldersOf(organizers->getChildWithName(name), inFolder, outFolder);
      auto* const row = new LegacyListViewItem(mOrganizersList);
      row->setText(0, QString::fromUtf8(name));
      row->setText(1, QString::fromUtf8(inFolder.getConst()));
      row->setText(2, QString::fromUtf8(outFolder.getConst()));
    }
  }
  updateConfigurationButtons();
}

// Edit and Delete act on the selected row, and an empty text in column 0 is taken as no selection.
void VAZerazavDlg::updateConfigurationButtons()
{
  bool const selected = !mOrganizersList->getFirstSelectedText(0).isEmpty();
  mEditConfiguration->setEnabled(selected);
  mDeleteConfiguration->setEnabled(selected);
}

void VAZerazavDlg::organizersListSelectionChanged()
{
  updateConfigurationButtons();
}

// Shared by adding, which passes no organizer, and editing. The rows are rebuilt only after the
// dialog was accepted; cancelling keeps the list and its selection.
void VAZerazavDlg::runConfigurationDialog(bool addNew, char const* organizer)
{
  OrganizerConfigDlg dialog(this, addNew, organizer);
  if (ModalQuestion::Run(&dialog) == QDialog::Accepted)
    refreshOrganizers();
}

void VAZerazavDlg::newConfigurationClicked()
{
  runConfigurationDialog(true, nullptr);
}

void VAZerazavDlg::editConfigurationClicked()
{
  // The temporary byte array lives until the whole call has returned, so the name pointer stays
  // valid while the modal dialog is open.
  runConfigurationDialog(false, mOrganizersList->getFirstSelectedText(0).toUtf8().constData());
}

void VAZerazavDlg::organizersListDoubleClicked(LegacyListViewItem*)
{
  editConfigurationClicked();
}

void VAZerazavDlg::deleteConfigurationClicked()
{
  // Copied before the question is asked, so the organizer deleted is the one selected at the
  // click, whatever happens to the rows meanwhile.
  QByteArray const name = mOrganizersList->getFirstSelectedText(0).toUtf8();
  if (name.isEmpty()) {
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Cannot delete organizer"),
                       tr("You haven't selected an organizer to delete."));
    return;
  }
  ModalQuestion question;
  question.icon = QMessageBox::Warning;
  question.caption = tr("Delete Configuration ");
  question.text = tr("Are you sure you want to delete the selected configuration(s)?");
  question.buttons = QMessageBox::Yes | QMessageBox::No;
  question.defaultButton = QMessageBox::Yes;
  if (ModalQuestion::Ask(question).button != QMessageBox::Yes)
    return;
  // The store is changed first and the list then rebuilt from it, so the rows show what is really
  // stored.
  BinderManager::DeleteOrganizer(SkillSetManager::GetDB(), name.constData());
  refreshOrganizers();
}

// Options are stored as numbers, 1 for on and 0 for off.
void VAZerazavDlg::storeOption(char const* key, bool on)
{
  BinderManager::SetOption(SkillSetManager::GetDB(), key, uint32_t(on ? 1 : 0));
}

void VAZerazavDlg::autoRotatePagesClicked()
{
  // Any state but unchecked counts as on, so a partially checked box would be stored as 1.
  storeOption(BinderManager::kAutoRotatePages, mAutoRotatePages->checkState() != Qt::Unchecked);
}

void VAZerazavDlg::filterBlankPagesClicked()
{
  storeOption(BinderManager::kFilterBlankPages, mFilterBlankPages->checkState() != Qt::Unchecked);
}

void VAZerazavDlg::scanFromThisWorkstationClicked()
{
  storeOption(BinderManager::kScanFromThisWorkstation, mScanFromThisWorkstation->checkState() != Qt::Unchecked);
}

// Takes over the typed interval when the field is left. Surrounding spaces are dropped, so " 10 "
// is 10, while "2x", an empty field, "0" or a number too large for an int puts the stored value
// back.
void VAZerazavDlg::secondsIncrementLostFocus()
{
  SmartManager& db = SkillSetManager::GetDB();
  uint32_t const stored =
    BinderManager::GetUint32Option(db, BinderManager::kCheckDirInterval, BinderManager::kIntervalDefault);
  bool number = false;
  int const typed = mSecondsIncrement->text().trimmed().toInt(&number, 10);
  // Less than a second would look into the folders whenever the program is idle.
  if (!number || typed < 1) {
    mSecondsIncrement->setText(QString::number(stored));
    return;
  }
  // Leaving the field unchanged must not restart the timer, which would put off the next look each
  // time.
  if (uint32_t(typed) == stored)
    return;
  BinderManager::SetOption(db, BinderManager::kCheckDirInterval, uint32_t(typed));
  // Only a running timer is restarted. Otherwise the stored value is enough, because addTabbedPage
  // reads it when it starts the timer.
  if (mTimerId)
    startCheckTimer(typed);
}

void VAZerazavDlg::printMultiPageCoverLetter()
{
  XString html("<HTML><HEAD><TITLE>VAZErazav Multi-Page Cover Sheet</TITLE></HEAD>\n"
               "<BODY BGCOLOR = \"#FFFFFF\" TEXT = \"#000000\"><FONT FACE = \"Arial\"><CENTER><H1>VAZErazav "
               "Multi-Page Cover Sheet</H1><BR><BR><BR>\n"
               "<H1>VAZErazav Multi-Page Cover Sheet</H1><BR><BR><BR>\n"
               "<H1>VAZErazav Multi-Page Cover Sheet</H1><BR><BR><BR>\n"
               "<H1>VAZErazav Multi-Page Cover Sheet</H1><BR><BR><BR>\n"
               "</CENTER></FONT></BODY></HTML>");
  // The member chooses the printer, or a PDF file, in the print dialog.
  XString const failure = MshtmlLibrary::PrintHtml(html, true, "VAZErazav Multi-Page Cover Sheet", nullptr, nullptr);
  // An empty result means success. Cancelling is recognized by its exact text, so rewording that
  // message in MshtmlLibrary would make each cancelled print appear in the log as a failure.
  if (!failure.isEmpty() && !(failure == "Printing was cancelled."))
    log(QStringLiteral("The cover sheet was not printed: ") + escaped(failure));
}

void VAZerazavDlg::showReportGeneratorDlg()
{
  ReportGeneratorDlg dialog(Overseer::kBinderReportType, nullptr, nullptr, true, Qt::WindowFlags());
  ModalQuestion::Run(&dialog);
}

void VAZerazavDlg::handleException(int, QString const&, QString const&, QString const&) {}
