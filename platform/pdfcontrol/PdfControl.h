#pragma once
#include "platform/activex/AxControl.h"

#include <QPointer>
#include <QString>

#include <memory>

class PdfDocument;
class PdfPageView;

// The PDF document control: holds one PDF document, edits it page by page with qpdf, writes it whole
// or page by page, prints pages to a printer of the PDF driver, reads the image of a scanned page
// and keeps the outline; its view draws the current page. Its class: PdfControlClass.
//
// Methods (texts after normalisation): "Open(QString,QString)" (path, password), "Save(QString&,long)",
// "PageCount()", "SetCurrentPage(int)", "ClearPage(long)", "DeletePage(long,long)",
// "MovePages(long,long,long)" (first, count, to), "RotatePage(long,long)" (page, degrees),
// "StartSave(QString&,long)", "SavePage(long)", "EndSave()", "StartPrint(QString,long)" (printer name),
// "PrintPage(long)", "EndPrint()", "SelectAllObjects(long)" (1 selects, 0 clears). Properties:
// "CurrentPage", "PageCount", "SelectedObjectCount", "FitToParent". Sub-objects: "SelectedObject" (the
// one selected object), "RootBookmark". Saving and printing share one run of pages: a new start
// drops the pages of one not ended.
class PdfControl : public AxControl
{
public:
  static char const kClassId[];

  PdfControl();
  ~PdfControl() override;
  PdfControl(PdfControl const&) = delete;
  PdfControl& operator=(PdfControl const&) = delete;

  QVariant invoke(QByteArray const& name, QByteArray const& signature, QVariantList const& values) override;
  std::shared_ptr<AxControl> subObject(QByteArray const& name, QVariantList const& values) override;
  QVariant property(QByteArray const& name) override;
  bool setProperty(QByteArray const& name, QVariant const& value) override;
  QWidget* createView(QWidget* host) override;

private:
  std::shared_ptr<PdfDocument> mDocument;
  QString mPrinter;
  bool mFitToParent = false;
  QPointer<PdfPageView> mView;
};
