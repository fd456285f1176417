/*
 * Lists what a page draws by running its content stream through qpdf's parser. Operands are
 * collected until their operator arrives, which decides whether an entry is added and of which
 * kind.
 */
#include "platform/pdfcontrol/PdfPageObject.h"

#include <qpdf/QPDFPageObjectHelper.hh>

#include <set>
#include <string>

namespace {

// Counts the drawn objects while the content is parsed.
class DrawnObjects : public QPDFObjectHandle::ParserCallbacks
{
public:
  explicit DrawnObjects(QPDFObjectHandle xobjects) : xobjects(std::move(xobjects)) {}

  void handleObject(QPDFObjectHandle object) override
  {
    if (object.isInlineImage()) {
      found.push_back(PdfPageObject{PdfPageObject::kOther, QPDFObjectHandle(), nullptr});
      operands.clear();
      return;
    }
    if (!object.isOperator()) {
      operands.push_back(object);
      return;
    }
    std::string const op = object.getOperatorValue();
    // The operators that stroke or fill a path. "n" is absent, so a path used only for clipping
    // does not count.
    static std::set<std::string> const painting{"S", "s", "f", "F", "f*", "B", "B*", "b", "b*"};
    // Text counts once per block, at its end: "0 0 9 9 re f BT (a) Tj (b) Tj ET" gives one path
    // and one text.
    if (op == "ET")
      found.push_back(PdfPageObject{PdfPageObject::kText, QPDFObjectHandle(), nullptr});
    else if (painting.count(op))
      found.push_back(PdfPageObject{PdfPageObject::kPath, QPDFObjectHandle(), nullptr});
    else if (op == "Do" && !operands.empty() && operands.back().isName())
      found.push_back(drawnXObject(operands.back().getName()));
    operands.clear();
  }

  void handleEOF() override {}

  std::vector<PdfPageObject> found;

private:
  // Only images carry their object along. Forms, which are not searched for contents, and names
  // missing from the resources count as kOther.
  PdfPageObject drawnXObject(std::string const& name)
  {
    QPDFObjectHandle drawn = xobjects.isDictionary() ? xobjects.getKey(name) : QPDFObjectHandle::newNull();
    if (drawn.isStream() && drawn.getDict().getKey("/Subtype").isNameAndEquals("/Image"))
      return PdfPageObject{PdfPageObject::kImage, drawn, nullptr};
    return PdfPageObject{PdfPageObject::kOther, QPDFObjectHandle(), nullptr};
  }

  QPDFObjectHandle xobjects;
  std::vector<QPDFObjectHandle> operands;
};

} // namespace

std::vector<PdfPageObject> PdfPageObject::OfPage(QPDFObjectHandle page)
{
  QPDFPageObjectHelper helper(page);
  // False asks qpdf not to make a private copy of shared resources, as they are only read.
  QPDFObjectHandle resources = helper.getAttribute("/Resources", false);
  DrawnObjects drawn(resources.isDictionary() ? resources.getKey("/XObject") : QPDFObjectHandle::newNull());
  helper.parseContents(&drawn);
  return drawn.found;
}
