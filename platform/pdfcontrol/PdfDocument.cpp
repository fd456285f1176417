/*
 * Keeps one parsed PDF in memory and edits its page list, rotation and outline in place. Opening
 * parses into a separate object and swaps it in only on success, then resets the outline, copy
 * run, selection and current page. Page changes build a new order and hand it to setPages(), which
 * rewrites the page tree. The outline lives apart from the PDF as a tree of PdfBookmark and is
 * turned into PDF objects only when saving or ending a copy. Changes to what the view shows end in
 * changed(), which raises the revision and calls the listener.
 */
#include "platform/pdfcontrol/PdfDocument.h"

#include "platform/pdfcontrol/PdfControlError.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>
#include <QSaveFile>

#include <exception>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// The bytes read, and the document parsed from them, which reads its streams from the bytes.
struct PdfDocument::Loaded
{
  // qpdf reads from this buffer without copying it. It is declared before pdf so that it is
  // destroyed after it, and the whole struct is held by shared_ptr so that the bytes never move.
  std::string data;
  QPDF pdf;
};

// Pages being written into a new document.
struct PdfDocument::Copy
{
  QString target;
  // The documents the pages come from stay until the copy is written.
  std::vector<std::shared_ptr<Loaded>> sources;
  // Declared after sources, so it is destroyed before them. Stream data of copied pages is fetched
  // from the source documents only when this one is written.
  QPDF out;
  // Source page object to its copy, for redirecting outline entries; for a page copied twice the
  // later copy counts.
  std::map<QPDFObjGen, QPDFObjectHandle> copied;
};

namespace {

QString pageRangeText(int64_t page, int count)
{
  return QStringLiteral("Page %1 does not exist: the document has %2 page(s).").arg(page).arg(count);
}

// The memory buffer can be fetched only after write(). The QByteArray is a deep copy, so it
// outlives the writer.
QByteArray written(QPDFWriter& writer)
{
  writer.setOutputMemory();
  writer.write();
  std::shared_ptr<Buffer> const buffer = writer.getBufferSharedPointer();
  return QByteArray(reinterpret_cast<char const*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

// Throws when a page refers to an object the file lacks: such a page would be bound blank, as a
// scanner's file still being written, or one cut short, has its pages before their objects. What
// the file holds is every object of its cross-reference table; one that reads as nothing is lacking
// too (qpdf makes a null of an object it cannot find).
void requireEveryObjectOfThePages(QPDF& pdf)
{
  std::map<QPDFObjGen, QPDFXRefEntry> const held = pdf.getXRefTable();
  std::set<QPDFObjGen> seen;
  // An explicit stack instead of recursion, so deeply nested objects do not use up the call stack.
  std::vector<QPDFObjectHandle> pending = pdf.getAllPages();
  while (!pending.empty()) {
    QPDFObjectHandle object = pending.back();
    pending.pop_back();
    if (object.isIndirect()) {
      QPDFObjGen const number = object.getObjGen();
      // Objects can refer to each other in circles, such as an annotation naming its page;
      // visiting each number once ends the walk.
      if (!seen.insert(number).second)
        continue;
      if (!held.count(number) || object.isNull())
        throw std::runtime_error("a page refers to object " + std::to_string(number.getObj()) +
                                 ", which the file lacks (the file may still be being written)");
    }
    // Only a stream's dictionary is followed; its data is not decoded, so this does not find
    // damaged contents.
    if (object.isStream())
      object = object.getDict();
    if (object.isArray()) {
      for (QPDFObjectHandle const& item : object.aitems())
        pending.push_back(item);
    } else if (object.isDictionary()) {
      // The map keeps the entries whose object is missing, which the items leave out as null.
      for (auto const& [key, value] : object.getDictAsMap())
        // The page tree above a page is the document's, not the page's.
        if (key != "/Parent")
          pending.push_back(value);
    }
  }
}

} // namespace

// The outline root exists from the start, so that rootBookmark() can be dereferenced before a
// document is opened.
PdfDocument::PdfDocument() : mOutline(std::make_shared<PdfBookmark>()) {}

// Defined here because Loaded and Copy are complete types only in this file, which the unique_ptr
// needs to delete its object.
PdfDocument::~PdfDocument() = default;

// Throws without a document, whereas pages() gives an empty list; that is why pageCount() is 0
// then and checkPage() reports a bad page.
QPDF& PdfDocument::pdf() const
{
  if (!mLoaded)
    PdfControlError::Throw(PdfControlError::kBadFile, QStringLiteral("No document is open."));
  return mLoaded->pdf;
}

void PdfDocument::open(QString const& path, QString const& password)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    PdfControlError::Throw(PdfControlError::kBadFile,
                           QStringLiteral("The file \"%1\" cannot be read: %2").arg(path, file.errorString()));
  openBytes(file.readAll(), password);
}

void PdfDocument::openBytes(QByteArray const& bytes, QString const& password)
{
  // Everything that can reject the file works on this local object, so a failure leaves the former
  // document, its outline and a running copy as they were.
  auto loaded = std::make_shared<Loaded>();
  loaded->data.assign(bytes.constData(), size_t(bytes.size()));
  try {
    loaded->pdf.setSuppressWarnings(true);
    loaded->pdf.processMemoryFile("document", loaded->data.data(), loaded->data.size(),
                                  password.toUtf8().constData());
    // Inherited page attributes go to the pages, so that each page can be moved or copied alone.
    loaded->pdf.pushInheritedAttributesToPage();
    requireEveryObjectOfThePages(loaded->pdf);
  } catch (QPDFExc const& failure) {
    if (failure.getErrorCode() == qpdf_e_password)
      PdfControlError::Throw(PdfControlError::kEncrypted,
                             QStringLiteral("The document is encrypted and cannot be opened without its password."));
    PdfControlError::Throw(PdfControlError::kBadFile,
                           QStringLiteral("The file is no readable PDF document: %1").arg(QString::fromUtf8(failure.what())));
  } catch (std::exception const& failure) {
    PdfControlError::Throw(PdfControlError::kBadFile,
                           QStringLiteral("The file is no readable PDF document: %1").arg(QString::fromUtf8(failure.what())));
  }
  // The former document lives until the end of this function, past the point where the selection
  // is cleared, whose handles belong to it.
  std::shared_ptr<Loaded> const former = std::move(mLoaded);
  mLoaded = std::move(loaded);
  try {
    // Needs mLoaded to be set already, since it reads through pdf().
    readOutline();
  } catch (std::exception const&) {
    // A damaged outline is dropped; the pages are what counts.
    mOutline = std::make_shared<PdfBookmark>();
  }
  mCopy.reset();
  mSelection.clear();
  mCurrent = pageCount() > 0 ? 1 : 0;
  changed();
}

void PdfDocument::readOutline()
{
  auto root = std::make_shared<PdfBookmark>();
  // A std::function, because the lambda has to call itself for the children.
  std::function<void(std::vector<QPDFOutlineObjectHelper>, PdfBookmark&)> const read =
    [&read](std::vector<QPDFOutlineObjectHelper> items, PdfBookmark& into) {
      for (QPDFOutlineObjectHelper& item : items) {
        auto bookmark = std::make_shared<PdfBookmark>();
        bookmark->title = QString::fromStdString(item.getTitle());
        QPDFObjectHandle page = item.getDestPage();
        // Without a page the target stays the default object number 0, which no page has, so the
        // entry is later written without a destination.
        if (page.isDictionary())
          bookmark->target = page.getObjGen();
        read(item.getKids(), *bookmark);
        into.children.push_back(std::move(bookmark));
      }
    };
  QPDFOutlineDocumentHelper outlines(pdf());
  read(outlines.getTopLevelOutlines(), *root);
  // Replaced only once the whole tree has been read.
  mOutline = std::move(root);
}

// Builds the outline anew each time. The objects of an earlier one lose their last link from the
// catalog, and QPDFWriter writes only what can be reached. Entries link to parent and siblings
// both ways, as the format demands.
void PdfDocument::writeOutline(QPDF& into,
                               std::function<std::optional<QPDFObjectHandle>(QPDFObjGen const&)> const& targetOf) const
{
  QPDFObjectHandle catalog = into.getRoot();
  if (mOutline->children.empty()) {
    catalog.removeKey("/Outlines");
    return;
  }
  // Writes the children of a node and returns how many entries lie below it, all levels included,
  // which becomes /Count; positive values show the entries unfolded. For A with two children
  // followed by B, A gets 2 and the root 1 + 2 + 1 = 4.
  std::function<int(PdfBookmark const&, QPDFObjectHandle)> const writeChildren = [&](PdfBookmark const& node,
                                                                                    QPDFObjectHandle parent) {
    int shown = 0;
    QPDFObjectHandle previous;
    for (std::shared_ptr<PdfBookmark> const& child : node.children) {
      QPDFObjectHandle item = into.makeIndirectObject(QPDFObjectHandle::newDictionary());
      item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(child->title.toStdString()));
      item.replaceKey("/Parent", parent);
      // Not initialised only for the first child, which the parent's /First names instead of a
      // sibling's /Next.
      if (previous.isInitialized()) {
        previous.replaceKey("/Next", item);
        item.replaceKey("/Prev", previous);
      } else {
        parent.replaceKey("/First", item);
      }
      // An entry whose page is gone keeps its title and children but gets no /Dest.
      if (std::optional<QPDFObjectHandle> const page = targetOf(child->target))
        item.replaceKey("/Dest", QPDFObjectHandle::newArray({*page, QPDFObjectHandle::newName("/Fit")}));
      int const below = writeChildren(*child, item);
      if (below > 0)
        item.replaceKey("/Count", QPDFObjectHandle::newInteger(below));
      shown += 1 + below;
      previous = item;
    }
    if (previous.isInitialized())
      parent.replaceKey("/Last", previous);
    return shown;
  };
  QPDFObjectHandle outlines = into.makeIndirectObject(QPDFObjectHandle::newDictionary());
  outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
  outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(writeChildren(*mOutline, outlines)));
  catalog.replaceKey("/Outlines", outlines);
}

void PdfDocument::save(QString const& path)
{
  QPDF& document = pdf();
  // Bookmarks to deleted pages find nothing here. A destination naming such a page would keep it
  // reachable and so carry it into the file.
  std::map<QPDFObjGen, QPDFObjectHandle> present;
  for (QPDFObjectHandle const& page : pages())
    present.emplace(page.getObjGen(), page);
  writeOutline(document, [&present](QPDFObjGen const& target) -> std::optional<QPDFObjectHandle> {
    auto const found = present.find(target);
    return found == present.end() ? std::nullopt : std::optional<QPDFObjectHandle>(found->second);
  });
  QPDFWriter writer(document);
  WriteFile(path, written(writer));
}

void PdfDocument::WriteFile(QString const& path, QByteArray const& bytes)
{
  // QSaveFile writes beside the target and puts the result in its place only on commit().
  // Returning early, also after a short write, discards the new bytes and keeps the old file.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    PdfControlError::Throw(PdfControlError::kWriteFailed,
                           QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, file.errorString()));
}

// Returns a copy of qpdf's page list, so callers can reorder it while the tree changes.
std::vector<QPDFObjectHandle> PdfDocument::pages() const
{
  return mLoaded ? mLoaded->pdf.getAllPages() : std::vector<QPDFObjectHandle>();
}

int PdfDocument::pageCount() const
{
  return int(pages().size());
}

void PdfDocument::checkPage(int page) const
{
  int const count = pageCount();
  if (page < 1 || page > count)
    PdfControlError::Throw(PdfControlError::kBadPage, pageRangeText(page, count));
}

void PdfDocument::setCurrentPage(int page)
{
  checkPage(page);
  // Choosing the page already shown keeps the selection and does not repaint.
  if (page == mCurrent)
    return;
  mCurrent = page;
  mSelection.clear();
  changed();
}

// Replaces the page tree by a flat one holding the pages in the given order. Intermediate nodes
// drop out, which loses nothing because openBytes() has pushed their inherited attributes down to
// the pages.
void PdfDocument::setPages(std::vector<QPDFObjectHandle> const& order)
{
  QPDF& document = pdf();
  QPDFObjectHandle tree = document.getRoot().getKey("/Pages");
  QPDFObjectHandle kids = QPDFObjectHandle::newArray();
  for (QPDFObjectHandle page : order) {
    page.replaceKey("/Parent", tree);
    kids.appendItem(page);
  }
  tree.replaceKey("/Kids", kids);
  tree.replaceKey("/Count", QPDFObjectHandle::newInteger(int64_t(order.size())));
  // qpdf caches the page list; without this, pages() would still return the old order.
  document.updateAllPagesCache();
  mSelection.clear();
  changed();
}

void PdfDocument::deletePage(int page)
{
  checkPage(page);
  std::vector<QPDFObjectHandle> order = pages();
  order.erase(order.begin() + (page - 1));
  int const count = int(order.size());
  // Keeps the same page current when one before it goes, and steps back when the last one goes.
  // With 5 pages and page 3 current, deleting page 2 gives 2; with page 5 current, deleting 5
  // gives 4. Deleting the only page gives 0.
  if (page < mCurrent || mCurrent > count)
    --mCurrent;
  setPages(order);
}

void PdfDocument::movePages(int first, int count, int to)
{
  if (count < 1)
    PdfControlError::Throw(PdfControlError::kBadValue, QStringLiteral("No page to move: the count is %1.").arg(count));
  int const total = pageCount();
  // Both the run taken out and the place it goes to must fit in the document. The sum is made in
  // 64 bits because a large count would overflow an int.
  for (int start : {first, to}) {
    checkPage(start);
    if (int64_t(start) + count - 1 > total)
      PdfControlError::Throw(PdfControlError::kBadPage, pageRangeText(int64_t(start) + count - 1, total));
  }
  std::vector<QPDFObjectHandle> order = pages();
  std::vector<QPDFObjectHandle> const moved(order.begin() + (first - 1), order.begin() + (first - 1 + count));
  order.erase(order.begin() + (first - 1), order.begin() + (first - 1 + count));
  // The place counts in the finished order. For pages A to E, moving 2 pages from 2 to 4 leaves A
  // D E, then inserts at index 3: A D E B C, with B as page 4.
  order.insert(order.begin() + (to - 1), moved.begin(), moved.end());
  setPages(order);
}

void PdfDocument::rotatePage(int page, int degrees)
{
  checkPage(page);
  if (degrees % 90 != 0)
    PdfControlError::Throw(PdfControlError::kBadValue,
                           QStringLiteral("A page turns by quarter turns only, not by %1 degrees.").arg(degrees));
  // Added to the page's present rotation; whole turns are dropped first, so 450 turns it by 90 and
  // -450 by -90.
  QPDFPageObjectHelper(pages()[size_t(page - 1)]).rotatePage(degrees % 360, true);
  changed();
}

void PdfDocument::startCopy(QString const& target)
{
  // Replaces a run that was not ended, and its pages with it.
  mCopy = std::make_unique<Copy>();
  mCopy->target = target;
  mCopy->out.emptyPDF();
}

QString PdfDocument::copyTarget() const
{
  return mCopy ? mCopy->target : QString();
}

void PdfDocument::copyPage(int page)
{
  if (!mCopy)
    PdfControlError::Throw(PdfControlError::kNoSession, QStringLiteral("No pages are being written."));
  checkPage(page);
  QPDFObjectHandle source = pages()[size_t(page - 1)];
  if (mCopy->sources.empty() || mCopy->sources.back() != mLoaded)
    mCopy->sources.push_back(mLoaded);
  // False appends the page at the end, which is why the last page of the new document is its copy.
  mCopy->out.addPage(source, false);
  mCopy->copied[source.getObjGen()] = mCopy->out.getAllPages().back();
}

QByteArray PdfDocument::endCopy()
{
  if (!mCopy)
    PdfControlError::Throw(PdfControlError::kNoSession, QStringLiteral("No pages are being written."));
  // Taken out of the member first, so the run is over even if writing throws.
  std::unique_ptr<Copy> const copy = std::move(mCopy);
  writeOutline(copy->out, [&copy](QPDFObjGen const& target) -> std::optional<QPDFObjectHandle> {
    auto const found = copy->copied.find(target);
    return found == copy->copied.end() ? std::nullopt : std::optional<QPDFObjectHandle>(found->second);
  });
  QPDFWriter writer(copy->out);
  return written(writer);
}

void PdfDocument::selectAllObjects(bool select)
{
  mSelection.clear();
  if (!select || mCurrent < 1)
    return;
  mSelection = PdfPageObject::OfPage(pages()[size_t(mCurrent - 1)]);
}

std::optional<PdfPageObject> PdfDocument::selectedObject() const
{
  if (mSelection.size() != 1)
    return std::nullopt;
  // Only the returned copy gets the document as owner, so its image can still be read after
  // another file is opened; the stored selection does not hold the document.
  PdfPageObject selected = mSelection.front();
  selected.owner = mLoaded;
  return selected;
}

std::shared_ptr<PdfBookmark> PdfDocument::insertBookmark(PdfBookmark& parent, int index, QString const& title)
{
  auto bookmark = std::make_shared<PdfBookmark>();
  bookmark->title = title;
  // The page is remembered by object number, not position, so the bookmark follows it when pages
  // move.
  if (mCurrent >= 1)
    bookmark->target = pages()[size_t(mCurrent - 1)].getObjGen();
  // With 2 children, index -1 inserts at 0 and index 9 at 2, the end.
  size_t const at = index < 0 ? 0 : std::min(size_t(index), parent.children.size());
  parent.children.insert(parent.children.begin() + std::ptrdiff_t(at), bookmark);
  return bookmark;
}

// Does not write the outline first: bookmarks added since the last save are not in these bytes.
QByteArray PdfDocument::bytes() const
{
  if (!mLoaded)
    return QByteArray();
  QPDFWriter writer(mLoaded->pdf);
  return written(writer);
}

void PdfDocument::changed()
{
  // Raised before the listener runs, so that it already sees the new revision.
  ++mRevision;
  if (mChanged)
    mChanged();
}
