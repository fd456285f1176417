// The second half of a binding: the organizer's assembly instructions turn the source PDF into the
// bound PDF of the "out" folder. Each printed page (a turned page, a placeholder page) comes back
// through the virtual printer's one-time handler, which goes on with the next step.
#include "skillsets/binder/VAZerazavDlg.h"

#include "binder/data/AssemblerMsg.h"
#include "binder/data/Bookmark.h"
#include "binder/data/Section.h"
#include "binder/window/PDFcreator.h"
#include "controls/QtImage.h"
#include "documents/transfer/DigitalFilePrinter.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartMember.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/CallBack.h"
#include "utility/FileFP.h"
#include "utility/Stringer.h"
#include "utility/XException.h"

#include <QLoggingCategory>
#include <QPagedPaintDevice>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(sortTrace, "vesk.binder.sort", QtWarningMsg)

char const* const kPlaceholderTemplate = "<html><title>Placeholder Page</title><body bgcolor=\"#ffffff\">\n"
                                         "<center><h1>#SectionName#</h1>\n"
                                         "<p>\n"
                                         "&nbsp;<p>\n"
                                         "&nbsp;<p>\n"
                                         "No matching documents were found during orginal binding for this section.\n"
                                         "</body></html>\n";

// A page file of the work folder: eight digits, ".", and "png" or "pdf". No other name the service
// sends becomes a path.
bool isPageFileName(char const* name)
{
  if (std::strlen(name) != 12 || name[8] != '.')
    return false;
  for (int i = 0; i < 8; ++i)
    if (name[i] < '0' || name[i] > '9')
      return false;
  return std::strcmp(name + 9, "png") == 0 || std::strcmp(name + 9, "pdf") == 0;
}

// The children of "Sections" in order.
std::vector<xcptref<Section>> sectionsOf(xcptref<SmartObject> const& assembly)
{
  std::vector<xcptref<Section>> sections;
  xcptref<SmartObject> const branch = assembly->getChildWithName(AssemblerMsg::kSections);
  if (branch)
    for (SmartIterator it = branch->getIterToFirstAbstractChild(); !it.isNull();)
      sections.push_back(Section::From(it.next(nullptr)));
  return sections;
}

} // namespace

void VAZerazavDlg::handleAssembly(QEvent* event)
{
  {
    SmartTransaction reading(SkillSetManager::GetDB());
    mAssembly = static_cast<SmartEvent*>(event)->getObjectRef();
  }
  log(QStringLiteral("Assembly instructions received..."));
  deleteProgressPopup();
  if (!mBusy || !mAssembly) {
    log(QStringLiteral("No document is being bound: the instructions are ignored."));
    return;
  }
  runStep([this] {
    XString source = getOriginalsFolder();
    FileFP::AddFilename(source, mFileName.getConst());
    mPDFcreator->open(source);
    rotateNextPage();
  });
}

void VAZerazavDlg::rotateNextPage()
{
  SmartTransaction rotating(SkillSetManager::GetDB());
  for (;;) {
    xcptref<SmartObject> const rotations = mAssembly->getChildWithName(AssemblerMsg::kRotations);
    XString name;
    xcptref<SmartObject> const entry = rotations ? rotations->getFirstAbstractChild(&name) : xcptref<SmartObject>();
    if (!entry) {
      finishBinding();
      return;
    }
    if (isPageFileName(name)) {
      XString path = getWorkFolder();
      FileFP::AddFilename(path, name);
      if (!FileFP::DoesFileExist(path))
        break;
      uint16_t const angle = entry->getUint16("");
      log(QStringLiteral("Rotating page ") + QString::number(std::atol(name)) + QStringLiteral(" ") +
          QString::number(angle) + QStringLiteral(" degress clockwise.<BR>"));
      if (!QtImage::Rotate(path, angle))
        throw XException() << "The page image \"" << path.getConst() << "\" cannot be turned.";
      mAwaitingPrint = true;
      DigitalFilePrinter& printer = DigitalFilePrinter::Get();
      printer.overridePrintHandler(
        CallBack(this, static_cast<CallBack::Method>(&VAZerazavDlg::handleRotatedPage), nullptr));
      printer.printImageToPDF(path, 300, 300, QPrinter::GrayScale);
      if (deliverPrintedJob())
        return;
      break;
    }
    log(QStringLiteral("Rotation entry ") + escaped(name) + QStringLiteral(" names no page file; it is dropped."));
    modify(rotations)->deleteChild(name.getConst());
  }
  handleRotatedPage(nullptr);
}

void VAZerazavDlg::handleRotatedPage(void const* printedPath)
{
  mAwaitingPrint = false;
  runStep([this, printedPath] {
    SmartTransaction replacing(SkillSetManager::GetDB());
    xcptref<SmartObject> const rotations = mAssembly->getChildWithName(AssemblerMsg::kRotations);
    XString name;
    if (rotations)
      rotations->getFirstAbstractChild(&name);
    if (printedPath) {
      int const page = int(std::atol(name));
      XString printed(static_cast<char const*>(printedPath));
      FileFP::SetTempFileExtension(printed, "pdf");
      mPDFcreator->replacePage(page, printed);
      FileFP::DeleteDiskFile(printed);
    }
    if (rotations)
      modify(rotations)->deleteChild(name.getConst());
  });
  // The next step runs from the event loop, once the printer has finished with this job.
  if (mBusy)
    QMetaObject::invokeMethod(this, [this] { runStep([this] { rotateNextPage(); }); }, Qt::QueuedConnection);
}

void VAZerazavDlg::finishBinding()
{
  insertPlaceholderPages(mAssembly);
}

void VAZerazavDlg::insertPlaceholderPages(xcptref<SmartObject> assembly)
{
  mAssembly = assembly;
  insertNextPlaceholderPage();
}

void VAZerazavDlg::insertNextPlaceholderPage()
{
  SmartTransaction inserting(SkillSetManager::GetDB());
  for (xcptref<Section> const& section : sectionsOf(mAssembly)) {
    if (!section->hasPlaceholderPage())
      continue;
    int const page = mPDFcreator->pageCount() + 1;
    XString const name = section->getSectionName();
    log(QStringLiteral("Inserting placeholder page for empty section ") + escaped(name));
    // The page is named before it is printed, so that this section is not taken again.
    modify(section)->rememberPlaceholderPage(page);
    printPlaceholderPage(name, page);
    return;
  }
  completeBinding();
}

void VAZerazavDlg::printPlaceholderPage(char const* sectionName, int page)
{
  XString text(kPlaceholderTemplate);
  Stringer::Replace(text, "#SectionName#", XString(escaped(sectionName).toUtf8().constData()));
  mPlaceholderPage = page;
  DigitalFilePrinter& printer = DigitalFilePrinter::Get();
  mAwaitingPrint = true;
  printer.overridePrintHandler(
    CallBack(this, static_cast<CallBack::Method>(&VAZerazavDlg::handlePlaceholderPage), nullptr));
  {
    std::unique_ptr<QPagedPaintDevice> const job(printer.newPrintJob());
    QPainter painter;
    if (!job || !painter.begin(job.get())) {
      log(QStringLiteral("Empty section placeholder page aborted"));
      mAwaitingPrint = false;
      printer.overridePrintHandler(CallBack());
      handlePlaceholderPage(nullptr);
      return;
    }
    int const margin = int(job->logicalDpiY() * 2 / 2.54);
    QRect const body(QPoint(margin, margin), QPoint(job->width() - margin - 1, job->height() - margin - 1));
    QTextDocument document;
    // Laid out at the printer's resolution, so that the text keeps its size on the page.
    document.documentLayout()->setPaintDevice(job.get());
    document.setDefaultFont(font());
    document.setHtml(QString::fromUtf8(text.getConst()));
    document.setTextWidth(body.width());
    painter.translate(body.topLeft());
    document.drawContents(&painter, QRectF(0, 0, body.width(), body.height()));
    painter.end();
  }
  if (!deliverPrintedJob())
    handlePlaceholderPage(nullptr);
}

void VAZerazavDlg::handlePlaceholderPage(void const* printedPath)
{
  mAwaitingPrint = false;
  if (printedPath)
    runStep([this, printedPath] { mPDFcreator->insertBefore(mPlaceholderPage, static_cast<char const*>(printedPath)); });
  if (mBusy)
    QMetaObject::invokeMethod(this, [this] { runStep([this] { insertNextPlaceholderPage(); }); },
                              Qt::QueuedConnection);
}

void VAZerazavDlg::completeBinding()
{
  sortPages(mAssembly);
  bookmarkPages(mAssembly);
  XString const outFile = getOutFile();
  mPDFcreator->savePageByPage(outFile);
  log(QStringLiteral("Cleaning up temporary files ..."));
  deleteWorkFolder();
  deleteCacheItem();
  log(QStringLiteral("Binding complete! \"Out\" file: ") + escaped(outFile) + QStringLiteral(".<BR>"));
  deleteProgressPopup();
  newPDFview();
  mPDFcreator->show();
  mBusy = false;
}

void VAZerazavDlg::sortPages(xcptref<SmartObject> assembly)
{
  int const count = mPDFcreator->pageCount();
  log(QStringLiteral("Sorting pages...<BR>"));
  // "OneBased" first, so that a name's index in the list is its page number.
  XStringList current("OneBased");
  for (int page = 1; page <= count; ++page)
    current.addLast(getPageName(page, nullptr));
  XStringList goal;
  {
    SmartTransaction reading(SkillSetManager::GetDB());
    xcptref<AssemblerMsg> const instructions(assembly);
    instructions->getPageList(goal);
  }
  XString goalText;
  goal.cat(goalText, ' ');
  mSortedPages.clear();
  int placed = 0;
  for (uint32_t g = 0; g < goal.getLength(); ++g) {
    char const* const name = goal.getAtIndex(g);
    int32_t const index = current.getIndex(name);
    // A page not in the document (or placed already) cannot be placed again.
    if (index <= placed) {
      log(QStringLiteral("Page ") + escaped(name) + QStringLiteral(" is not in the document; it is skipped."));
      continue;
    }
    int const i = ++placed;
    XString const moved(name);
    current.removeAt(uint32_t(index));
    current.insertAt(moved, uint32_t(i));
    mSortedPages.addLast(moved);
    mPDFcreator->movePage(index, i);
    XString currentText;
    current.cat(currentText, ' ');
    qCDebug(sortTrace).noquote() << "sortPages(i=" << i << ", page=" << moved.getConst() << ", src=" << index
                                 << " <)\n goal: " << goalText.getConst() << "\n curr: " << currentText.getConst()
                                 << "\n";
  }
  for (int page = mPDFcreator->pageCount(); page > placed; --page)
    mPDFcreator->deletePage(page);
}

void VAZerazavDlg::bookmarkPages(xcptref<SmartObject> assembly)
{
  log(QStringLiteral("Bookmarking pages...<BR>"));
  SmartTransaction reading(SkillSetManager::GetDB());
  // The pages as the sort left them: a page's position in the list is its page number.
  XStringList pages(mSortedPages);
  int index = 0;
  for (xcptref<Section> const& section : sectionsOf(assembly))
    index = bookmarkSection(xcptref<SmartObject>(section), pages, index);
}

int VAZerazavDlg::bookmarkSection(xcptref<SmartObject> sectionObject, XStringList& pages, int index)
{
  xcptref<Section> const section = Section::From(sectionObject);
  if (!section->shouldShow())
    return index;
  if (int const first = int(section->getFirstPageNum(pages)); section->hasPages() && first > 0)
    mPDFcreator->setCurrentPage(first, true);
  AxObject* const sectionBookmark =
    mPDFcreator->insertBookmark(mPDFcreator->rootBookmark(), index, section->getSectionName(), -1);
  xcptref<SmartObject> const bookmarks = section->getChildWithName(Section::kBookmarks);
  if (!bookmarks)
    return index + 1;
  int k = 0;
  XString name;
  for (SmartIterator it = bookmarks->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<Bookmark> const bookmark = Bookmark::From(it.next(&name));
    int const page = int(bookmark->getSortedPageNum(pages));
    // A bookmark whose page did not reach the document has nothing to point to.
    if (page == 0)
      continue;
    mPDFcreator->setCurrentPage(page, true);
    mPDFcreator->insertBookmark(sectionBookmark, k++, getBookmarkTitle(name), -1);
  }
  return index + 1;
}

XString VAZerazavDlg::getBookmarkTitle(char const* name)
{
  if (!std::strchr(name, '_'))
    return XString(name);
  XString base;
  uint32_t number = 0;
  try {
    SmartMember::FromElementName(name, &base, &number);
  } catch (std::exception const&) {
    // Not the organizer's numbering of a repeated name: the name is the title.
    return XString(name);
  }
  base << "(" << (number + 2) << ")";
  return base;
}

void VAZerazavDlg::deleteCacheItem()
{
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, false);
  XString const password = MemberProfile::GetMemberPassword(db, member, false);
  DigitalFileAPI files(db, member, password);
  files.deleteDigitalItem(getCachePath().shiftToItemName());
}
