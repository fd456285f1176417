// The plug-in's own pictures: the compiled-in table, the factory that serves it, and the module that
// adds the factory while it is loaded.
#include "assistants/collaboration/pages/EmbeddedImage.h"
#include "assistants/collaboration/pages/EmbeddedImageFactory.h"
#include "controls/QtMIMEfactory.h"
#include "utility/PLibrary.h"

#include "tests/support/WidgetTestSupport.h"

#include <QByteArray>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

namespace
{

// Each test runs under this fixture, which needs only a widget application. It registers no
// pictures itself, so the tests of registration and loading below decide when the factory comes
// and goes.
class EmbeddedImages : public testing::Test
{
protected:
  // QPixmap and QLabel need an application object, so it has to exist before a test body builds
  // one.
  void SetUp() override { ensureWidgetApplication(); }
};

TEST_F(EmbeddedImages, TheTableHoldsTheFifteenPicturesInOrder)
{
  struct Expected
  {
    char const* name;
    QSize size;
  };
  Expected const expected[] = {
      {"blueArrowHoriz.png", {8, 13}},         {"blueArrowVert.png", {13, 8}},
      {"businessman_preferences.png", {48, 48}}, {"businessmen.png", {48, 48}},
      {"folderDocument.png", {48, 48}},         {"folderPreferences.png", {48, 48}},
      {"folderTime.png", {48, 48}},             {"memorizedAssignedTask48.png", {48, 48}},
      {"memorizedtask.png", {48, 48}},          {"requestForInfo.png", {96, 48}},
      {"telephone.png", {48, 48}},              {"user1Back.png", {48, 48}},
      {"user1information.png", {48, 48}},       {"users3.png", {48, 48}},
      {"users4.png", {48, 48}},
  };
  // The table carries no length. Its end is a row whose data pointer is null, so this loop is also
  // the check that such a row exists.
  size_t count = 0;
  while (kEmbeddedImages[count].data)
    ++count;
  // This has to be an assertion that stops the test, because the loop below indexes expected[]
  // with a position taken from the table.
  ASSERT_EQ(count, std::size(expected));
  // One cell of 100 pixels for each picture, in one row. The widest is 96 pixels and is drawn 2
  // pixels in, so it ends at 98; the last cell starts at 1400.
  QImage sheet(15 * 100, 60, QImage::Format_ARGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  for (size_t index = 0; index < count; ++index) {
    EmbeddedImage const& entry = kEmbeddedImages[index];
    SCOPED_TRACE(entry.name);
    EXPECT_STREQ(entry.name, expected[index].name);
    QImage const image = findEmbeddedImage(QString::fromUtf8(entry.name));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), expected[index].size);
    // Wrapping the name in a QByteArray compares the characters; two plain char pointers would
    // compare addresses.
    bool const indexed = QByteArray(entry.name) == "requestForInfo.png";
    EXPECT_EQ(image.depth(), indexed ? 8 : 32);
    EXPECT_EQ(image.colorCount(), indexed ? 256 : 0);
    EXPECT_EQ(image.hasAlphaChannel(), !indexed);
    EXPECT_EQ(entry.alpha, !indexed);
    // The indexed picture has no alpha channel, so counting clear pixels makes sense only for the
    // 32-bit ones. Each of those must hold both fully clear and fully opaque pixels, which shows
    // that alpha survived the decoding.
    if (!indexed) {
      int clear = 0;
      int opaque = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          clear += qAlpha(image.pixel(x, y)) == 0;
          opaque += qAlpha(image.pixel(x, y)) == 255;
        }
      }
      EXPECT_GT(clear, 0) << "a picture on a clear ground";
      EXPECT_GT(opaque, 0);
    }
    painter.drawImage(int(index) * 100 + 2, 2, image);
  }
  // The painter has to let go of the sheet before the sheet is turned into a pixmap.
  painter.end();
  QLabel shown;
  shown.setPixmap(QPixmap::fromImage(sheet));
  shown.resize(sheet.size());
  saveScreenshot(shown, "every-picture");
}

// The lookup is tried first on the compiled-in table, then on a small local one whose rows are
// damaged in different ways. Both failures look alike to a caller: a null image.
TEST_F(EmbeddedImages, NamesAreExactAndBadDataGiveANullImage)
{
  EXPECT_FALSE(findEmbeddedImage("memorizedtask.png").isNull());
  EXPECT_TRUE(findEmbeddedImage("memorizedTask.png").isNull()) << "case counts";
  EXPECT_TRUE(findEmbeddedImage("memorizedtask").isNull());
  EXPECT_TRUE(findEmbeddedImage(QString()).isNull());
  EXPECT_TRUE(findEmbeddedImage("ok.png").isNull()) << "the control library's";

  // Four 32-bit pixels would be 16 bytes: 12 bytes, a broken stream and a short header each decode to nothing.
  QByteArray const twelve = qCompress(QByteArray(12, '\x7f'));
  // qCompress() data starts with the unpacked length as four big-endian bytes. Here they announce
  // 16, which is right for 2 x 2 pixels of 4 bytes, so only the stream behind them can make the
  // decoding fail.
  unsigned char const broken[] = {0, 0, 0, 16, 0x78, 0x9c, 1, 2, 3, 4, 5};
  // Two bytes are too few even for the four-byte length.
  unsigned char const shortHeader[] = {0, 0};
  QRgb const grey[] = {0xff808080u};
  // Four pixels of index 0. A row of 4 one-byte pixels fills QImage's 32-bit row alignment
  // exactly, so no padding is involved.
  QByteArray const indexedPixels = qCompress(QByteArray(4, '\0'));
  // The rows point into the byte arrays above, which therefore have to outlive the table. The last
  // row, with null data, ends the search.
  EmbeddedImage const table[] = {
      {2, 2, 32, reinterpret_cast<unsigned char const*>(twelve.constData()), uint32_t(twelve.size()), 0, nullptr, true,
       "short.png"},
      {2, 2, 32, broken, sizeof broken, 0, nullptr, true, "broken.png"},
      {2, 2, 32, shortHeader, sizeof shortHeader, 0, nullptr, true, "header.png"},
      {4, 1, 8, reinterpret_cast<unsigned char const*>(indexedPixels.constData()), uint32_t(indexedPixels.size()), 0,
       nullptr, false, "noColours.png"},
      {4, 1, 8, reinterpret_cast<unsigned char const*>(indexedPixels.constData()), uint32_t(indexedPixels.size()), 1,
       grey, false, "grey.png"},
      {0, 0, 0, nullptr, 0, 0, nullptr, false, nullptr},
  };
  for (char const* name : {"short.png", "broken.png", "header.png", "noColours.png"})
    EXPECT_TRUE(findEmbeddedImage(table, name).isNull()) << name;
  QImage const grey4 = findEmbeddedImage(table, "grey.png");
  ASSERT_EQ(grey4.size(), QSize(4, 1));
  // Index 0 in the last pixel gives the single palette colour, so the one-entry colour table was
  // applied.
  EXPECT_EQ(grey4.pixel(3, 0), 0xff808080u);
}

// Copies of a QImage share their cacheKey() and a newly built image gets its own, so equal keys
// show that the second request was answered from the factory's store.
TEST_F(EmbeddedImages, TheFactoryDecodesEachPictureOnce)
{
  EmbeddedImageFactory factory;
  QImage const first = factory.data("users4.png");
  ASSERT_EQ(first.size(), QSize(48, 48));
  EXPECT_EQ(factory.data("users4.png").cacheKey(), first.cacheKey()) << "the stored image, not a new decoding";
  EXPECT_TRUE(factory.data("ok.png").isNull());
  EXPECT_TRUE(factory.data(QString()).isNull());
}

TEST_F(EmbeddedImages, RegistrationAddsOneFactoryAndRemovalForgetsItsPictures)
{
  cleanupEmbeddedImages();
  EXPECT_TRUE(QtMIMEfactory::GetPixmap("users4.png").isNull());
  initEmbeddedImages();
  // The repeated call must not add a second factory. If it did, the single cleanup below would
  // leave one behind and the picture would still be found.
  initEmbeddedImages();
  QPixmap const users = QtMIMEfactory::GetPixmap("users4.png");
  EXPECT_EQ(users.size(), QSize(48, 48));
  EXPECT_EQ(QtMIMEfactory::GetPixmap("users4.png").cacheKey(), users.cacheKey());
  cleanupEmbeddedImages();
  EXPECT_TRUE(QtMIMEfactory::GetPixmap("users4.png").isNull()) << "one factory was added, and it is gone";
  // With nothing left to remove, a further cleanup must do nothing.
  cleanupEmbeddedImages();
  EXPECT_EQ(users.size(), QSize(48, 48)) << "a pixmap already made stays valid";
}

// Loading and freeing the module replaces the explicit init and cleanup calls of the test before.
// It starts from a state without the factory, and "ok.png" shows that the other pictures stay
// served throughout.
TEST_F(EmbeddedImages, TheModuleServesItsPicturesWhileItIsLoaded)
{
  EXPECT_TRUE(QtMIMEfactory::GetPixmap("users4.png").isNull());
  PLibrary* module = nullptr;
  ASSERT_NE(PLibrary::LoadModuleAny(COLLABORATION_MODULE_PATH, nullptr, nullptr, &module), nullptr);
  QPixmap const arrow = QtMIMEfactory::GetPixmap("blueArrowHoriz.png");
  EXPECT_EQ(arrow.size(), QSize(8, 13));
  EXPECT_TRUE(arrow.hasAlphaChannel());
  QImage const request = QtMIMEfactory::GetPixmap("requestForInfo.png").toImage();
  EXPECT_EQ(request.size(), QSize(96, 48));
  EXPECT_FALSE(request.hasAlphaChannel());
  EXPECT_EQ(QtMIMEfactory::GetPixmap("users4.png").size(), QSize(48, 48));
  EXPECT_TRUE(QtMIMEfactory::GetPixmap("memorizedTask.png").isNull());
  EXPECT_EQ(QtMIMEfactory::GetPixmap("ok.png").size(), QSize(16, 16)) << "still the control library's";
  // Freeing the module has to take its factory out of the lookup as well. The arrow pixmap holds
  // its own reference to its pixels and so outlasts it.
  PLibrary::FreeLibrary(&module);
  EXPECT_TRUE(QtMIMEfactory::GetPixmap("users4.png").isNull()) << "unloaded";
  EXPECT_TRUE(QtMIMEfactory::GetPixmap("blueArrowHoriz.png").isNull());
  EXPECT_EQ(arrow.toImage().size(), QSize(8, 13)) << "a pixmap already made stays valid";
  EXPECT_EQ(QtMIMEfactory::GetPixmap("ok.png").size(), QSize(16, 16));
}

} // namespace
