/*
 * Keeps the chosen files twice: as paths in mFileList, which getFileList returns, and as rows in
 * the list box. Files from the dialog pass through addChosenFiles, which refuses a name already
 * taken and then refills the box from mFileList. Removal takes the same position out of both, so
 * their order has to agree.
 */
#include "assistants/collaboration/pages/InsertDocumentsPanel.h"

#include "assistants/collaboration/pages/SharedPageParts.h"
#include "controls/LegacyListBox.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/FileDialog.h"
#include "utility/FileFP.h"

#include <QCheckBox>
#include <QItemSelectionModel>

#include <string>
#include <unordered_set>

namespace
{
// Uses the length explicitly to build a string that can serve as a key in the set of names.
std::string fileNameOf(char const* path)
{
  XString name;
  FileFP::GetFilename(XString(path), name);
  return std::string(name.getConst(), name.getLength());
}

void warn(char const* text)
{
  ModalQuestion::Box(QMessageBox::Information, nullptr, QStringLiteral("Warning:"), QString::fromUtf8(text));
}
} // namespace

InsertDocumentsPanel::InsertDocumentsPanel(xcptref<WorkflowProject>, XString assistantName, QWidget* parent,
                                           char const* name, Qt::WindowFlags flags)
  : InsertDocumentsPanelBase(parent, name, flags), mAssistantName(assistantName)
{
}

InsertDocumentsPanel::~InsertDocumentsPanel() = default;

XStringList InsertDocumentsPanel::getFileList() const
{
  return mFileList;
}

bool InsertDocumentsPanel::isDocumentHyperlinkChecked() const
{
  return mIncludeDocumentCheckBox->isChecked();
}

void InsertDocumentsPanel::addEmailAttachments(QString path, int index)
{
  mDocumentListBox->insertItem(path, index);
  mFileList.addLast(toXString(path));
}

void InsertDocumentsPanel::browseButtonClicked()
{
  QStringList const chosen = FileDialog::GetOpenFileNames(QStringLiteral("All Files (*.*)"), QString(), this,
                                                          "file dialog", QString(), nullptr, true);
  // A cancelled dialog gives an empty list and changes nothing.
  if (!chosen.isEmpty())
    addChosenFiles(chosen);
}

void InsertDocumentsPanel::addChosenFiles(QStringList const& chosen)
{
  // The names already listed, and each new one as it is taken, so that a choice of many files is
  // checked in one pass.
  std::unordered_set<std::string> names;
  names.reserve(size_t(mFileList.getLength()) + size_t(chosen.size()));
  // getNext returns the current entry and moves the iterator on, so the loop header has no step of
  // its own.
  for (MeatIter it = mFileList.getFirstHook(); !it.isNull();)
    names.insert(fileNameOf(mFileList.getNext(it)));
  bool refused = false;
  for (QString const& path : chosen) {
    XString const stored = toXString(path);
    // insert both tests and records the name: second is false when it was there already. Choosing
    // a/x.txt, b/y.txt, c/x.txt and d/z.txt takes the first two, refuses the third and does not
    // reach the fourth.
    if (!names.insert(fileNameOf(stored)).second) {
      refused = true;
      break;
    }
    mFileList.addLast(stored);
  }
  // The files taken before a refused one stay, and are shown before the warning.
  showFileList();
  if (refused)
    warn("You cannot add two files with the same name to a project.");
}

void InsertDocumentsPanel::removeButtonClicked()
{
  QModelIndexList const selected = mDocumentListBox->selectionModel()->selectedIndexes();
  if (selected.isEmpty()) {
    warn("You do not have any items selected to remove.");
    return;
  }
  // Only the first selected row is removed per click. The one number is used for mFileList and for
  // the box, so it is read before either changes.
  int const index = selected.first().row();
  mFileList.removeAt(uint32_t(index));
  mDocumentListBox->removeItem(index);
  // Makes the first remaining row current; an emptied box has no row 0 to choose.
  if (mDocumentListBox->count() > 0)
    mDocumentListBox->setCurrentItem(0);
}

void InsertDocumentsPanel::showFileList()
{
  // Cleared first, because the whole of mFileList is inserted again and the old rows would
  // otherwise appear twice.
  mDocumentListBox->clear();
  mDocumentListBox->insertStringList(toQStringList(mFileList), 0);
}
