#pragma once
// Adds a printed PDF to a PDF item: fetches the item locked for editing, joins its pages and the
// printed ones on the PC with the PDF printer driver (the item's pages first; an item without
// data takes the printed PDF alone), stores the result back and releases the lock. Or, made as
// an upload, imports a printed PDF as a new item. It closes after the append whatever happened;
// a failure is shown in a box, and one before the item is stored releases the lock too.
#include "documents/transfer/DigitalItemAccessDlg.h"

#include <memory>

class AmyuniPDF;

class PDFdigitalItemAccessDlg : public DigitalItemAccessDlg
{
  Q_OBJECT

public:
  // The upload of a printed PDF into the folder.
  PDFdigitalItemAccessDlg(DigitalFilePath const& folder, char const* file, QString& result, QWidget* parent);
  // The append to the item at path.
  PDFdigitalItemAccessDlg(QWidget* owner, xcptref<SmartObject> item, DigitalFilePath& path, QString& result,
                          bool isForm, bool writable, char const* parameter, DigitalFileTreeView* treeView,
                          QWidget* parent);
  ~PDFdigitalItemAccessDlg() override;

  // The printed PDF that is added.
  void setFileToAppend(char const* file);
  // A temporary file for the item's data; the joined file is written there.
  void setFileToAppendTo(char const* file);
  void setFileToImport(char const* file);
  // The printer's owner may let it go before the item arrives: the dialog only watches it, and a
  // printer gone by then fails the append.
  void setPDFprinter(std::weak_ptr<AmyuniPDF> printer);

  void executeOpen(xcptref<SmartObject> result) override;

private:
  // Steps 1 to 5 of the append; throws XException on failure.
  void appendTo(xcptref<SmartObject> const& item, XString const& itemCopy);

  std::weak_ptr<AmyuniPDF> mPDFprinter;
  XString mFileToAppend;
  XString mFileToAppendTo;
  XString mFileToImport;
};
