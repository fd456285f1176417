#pragma once
// DigitalFilePrinter: the one way printed and scanned documents enter a contact's digital file. It
// owns the virtual PDF printer "Vesk Digital File": the driver writes each job drawn in process into
// the print file, moves each job of the system's print queue into the waiting job file, and
// announces both alike (events 5 and 12 of the registered message "PDF Driver Event") to the hidden
// manager window. A job drawn in process goes to the print handler when one is set (the binder's
// pages); every other job waits in the waiting job file until it is filed into the chosen folder or
// appended to the chosen PDF item, so that nothing printed meanwhile can take its place.
// It also turns scanned pages into PNG images for the server to add, and prints images to PDF.
//
// The destination is the document manager window the member activated last (the focus), or a
// window set for the next job only (the scan target override); both are watched, so a window
// destroyed meanwhile counts as none. GUI thread only.
#include "documents/transfer/SelectPrintDestinationDlg.h"
#include "officedata/documents/DigitalFilePath.h"
#include "utility/CallBack.h"
#include "utility/TempFile.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <QPointer>
#include <QPrinter>

#include <cstdint>
#include <memory>

class AmyuniPDF;
class DigitalFileDlg;
class HiddenWindow;
class QWidget;

class DigitalFilePrinter
{
public:
  static constexpr char const* kPrinterName = "Vesk Digital File";
  static constexpr char const* kWindowClass = "DigitalFilePrinterVarsket";
  static constexpr char const* kWindowName = "DigitalFilePrinterWindowVarsket";
  static constexpr char const* kPrintFolder = "DigitalFilePrints";

  // The instance, made on first use; a failure of its making passes to the caller and leaves none.
  static DigitalFilePrinter& Get();
  static void Destroy();

  void setFocus(DigitalFileDlg* window);
  void scanTargetDestroyed(DigitalFileDlg* window);
  // The next print job goes to handler (with the job file's path as argument) instead.
  void overridePrintHandler(CallBack const& handler);
  // The next print or scan goes to window without asking.
  void overrideScanTarget(DigitalFileDlg* window);

  // Takes over the finished print job in the print file.
  void handleIncomingPrint();
  // Decides the destination window; false: nothing is to be done now.
  bool selectTargetDigitalItem(SelectPrintDestinationDlgPtr& holder);
  // The focus window's folder and, when a PDF item is selected there, that item.
  DigitalFilePath getSelectedTarget();
  // Where scanned page images are uploaded: DigitalFilePrints/<member>[/<item>] of "DefaultContact".
  DigitalFilePath getScanCacheDir();
  // pages: BMP files in page order; they become PNG files beside them for the server to add.
  void appendBMPsToPDF(QWidget* parent, XStringList const& pages);
  // One image a page, to the virtual printer. An image that does not load throws
  // ImageFileException naming it.
  void printImagesToPDF(XStringList const& images, unsigned long xResolution, unsigned long yResolution,
                        QPrinter::ColorMode colorMode);
  void printImageToPDF(char const* image, unsigned long xResolution, unsigned long yResolution,
                       QPrinter::ColorMode colorMode);
  void concatenateFiles(char const* first, char const* second, char const* result);

  // The manager window's procedure: the driver's events.
  static long WndProc(HiddenWindow* window, uint32_t message, uint32_t wParam, long lParam);

  // Where the driver writes the jobs drawn in process; empty when the printer is not set up.
  XString getPrintFile() const { return mPrintFile; }
  // Where a job waits for its destination; empty when the printer is not set up.
  XString getWaitingJobFile() const { return mWaitingJobFile; }
  XString getPrintFolder() const { return mPrintFolder.getPath(); }
  HiddenWindow* getManagerWindow() const { return mManagerWindow.get(); }
  DigitalFileDlg* getFocus() const { return mFocus; }

  // A new job on the printer for the caller to draw on (ending the painter and deleting the job
  // completes it); null when the printer is not set up or refuses the job.
  QPagedPaintDevice* newPrintJob();
  // Hands the jobs the driver has already announced to their handler now, without waiting for the
  // event loop.
  void deliverAnnouncedJobs();
  bool hasPrintHandler() const { return !mPrintHandler.isNull(); }

protected:
  DigitalFilePrinter();
  virtual ~DigitalFilePrinter();
  DigitalFilePrinter(DigitalFilePrinter const&) = delete;
  DigitalFilePrinter& operator=(DigitalFilePrinter const&) = delete;

  bool letUserSelectDestination(SelectPrintDestinationDlgPtr& holder);
  // A fresh path in a new numbered folder of the print folder: name, else today's date + ".pdf".
  XString getTemporaryPrintFile(char const* name);
  void appendToDigitalItem(char const* file);
  void importPrintedItem(char const* file);

private:
  static DigitalFilePrinter* Msingleton;

  std::unique_ptr<HiddenWindow> mManagerWindow;
  uint32_t mDriverEvent = 0;
  // The jobs of scanned pages made whose beginning the driver has not announced yet: their
  // beginning is told as scanning, every other job's as printing.
  int mScanJobsToBegin = 0;
  // Shared with the append dialogs, which only watch it.
  std::shared_ptr<AmyuniPDF> mDriver;
  int mJobCounter = 0;
  TempDir mPrintFolder;
  XString mPrintFile;
  XString mWaitingJobFile;
  // A destination is being chosen for the waiting job.
  bool mChoosing = false;
  CallBack mPrintHandler;
  QPointer<DigitalFileDlg> mFocus;
  QPointer<DigitalFileDlg> mScanTargetOverride;
};
