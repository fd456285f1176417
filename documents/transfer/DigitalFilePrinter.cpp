#include "documents/transfer/DigitalFilePrinter.h"

#include "controls/QtPrinter.h"
#include "documents/transfer/AppendScanAccessDlg.h"
#include "documents/transfer/ImageFileException.h"
#include "documents/transfer/PDFdigitalItemAccessDlg.h"
#include "documents/transfer/SelectPrintTargetDlg.h"
#include "documents/window/DigitalFileDlg.h"
#include "documents/window/DigitalFileTreeView.h"
#include "network/OSutil.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartPath.h"
#include "officedata/contacts/Contact.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/PTime.h"
#include "utility/XCommandLineInfo.h"
#include "utility/XException.h"
#include "windows/AmyuniPDF.h"
#include "windows/HiddenWindow.h"
#include "windows/RegisterWindowMessage.h"
#include "windows/WindowHandle.h"
#include "windows/Zerored.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMarginsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QScopedValueRollback>

#include <algorithm>
#include <cstring>
#include <vector>

DigitalFilePrinter* DigitalFilePrinter::Msingleton = nullptr;

namespace {

constexpr uint32_t kJobBegins = 5;
constexpr uint32_t kJobComplete = 12;

void printerCriticalBox(QWidget* parent, char const* caption, char const* message)
{
  ModalQuestion::Box(QMessageBox::Critical, parent, QString::fromUtf8(caption), QString::fromUtf8(message));
}

// The selected row's path in the window's item list, trimmed; empty when none is selected.
QString selectedItemPath(DigitalFileDlg& window)
{
  return QString::fromUtf8(window.getFileListView()->getSelectedPath(10).getConst()).trimmed();
}

} // namespace

DigitalFilePrinter& DigitalFilePrinter::Get()
{
  if (!Msingleton)
    Msingleton = new DigitalFilePrinter();
  return *Msingleton;
}

void DigitalFilePrinter::Destroy()
{
  delete Msingleton;
  Msingleton = nullptr;
}

DigitalFilePrinter::DigitalFilePrinter() : mDriver(std::make_shared<AmyuniPDF>()), mPrintFolder(kPrintFolder, false)
{
  if (XCommandLineInfo::IsParameterExist(MemberProfile::McommandLine.get(), "--secondary") ||
      OSutil::GetOS() == OSutil::kWindowsVistaOrLater)
    return;

  mDriver->setDriverName(kPrinterName);
  // A failure has shown the driver's own box; the rest works without print jobs.
  mDriver->initAmyuni();
  mDriver->setFontEmbedding(true);
  mDriver->setJPEGcompression(true, 3);
  mDriver->setMargins(0);

  mManagerWindow.reset(ZeroredW32::CreateHiddenWindow(kWindowClass, kWindowName));
  if (!mManagerWindow)
    throw XException() << "DigitalFilePrinter could not create its manager window: "
                       << HiddenWindow::LastFailure().c_str() << ".";
  HiddenWindow* const window = mManagerWindow.get();
  QObject::connect(window, &HiddenWindow::dataReceived, window, [window](quint32 tag, QByteArray const& data) {
    uint32_t code = 0;
    std::memcpy(&code, data.constData(), std::min<size_t>(sizeof code, size_t(data.size())));
    WndProc(window, tag, code, 0);
  });

  mDriver->sendMessagesTo(WindowHandle(window));
  mPrintFile = XString(FileFP::WriteToTempFile(Buffer(), true).getConst());
  mDriver->setDefaultFileName(mPrintFile);
  mWaitingJobFile = XString(FileFP::WriteToTempFile(Buffer(), true).getConst());
  mDriver->setSpoolFileName(mWaitingJobFile);
  mDriverEvent = RegisterWindowMessage("PDF Driver Event");
}

DigitalFilePrinter::~DigitalFilePrinter()
{
  mManagerWindow.reset();
}

long DigitalFilePrinter::WndProc(HiddenWindow*, uint32_t message, uint32_t wParam, long)
{
  if (OSutil::GetOS() == OSutil::kWindowsVistaOrLater || !Msingleton)
    return 0;
  if (message == Msingleton->mDriverEvent && message != 0) {
    switch (wParam & 0xFFFF) {
    case kJobBegins:
      // The driver's jobs come in the order they were made: the scanned pages' are counted.
      if (Msingleton->mScanJobsToBegin > 0) {
        --Msingleton->mScanJobsToBegin;
        SkillSet::ShowStatusNote("scanning to digital file has begun", true);
      } else {
        SkillSet::ShowStatusNote("printing to digital file has begun", true);
      }
      break;
    case kJobComplete:
      Msingleton->handleIncomingPrint();
      break;
    default:
      break;
    }
  }
  return 0;
}

void DigitalFilePrinter::setFocus(DigitalFileDlg* window)
{
  mFocus = window;
}

void DigitalFilePrinter::scanTargetDestroyed(DigitalFileDlg* window)
{
  if (mFocus == window)
    mFocus = nullptr;
}

void DigitalFilePrinter::overridePrintHandler(CallBack const& handler)
{
  mPrintHandler = handler;
}

void DigitalFilePrinter::overrideScanTarget(DigitalFileDlg* window)
{
  mScanTargetOverride = window;
}

void DigitalFilePrinter::handleIncomingPrint()
{
  if (mPrintFile.isEmpty())
    return;
  bool const drawn = FileFP::GetFileLength(mPrintFile) > 0;
  if (drawn && !mPrintHandler.isNull()) {
    CallBack const handler = mPrintHandler;
    mPrintHandler.nullify();
    CallBack(handler).execute(mPrintFile.getConst());
    // The handler had its one delivery: what it left of it is no job for anybody else.
    if (FileFP::DoesFileExist(mPrintFile))
      QFile::resize(QString::fromUtf8(mPrintFile.getConst()), 0);
    return;
  }
  bool const waiting = FileFP::GetFileLength(mWaitingJobFile) > 0;
  // A job drawn for no handler waits like a job of the print queue, out of reach of the next drawing.
  if (drawn && !waiting && !mChoosing)
    FileFP::RenameFile(mPrintFile, mWaitingJobFile);
  // While a destination is chosen the job stays where it is; the next one is taken after it.
  if (mChoosing || FileFP::GetFileLength(mWaitingJobFile) <= 0)
    return;
  SelectPrintDestinationDlgPtr holder;
  {
    QScopedValueRollback<bool> const choosing(mChoosing, true);
    if (!selectTargetDigitalItem(holder))
      return;
  }
  XString const jobFile = getTemporaryPrintFile(nullptr);
  FileFP::RenameFile(mWaitingJobFile, jobFile);
  try {
    if (!getSelectedTarget().getItemName().isEmpty())
      appendToDigitalItem(jobFile);
    else
      importPrintedItem(jobFile);
  } catch (XException const& failure) {
    // The job stays in its numbered folder; the box says where.
    XString message(failure.what());
    message << "\n\nThe printed document was kept as \"" << jobFile.getConst() << "\".";
    printerCriticalBox(mFocus, "Failed to post scanned document", message);
  }
}

bool DigitalFilePrinter::selectTargetDigitalItem(SelectPrintDestinationDlgPtr& holder)
{
  if (mScanTargetOverride) {
    mFocus = mScanTargetOverride;
    mScanTargetOverride = nullptr;
    return true;
  }
  if (!letUserSelectDestination(holder))
    return false;
  if (holder.getDigitalFileDlg())
    mFocus = holder.getDigitalFileDlg();
  if (!mFocus) {
    (new SelectPrintTargetDlg())->show();
    return false;
  }
  return true;
}

bool DigitalFilePrinter::letUserSelectDestination(SelectPrintDestinationDlgPtr& holder)
{
  SmartData const yes(true);
  SmartManager& db = SkillSetManager::GetDB();
  bool const show = MemberProfile::GetOption(db, MemberProfile::GetMemberName(db, true), nullptr,
                                             MemberProfile::kShowSelectDestination, &yes)
                      .getBoolean();
  if (!show)
    return true;
  SelectPrintDestinationDlg& dialog = holder.dlg();
  // The dialog opens where the member works: the folder he has open in the window he activated last.
  if (mFocus)
    dialog.takeSelectionsOf(*mFocus);
  return ModalQuestion::Run(&dialog) == QDialog::Accepted;
}

DigitalFilePath DigitalFilePrinter::getSelectedTarget()
{
  if (!mFocus)
    return DigitalFilePath();
  QString const contactID = mFocus->getContactID();
  QString const folder = mFocus->getFileListView()->getParentSmartPath();
  QString const selected = selectedItemPath(*mFocus);
  QString itemName;
  if (!selected.isEmpty() && selected.section(QLatin1Char('.'), -1) == QLatin1String("pdf") && selected.contains(QLatin1Char('.')))
    itemName = selected.section(QLatin1Char('\n'), -1);
  return DigitalFilePath(contactID.toUtf8().constData(), folder.toUtf8().constData(),
                         itemName.isEmpty() ? nullptr : itemName.toUtf8().constData());
}

DigitalFilePath DigitalFilePrinter::getScanCacheDir()
{
  XString folder(kPrintFolder);
  folder << SmartPath::GetSeparator() << MemberProfile::GetMemberName(SkillSetManager::GetDB(), true).getConst();
  XString const item = getSelectedTarget().getItemName();
  if (!item.isEmpty())
    folder << SmartPath::GetSeparator() << item.getConst();
  return DigitalFilePath(Contact::kDefaultContact, folder, nullptr);
}

XString DigitalFilePrinter::getTemporaryPrintFile(char const* name)
{
  XString path = mPrintFolder.getPath();
  FileFP::AddPath(path, XString() << mJobCounter++);
  FileFP::CreateDiskDirectory(path, true);
  if (name && *name) {
    FileFP::AddFilename(path, name);
  } else {
    PTime today;
    today.setToNow();
    FileFP::AddFilename(path, today.toString("%B %d, %Y"));
    FileFP::SetExtension(path, ".pdf");
  }
  return path;
}

void DigitalFilePrinter::importPrintedItem(char const* file)
{
  QString unused;
  auto* const dialog = new PDFdigitalItemAccessDlg(mFocus->getFileListView()->getParentDigPath(), file, unused, nullptr);
  dialog->initialize(DigitalItemAccessDlg::kImportItems);
  dialog->setFileToImport(file);
  dialog->show();
}

void DigitalFilePrinter::appendToDigitalItem(char const* file)
{
  DigitalFileDlg& window = *mFocus;
  QString const contactID = window.getContactID();
  xcptref<SmartObject> const item = window.getFileListView()->getCurrentObjectRef();
  QString const selected = selectedItemPath(window);
  QString const folder = window.getFileListView()->getParentSmartPath();
  if (contactID.isEmpty() || item.isNull() || selected.isEmpty())
    throw XException("Can only append to a .PDF file.");
  DigitalFilePath target(contactID.toUtf8().constData(), folder.toUtf8().constData(), selected.toUtf8().constData());
  QString unused;
  auto* const dialog = new PDFdigitalItemAccessDlg(&window, item, target, unused, false, true, "",
                                                   window.getFileTreeView(), nullptr);
  dialog->initialize(DigitalItemAccessDlg::kOpenItem);
  dialog->setFileToAppend(file);
  dialog->setFileToAppendTo(getTemporaryPrintFile(selected.toUtf8().constData()));
  if (OSutil::GetOS() != OSutil::kWindowsVistaOrLater)
    dialog->setPDFprinter(mDriver);
  dialog->setDirection(false);
  dialog->show();
}

void DigitalFilePrinter::appendBMPsToPDF(QWidget* parent, XStringList const& pages)
{
  SelectPrintDestinationDlgPtr holder;
  if (!selectTargetDigitalItem(holder))
    return;
  XStringList images;
  for (uint32_t i = 0; i < pages.getLength(); ++i) {
    char const* const page = pages.getAtIndex(i);
    XString png(page);
    FileFP::SetExtension(png, ".png");
    images.addLast(png);
    QImage const image(QString::fromUtf8(page));
    if (image.isNull()) {
      FileFP::DeleteDiskFile(page);
      throw XException("Error while scanning: the image data provided by the scanner is in an unrecognized format.");
    }
    // The scan goes only once its image is safe.
    if (!image.save(QString::fromUtf8(png.getConst()), "PNG"))
      throw XException("Error while scanning: failed while converting image.  Is the disk full?");
    FileFP::DeleteDiskFile(page);
  }
  try {
    XString joined;
    images.cat(joined, 10);
    auto* const dialog = new AppendScanAccessDlg(getScanCacheDir(), joined);
    dialog->setTargetDigitalItem(getSelectedTarget());
    dialog->show();
  } catch (XException const& failure) {
    printerCriticalBox(parent, "Error", failure.what());
  }
}

void DigitalFilePrinter::printImagesToPDF(XStringList const& images, unsigned long xResolution,
                                          unsigned long yResolution, QPrinter::ColorMode colorMode)
{
  // Without the printer (a second copy) no job could arrive.
  if (images.isEmpty() || mPrintFile.isEmpty())
    return;
  auto load = [colorMode](char const* path) {
    QImage image;
    if (!image.load(QString::fromUtf8(path)))
      throw ImageFileException(path) << "printImagesToPDF() failed: Image file \"" << path
                                     << "\" cannot be loaded into QPixmap.";
    return colorMode == QPrinter::GrayScale ? image.convertToFormat(QImage::Format_Grayscale8) : image;
  };
  // All are read before the job begins, so an unreadable one leaves no half-printed job.
  std::vector<QImage> pages;
  for (uint32_t i = 0; i < images.getLength(); ++i)
    pages.push_back(load(images.getAtIndex(i)));
  QImage const& first = pages.front();
  // The driver's job: a failure has shown its box.
  std::unique_ptr<QPagedPaintDevice> const job(mDriver->getPrinter());
  if (!job)
    return;
  ++mScanJobsToBegin;
  if (auto* const writer = dynamic_cast<QPdfWriter*>(job.get()))
    writer->setResolution(int(std::max(xResolution, yResolution)));
  job->setPageMargins(QMarginsF());
  job->setPageSize(QPageSize(QtPrinter::GetBestPageSize(first.width(), first.height(), xResolution, yResolution)));
  QPainter painter(job.get());
  painter.drawImage(0, 0, first);
  for (size_t i = 1; i < pages.size(); ++i) {
    job->newPage();
    painter.drawImage(0, 0, pages[i]);
  }
  // Ending the painter and deleting the job completes the PDF, which arrives as a print job.
  painter.end();
}

void DigitalFilePrinter::printImageToPDF(char const* image, unsigned long xResolution, unsigned long yResolution,
                                         QPrinter::ColorMode colorMode)
{
  printImagesToPDF(XStringList(image), xResolution, yResolution, colorMode);
}

void DigitalFilePrinter::concatenateFiles(char const* first, char const* second, char const* result)
{
  // Joining needs no printer: the driver's library is loaded for it when the printer is not set up.
  mDriver->concatenateFiles(first, second, result);
}

QPagedPaintDevice* DigitalFilePrinter::newPrintJob()
{
  return mPrintFile.isEmpty() ? nullptr : mDriver->getPrinter();
}

void DigitalFilePrinter::deliverAnnouncedJobs()
{
  // The driver announces a job through the application, which then posts it to the manager window.
  QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
  if (mManagerWindow)
    QCoreApplication::sendPostedEvents(mManagerWindow.get());
}
