#include "performance/PerformanceManagerDigitalFileDlg.h"

#include "documents/window/DigitalFileTreeView.h"
#include "officedata/contacts/Contact.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QStatusBar>

PerformanceManagerDigitalFileDlg::PerformanceManagerDigitalFileDlg(QString const& rootPath, QWidget* parent,
                                                                   xcptref<Contact> contact)
  : DigitalFileDlg(rootPath, contact, parent, nullptr, Qt::WindowFlags(), false, true, nullptr, nullptr, nullptr)
{
}

PerformanceManagerDigitalFileDlg* PerformanceManagerDigitalFileDlg::AddPerformanceManagerDigitalFileDlg(
  QString const& rootPath, QWidget* host, xcptref<Contact> contact)
{
  auto* layout = new QHBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* window = new PerformanceManagerDigitalFileDlg(rootPath, host, contact);
  // A main window is a window of its own unless told otherwise.
  window->setWindowFlags(Qt::Widget);
  window->statusBar()->hide();
  layout->addWidget(window);
  return window;
}

QString PerformanceManagerDigitalFileDlg::getDigitalFilePath()
{
  DigitalFileTreeView* const folders = getFileTreeView();
  return folders->getSmartPath(folders->getFirstSelectedItem());
}

void PerformanceManagerDigitalFileDlg::onListViewDoubleClicked(LegacyListViewItem* item)
{
  if (!item)
    return;
  DigitalFileDlg::onListViewDoubleClicked(item);
  if (QWidget* const host = parentWidget())
    if (QWidget* const dialog = host->parentWidget())
      dialog->close();
}
