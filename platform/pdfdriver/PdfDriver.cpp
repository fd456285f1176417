// The PDF printer driver: one driver per printer name, holding the printer's settings and where its
// jobs go. Jobs are drawn with Qt's PDF writer; PDF files are joined with qpdf. The printer "Vesk
// Digital File" also takes the jobs that other programs print to it through the system's print
// queue, from the print spool folder.
#include "platform/pdfdriver/cdintf.h"

#include "platform/pdfdriver/DriverEvents.h"
#include "platform/pdfdriver/PdfPrintJob.h"
#include "platform/pdfdriver/PrintSpool.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QFileInfo>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Settings
{
  int32_t fontEmbedding = 1;
  int32_t jpegCompression = 0;
  int32_t jpegLevel = 0;
  int32_t horizontalMargin = 0;
  int32_t verticalMargin = 0;
};

struct Printer
{
  std::string name;
  int32_t fileNameOptions = 0;
  // Where the jobs drawn in process go.
  std::string defaultFileName;
  std::string defaultDirectory;
  // Where the spool moves the jobs of the system's print queue; never written by a job drawn in
  // process.
  std::string spoolFileName;
  std::string messageWindowClass;
  Settings current;
  // What new jobs use.
  Settings stored;
};

std::mutex driversLock;
std::map<uint32_t, Printer> drivers;
uint32_t nextHandle = 1;

// The printer for which the system's print queue writes jobs into the print spool folder.
constexpr char const* kSpoolPrinter = "Vesk Digital File";
// The spool of that printer, once its jobs have a file and its events a window class; it lives on
// the application's thread and goes with the application.
QPointer<PrintSpool> spool;

// Under the lock: starts or retargets the spool when the printer is the spool's.
void updateSpool(Printer const& printer)
{
  QCoreApplication* const application = QCoreApplication::instance();
  if (printer.name != kSpoolPrinter || printer.spoolFileName.empty() || printer.messageWindowClass.empty() ||
      !application || application->thread() != QThread::currentThread())
    return;
  // The member's data folder may have changed since (a test's own home).
  QString const folder = PrintSpool::DefaultFolder();
  if (spool && spool->folder() != folder)
    delete spool.data();
  if (!spool)
    spool = new PrintSpool(folder, application);
  spool->setTarget(QString::fromStdString(printer.spoolFileName), printer.messageWindowClass);
  // Jobs printed while no program took them are taken now.
  QTimer::singleShot(0, spool.data(), &PrintSpool::look);
}

int32_t flag(bool on)
{
  return on ? 1 : 0;
}

// Runs change on the printer of the handle under the lock; 0 for an unknown handle.
template <typename Change>
int32_t withPrinter(uint32_t handle, Change change)
{
  std::lock_guard<std::mutex> guard(driversLock);
  auto const found = drivers.find(handle);
  if (found == drivers.end())
    return 0;
  return change(found->second);
}

// A byte value, as the driver keeps levels and margins.
int32_t byteValue(int32_t value)
{
  return value & 0xFF;
}

} // namespace

extern "C" {

uint32_t PDFDriverInit(char const* printerName)
{
  if (!printerName || !*printerName)
    return 0;
  std::lock_guard<std::mutex> guard(driversLock);
  for (auto const& [handle, printer] : drivers)
    if (printer.name == printerName)
      return handle;
  uint32_t const handle = nextHandle++;
  drivers[handle].name = printerName;
  return handle;
}

int32_t DriverInit(char const* printerName)
{
  return flag(PDFDriverInit(printerName) != 0);
}

int32_t DriverEnd(uint32_t handle)
{
  std::lock_guard<std::mutex> guard(driversLock);
  auto const found = drivers.find(handle);
  if (found == drivers.end())
    return 0;
  if (found->second.name == kSpoolPrinter)
    delete spool.data();
  drivers.erase(found);
  return 1;
}

int32_t SetFileNameOptions(uint32_t handle, int32_t options)
{
  return withPrinter(handle, [options](Printer& printer) {
    printer.fileNameOptions = options;
    return 1;
  });
}

int32_t SetDefaultFileName(uint32_t handle, char const* path)
{
  if (!path || !*path)
    return 0;
  return withPrinter(handle, [path](Printer& printer) {
    printer.defaultFileName = path;
    return 1;
  });
}

int32_t SetSpoolFileName(uint32_t handle, char const* path)
{
  if (!path || !*path)
    return 0;
  return withPrinter(handle, [path](Printer& printer) {
    printer.spoolFileName = path;
    updateSpool(printer);
    return 1;
  });
}

int32_t SetDefaultDirectory(uint32_t handle, char const* folder)
{
  if (!folder || !*folder)
    return 0;
  return withPrinter(handle, [folder](Printer& printer) {
    printer.defaultDirectory = folder;
    return 1;
  });
}

int32_t SetFontEmbedding(uint32_t handle, int32_t on)
{
  return withPrinter(handle, [on](Printer& printer) {
    printer.current.fontEmbedding = flag(on != 0);
    return 1;
  });
}

int32_t SetJPEGCompression(uint32_t handle, int32_t on)
{
  return withPrinter(handle, [on](Printer& printer) {
    printer.current.jpegCompression = flag(on != 0);
    return 1;
  });
}

int32_t SetJPegLevel(uint32_t handle, int32_t level)
{
  return withPrinter(handle, [level](Printer& printer) {
    printer.current.jpegLevel = byteValue(level);
    return 1;
  });
}

int32_t SetHorizontalMargin(uint32_t handle, int32_t margin)
{
  return withPrinter(handle, [margin](Printer& printer) {
    printer.current.horizontalMargin = byteValue(margin);
    return 1;
  });
}

int32_t SetVerticalMargin(uint32_t handle, int32_t margin)
{
  return withPrinter(handle, [margin](Printer& printer) {
    printer.current.verticalMargin = byteValue(margin);
    return 1;
  });
}

int32_t SetDefaultConfig(uint32_t handle)
{
  return withPrinter(handle, [](Printer& printer) {
    printer.stored = printer.current;
    return 1;
  });
}

int32_t GetJPEGCompression(uint32_t handle)
{
  return withPrinter(handle, [](Printer& printer) { return printer.current.jpegCompression; });
}

int32_t GetJPegLevel(uint32_t handle)
{
  return withPrinter(handle, [](Printer& printer) { return printer.current.jpegLevel; });
}

int32_t GetHorizontalMargin(uint32_t handle)
{
  return withPrinter(handle, [](Printer& printer) { return printer.current.horizontalMargin; });
}

int32_t GetVerticalMargin(uint32_t handle)
{
  return withPrinter(handle, [](Printer& printer) { return printer.current.verticalMargin; });
}

int32_t SendMessagesTo(uint32_t handle, char const* windowClass)
{
  return withPrinter(handle, [windowClass](Printer& printer) {
    printer.messageWindowClass = windowClass ? windowClass : "";
    updateSpool(printer);
    return 1;
  });
}

int32_t ConcatenateFiles(char const* first, char const* second, char const* output)
{
  if (!first || !second || !output || !*output)
    return 0;
  // Written beside the output and moved over it when complete.
  std::string partial = std::string(output) + ".XXXXXX";
  int const descriptor = mkstemp(partial.data());
  if (descriptor < 0)
    return 0;
  close(descriptor);
  try {
    // The sources stay open until the joined file is written: their pages' content is read then.
    std::vector<std::unique_ptr<QPDF>> sources;
    QPDF joined;
    joined.emptyPDF();
    QPDFPageDocumentHelper pages(joined);
    for (char const* path : {first, second}) {
      sources.push_back(std::make_unique<QPDF>());
      sources.back()->setSuppressWarnings(true);
      sources.back()->processFile(path);
      for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*sources.back()).getAllPages())
        pages.addPage(page, false);
    }
    QPDFWriter writer(joined, partial.c_str());
    writer.write();
  } catch (std::exception const&) {
    std::remove(partial.c_str());
    return 0;
  }
  if (std::rename(partial.c_str(), output) != 0) {
    std::remove(partial.c_str());
    return 0;
  }
  return 1;
}

int32_t PrintFile(char const* device, char const* path)
{
  if (!device || !path || !*path)
    return 0;
  QString target;
  std::string messageWindowClass;
  {
    std::lock_guard<std::mutex> guard(driversLock);
    for (auto const& [handle, printer] : drivers)
      if (printer.name == device) {
        messageWindowClass = printer.messageWindowClass;
        if (!printer.defaultFileName.empty())
          target = QString::fromStdString(printer.defaultFileName);
        else if (!printer.defaultDirectory.empty())
          target = QDir(QString::fromStdString(printer.defaultDirectory)).filePath(QString::fromUtf8(device) + ".pdf");
      }
  }
  QFile source(QString::fromUtf8(path));
  if (target.isEmpty() || !source.open(QIODevice::ReadOnly))
    return 0;
  QByteArray const job = source.readAll();
  QSaveFile file(target);
  if (job.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(job) != job.size())
    return 0;
  DriverEvents::Announce(messageWindowClass, DriverEvents::kJobBegins);
  if (!file.commit())
    return 0;
  DriverEvents::Announce(messageWindowClass, DriverEvents::kJobComplete);
  return 1;
}

QPagedPaintDevice* CreateDCA(char const*, char const* device, char const* output, void const*)
{
  QString path;
  QString printerName;
  std::string messageWindowClass;
  Settings settings;
  {
    std::lock_guard<std::mutex> guard(driversLock);
    Printer const* found = nullptr;
    for (auto const& [handle, printer] : drivers)
      if (device && printer.name == device)
        found = &printer;
    if (!found)
      return nullptr;
    printerName = QString::fromStdString(found->name);
    settings = found->stored;
    messageWindowClass = found->messageWindowClass;
    if (output && *output)
      path = QString::fromUtf8(output);
    else if (!found->defaultFileName.empty())
      path = QString::fromStdString(found->defaultFileName);
    else if (!found->defaultDirectory.empty())
      path = QDir(QString::fromStdString(found->defaultDirectory)).filePath(printerName + ".pdf");
  }
  if (path.isEmpty())
    return nullptr;
  auto job = std::make_unique<PdfPrintJob>(path, printerName, settings.horizontalMargin, settings.verticalMargin,
                                          messageWindowClass);
  if (!job->isWritable())
    return nullptr;
  DriverEvents::Announce(messageWindowClass, DriverEvents::kJobBegins);
  return job.release();
}
}
