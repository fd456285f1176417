/*
 * Lets a caller walk and extend the outline one bookmark at a time. Each object shares the
 * document and one node of the outline tree, so both stay alive while the object is held.
 * Insertion goes through the document, which knows the current page; reading goes straight to the
 * node.
 */
#include "platform/pdfcontrol/PdfBookmarkObject.h"

#include "platform/activex/AxMethodText.h"
#include "platform/activex/IDispatch.h"
#include "platform/pdfcontrol/PdfBookmark.h"
#include "platform/pdfcontrol/PdfDocument.h"

PdfBookmarkObject::PdfBookmarkObject(std::shared_ptr<PdfDocument> document, std::shared_ptr<PdfBookmark> bookmark)
    : mDocument(std::move(document)), mBookmark(std::move(bookmark))
{
}

QVariant PdfBookmarkObject::invoke(QByteArray const& name, QByteArray const& signature, QVariantList const& values)
{
  AxMethodText const call{name, signature, int(values.size()), values, true};
  if (!call.calls("InsertChild(int,QString,QString,IDispatch**)"))
    return QVariant();
  mDocument->insertBookmark(*mBookmark, values[0].toInt(), values[1].toString());
  // No interface is handed out through the place; the child is reached through "Child(int)".
  if (IDispatch** const place = values[3].value<IDispatch**>())
    *place = nullptr;
  return 0;
}

std::shared_ptr<AxControl> PdfBookmarkObject::subObject(QByteArray const& name, QVariantList const& values)
{
  if (name != "Child" || values.size() != 1)
    return nullptr;
  int const index = values[0].toInt();
  // The sign is tested first: converted to size_t, -1 would become a huge number.
  if (index < 0 || size_t(index) >= mBookmark->children.size())
    return nullptr;
  // A new wrapper is made for each request, but wrappers of one child share its node and see each
  // other's insertions.
  return std::make_shared<PdfBookmarkObject>(mDocument, mBookmark->children[size_t(index)]);
}

QVariant PdfBookmarkObject::property(QByteArray const& name)
{
  if (name == "Title")
    return mBookmark->title;
  if (name == "ChildCount")
    return int(mBookmark->children.size());
  return QVariant();
}
