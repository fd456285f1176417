/*
 * Reuses the save dialog with its digital file list, changing its texts, hiding its name field and
 * replacing what its main button does.
 */
#include "performance/PerformanceManagerOpenDlg.h"

#include "documents/window/DigitalFileTreeView.h"
#include "performance/PerformanceManagerDigitalFileDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

PerformanceManagerOpenDlg::PerformanceManagerOpenDlg(xcptref<Contact> contact, QWidget* parent)
  : PerformanceManagerSaveDlg(contact, parent)
{
  mSavePushButton->setText(tr("&Open"));
  mLineEdit->hide();
  mTextLabel->hide();
  setWindowTitle(tr("Open"));
}

void PerformanceManagerOpenDlg::onSaveButtonClicked()
{
  // Opens the selected item first, while the dialog is still up.
  fileWindow->onListViewDoubleClicked(fileWindow->getFileListView()->getFirstSelectedItem());
  accept();
  close();
}
