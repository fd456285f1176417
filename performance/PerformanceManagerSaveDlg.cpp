/*
 * Fills the dialog from the contact's sticky label and digital file, and on saving checks the
 * typed name against the list before passing path and name to the parent window. The fileWindow
 * made in the constructor supplies both the path and the names compared.
 */
#include "performance/PerformanceManagerSaveDlg.h"

#include "documents/contactdialogs/StickyLabelEditorDlg.h"
#include "documents/window/DigitalFileTreeView.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtColor.h"
#include "officedata/contacts/Contact.h"
#include "performance/PerformanceManagerDigitalFileDlg.h"
#include "performance/PerformanceManagerDlg.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"

#include <QLineEdit>
#include <QTextEdit>

PerformanceManagerSaveDlg::PerformanceManagerSaveDlg(xcptref<Contact> contact, QWidget* parent)
  : PerformanceManagerSaveDlgBase(parent, nullptr, false, Qt::WindowFlags())
{
  Positioner::Restore(this);
  if (contact) {
    QtColor colour;
    // A colour of 0 counts as none set, and the default label colour is used.
    uint32_t const own = contact->getColor();
    if (own != 0)
      colour.setValue(own);
    else
      colour = QtColor(StickyLabelEditorDlg::GetDefaultOption(StickyLabelEditorDlg::kStickyLabelColor));
    QPalette band = mStickyLabel->palette();
    band.setColor(QPalette::Base, colour);
    band.setColor(QPalette::Button, colour);
    mStickyLabel->setPalette(band);
    mStickyTextEdit->setPlainText(StickyLabelEditorDlg::DisplayedText(
      StickyLabelEditorDlg::GetOption(StickyLabelEditorDlg::kStickyLabelFormat, true), contact));
  }
  // Made for a null contact too, since the slots use fileWindow without a check.
  fileWindow =
    PerformanceManagerDigitalFileDlg::AddPerformanceManagerDigitalFileDlg(QString(), mDigitalFileFrame, contact);
}

PerformanceManagerSaveDlg::~PerformanceManagerSaveDlg()
{
  Positioner::Save(this);
}

void PerformanceManagerSaveDlg::onSaveButtonClicked()
{
  QString const path = fileWindow->getDigitalFilePath();
  QString const name = mLineEdit->text();
  if (!isItemNameUnique(path, name, 0)) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Bad File Name"),
                       tr("The file name you have chosen is not unique; please try again."));
    // Leaves the dialog open so that another name can be typed.
    return;
  }
  // The cast gives null for a parent of another type or none, and save is then not called. The
  // UTF-8 buffers last only until save returns.
  if (auto* const window = qobject_cast<PerformanceManagerDlg*>(parentWidget()))
    window->save(path.toUtf8().constData(), name.toUtf8().constData());
  accept();
  close();
}

// Ignores the path and compares the list's top-level items only, by exact case: "Report" does not
// clash with "report". An empty list makes any name unique.
bool PerformanceManagerSaveDlg::isItemNameUnique(QString, QString name, unsigned char column) const
{
  for (LegacyListViewItem* item = fileWindow->getFileListView()->firstChild(); item; item = item->nextSibling())
    if (item->text(column) == name)
      return false;
  return true;
}

void PerformanceManagerSaveDlg::onCancelButtonClicked()
{
  reject();
  close();
}

void PerformanceManagerSaveDlg::onHelpButtonClicked()
{
  PerformanceManagerDlg::ShowHelp();
}
