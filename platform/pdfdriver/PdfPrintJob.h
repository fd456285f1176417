#pragma once
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>

#include <string>

// The file of a print job, made before the writer that draws into it.
class PrintJobFile
{
protected:
  explicit PrintJobFile(QString const& path);

  QSaveFile file;
};

// One print job of the PDF printer: the pages drawn on it become a PDF file, which appears at its
// path only once the job is complete (the painter ended and the job deleted), which is then announced
// to the printer's message windows.
class PdfPrintJob : private PrintJobFile, public QPdfWriter
{
public:
  // Page margins in millimetres; messageWindowClass may be empty.
  PdfPrintJob(QString const& path, QString const& printerName, int horizontalMargin, int verticalMargin,
              std::string messageWindowClass);
  ~PdfPrintJob() override;
  PdfPrintJob(PdfPrintJob const&) = delete;
  PdfPrintJob& operator=(PdfPrintJob const&) = delete;

  bool isWritable() const { return file.isOpen(); }

private:
  std::string mMessageWindowClass;
};
