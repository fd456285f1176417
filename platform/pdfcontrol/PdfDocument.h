#pragma once
#include "platform/pdfcontrol/PdfBookmark.h"
#include "platform/pdfcontrol/PdfPageObject.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPDF;

// The document the PDF control holds, edited with qpdf. Pages are numbered from 1. Every failure
// throws AxControlError (PdfControlError) and leaves the document as it was. A file that is opened
// is read whole, so that it may go away afterwards.
class PdfDocument
{
public:
  PdfDocument();
  ~PdfDocument();
  PdfDocument(PdfDocument const&) = delete;
  PdfDocument& operator=(PdfDocument const&) = delete;

  // Replaces the document held by the file's (or the bytes') document; password for an encrypted one.
  // Pages being written (startCopy) are dropped with the document they came from.
  void open(QString const& path, QString const& password);
  void openBytes(QByteArray const& bytes, QString const& password);
  // The whole document, with its outline, to the file: complete or untouched.
  void save(QString const& path);
  // Writes the bytes to the file: complete or untouched.
  static void WriteFile(QString const& path, QByteArray const& bytes);

  int pageCount() const;
  // 0 while the document has no page.
  int currentPage() const { return mCurrent; }
  void setCurrentPage(int page);
  void deletePage(int page);
  // The count pages from first on are taken out and put back so that the first of them is page to.
  void movePages(int first, int count, int to);
  // Turns the page by a multiple of 90 degrees (negative: counter-clockwise).
  void rotatePage(int page, int degrees);
  // Checks the page number (the view keeps no page but the one it shows).
  void checkPage(int page) const;

  // Writing pages into one new file (saving) or one print job (printing): begun, pages added in
  // order, ended; the file is written once, at the end.
  void startCopy(QString const& target);
  void copyPage(int page);
  // The copied pages as a PDF; with the outline entries that point to copied pages.
  QByteArray endCopy();
  QString copyTarget() const;

  void selectAllObjects(bool select);
  int selectedObjectCount() const { return int(mSelection.size()); }
  // The one selected object; none when no or several objects are selected.
  std::optional<PdfPageObject> selectedObject() const;

  std::shared_ptr<PdfBookmark> const& rootBookmark() const { return mOutline; }
  // Adds a bookmark to the current page at index under parent (an index past the end appends).
  std::shared_ptr<PdfBookmark> insertBookmark(PdfBookmark& parent, int index, QString const& title);

  // The document as a PDF, for the view; empty without one. Changes with revision().
  QByteArray bytes() const;
  uint64_t revision() const { return mRevision; }
  // Told after every change (the document, its current page, a released page).
  void setChangeListener(std::function<void()> listener) { mChanged = std::move(listener); }
  void changed();

private:
  struct Loaded;
  struct Copy;

  QPDF& pdf() const;
  std::vector<QPDFObjectHandle> pages() const;
  void setPages(std::vector<QPDFObjectHandle> const& order);
  void readOutline();
  // The outline written into pdf, its targets mapped by targetOf (none: the entry points nowhere).
  void writeOutline(QPDF& into, std::function<std::optional<QPDFObjectHandle>(QPDFObjGen const&)> const& targetOf) const;

  std::shared_ptr<Loaded> mLoaded;
  std::unique_ptr<Copy> mCopy;
  int mCurrent = 0;
  std::vector<PdfPageObject> mSelection;
  std::shared_ptr<PdfBookmark> mOutline;
  uint64_t mRevision = 0;
  std::function<void()> mChanged;
};
