// The first half of a binding: a file of the current organizer's "in" folder, up to the request that
// asks the organizer to organize its pages.
#include "skillsets/binder/VAZerazavDlg.h"

#include "binder/data/OrganizerRequests.h"
#include "binder/window/PDFcreator.h"
#include "controls/QtImage.h"
#include "documents/transfer/DigitalItemAccessDlg.h"
#include "documents/transfer/TransferWanted.h"
#include "messengerdata/Outbox.h"
#include "network/HTMLcontent.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/OwnRegularFile.h"

#include <QCheckBox>
#include <QTextBrowser>

#include <cstring>
#include <exception>

void VAZerazavDlg::InFileCB(char const* fileName, void const* window)
{
  // A file still being written (a slow copy, a network share, a scanner) waits for a later look.
  auto* const self = static_cast<VAZerazavDlg*>(const_cast<void*>(window));
  if (self->hasSettled(fileName))
    self->processInFile(fileName);
}

// A file counts as settled when its size and modification time equal those of the look before and
// nobody has it open for writing. The first sight of a file therefore yields false: 1000 bytes
// seen now are only recorded, 1000 bytes with the same time at the next look pass, 1500 bytes wait
// again. This needs the stamps in mThisLook to have become mLastLook by the next look.
bool VAZerazavDlg::hasSettled(char const* fileName)
{
  XString path = getInFolder();
  FileFP::AddFilename(path, fileName);
  OwnRegularFile const file(path.getConst());
  // With no file in hand there is no status to compare. Answering true passes the name on to
  // processInFile, where isOwnRegularFile reports the reason.
  if (!file.isTaken())
    return true;
  struct stat const& status = file.status();
  // The time is kept in nanoseconds, so two writes within one second still differ: 2 s and 5 ns
  // give 2000000005. The cast comes before the multiplication to keep it in 64 bits.
  Stamp const now{int64_t(status.st_size), int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
  mThisLook[path.getConst()] = now;
  auto const last = mLastLook.find(path.getConst());
  return last != mLastLook.end() && last->second == now && !file.isOpenForWriting();
}

// Starts one binding and returns while the upload is still running; importComplete carries it on.
// The first file that gets past the checks sets mBusy, so further names from the same look return
// at the top and wait in the folder.
void VAZerazavDlg::processInFile(char const* fileName)
{
  if (!mOrganizer || mBusy)
    return;
  // A configuration without both folders would put files relative to wherever the program runs.
  if (getInFolder().isEmpty() || getOutFolder().isEmpty())
    return;
  XString source = getInFolder();
  FileFP::AddFilename(source, fileName);
  // The file type is checked before the extension because checkPDFfile may already move the file
  // to the "out" folder.
  if (!isOwnRegularFile(source, fileName) || !checkPDFfile(fileName))
    return;
  XString const originals = getOriginalsFolder();
  FileFP::CreateDiskDirectory(originals, true);
  XString stored = originals;
  FileFP::AddFilename(stored, fileName);
  // A file that cannot be moved aside stays for the next look.
  if (HTMLcontent::RenameUniqueFile(source, stored) < 0)
    return;
  // Set only once the move has succeeded, so none of the early returns above can leave the window
  // busy with no binding under way.
  mBusy = true;
  mUploadSucceeded = false;
  FileFP::GetFilename(stored, mFileName);
  log(QStringLiteral("Moving ") + escaped(mFileName) +
      QStringLiteral(" to \"Originals\" folder..."));
  // Stays false until separateDocument has opened the file, which lets the handler below tell an
  // unreadable source from a later failure.
  mSourceOpened = false;
  try {
    XString const workFolder = getWorkFolder();
    FileFP::CreateDiskDirectory(workFolder, true);
    separateDocument(stored, workFolder);
    mPageFiles.clear();
    FileFP::IterateOverFilesIn(workFolder, AddPageFileCB, this);
    XString files;
    mPageFiles.cat(files, '\n');
    QString unused;
    auto* const upload = new DigitalItemAccessDlg(getCachePath(), files, unused, nullptr);
    log(QStringLiteral("Transmitting to server..."));
    // accept() reports a complete upload; a failed or cancelled one is rejected.
    connect(upload, &QDialog::accepted, this, [this] { mUploadSucceeded = true; });
    // The dialog's end is the one signal common to success, failure and cancelling, so the binding
    // continues from there. An accepted dialog has set mUploadSucceeded by then.
    connect(upload, &QObject::destroyed, this, &VAZerazavDlg::importComplete);
    if (upload->initialize(DigitalItemAccessDlg::kImportItems)) {
      upload->show();
      return;
    }
    // Its queued requests then do nothing; its going still reaches importComplete.
    TransferWanted::Clear(upload);
    // The destroyed signal is emitted inside this statement, so importComplete runs before it
    // returns and, unless the dialog was accepted, calls failBinding.
    delete upload;
  } catch (std::exception const& e) {
    failBinding(QString::fromUtf8(e.what()));
    // Beside the bound results it would pass for one of them.
    if (!mSourceOpened)
      log(escaped(mFileName) + QStringLiteral(" cannot be read as a PDF file; it is kept in the \"Originals\" folder."));
  }
}

bool VAZerazavDlg::isOwnRegularFile(XString const& path, char const* fileName)
{
  OwnRegularFile const file(path.getConst());
  char const* const because = file.refusedBecause();
  // Called at each look, with an empty text when nothing is refused. arg() applies to the literal
  // alone, before the name is joined on, so a "%1" inside a file name stays as it is.
  reportOnce(std::string("in:") + path.getConst(),
             because ? escaped(fileName) + QStringLiteral(" %1; it is left where it is.").arg(QLatin1String(because))
                     : QString());
  // A missing file yields false even when there is no reason text to report.
  return !because && file.refusal() != OwnRegularFile::kMissing;
}

// Goes by the extension alone, ignoring case: "SCAN.PDF" passes, "notes.txt" is moved on. False
// means only that there is nothing to bind, whether or not the move took place.
bool VAZerazavDlg::checkPDFfile(char const* fileName)
{
  if (qstricmp(FileFP::FindExtension(fileName), "pdf") == 0)
    return true;
  XString from = getInFolder();
  FileFP::AddFilename(from, fileName);
  XString to = getOutFolder();
  FileFP::AddFilename(to, fileName);
  // A file of that name in the "out" folder is never replaced: this one then waits in the "in" folder.
  if (!FileFP::DoesFileExist(to) && FileFP::RenameFile(from, to) == 0)
    log(escaped(fileName) + QStringLiteral(" is not a PDF file. Moving to output folder."));
  return false;
}

// Writes one file per page, counting from 1: a PNG when the page is a single image, otherwise a
// one-page PDF. A scan between two text pages gives PDF, PNG, PDF.
void VAZerazavDlg::separateDocument(char const* sourcePath, char const* workFolder)
{
  mPDFcreator->open(sourcePath);
  mSourceOpened = true;
  int const count = mPDFcreator->pageCount();
  log(QStringLiteral("Separating document..."));
  for (int page = 1; page <= count; ++page) {
    log(QStringLiteral(" Detaching page ") + QString::number(page) + QStringLiteral("..."));
    // The loop does not return to the event loop, so without a direct repaint the progress lines
    // would show only after the last page.
    mLog->viewport()->repaint();
    XString path(workFolder);
    FileFP::AddFilename(path, getPageName(page, nullptr));
    if (!savePageImage(page, path)) {
      // savePageImage may already have changed the extension to "png" before failing, so it is set
      // here in every case.
      FileFP::SetExtension(path, "pdf");
      mPDFcreator->savePageAs(page, path);
    }
  }
}

bool VAZerazavDlg::savePageImage(int page, XString& path)
{
  mPDFcreator->setCurrentPage(page, true);
  mPDFcreator->selectAllObjects();
  if (mPDFcreator->getNumSelectedObjects() != 1)
    return false;
  // Fetched before the selection is dropped, since the selection is what leads to the object.
  AxObject* const object = mPDFcreator->getSelectedObject();
  mPDFcreator->deselectAllObjects();
  if (!object || !PDFcreator::IsObjectAnImage(object))
    return false;
  int bitsPerComponent = 0;
  int height = 0;
  int width = 0;
  QByteArray bytes;
  PDFcreator::GetImageData(object, bitsPerComponent, bytes, height, width);
  QtImage image;
  image.loadRaw(width, height, bitsPerComponent, bytes);
  FileFP::SetExtension(path, "png");
  return image.save(QString::fromUtf8(path.getConst()), "PNG");
}

// Where a page exists both as "a.pdf" and "a.png", the PDF is passed over and the PNG is added at
// its own turn, so the page is uploaded once.
void VAZerazavDlg::AddPageFileCB(char const* fileName, void const* window)
{
  auto* const self = static_cast<VAZerazavDlg*>(const_cast<void*>(window));
  XString path = self->getWorkFolder();
  FileFP::AddFilename(path, fileName);
  if (qstricmp(FileFP::FindExtension(fileName), "pdf") == 0) {
    XString image = path;
    FileFP::SetExtension(image, "png");
    if (FileFP::DoesFileExist(image))
      return;
  }
  self->mPageFiles.addLast(path);
}

// Runs whenever the upload dialog is destroyed. If the binding has already ended, mBusy is false
// and nothing is sent or reported.
void VAZerazavDlg::importComplete()
{
  if (!mBusy)
    return;
  if (!mUploadSucceeded) {
    failBinding(QStringLiteral("The page files did not reach the server."));
    return;
  }
  runStep([this] {
    SmartManager& db = SkillSetManager::GetDB();
    SmartTransaction sending(db);
    xcptref<OrganizePDFmsg> const message(new OrganizePDFmsg(this, kOrganizeEvent));
    // Stands in when no organizer is set any more; otherwise getName replaces it.
    XString organizer(kDefaultOrganizer);
    if (mOrganizer)
      mOrganizer->getName(organizer);
    log(QStringLiteral("Running recognition engine..."));
    XString const member = MemberProfile::GetMemberName(db, false);
    {
      // The write access is confined to this block, so it is given up before the outbox takes the
      // message.
      xcptref<OrganizePDFmsg>::WriteAccess const filling(message);
      filling->setRecipient(member);
      filling->setSender(member);
      filling->organize(getCachePath(), organizer, "");
      // The boxes are read now, not when the file was picked up, so a change made during the
      // upload still counts for this document.
      if (mAutoRotatePages->isChecked())
        filling->autoRotatePages(true);
      if (mFilterBlankPages->isChecked())
        filling->filterBlankPages(true);
    }
    Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
  });
}
