/*
 * Once the item has arrived, executeOpen runs the append inside one transaction and afterwards
 * shows a failure, deletes the temporary files and closes the dialog. appendTo does the work on
 * two names: the file set with setFileToAppendTo receives the item's data, is renamed to the same
 * name with "-" at its end, and is then written anew with the joined pages. The file names and the
 * printer must therefore be set before the item arrives.
 */
#include "documents/transfer/PDFdigitalItemAccessDlg.h"

#include "documents/transfer/TransferWanted.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/XException.h"
#include "windows/AmyuniPDF.h"

PDFdigitalItemAccessDlg::PDFdigitalItemAccessDlg(DigitalFilePath const& folder, char const* file, QString& result,
                                                 QWidget* parent)
  : DigitalItemAccessDlg(folder, file, result, parent)
{
  setObjectName("PDFdigitalItemAccessDlg");
}

PDFdigitalItemAccessDlg::PDFdigitalItemAccessDlg(QWidget* owner, xcptref<SmartObject> item, DigitalFilePath& path,
                                                 QString& result, bool isForm, bool writable, char const* parameter,
                                                 DigitalFileTreeView* treeView, QWidget* parent)
  : DigitalItemAccessDlg(owner, item, path, result, isForm, writable, parameter, treeView, "", parent)
{
  setObjectName("PDFdigitalItemAccessDlg");
}

PDFdigitalItemAccessDlg::~PDFdigitalItemAccessDlg() = default;

void PDFdigitalItemAccessDlg::setFileToAppend(char const* file)
{
  // A null name is stored as empty, which appendTo refuses with an exception.
  mFileToAppend = file ? file : "";
}

void PDFdigitalItemAccessDlg::setFileToAppendTo(char const* file)
{
  mFileToAppendTo = file ? file : "";
}

void PDFdigitalItemAccessDlg::setFileToImport(char const* file)
{
  mFileToImport = file ? file : "";
}

void PDFdigitalItemAccessDlg::setPDFprinter(std::weak_ptr<AmyuniPDF> printer)
{
  mPDFprinter = std::move(printer);
}

void PDFdigitalItemAccessDlg::executeOpen(xcptref<SmartObject> result)
{
  TransferWanted::Clear(this);
  // For "/tmp/a.pdf" the copy is "/tmp/a.pdf-". It is named here, not in appendTo, so that it can
  // be deleted below wherever the append stopped.
  XString itemCopy(mFileToAppendTo);
  itemCopy << "-";
  QString failure;
  {
    // The failure is caught inside: the transaction ends as a whole, and no box waits inside it.
    SmartTransaction changing(SkillSetManager::GetDB());
    try {
      appendTo(result, itemCopy);
    } catch (XException const& e) {
      failure = QString::fromUtf8(e.what());
    }
  }
  // isNull rather than isEmpty: an exception with an empty text gives an empty but non-null string
  // and still counts as a failure.
  if (!failure.isNull()) {
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Failed while appending a PDF"), failure);
    // The item was not stored: its lock would otherwise stay until the store lets it go.
    try {
      mFileAPI->unlockDigitalItem(mPath);
    } catch (XException const&) {
      // The lock may have gone with the failure; there is nothing more to release.
    }
  }
  // Both files hold the document in the clear; the printed file belongs to the printer.
  if (!mFileToAppendTo.isEmpty()) {
    // Without a file to append to, the copy's name would be just "-", hence the check around both
    // deletions.
    FileFP::DeleteDiskFile(itemCopy.getConst());
    FileFP::DeleteDiskFile(mFileToAppendTo.getConst());
  }
  accept();
}

void PDFdigitalItemAccessDlg::appendTo(xcptref<SmartObject> const& result, XString const& itemCopy)
{
  if (mFileToAppend.isEmpty() || mFileToAppendTo.isEmpty())
    throw XException("No printed PDF and no file for the item were given.");
  if (result.isNull() || !result->isDerivedFrom(DigitalItem::GetType()))
    throw XException("The item to append to is not a document.");
  xcptref<DigitalItem> const item(result);
  item->writeDataToFile(mFileToAppendTo.getConst(), nullptr);
  if (FileFP::RenameFile(mFileToAppendTo.getConst(), itemCopy.getConst()) != 0)
    throw XException() << "The copy of the item could not be renamed to " << itemCopy << ".";

  // An item without data has no pages to join: the printed PDF is moved to the target name and is
  // then gone from its own path.
  if (FileFP::GetFileLength(itemCopy.getConst()) > 0) {
    // The shared pointer keeps the printer alive until the join is done, even if its owner lets it
    // go meanwhile.
    std::shared_ptr<AmyuniPDF> const printer = mPDFprinter.lock();
    if (!printer)
      throw XException("The PDF printer is no longer available: the printed pages cannot be joined to the item.");
    printer->concatenateFiles(itemCopy.getConst(), mFileToAppend.getConst(), mFileToAppendTo.getConst());
    // The rename above freed this name, so a length above zero shows that the join wrote the file.
    if (FileFP::GetFileLength(mFileToAppendTo.getConst()) <= 0)
      throw XException("The printed pages could not be joined to the item.");
  } else if (FileFP::RenameFile(mFileToAppend.getConst(), mFileToAppendTo.getConst()) != 0) {
    throw XException() << "The printed PDF could not be moved to " << mFileToAppendTo << ".";
  }

  modify(item)->readDataFromFile(mFileToAppendTo.getConst(), mPath.isEncryptedFolder());
  mFileAPI->changeDigitalItem(mPath.getContactID().getConst(), mPath.getDigitalPath(false).getConst(), item, true,
                              false);
}
