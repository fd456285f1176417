// PDFcreator over a recording control registered under the control's class identifier: the exact
// calls each operation makes, and the control's failures turned into the wrapper's exception.
#include "binder/window/PDFcreator.h"
#include "platform/activex/AxControl.h"
#include "platform/activex/AxControlError.h"
#include "platform/activex/AxControlRegistry.h"
#include "platform/activex/AxObject.h"
#include "platform/activex/AxWidget.h"
#include "platform/pdfcontrol/PdfControlClass.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/XException.h"

#include <gmock/gmock.h>

namespace {

// Keeps each call as "Name(values)" (the signature's name with the values given) and answers from a
// small page model; the method named in failOn fails.
class RecordingControl : public AxControl
{
public:
  // `calls` and `pages` refer to the test's own variables, so a test can change the page count
  // after the control is made. `failOn` is a copy: setting it later has no effect on this control.
  RecordingControl(QStringList& calls, int& pages, QByteArray failOn) : calls(calls), pages(pages), failOn(std::move(failOn)) {}

  QVariant invoke(QByteArray const& name, QByteArray const& signature, QVariantList const& values) override
  {
    // An output argument of type IDispatch** is shown as "place", since its address would differ
    // from run to run.
    QStringList shown;
    for (QVariant const& value : values)
      shown.append(value.metaType() == QMetaType::fromType<IDispatch**>() ? QStringLiteral("place") : value.toString());
    // The "!" marks a call that came without a signature, as in "RotatePage!(2, -90)" against
    // "DeletePage(3, 0)".
    calls.append(QString::fromLatin1(name) + (signature.isEmpty() ? QStringLiteral("!") : QString()) + "(" +
                 shown.join(QStringLiteral(", ")) + ")");
    // The call has been noted by now, so a failing method still appears as the last entry.
    if (name == failOn)
      throw AxControlError{-2147467259, QStringLiteral("Recorder"), QStringLiteral("refused"), QStringLiteral("rec.chm")};
    if (name == "PageCount")
      return pages;
    // Remembered so that property() can tell the wrapper which page it is leaving.
    if (name == "SetCurrentPage")
      current = values[0].toInt();
    if (name == "Attribute")
      return values[0].toString() == QLatin1String("ObjectType") ? objectType : QVariant();
    return 0;
  }

  // A sub-object writes to the same list, so its calls appear in sequence with those of the main
  // control. It starts with its own current page 1 and object type 3. Type 0 stands for nothing
  // selected and gives null.
  std::shared_ptr<AxControl> subObject(QByteArray const& name, QVariantList const& values) override
  {
    calls.append(QStringLiteral("sub ") + QString::fromLatin1(name) + (values.isEmpty() ? QString() : values[0].toString()));
    return name == "SelectedObject" && objectType == 0 ? nullptr
                                                      : std::make_shared<RecordingControl>(calls, pages, failOn);
  }

  // Property reads are not noted, so the expected lists hold no entry when the wrapper asks for
  // the current page.
  QVariant property(QByteArray const& name) override
  {
    if (name == "CurrentPage")
      return current;
    return QVariant();
  }

  QStringList& calls;
  int& pages;
  QByteArray failOn;
  int current = 1;
  int objectType = 3;
};

class PDFcreatorRecordedTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ensureWidgetApplication();
    // Must come before the wrapper is built, which takes its control from the registry. The
    // factory reads `failOn` each time it makes a control, and the factory it replaces is kept for
    // TearDown().
    former = AxControlRegistry::Register(QString::fromLatin1(PdfControlClass::kClassId), [this] {
      return std::make_shared<RecordingControl>(calls, pages, failOn);
    });
    creator = std::make_unique<PDFcreator>();
    // Drops whatever was noted while the wrapper was being built, so a test's list starts with its
    // own first operation.
    calls.clear();
  }

  void TearDown() override
  {
    // The wrapper goes first, while the list and page count its control refers to still exist.
    // Restoring the factory then removes the one that captured this fixture.
    creator.reset();
    AxControlRegistry::Register(QString::fromLatin1(PdfControlClass::kClassId), former);
  }

  QStringList calls;
  int pages = 5;
  QByteArray failOn;
  AxControlRegistry::Factory former;
  std::unique_ptr<PDFcreator> creator;
};

TEST_F(PDFcreatorRecordedTest, EachOperationSendsItsMethodTextAndValuesInOrder)
{
  // 270 degrees is sent as -90, while 180 goes out unchanged.
  creator->rotatePage(2, 270);
  creator->rotatePage(2, 180);
  creator->movePage(4, 1);
  // Moving page 3 to place 3 sends nothing: in the list DeletePage directly follows the move of
  // page 4.
  creator->movePages(3, 3, 2);
  creator->deletePage(3);
  creator->open("/tmp/a.pdf");
  creator->save("/tmp/b.pdf");
  creator->unloadPage(2);
  creator->selectAllObjects();
  creator->deselectAllObjects();
  // The result is the page that was current before. Page 1 is current already, so nothing is sent;
  // going to 3 sends SetCurrentPage(3) and then ClearPage(1) for the page left.
  EXPECT_EQ(creator->setCurrentPage(1, true), 1);
  EXPECT_EQ(creator->setCurrentPage(3, true), 1);
  EXPECT_THAT(calls, ::testing::ElementsAre("RotatePage!(2, -90)", "RotatePage!(2, 180)", "MovePages(4, 1, 1)",
                                            "DeletePage(3, 0)", "Open(/tmp/a.pdf, )", "Save(/tmp/b.pdf, 1)",
                                            "ClearPage(2)", "SelectAllObjects(1)", "SelectAllObjects(0)",
                                            "SetCurrentPage(3)", "ClearPage(1)"));
}

TEST_F(PDFcreatorRecordedTest, SavingPageByPageMakesEachPageCurrentAndAnEmptyDocumentSavesNoPage)
{
  // Page 1 is current from the start and is saved without a switch. Page 2 has to be made current
  // first, which also clears page 1.
  pages = 2;
  creator->savePageByPage("/tmp/p.pdf");
  EXPECT_THAT(calls, ::testing::ElementsAre("PageCount()", "StartSave(/tmp/p.pdf, 1)", "SavePage(1)",
                                            "SetCurrentPage(2)", "ClearPage(1)", "SavePage(2)", "EndSave()"));
  calls.clear();
  pages = 0;
  creator->savePageByPage("/tmp/p.pdf");
  EXPECT_THAT(calls, ::testing::ElementsAre("PageCount()", "StartSave(/tmp/p.pdf, 1)", "EndSave()"));
}

TEST_F(PDFcreatorRecordedTest, BookmarksGoThroughTheParentsInsertChildAndLeaveTheCurrentPageForPageZeroOrLess)
{
  AxObject* const root = creator->rootBookmark();
  ASSERT_NE(root, nullptr);
  // Neither 0 nor -1 is a page to go to, so no SetCurrentPage appears between deselecting and
  // inserting.
  for (int page : {0, -1}) {
    calls.clear();
    // The new bookmark is fetched from the parent by the index it was inserted at, hence "sub
    // Child2". As a QObject child of `root` it is deleted together with it.
    AxObject* const child = creator->insertBookmark(root, 2, "Section", page);
    EXPECT_NE(child, nullptr);
    EXPECT_EQ(child->parent(), root);
    EXPECT_THAT(calls, ::testing::ElementsAre("SelectAllObjects(0)", "InsertChild(2, Section, , place)", "sub Child2"));
  }
  calls.clear();
  // With a page above 0, that page is made current before InsertChild is sent.
  creator->insertBookmark(root, 0, "First", 4);
  EXPECT_THAT(calls, ::testing::ElementsAre("SelectAllObjects(0)", "SetCurrentPage(4)", "ClearPage(1)",
                                            "InsertChild(0, First, , place)", "sub Child0"));
  // No connection to the parent is left behind.
  EXPECT_EQ(QObject::disconnect(creator.get(), nullptr, root, nullptr), false);
}

TEST_F(PDFcreatorRecordedTest, ImagesAreRecognisedByObjectTypeSevenAndReadInTheirOrder)
{
  EXPECT_FALSE(PDFcreator::IsObjectAnImage(nullptr));
  AxObject* const object = creator->getSelectedObject();
  ASSERT_NE(object, nullptr);
  // The -1 values and "kept" are marks: the recorder answers type 3, not 7, so GetImageData() must
  // return after that one question and leave all four unchanged.
  int bits = -1, height = -1, width = -1;
  QByteArray data("kept");
  PDFcreator::GetImageData(object, bits, data, height, width);
  EXPECT_EQ(std::vector<int>({bits, height, width}), std::vector<int>({-1, -1, -1}));
  EXPECT_EQ(data, QByteArray("kept"));
  EXPECT_THAT(calls, ::testing::ElementsAre("sub SelectedObject", "Attribute(ObjectType)"));
}

TEST_F(PDFcreatorRecordedTest, AFailureLeavesTheOperationAsTheWrappersExceptionAndStopsItThere)
{
  pages = 3;
  failOn = "SavePage";
  // The control made before failOn was set does not fail: a new wrapper takes the new control.
  creator = std::make_unique<PDFcreator>();
  // Also drops anything noted when the assignment destroyed the former wrapper.
  calls.clear();
  try {
    creator->savePageByPage("/tmp/p.pdf");
    FAIL() << "no exception";
  } catch (XException const& failure) {
    // The four fields of the control's error appear in the text in this order: code, source,
    // description and help file.
    EXPECT_STREQ(failure.what(), "PDFcreator error(-2147467259)\nsrc=Recorder\ndesc=refused\nhelp=rec.chm");
  }
  // The failing call is the last one: neither page 2 nor EndSave() follows it.
  EXPECT_THAT(calls, ::testing::ElementsAre("PageCount()", "StartSave(/tmp/p.pdf, 1)", "SavePage(1)"));
  // The error is thrown once: the next operation goes on.
  EXPECT_EQ(creator->pageCount(), 3);
}

} // namespace
