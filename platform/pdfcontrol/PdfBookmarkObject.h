#pragma once
#include "platform/activex/AxControl.h"

#include <memory>

class PdfDocument;
struct PdfBookmark;

// A bookmark of the PDF control's outline as a control object: "InsertChild(int,QString,QString,
// IDispatch**)" (index, title, unused, a place left empty) adds a child pointing to the current page;
// sub-object "Child(int)" is the child at that index; properties "Title" and "ChildCount".
class PdfBookmarkObject : public AxControl
{
public:
  PdfBookmarkObject(std::shared_ptr<PdfDocument> document, std::shared_ptr<PdfBookmark> bookmark);

  QVariant invoke(QByteArray const& name, QByteArray const& signature, QVariantList const& values) override;
  std::shared_ptr<AxControl> subObject(QByteArray const& name, QVariantList const& values) override;
  QVariant property(QByteArray const& name) override;

private:
  std::shared_ptr<PdfDocument> mDocument;
  std::shared_ptr<PdfBookmark> mBookmark;
};
