/*
 * Prints an HTML text through Qt: it picks a PDF file or a printer as the target, lets the member
 * change it in a dialog when asked to prompt, then lays the text out and prints it. Each failure
 * returns its message at once, so an empty text comes back only after printing.
 */
#include "platform/nembry/MshtmlLibrary.h"

#include "controls/ProgramResourceDocument.h"
#include "platform/modal/ModalQuestion.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

XString MshtmlLibrary::MdefaultOutputFile;

XString MshtmlLibrary::PrintHtml(XString& html, bool prompt, char const* title, char const* printerName,
                                 char const* outputFile)
{
  // A named printer or file wins over the default file; null and empty arguments both count as not
  // named.
  if ((!printerName || !*printerName) && (!outputFile || !*outputFile) && !MdefaultOutputFile.isEmpty())
    outputFile = MdefaultOutputFile.getConst();
  QPrinter printer(QPrinter::HighResolution);
  if (title && *title)
    printer.setDocName(QString::fromUtf8(title));
  if (outputFile && *outputFile)
  {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromUtf8(outputFile));
  }
  else
  {
    QPrinterInfo const info = printerName && *printerName
                                ? QPrinterInfo::printerInfo(QString::fromUtf8(printerName))
                                : QPrinterInfo::defaultPrinter();
    // With a prompt a missing printer does not end the job, since the dialog can still choose one.
    if (info.isNull() && !prompt)
      return XString(printerName && *printerName ? "The printer was not found." : "No printer is installed.");
    if (!info.isNull())
      printer.setPrinterName(info.printerName());
  }
  if (prompt)
  {
    // The dialog changes printer itself, so the file check below asks printer, not outputFile, for
    // the name.
    QPrintDialog dialog(&printer);
    if (ModalQuestion::Run(&dialog) != QDialog::Accepted)
      return XString(kCancelled);
  }
  // Qt's PDF writer fails without a word when its file cannot be made; it is tried first, and
  // opening for appending leaves any former file as it was.
  if (!printer.outputFileName().isEmpty() && !QFile(printer.outputFileName()).open(QIODevice::Append))
    return XString("The document could not be printed.");
  ProgramResourceDocument document;
  document.setHtml(QString::fromUtf8(html.getConst()));
  document.print(&printer);
  if (!printer.isValid())
    return XString("The document could not be printed.");
  return XString();
}
