#pragma once
// PDFcreator: one PDF document held in the PDF document control, edited page by page for the binder
// (open, count, move, delete, replace, rotate and insert pages, write a document page by page or one
// page to its own file through the virtual printer, read a scanned page's image, build the outline).
// Page numbers are one-based and go to the control unchecked. A failure the control reports leaves
// the operation as an XException "PDFcreator error(<code>)\nsrc=...\ndesc=...\nhelp=..."; what was
// done before it stays done. GUI thread only.
#include "binder/window/PDFcreatorBase.h"
#include "platform/activex/IDispatch.h"
#include "utility/XString.h"

#include <QByteArray>

class AxObject;

class PDFcreator : public PDFcreatorBase
{
  Q_OBJECT

public:
  PDFcreator(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  // Withdraws a print handler of savePageAs that is still waiting.
  ~PDFcreator() override;

  AxWidget* getView() const { return mPDFview; }

  int pageCount();
  int getCurrentPage();
  // Makes page current (unloading the former one when asked); returns the page that was current.
  int setCurrentPage(int page, bool unloadPrevious);
  void unloadPage(int page);
  void deletePage(int page);
  void movePages(int first, int to, int count);
  void movePage(int from, int to);
  void rotatePage(int page, unsigned short degrees);
  void open(char const* path);
  void save(char const* path);
  // Adds every page of the file after the last page.
  void append(char const* path);
  void insertBefore(int page, char const* path);
  void replacePage(int page, char const* path);
  void savePageByPage(char const* path);
  // The page to its own file at path, printed through the virtual printer "Vesk Digital File".
  void savePageAs(int page, char const* path);
  void selectAllObjects();
  void deselectAllObjects();
  int getNumSelectedObjects();
  AxObject* getSelectedObject();
  AxObject* rootBookmark();
  // A new child bookmark at index under parent, pointing to page (0 or less: the current page).
  AxObject* insertBookmark(AxObject* parent, int index, char const* title, int page);

  static bool IsObjectAnImage(AxObject* object);
  // What a failure says in words: the control's description of a failure that throwThat made,
  // any other failure's text as it is.
  static QString DescriptionOf(QString const& failure);
  // Leaves the outputs untouched unless the object is an image.
  static void GetImageData(AxObject* object, int& bitsPerComponent, QByteArray& data, int& height, int& width);

public slots:
  // The control's failure: kept, and thrown by the operation once its call has returned.
  void throwThat(int iCode, QString const& iSource, QString const& iDesc, QString const& iHelp);

signals:
  int addBMsignal(int index, QString const& title, QString const& unused, IDispatch** place);

protected:
  // The virtual printer's delivery of the page savePageAs printed.
  void handlePrintedPage(void const* printedPath);

private:
  // Throws the control's failure noted during the last call, if any.
  void throwPending();
  QVariant call(char const* method, QVariant const& v1 = QVariant(), QVariant const& v2 = QVariant(),
                QVariant const& v3 = QVariant());
  // Delivers a printed page the printer has already announced.
  void takeDeliveredPage();

  XString mTargetPath;
  XString mPendingError;
  bool mPrintHandlerPending = false;
};
