#pragma once
#include <qpdf/QPDFObjGen.hh>

#include <QString>

#include <memory>
#include <vector>

// One entry of a document's outline: its title, the page object it points to (none: the page is
// gone, or it points nowhere) and its children in order. The root has no title.
struct PdfBookmark
{
  QString title;
  QPDFObjGen target;
  std::vector<std::shared_ptr<PdfBookmark>> children;
};
