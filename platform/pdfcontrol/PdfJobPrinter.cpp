/*
 * Writes the job to a temporary file and has the printer driver, loaded at run time, print it by
 * name. The file is removed when Print returns or throws, so it exists only for the length of the
 * driver call.
 */
#include "platform/pdfcontrol/PdfJobPrinter.h"

#include "platform/activex/AxControlRegistry.h"
#include "platform/pdfcontrol/PdfControlError.h"
#include "platform/pdfdriver/cdintf.h"

#include <QDir>
#include <QTemporaryFile>

#include <dlfcn.h>

void PdfJobPrinter::Print(QString const& printer, QByteArray const& job)
{
  QTemporaryFile file(QDir::temp().filePath(QStringLiteral("vesk-print-XXXXXX.pdf")));
  // Flushed because the driver opens the file by name and would miss bytes still buffered here.
  if (!file.open() || file.write(job) != job.size() || !file.flush())
    PdfControlError::Throw(PdfControlError::kWriteFailed,
                           QStringLiteral("The print job cannot be written: %1").arg(file.errorString()));
  // The printer driver's library, as the program loads it.
  void* const driver = AxControlRegistry::LoadModule(QStringLiteral("cdintf210"));
  // The header supplies only the function's type. A missing library or symbol gives null and fails
  // like a refused job.
  auto const printFile = driver ? reinterpret_cast<decltype(&::PrintFile)>(dlsym(driver, "PrintFile")) : nullptr;
  if (!printFile || printFile(printer.toUtf8().constData(), file.fileName().toUtf8().constData()) != 1)
    PdfControlError::Throw(PdfControlError::kPrintFailed,
                           QStringLiteral("The printer \"%1\" did not take the job.").arg(printer));
}
