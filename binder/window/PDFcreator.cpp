/*
 * Drives the PDF control held by the base form and turns the failures it signals into exceptions.
 * An operation clears mPendingError, uses the control, during which throwThat may note a failure,
 * and then has throwPending throw it; call does this for methods, while the readers of properties
 * and sub-objects repeat the steps themselves. Files are joined through temporary files and the
 * digital file printer, and the added pages are then moved into place. A single page is printed,
 * and its file comes back through handlePrintedPage, with mPrintHandlerPending telling whether
 * that delivery is still awaited.
 */
#include "binder/window/PDFcreator.h"

#include "documents/transfer/DigitalFilePrinter.h"
#include "platform/activex/AxObject.h"
#include "platform/activex/AxWidget.h"
#include "utility/CallBack.h"
#include "utility/FileFP.h"
#include "utility/TempFile.h"
#include "utility/XException.h"


namespace {

constexpr char const* kInsertChild = "InsertChild(int, const QString &, const QString &, IDispatch **)";

} // namespace

PDFcreator::PDFcreator(QWidget* parent, char const* name, Qt::WindowFlags flags) : PDFcreatorBase(parent, name, flags)
{
  connect(mPDFview, &AxWidget::exception, this, &PDFcreator::throwThat);
}

PDFcreator::~PDFcreator()
{
  // The printer must never hand a page to a widget that is gone.
  if (mPrintHandlerPending)
    DigitalFilePrinter::Get().overridePrintHandler(CallBack());
}

void PDFcreator::throwThat(int iCode, QString const& iSource, QString const& iDesc, QString const& iHelp)
{
  // Thrown by the operation once the control's call has returned, never through the signal.
  mPendingError = XString() << "PDFcreator error(" << iCode << ")\nsrc=" << iSource.toUtf8().constData()
                            << "\ndesc=" << iDesc.toUtf8().constData() << "\nhelp=" << iHelp.toUtf8().constData();
}

// Returns what stands between the desc and help marks: a failure with the lines src=A, desc=Bad
// file and help=none gives "Bad file". Without a help mark the rest of the text is taken, because
// mid reads a length of -1 as up to the end.
QString PDFcreator::DescriptionOf(QString const& failure)
{
  static QString const kMark = QStringLiteral("\ndesc=");
  int const from = failure.startsWith(QLatin1String("PDFcreator error(")) ? int(failure.indexOf(kMark)) : -1;
  if (from < 0)
    return failure;
  int const start = from + int(kMark.size());
  int const end = int(failure.indexOf(QLatin1String("\nhelp="), start));
  return failure.mid(start, end < 0 ? -1 : end - start).trimmed();
}

void PDFcreator::throwPending()
{
  if (mPendingError.isEmpty())
    return;
  // The text is copied and the member cleared before the throw, so the same failure is not
  // reported a second time.
  XException const failure(mPendingError.getConst());
  mPendingError = XString();
  throw failure;
}

QVariant PDFcreator::call(char const* method, QVariant const& v1, QVariant const& v2, QVariant const& v3)
{
  // Drops a failure signalled outside an operation, which would otherwise be blamed on this call.
  mPendingError = XString();
  QVariant const result = mPDFview->dynamicCall(method, v1, v2, v3);
  throwPending();
  return result;
}

int PDFcreator::pageCount()
{
  return call("PageCount").toInt();
}

int PDFcreator::getCurrentPage()
{
  mPendingError = XString();
  int const page = mPDFview->property("CurrentPage").toInt();
  throwPending();
  return page;
}

// With page 5 current, a call for page 6 with unloadPrevious clears page 5 and returns 5. A page
// that is already current stays loaded, even when unloading was asked for.
int PDFcreator::setCurrentPage(int page, bool unloadPrevious)
{
  int const previous = getCurrentPage();
  if (previous == page)
    return previous;
  call("SetCurrentPage(int)", page);
  if (unloadPrevious)
    unloadPage(previous);
  return previous;
}

void PDFcreator::unloadPage(int page)
{
  call("ClearPage(long)", page);
}

void PDFcreator::deletePage(int page)
{
  call("DeletePage(long, long)", page, 0);
}

void PDFcreator::movePages(int first, int to, int count)
{
  if (first == to)
    return;
  // The control takes the count before the target, unlike this method's own parameters.
  call("MovePages(long, long, long)", first, count, to);
}

void PDFcreator::movePage(int from, int to)
{
  movePages(from, to, 1);
}

// The arguments are written into the call text itself: page 3 with 270 degrees becomes
// "RotatePage(3, -90)".
void PDFcreator::rotatePage(int page, unsigned short degrees)
{
  XString method;
  method << "RotatePage(" << unsigned(page) << ", ";
  if (degrees == 270)
    method << "-90";
  else
    method << unsigned(degrees);
  method << ")";
  call(method.getConst());
}

void PDFcreator::open(char const* path)
{
  call("Open(const QString &, const QString &)", QString::fromUtf8(path), QString());
}

void PDFcreator::save(char const* path)
{
  call("Save(QString &, long)", QString::fromUtf8(path), 1);
}

// Saves the document, joins the given file behind it into a second temporary file and opens that
// one in place of the document.
void PDFcreator::append(char const* path)
{
  TempFile const joined(FileFP::WriteToTempFile(Buffer(), true).getConst());
  TempFile const current(FileFP::WriteToTempFile(Buffer(), true).getConst());
  save(current.getPath());
  DigitalFilePrinter::Get().concatenateFiles(current.getPath(), path, joined.getPath());
  // An empty joined file would replace the document by nothing.
  if (FileFP::GetFileLength(joined.getPath()) <= 0)
    throw XException() << "PDFcreator could not join \"" << path << "\" to the document.";
  open(joined.getPath());
}

// With 5 pages, a file of 3 inserted before page 2 first lands on pages 6 to 8 and is then moved
// to 2. For a page beyond the old count the new pages simply stay at the end.
void PDFcreator::insertBefore(int page, char const* path)
{
  int const oldCount = pageCount();
  append(path);
  if (page > oldCount)
    return;
  int const added = pageCount() - oldCount;
  if (added > 0)
    movePages(oldCount + 1, page, added);
}

void PDFcreator::replacePage(int page, char const* path)
{
  int const oldCount = pageCount();
  append(path);
  if (page > oldCount)
    return;
  int const newCount = pageCount();
  deletePage(page);
  // The deletion has shifted the appended pages down by one, so they start at oldCount: replacing
  // page 3 of 5 by 2 pages moves pages 5 and 6 to 3.
  if (newCount - oldCount > 0)
    movePages(oldCount, page, newCount - oldCount);
}

void PDFcreator::savePageByPage(char const* path)
{
  int const count = pageCount();
  call("StartSave(QString &, long)", QString::fromUtf8(path), 1);
  for (int page = 1; page <= count; ++page) {
    // Clears the former page on each step, so written pages do not pile up in the control.
    setCurrentPage(page, true);
    call("SavePage(long)", page);
  }
  call("EndSave()");
}

void PDFcreator::takeDeliveredPage()
{
  if (!mPrintHandlerPending)
    return;
  DigitalFilePrinter::Get().deliverAnnouncedJobs();
}

void PDFcreator::savePageAs(int page, char const* path)
{
  // The former page's delivery is kept before its handler and target are replaced.
  takeDeliveredPage();
  mTargetPath = path;
  mPrintHandlerPending = true;
  DigitalFilePrinter::Get().overridePrintHandler(
    CallBack(this, static_cast<CallBack::Method>(&PDFcreator::handlePrintedPage), nullptr));
  call("StartPrint(\"Vesk Digital File\", 0)");
  call("PrintPage(long)", page);
  call("EndPrint()");
  // If the printer has not announced the page yet, the handler stays in place for a later
  // delivery; the destructor withdraws it if none came.
  takeDeliveredPage();
}

void PDFcreator::handlePrintedPage(void const* printedPath)
{
  mPrintHandlerPending = false;
  FileFP::DeleteDiskFile(mTargetPath);
  FileFP::RenameFile(static_cast<char const*>(printedPath), mTargetPath);
}

void PDFcreator::selectAllObjects()
{
  call("SelectAllObjects(long)", 1);
}

void PDFcreator::deselectAllObjects()
{
  call("SelectAllObjects(long)", 0);
}

int PDFcreator::getNumSelectedObjects()
{
  mPendingError = XString();
  int const count = mPDFview->property("SelectedObjectCount").toInt();
  throwPending();
  return count;
}

AxObject* PDFcreator::getSelectedObject()
{
  mPendingError = XString();
  AxObject* const object = mPDFview->querySubObject("SelectedObject");
  throwPending();
  return object;
}

AxObject* PDFcreator::rootBookmark()
{
  mPendingError = XString();
  AxObject* const root = mPDFview->querySubObject("RootBookmark");
  throwPending();
  return root;
}

AxObject* PDFcreator::insertBookmark(AxObject* parent, int index, char const* title, int page)
{
  deselectAllObjects();
  if (page >= 1)
    setCurrentPage(page, true);
  mPendingError = XString();
  // Both objects live in the GUI thread, so the connection is direct: the lambda has finished with
  // the address of child before emit returns.
  connect(this, &PDFcreator::addBMsignal, parent,
          [parent](int at, QString const& text, QString const& unused, IDispatch** place) {
            return parent->dynamicCall(kInsertChild, at, text, unused, QVariant::fromValue(place)).toInt();
          });
  IDispatch* child = nullptr;
  emit addBMsignal(index, QString::fromUtf8(title), QString(), &child);
  AxObject* const bookmark = parent->querySubObject("Child(int)", index);
  // Comes before a failure is thrown; a connection left behind would insert a second child at the
  // next insertion under this parent.
  disconnect(this, nullptr, parent, nullptr);
  throwPending();
  return bookmark;
}

bool PDFcreator::IsObjectAnImage(AxObject* object)
{
  return object && object->dynamicCall("Attribute(QString &)", QStringLiteral("ObjectType")).toInt() == 7;
}

void PDFcreator::GetImageData(AxObject* object, int& bitsPerComponent, QByteArray& data, int& height, int& width)
{
  if (!IsObjectAnImage(object))
    return;
  bitsPerComponent = object->dynamicCall("Attribute(const QString &)", QStringLiteral("BitsPerComponent")).toInt();
  height = object->dynamicCall("Attribute(const QString &)", QStringLiteral("BitmapHeight")).toInt();
  data = object->dynamicCall("Attribute(const QString &)", QStringLiteral("BitmapData")).toByteArray();
  width = object->dynamicCall("Attribute(const QString &)", QStringLiteral("BitmapWidth")).toInt();
}
