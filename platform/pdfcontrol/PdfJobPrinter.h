#pragma once
#include <QByteArray>
#include <QString>

// Hands a complete PDF to a printer of the PDF printer driver as one job, drawn in process.
class PdfJobPrinter
{
public:
  // Throws AxControlError (PdfControlError) when the job cannot be written or the printer does not
  // take it.
  static void Print(QString const& printer, QByteArray const& job);
};
