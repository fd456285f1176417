#include "performance/PerformanceManagerDigitalFileDlg.h"

#include "documents/window/DigitalFileTreeView.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DefaultContact.h"
#include "skillsdk/SkillSetManager.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QStatusBar>

namespace
{
// The folder the contact's whole digital file lies in: the default contact keeps its file under its
// remote root folder, as the document manager shows it; its file without a root names no folder and
// is never listed.
QString wholeFileOf(QString const& rootPath, xcptref<Contact> const& contact)
{
  if (!rootPath.isEmpty() || contact.isNull())
    return rootPath;
  SmartTransaction reading(SkillSetManager::GetDB());
  XString id;
  contact->getName(id);
  return id == Contact::kDefaultContact ? QString::fromUtf8(DefaultContact::kRemoteRootFolder) : rootPath;
}
} // namespace

PerformanceManagerDigitalFileDlg::PerformanceManagerDigitalFileDlg(QString const& rootPath, QWidget* parent,
                                                                   xcptref<Contact> contact)
  : DigitalFileDlg(wholeFileOf(rootPath, contact), contact, parent, nullptr, Qt::WindowFlags(), false, true, nullptr,
                   nullptr, nullptr)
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
