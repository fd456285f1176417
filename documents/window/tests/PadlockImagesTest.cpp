// The padlock pictures: the shared images by name, padlocks recoloured from the body's reference
// pixel and kept once per colour, and the strip that folder rows show.
#include "controls/QtMIMEfactory.h"
#include "documents/window/PadlockListView.h"
#include "tests/support/WidgetTestSupport.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Checks the padlock pictures pixel by pixel and by cache key, with no office or store started.
// The fixture creates the widget application and turns pixmaps into ARGB32 images, and each test
// asks the static functions of the list view for a picture and compares it with what the factory
// gives for the same name. Equal cache keys prove that one shared pixmap is handed out, while
// equal pixels prove only that two pictures look alike. The recolouring tests depend on the pixel
// (7, 10), which must lie on the opaque body of the plain padlock.
class PadlockImagesTest : public testing::Test
{
protected:
  // A QPixmap needs a GUI application object, so this runs before a test makes its first picture.
  void SetUp() override { ensureWidgetApplication(); }

  // Both sides of a pixel comparison pass through the same format, so their words compare
  // directly, alpha included.
  static QImage plain() { return QtMIMEfactory::GetPixmap("padlock.png").toImage().convertToFormat(QImage::Format_ARGB32); }
  static QImage imageOf(QPixmap const& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }
};

} // namespace

TEST_F(PadlockImagesTest, TheImagesOfRightsKeysAndHoldersAreTheFactorysSharedOnes)
{
  struct Case
  {
    std::function<QPixmap()> get;
    char const* name;
  };
  std::vector<Case> const cases = {
      {&PadlockListView::GetCheckedPixmap, "checkboxChecked.png"},
      {&PadlockListView::GetUnCheckedPixmap, "checkbox.png"},
      {&PadlockListView::GetRightPixmap, "redCheck.png"},
      {&PadlockListView::GetNoRightPixmap, "transparent.png"},
      {&PadlockListView::GetPadlockKeyPixmap, "key.png"},
      {&PadlockListView::GetContactPixmap, "contact.png"},
      {&PadlockListView::GetGroupPixmap, "group.png"},
      {&PadlockListView::GetDepartmentPixmap, "department.png"},
  };
  for (Case const& c : cases) {
    QPixmap const image = c.get();
    EXPECT_EQ(image.size(), QSize(16, 16)) << c.name;
    // Copies of a QPixmap share their cache key, but a second load of the same picture gets a new
    // one, so this fails if the view loads its own.
    EXPECT_EQ(image.cacheKey(), QtMIMEfactory::GetPixmap(c.name).cacheKey()) << c.name << ": the same image";
  }
  // The loop would also pass if the factory gave one picture for every name, so two names are
  // shown to differ.
  EXPECT_NE(PadlockListView::GetCheckedPixmap().cacheKey(), PadlockListView::GetUnCheckedPixmap().cacheKey());
}

TEST_F(PadlockImagesTest, ARecolouredPadlocksBodyTakesTheColourAndKeepsItsShadingAndTransparency)
{
  QImage const original = plain();
  ASSERT_EQ(original.size(), QSize(16, 16));
  ASSERT_EQ(qAlpha(original.pixel(7, 10)), 255) << "the reference pixel lies on the body";
  // Greys (hue -1) included: the step of hue is clamped, and a grey has no saturation to show it.
  for (char const* name : {"#ff0000", "#0000ff", "#00ff00", "#808080", "#000000", "#ffffff"}) {
    QColor const colour(name);
    QImage const recoloured = imageOf(PadlockListView::GetPadlockPixmap(colour));
    ASSERT_EQ(recoloured.size(), original.size()) << name;
    // The match is exact at the reference pixel: "#ff0000" must come out as opaque 255, 0, 0.
    EXPECT_EQ(recoloured.pixel(7, 10), colour.rgba()) << name;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(qAlpha(recoloured.pixel(x, y)), qAlpha(original.pixel(x, y))) << name << " at " << x << "," << y;
  }
  // The body's lighter top stays lighter than the reference pixel in a dark colour.
  QImage const navy = imageOf(PadlockListView::GetPadlockPixmap(QColor("#000080")));
  // The plain picture must have this difference itself, or the navy check below would prove
  // nothing about kept shading.
  EXPECT_GT(QColor(original.pixel(7, 8)).value(), QColor(original.pixel(7, 10)).value());
  EXPECT_GT(QColor(navy.pixel(7, 8)).value(), QColor(navy.pixel(7, 10)).value());
  // Navy is 0, 0, 128, which gives hue 240 and value 128, so the lighter pixel at (7, 8) must
  // exceed 128.
  EXPECT_EQ(QColor(navy.pixel(7, 10)).hue(), 240);
}

TEST_F(PadlockImagesTest, EachColourIsRecolouredOnceAndAnInvalidColourGivesThePlainPadlock)
{
  QPixmap const red = PadlockListView::GetPadlockPixmap(QColor("#ff0000"));
  EXPECT_EQ(PadlockListView::GetPadlockPixmap(QColor("#ff0000")).cacheKey(), red.cacheKey());
  // The name and the hex form give the same colour value, so the spelling does not matter to the
  // kept pictures.
  EXPECT_EQ(PadlockListView::GetPadlockPixmap(QColor("red")).cacheKey(), red.cacheKey()) << "one RGB word";
  EXPECT_NE(PadlockListView::GetPadlockPixmap(QColor("#0000ff")).cacheKey(), red.cacheKey());

  // An invalid colour holds black's RGB word in Qt 6: black cached first must not answer for it.
  QPixmap const black = PadlockListView::GetPadlockPixmap(QColor(Qt::black));
  qint64 const plainKey = QtMIMEfactory::GetPixmap("padlock.png").cacheKey();
  for (QColor const& invalid : {QColor(), QColor(QString()), QColor(QStringLiteral("no such colour"))}) {
    QPixmap const shown = PadlockListView::GetPadlockPixmap(invalid);
    EXPECT_EQ(shown.cacheKey(), plainKey);
    EXPECT_NE(shown.cacheKey(), black.cacheKey());
  }
}

TEST_F(PadlockImagesTest, AStripShowsOnePadlockPerColourOnItsGroundAndNoneForAnEmptyList)
{
  EXPECT_TRUE(PadlockListView::GetPadlockPixmap(QStringList()).isNull());

  QImage const strip = imageOf(PadlockListView::GetPadlockPixmap(QStringList{"#ff0000", "", "#0000ff", "nonsense"}));
  // Four names at 16 pixels each make 64, so an unusable name still takes its place and later
  // padlocks do not shift.
  ASSERT_EQ(strip.size(), QSize(64, 16));
  QImage const original = plain();
  QRgb const ground = qRgb(254, 255, 233);
  EXPECT_EQ(strip.pixel(7, 10), qRgb(255, 0, 0));
  EXPECT_EQ(strip.pixel(16 + 7, 10), original.pixel(7, 10)) << "an empty name: the plain padlock";
  EXPECT_EQ(strip.pixel(32 + 7, 10), qRgb(0, 0, 255));
  EXPECT_EQ(strip.pixel(48 + 7, 10), original.pixel(7, 10)) << "no colour: the plain padlock";
  for (int segment = 0; segment < 4; ++segment) {
    // Only a clear corner lets the ground through; with an opaque one the next check would read
    // the padlock instead.
    ASSERT_EQ(qAlpha(original.pixel(0, 0)), 0);
    EXPECT_EQ(strip.pixel(segment * 16, 0), ground) << "the ground shows where the padlock is clear";
  }

  // From here on nothing is compared; the strips are laid out in one row and saved as a picture to
  // look at.
  QWidget shown;
  auto* const row = new QHBoxLayout(&shown);
  for (QStringList const& colours : {QStringList{"#ff0000", "", "#0000ff"}, QStringList{"green", "#8000ff", "orange"},
                                     QStringList{"", "black", "white", "#808080"}}) {
    auto* const label = new QLabel(&shown);
    label->setPixmap(PadlockListView::GetPadlockPixmap(colours));
    row->addWidget(label);
  }
  shown.show();
  saveScreenshot(shown, "padlock-strips");
}
