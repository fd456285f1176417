#include "controls/QtMIMEfactory.h"

#include "controls/images/ImageCatalogue.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WidgetTestSupport.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QResource>

#include <gtest/gtest.h>

#include <set>

namespace
{

class ImageFactory : public testing::Test
{
protected:
  void SetUp() override { ensureWidgetApplication(); }
};

TEST_F(ImageFactory, EveryNameOfTheCollectionResolvesAtItsSize)
{
  std::vector<CatalogueImage> const catalogue = ImageCatalogue();
  EXPECT_EQ(catalogue.size(), 778u);
  std::set<std::string> names;
  for (CatalogueImage const& image : catalogue) {
    EXPECT_TRUE(names.insert(image.name).second) << "named twice: " << image.name;
    QPixmap const pixmap = QtMIMEfactory::GetPixmap(QString::fromStdString(image.name));
    EXPECT_EQ(pixmap.size(), QSize(image.width, image.height)) << image.name;
  }
  // The collection holds these names and no others.
  QStringList const held = QDir(QtMIMEfactory::kCollectionFolder).entryList(QDir::Files);
  EXPECT_EQ(size_t(held.size()), names.size());
  for (QString const& name : held)
    EXPECT_TRUE(names.count(name.toStdString())) << "not in the catalogue: " << name.toStdString();
}

TEST_F(ImageFactory, NamesAreExactAndPixmapsAreMadeOnce)
{
  EXPECT_FALSE(QtMIMEfactory::GetPixmap("contact24.png").isNull());
  EXPECT_TRUE(QtMIMEfactory::GetPixmap("Contact24.png").isNull()) << "letter case counts";
  EXPECT_TRUE(QtMIMEfactory::GetPixmap("contact24").isNull());
  EXPECT_TRUE(QtMIMEfactory::GetPixmap(QString()).isNull());

  QPixmap const first = QtMIMEfactory::GetPixmap("ok.png");
  QPixmap const second = QtMIMEfactory::GetPixmap("ok.png");
  EXPECT_EQ(first.cacheKey(), second.cacheKey()) << "the second call shares the first one's data";
  EXPECT_EQ(QtMIMEfactory::GetPixmap("Veskwhite.png").size(), QSize(16, 16));
}

TEST_F(ImageFactory, ACollectionAddedLaterIsFoundAndItsPicturesKept)
{
  QString const lateCollection = QStringLiteral(SALTMERE_LATE_COLLECTION);
  EXPECT_TRUE(QtMIMEfactory::GetPixmap("lateArrival.png").isNull());
  ASSERT_TRUE(QResource::registerResource(lateCollection));
  QPixmap const arrived = QtMIMEfactory::GetPixmap("lateArrival.png");
  EXPECT_EQ(arrived.size(), QSize(12, 12)) << "a name not found is asked for again";
  EXPECT_EQ(QImage(arrived.toImage()).pixelColor(6, 6), QColor(Qt::red));
  ASSERT_TRUE(QResource::unregisterResource(lateCollection));
  EXPECT_EQ(QtMIMEfactory::GetPixmap("lateArrival.png").cacheKey(), arrived.cacheKey())
    << "kept: the collection is not asked again";
}

// An icon theme of the test's own, with icons for PDF and gzip files only.
class FileIcons : public ImageFactory
{
protected:
  void SetUp() override
  {
    ImageFactory::SetUp();
    savedPaths = QIcon::themeSearchPaths();
    savedTheme = QIcon::themeName();
    savedFallback = QIcon::fallbackThemeName();
    QDir const folder(QString::fromStdString(TestFolder::make("icons")));
    folder.mkpath("VeskTest/16x16/mimetypes");
    TestFolder::writeFile(folder.filePath("VeskTest/index.theme").toStdString(),
                          "[Icon Theme]\nName=VeskTest\nDirectories=16x16/mimetypes\n\n"
                          "[16x16/mimetypes]\nSize=16\nType=Fixed\n");
    for (auto [icon, colour] : {std::pair{"application-pdf", Qt::green}, {"application-gzip", Qt::red},
                                {"application-x-compressed-tar", Qt::blue}}) {
      QImage image(16, 16, QImage::Format_ARGB32);
      image.fill(colour);
      ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("VeskTest/16x16/mimetypes/%1.png").arg(icon))));
    }
    QIcon::setThemeSearchPaths({folder.path()});
    QIcon::setFallbackThemeName("VeskTest");
    QIcon::setThemeName("VeskTest");
  }

  void TearDown() override
  {
    QIcon::setThemeSearchPaths(savedPaths);
    QIcon::setFallbackThemeName(savedFallback);
    QIcon::setThemeName(savedTheme);
  }

  static QColor colourOf(QString const& fileName)
  {
    return QtMIMEfactory::GetFilePixmap(fileName).toImage().pixelColor(8, 8);
  }

  QStringList savedPaths;
  QString savedTheme;
  QString savedFallback;
};

TEST_F(FileIcons, AFileIsTypedByItsLastExtension)
{
  EXPECT_EQ(colourOf("report.pdf"), QColor(Qt::green));
  EXPECT_EQ(colourOf("/home/member/Documents/report.pdf"), QColor(Qt::green));
  EXPECT_EQ(colourOf("archive.tar.gz"), QColor(Qt::red)) << "asked as file.gz, not as a compressed tar";
  EXPECT_EQ(colourOf("my.report.v2.pdf"), QColor(Qt::green));
  EXPECT_EQ(QtMIMEfactory::GetFilePixmap("report.pdf").size(), QSize(16, 16));
}

TEST_F(FileIcons, WithoutAThemeIconTheCollectionsDocument)
{
  QImage const document = QtMIMEfactory::GetPixmap("document.png").toImage();
  for (char const* name : {"notes.unknownextension", "README", "", "letter.odt"})
    EXPECT_EQ(QtMIMEfactory::GetFilePixmap(name).toImage(), document) << name;
}

} // namespace
