/*
 * Turns calls that arrive as names, signatures and variant lists into operations on one
 * PdfDocument, which keeps the pages, selection, outline and copy run. The view and the bookmark
 * objects share that document, and its change listener repaints the view. Failures leave invoke as
 * AxControlError, whether the document raised them or qpdf did. Printing uses the same copy run as
 * saving, so a start must come before pages are added, and an end closes it.
 */
#include "platform/pdfcontrol/PdfControl.h"

#include "platform/activex/AxMethodText.h"
#include "platform/pdfcontrol/PdfBookmarkObject.h"
#include "platform/pdfcontrol/PdfControlClass.h"
#include "platform/pdfcontrol/PdfControlError.h"
#include "platform/pdfcontrol/PdfDocument.h"
#include "platform/pdfcontrol/PdfJobPrinter.h"
#include "platform/pdfcontrol/PdfPageView.h"
#include "platform/pdfcontrol/PdfSelectedObject.h"

#include <exception>

// C linkage keeps the exported name unmangled. The class identifier matches in either letter case;
// a null or different one gives null.
extern "C" AxControl* AxCreateControl(char const* classId)
{
  return classId && QString::fromUtf8(classId).compare(QString::fromLatin1(PdfControlClass::kClassId), Qt::CaseInsensitive) == 0
           ? new PdfControl()
           : nullptr;
}

PdfControl::PdfControl() : mDocument(std::make_shared<PdfDocument>()) {}

PdfControl::~PdfControl()
{
  // The view's host may have destroyed it already; the QPointer is null then, and deleting null
  // does nothing.
  delete mView.data();
}

// A recognised method without a result of its own returns 0; an unknown one returns an invalid
// QVariant, so the two can be told apart.
QVariant PdfControl::invoke(QByteArray const& name, QByteArray const& signature, QVariantList const& values)
{
  AxMethodText const call{name, signature, int(values.size()), values, true};
  PdfDocument& document = *mDocument;
  auto page = [&values](int index) { return values[index].toInt(); };
  try {
    if (call.calls("Open(QString,QString)")) {
      document.open(values[0].toString(), values[1].toString());
    } else if (call.calls("Save(QString&,long)")) {
      document.save(values[0].toString());
    } else if (call.calls("PageCount()")) {
      return document.pageCount();
    } else if (call.calls("SetCurrentPage(int)")) {
      document.setCurrentPage(page(0));
    } else if (call.calls("ClearPage(long)")) {
      // The number is checked even without a view, so a bad page fails either way.
      document.checkPage(page(0));
      if (mView)
        mView->releasePage(page(0));
    } else if (call.calls("DeletePage(long,long)")) {
      document.deletePage(page(0));
    } else if (call.calls("MovePages(long,long,long)")) {
      document.movePages(page(0), page(1), page(2));
    } else if (call.calls("RotatePage(long,long)")) {
      document.rotatePage(page(0), page(1));
    } else if (call.calls("StartSave(QString&,long)")) {
      document.startCopy(values[0].toString());
    } else if (call.calls("SavePage(long)") || call.calls("PrintPage(long)")) {
      document.copyPage(page(0));
    } else if (call.calls("EndSave()")) {
      // The target is read first because endCopy() ends the run, after which copyTarget() is
      // empty. Without a run, endCopy() throws before any file is touched.
      QString const target = document.copyTarget();
      PdfDocument::WriteFile(target, document.endCopy());
    } else if (call.calls("StartPrint(QString,long)")) {
      mPrinter = values[0].toString();
      document.startCopy(QString());
    } else if (call.calls("EndPrint()")) {
      PdfJobPrinter::Print(mPrinter, document.endCopy());
    } else if (call.calls("SelectAllObjects(long)")) {
      document.selectAllObjects(page(0) != 0);
    } else {
      return QVariant();
    }
  } catch (AxControlError const&) {
    // Passed on unchanged to keep its code; the handler below reports everything it catches as
    // kBadFile.
    throw;
  } catch (std::exception const& failure) {
    // qpdf's own failures on a damaged document.
    PdfControlError::Throw(PdfControlError::kBadFile,
                           QStringLiteral("The document is damaged: %1").arg(QString::fromUtf8(failure.what())));
  }
  return 0;
}

std::shared_ptr<AxControl> PdfControl::subObject(QByteArray const& name, QVariantList const& values)
{
  if (!values.isEmpty())
    return nullptr;
  if (name == "RootBookmark")
    return std::make_shared<PdfBookmarkObject>(mDocument, mDocument->rootBookmark());
  if (name == "SelectedObject") {
    std::optional<PdfPageObject> selected = mDocument->selectedObject();
    return selected ? std::make_shared<PdfSelectedObject>(std::move(*selected)) : nullptr;
  }
  return nullptr;
}

QVariant PdfControl::property(QByteArray const& name)
{
  if (name == "CurrentPage")
    return mDocument->currentPage();
  if (name == "PageCount")
    return mDocument->pageCount();
  if (name == "SelectedObjectCount")
    return mDocument->selectedObjectCount();
  if (name == "FitToParent")
    return int(mFitToParent);
  return QVariant();
}

bool PdfControl::setProperty(QByteArray const& name, QVariant const& value)
{
  if (name != "FitToParent")
    return false;
  // Kept here as well as in the view, so that a value set before createView() is applied once the
  // view exists.
  mFitToParent = value.toInt() != 0;
  if (mView)
    mView->setFitToParent(mFitToParent);
  return true;
}

QWidget* PdfControl::createView(QWidget* host)
{
  delete mView.data();
  mView = new PdfPageView(mDocument, host);
  mView->setFitToParent(mFitToParent);
  // The listener holds a QPointer, not the control: the document can outlive both control and view
  // through a bookmark object, and the call then does nothing.
  mDocument->setChangeListener([view = mView] {
    if (view)
      view->update();
  });
  return mView;
}
