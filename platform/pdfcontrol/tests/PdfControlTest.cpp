// The PDF document control through the container: files it refuses, pages out of range, the objects
// of a page and their image, and its view drawing the current page.
#include "platform/activex/AxObject.h"
#include "platform/activex/AxWidget.h"
#include "platform/pdfcontrol/PdfControlClass.h"
#include "platform/pdfcontrol/tests/PdfTestFiles.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QProcess>

#include <regex>

#include <gtest/gtest.h>

namespace {

class PdfControlTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ensureWidgetApplication();
    folder = TestFolder::make("pdfcontrol");
    PdfControlClass::Install();
    control = std::make_unique<AxObject>(QString::fromLatin1(PdfControlClass::kClassId), nullptr);
    QObject::connect(control.get(), &AxObject::exception,
                     [this](int code, QString const&, QString const& description, QString const&) {
                       codes.push_back(code);
                       descriptions.append(description);
                     });
  }

  void open(std::string const& path) { control->dynamicCall("Open(const QString &, const QString &)", QString::fromStdString(path), QString()); }
  int pageCount() { return control->dynamicCall("PageCount").toInt(); }

  std::string folder;
  std::unique_ptr<AxObject> control;
  std::vector<int> codes;
  QStringList descriptions;
};

TEST_F(PdfControlTest, FilesThatAreNoReadablePdfAreRefusedAndTheDocumentHeldStays)
{
  std::string const good = folder + "/good.pdf";
  PdfTestFiles::WriteTextPages(good, {"one", "two"});
  std::string const bytes = TestFolder::readFile(good);
  std::string damaged = bytes;
  // No object can be found any more, not even by rebuilding the cross-reference table.
  for (size_t at = damaged.find(" obj"); at != std::string::npos; at = damaged.find(" obj", at + 1))
    damaged.replace(at, 4, " xxx");
  // The first page's contents gone, as from a file whose pages were written before their objects:
  // every other object is there, so the page alone would be bound blank.
  std::string lacking = bytes;
  std::smatch contents;
  ASSERT_TRUE(std::regex_search(bytes, contents, std::regex("/Contents ([0-9]+) 0 R")));
  size_t const object = lacking.find("\n" + contents[1].str() + " 0 obj");
  ASSERT_NE(object, std::string::npos);
  lacking.replace(object, contents[1].length() + 7, "\n" + contents[1].str() + " 0 xxx");
  std::string const encrypted = folder + "/encrypted.pdf";
  ASSERT_EQ(QProcess::execute(QStringLiteral("qpdf"), {"--encrypt", "secret", "owner", "256", "--", QString::fromStdString(good),
                                                     QString::fromStdString(encrypted)}),
            0);
  struct Case
  {
    char const* name;
    std::string content;
    int code;
  };
  std::vector<Case> const cases{{"truncated.pdf", bytes.substr(0, 40), 2},
                                {"damaged.pdf", damaged, 2},
                                {"lacking.pdf", lacking, 2},
                                {"empty.pdf", "", 2},
                                {"text.pdf", "Dear member,\nthis is no PDF.\n", 2},
                                {"encrypted.pdf", TestFolder::readFile(encrypted), 3}};
  open(good);
  ASSERT_EQ(pageCount(), 2);
  control->dynamicCall("SetCurrentPage(int)", 2);
  for (Case const& each : cases) {
    SCOPED_TRACE(each.name);
    std::string const path = folder + "/" + each.name;
    TestFolder::writeFile(path, each.content);
    codes.clear();
    open(path);
    ASSERT_EQ(codes, std::vector<int>{each.code});
    EXPECT_EQ(pageCount(), 2);
    EXPECT_EQ(control->property("CurrentPage"), QVariant(2));
  }
  codes.clear();
  open(folder + "/missing.pdf");
  EXPECT_EQ(codes, std::vector<int>{2});
  EXPECT_TRUE(descriptions.back().contains(QStringLiteral("missing.pdf")));
  EXPECT_EQ(pageCount(), 2);
}

TEST_F(PdfControlTest, PageNumbersOutOfRangeFailAndChangeNothing)
{
  std::string const path = folder + "/three.pdf";
  PdfTestFiles::WriteTextPages(path, {"one", "two", "three"});
  open(path);
  for (char const* method : {"SetCurrentPage(int)", "ClearPage(long)", "SavePage(long)"})
    for (int page : {0, 4, -1})
      control->dynamicCall(method, page);
  control->dynamicCall("DeletePage(long, long)", 4, 0);
  control->dynamicCall("MovePages(long, long, long)", 2, 2, 3);
  control->dynamicCall("MovePages(long, long, long)", 1, 2147483647, 1);
  control->dynamicCall("RotatePage(7, 90)");
  control->dynamicCall("RotatePage(1, 45)");
  EXPECT_EQ(codes, (std::vector<int>{1, 1, 1, 1, 1, 1, 5, 5, 5, 1, 1, 1, 1, 6}));
  EXPECT_EQ(descriptions.front(), QStringLiteral("Page 0 does not exist: the document has 3 page(s)."));
  control->dynamicCall("Save(QString &, long)", QString::fromStdString(folder + "/out.pdf"), 1);
  EXPECT_EQ(PdfTestFiles::PageTexts(folder + "/out.pdf"), (QStringList{"one", "two", "three"}));
  EXPECT_EQ(PdfTestFiles::PageRotations(folder + "/out.pdf"), (std::vector<int>{0, 0, 0}));
}

TEST_F(PdfControlTest, TheObjectsOfAPageAreSelectedAndAScannedPagesImageIsReadDecoded)
{
  std::string const path = folder + "/scan.pdf";
  QImage const source = PdfTestFiles::Bands(40, 30, 1);
  PdfTestFiles::WriteScannedPages(path, {source}, PdfTestFiles::Encoding::Flate);
  open(path);
  EXPECT_EQ(control->querySubObject("SelectedObject"), nullptr);
  control->dynamicCall("SelectAllObjects(long)", 1);
  EXPECT_EQ(control->property("SelectedObjectCount"), QVariant(1));
  AxObject* const image = control->querySubObject("SelectedObject");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->dynamicCall("Attribute(QString &)", QStringLiteral("ObjectType")), QVariant(7));
  EXPECT_EQ(image->dynamicCall("Attribute(const QString &)", QStringLiteral("BitmapWidth")), QVariant(40));
  QByteArray const data = image->dynamicCall("Attribute(const QString &)", QStringLiteral("BitmapData")).toByteArray();
  EXPECT_EQ(data, QByteArray(reinterpret_cast<char const*>(source.constBits()), source.sizeInBytes()));
  // The object stays readable after the document is replaced.
  std::string const text = folder + "/text.pdf";
  PdfTestFiles::WriteTextPages(text, {"words"});
  open(text);
  EXPECT_EQ(image->dynamicCall("Attribute(const QString &)", QStringLiteral("BitmapHeight")), QVariant(30));
  EXPECT_TRUE(codes.empty());

  control->dynamicCall("SelectAllObjects(long)", 1);
  int const drawn = control->property("SelectedObjectCount").toInt();
  EXPECT_GE(drawn, 1);
  if (AxObject* const only = control->querySubObject("SelectedObject")) {
    EXPECT_NE(only->dynamicCall("Attribute(QString &)", QStringLiteral("ObjectType")), QVariant(7));
  }
  control->dynamicCall("SelectAllObjects(long)", 0);
  EXPECT_EQ(control->property("SelectedObjectCount"), QVariant(0));
  EXPECT_EQ(control->querySubObject("SelectedObject"), nullptr);
}

TEST_F(PdfControlTest, TheViewDrawsTheCurrentPageFittedIntoTheWidget)
{
  std::string const path = folder + "/scan.pdf";
  PdfTestFiles::WriteScannedPages(path, {QImage(60, 80, QImage::Format_RGB888), PdfTestFiles::Bands(80, 60, 2)},
                                  PdfTestFiles::Encoding::Flate);
  AxWidget widget(QString::fromLatin1(PdfControlClass::kClassId));
  widget.setProperty("FitToParent", 1);
  widget.dynamicCall("Open(const QString &, const QString &)", QString::fromStdString(path), QString());
  widget.dynamicCall("SetCurrentPage(int)", 2);
  widget.resize(324, 199);
  widget.show();
  QImage const shown = QImage(QString::fromStdString(saveScreenshot(widget, "page2")));
  ASSERT_FALSE(shown.isNull());
  // The banded page, fitted to the height, is centred: its colours at the middle, the background at
  // the sides.
  QRgb const middle = shown.pixel(shown.width() / 2, shown.height() / 2);
  QRgb const side = shown.pixel(2, shown.height() / 2);
  EXPECT_NE(middle, side);
  // The surround is a neutral grey under any style.
  EXPECT_EQ(side, widget.view()->palette().color(QPalette::Window).rgb());
  EXPECT_TRUE(qRed(side) == qGreen(side) && qGreen(side) == qBlue(side));
  // Another control takes the widget: the control that goes takes its view along.
  EXPECT_FALSE(widget.setControl(QStringLiteral("{00000000-0000-0000-0000-000000000001}")));
  EXPECT_EQ(widget.view(), nullptr);
}

} // namespace
