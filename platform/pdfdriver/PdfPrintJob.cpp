#include "platform/pdfdriver/PdfPrintJob.h"

#include "platform/pdfdriver/DriverEvents.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

PrintJobFile::PrintJobFile(QString const& path) : file(path)
{
  file.open(QIODevice::WriteOnly);
}

PdfPrintJob::PdfPrintJob(QString const& path, QString const& printerName, int horizontalMargin, int verticalMargin,
                         std::string messageWindowClass)
  : PrintJobFile(path), QPdfWriter(&file), mMessageWindowClass(std::move(messageWindowClass))
{
  setTitle(printerName);
  setCreator(printerName);
  setPageSize(QPageSize(QPageSize::Letter));
  setPageMargins(QMarginsF(horizontalMargin, verticalMargin, horizontalMargin, verticalMargin), QPageLayout::Millimeter);
}

PdfPrintJob::~PdfPrintJob()
{
  // A job still being drawn, or one that drew nothing, leaves no file behind.
  if (!paintingActive() && file.isOpen() && file.size() > 0) {
    if (file.commit())
      DriverEvents::Announce(mMessageWindowClass, DriverEvents::kJobComplete);
  } else
    file.cancelWriting();
}
