/*
 * Checks that picture names become pixmaps of their listed size, taken from an icon theme or from
 * SVG drawings in the resources, and that file names become the theme's icon for their type. The
 * collection tests walk ImageCollection::All() and compare what QtMIMEfactory returns with the
 * table, the resource folder and the theme. The FileIcons tests write small themes of solid
 * colours, switch Qt to them and read one pixel to learn which icon was chosen. Theme settings and
 * registered resources belong to the whole process, so those that FileIcons and the late
 * collection change are put back.
 */
#include "controls/QtMIMEfactory.h"

#include "controls/ImageCollection.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WidgetTestSupport.h"

#include <QDir>
#include <QIcon>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QResource>

#include <gtest/gtest.h>

#include <set>

namespace
{

class ImageFactory : public testing::Test
{
protected:
  // A QPixmap cannot be made before the application object exists, so this comes ahead of every
  // request for a picture.
  void SetUp() override { ensureWidgetApplication(); }
};

TEST_F(ImageFactory, EveryNameOfTheCollectionResolvesAtItsSize)
{
  std::vector<CollectionImage> const& collection = ImageCollection::All();
  // The exact count pins the table: adding or removing an image means changing this number too.
  EXPECT_EQ(collection.size(), 780u);
  std::set<QString> names;
  std::set<QString> drawings;
  for (CollectionImage const& image : collection) {
    // insert() gives false in its second part when the name is already in the set, which is how a
    // repeated name is caught.
    EXPECT_TRUE(names.insert(image.name).second) << "named twice: " << image.name.toStdString();
    QPixmap const pixmap = QtMIMEfactory::GetPixmap(image.name);
    EXPECT_EQ(pixmap.size(), image.size) << image.name.toStdString();
    // Entries with a theme icon have no drawing to account for. Names that share a drawing count
    // once, as this is a set of file names.
    if (image.themeIcon.isEmpty())
      drawings.insert(QFileInfo(image.drawingPath()).fileName());
  }
  EXPECT_EQ(ImageCollection::Find("contact24.png")->themeIcon, "x-office-contact");
  EXPECT_EQ(ImageCollection::Find("properties.png")->themeIcon, "document-properties");
  EXPECT_EQ(ImageCollection::Find("projectInRed.png")->size, QSize(16, 16)) << "the small one with a capital I";
  EXPECT_EQ(ImageCollection::Find("projectinRed.png"), nullptr);
  // Our own drawings are exactly the SVG files of the resources, and only the names no icon fits.
  QStringList const held = QDir(ImageCollection::kCollectionFolder).entryList({"*.svg"}, QDir::Files);
  // Equality works both ways: an SVG that no entry uses fails here, and so does an entry whose SVG
  // is missing from the folder.
  EXPECT_EQ(std::set<QString>(held.begin(), held.end()), drawings);
  EXPECT_LE(drawings.size(), 24u);
}

TEST_F(ImageFactory, NoNameRendersAsAPlaceholder)
{
  // Every picture comes from the icon theme or from one of our drawings: no picture files of the
  // library's own remain, and the theme holds every icon that the table names.
  EXPECT_TRUE(QDir(ImageCollection::kCollectionFolder).entryList({"*.png"}, QDir::Files).isEmpty());
  QtMIMEfactory::UseBreezeWhereTheDesktopNamesNoTheme();
  // Stops the test at once without the theme; otherwise the loop below would report every themed
  // entry separately.
  ASSERT_TRUE(QIcon::hasThemeIcon("dialog-ok")) << "the icon theme is installed (breeze-icon-theme)";
  for (CollectionImage const& image : ImageCollection::All()) {
    if (!image.themeIcon.isEmpty()) {
      EXPECT_TRUE(QIcon::hasThemeIcon(image.themeIcon)) << image.name.toStdString() << ": "
                                                         << image.themeIcon.toStdString();
    }
  }
  // Pixmaps have no comparison of their own, so both sides become images. The ratio 1.0 asks for
  // 16 by 16 real pixels, whatever the scale of the screen.
  EXPECT_EQ(QtMIMEfactory::GetPixmap("ok.png").toImage(),
            QIcon::fromTheme("dialog-ok").pixmap(QSize(16, 16), 1.0).toImage());
  // A file's icon is the theme's icon of its type.
  EXPECT_EQ(QtMIMEfactory::GetFilePixmap("/home/member/report.pdf").toImage(),
            QIcon::fromTheme("application-pdf").pixmap(QSize(16, 16), 1.0).toImage());
  // The padlock of the status bar shows a closed or an open padlock. The small closed one is our
  // drawing, whose body covers the pixel (7, 10) from which padlocks are recoloured.
  EXPECT_TRUE(ImageCollection::Find("padlock.png")->themeIcon.isEmpty());
  EXPECT_EQ(ImageCollection::Find("padlock24.png")->themeIcon, "object-locked");
  EXPECT_EQ(ImageCollection::Find("unlocked.png")->themeIcon, "object-unlocked");
  EXPECT_NE(QtMIMEfactory::GetPixmap("padlock.png").toImage(), QtMIMEfactory::GetPixmap("unlocked.png").toImage());
  EXPECT_EQ(qAlpha(QtMIMEfactory::GetPixmap("padlock.png").toImage().pixel(7, 10)), 255);
  // A picture other than an icon's shape is centred at its size.
  QImage const tick = QtMIMEfactory::GetPixmap("ok14x11.png").toImage();
  // A square icon fitted to the height of 11 leaves 14 - 11 = 3 columns over, about one and a half
  // on either side, so column 0 is transparent even at the middle row.
  EXPECT_EQ(tick.size(), QSize(14, 11));
  EXPECT_EQ(qAlpha(tick.pixel(0, 5)), 0) << "clear beside the square icon";

  // One sheet of every image at its size, to be looked at.
  QPixmap sheet(16 * 50, 2000);
  // A new pixmap holds undefined pixels, so the sheet is filled before the images go on it.
  sheet.fill(Qt::white);
  {
    // The painter lives in a block of its own so that it has finished with the sheet before the
    // label takes the pixmap.
    QPainter painter(&sheet);
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (CollectionImage const& image : ImageCollection::All()) {
      // Images go in rows, left to right. The sheet is 800 wide and a 16 pixel image takes 20 with
      // its gap, so the fortieth starts at 780 and ends at 796; the next would reach 816 and opens
      // a new row.
      if (x + image.size.width() > sheet.width()) {
        x = 0;
        // The next row starts below the tallest image of the finished one, because the sizes in a
        // row can differ.
        y += rowHeight + 4;
        rowHeight = 0;
      }
      painter.drawPixmap(x, y, QtMIMEfactory::GetPixmap(image.name));
      x += image.size.width() + 4;
      rowHeight = qMax(rowHeight, image.size.height());
    }
  }
  QLabel shown;
  shown.setPixmap(sheet);
  shown.resize(sheet.size());
  saveScreenshot(shown, "every-image");
}

TEST_F(ImageFactory, NamesAreExactAndPixmapsAreMadeOnce)
{
  EXPECT_FALSE(QtMIMEfactory::GetPixmap("contact24.png").isNull());
  EXPECT_TRUE(QtMIMEfactory::GetPixmap("Contact24.png").isNull()) << "letter case counts";
  EXPECT_TRUE(QtMIMEfactory::GetPixmap("contact24").isNull());
  EXPECT_TRUE(QtMIMEfactory::GetPixmap(QString()).isNull());

  QPixmap const first = QtMIMEfactory::GetPixmap("ok.png");
  QPixmap const second = QtMIMEfactory::GetPixmap("ok.png");
  // Pixmaps made separately have different cache keys even with equal pixels, so equal keys prove
  // shared data and not just the same picture.
  EXPECT_EQ(first.cacheKey(), second.cacheKey()) << "the second call shares the first one's data";
  EXPECT_EQ(QtMIMEfactory::GetPixmap("Veskwhite.png").size(), QSize(16, 16));
}

TEST_F(ImageFactory, ACollectionAddedLaterIsFoundAndItsPicturesKept)
{
  QString const lateCollection = QStringLiteral(SALTMERE_LATE_COLLECTION);
  // Asked for before the collection is registered, so that a miss comes first. If that miss were
  // remembered, the request after registration would fail. The name must not have been found
  // earlier in the process, as a found picture is kept.
  EXPECT_TRUE(QtMIMEfactory::GetPixmap("lateArrival.png").isNull());
  ASSERT_TRUE(QResource::registerResource(lateCollection));
  QPixmap const arrived = QtMIMEfactory::GetPixmap("lateArrival.png");
  EXPECT_EQ(arrived.size(), QSize(12, 12)) << "a name not found is asked for again";
  EXPECT_EQ(QImage(arrived.toImage()).pixelColor(6, 6), QColor(Qt::red));
  // unregisterResource() answers true only if nothing still refers to the resource, so this also
  // shows that the kept pixmap does not hold on to it.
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
    // QIcon keeps these settings for the whole process. They are read before the first change, and
    // TearDown puts them back for the tests that follow.
    savedPaths = QIcon::themeSearchPaths();
    savedTheme = QIcon::themeName();
    savedFallback = QIcon::fallbackThemeName();
    writeTheme(folder, "VeskTest", {{"application-pdf", Qt::green}, {"application-gzip", Qt::red},
                                    {"application-x-compressed-tar", Qt::blue}});
    // The search paths are replaced, not extended, and the fallback is set as well, so an icon
    // that the test theme lacks is not found in an installed theme instead.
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

  // Writes the least that makes an icon theme: an index.theme naming one folder of fixed size 16,
  // and in it one PNG per icon, named after the icon and filled with a single colour. The ASSERT
  // in the loop needs a function returning void, and its failure leaves this function but not the
  // calling test.
  static void writeTheme(QDir const& folder, QString const& name,
                         std::initializer_list<std::pair<char const*, Qt::GlobalColor>> icons)
  {
    folder.mkpath(name + "/16x16/mimetypes");
    TestFolder::writeFile(folder.filePath(name + "/index.theme").toStdString(),
                          "[Icon Theme]\nName=" + name.toStdString() + "\nDirectories=16x16/mimetypes\n\n"
                          "[16x16/mimetypes]\nSize=16\nType=Fixed\n");
    for (auto [icon, colour] : icons) {
      QImage image(16, 16, QImage::Format_ARGB32);
      image.fill(colour);
      ASSERT_TRUE(image.save(folder.filePath(name + QStringLiteral("/16x16/mimetypes/%1.png").arg(icon))));
    }
  }

  static QColor colourOf(QString const& fileName)
  {
    return QtMIMEfactory::GetFilePixmap(fileName).toImage().pixelColor(8, 8);
  }

  QDir const folder{QString::fromStdString(TestFolder::make("icons"))};
  QStringList savedPaths;
  QString savedTheme;
  QString savedFallback;
};

TEST_F(FileIcons, AFileIsTypedByItsLastExtension)
{
  EXPECT_EQ(colourOf("report.pdf"), QColor(Qt::green));
  EXPECT_EQ(colourOf("/home/member/Documents/report.pdf"), QColor(Qt::green));
  // The theme has a blue icon for compressed tars as well, so a lookup by the double extension
  // would show as blue and not pass unnoticed.
  EXPECT_EQ(colourOf("archive.tar.gz"), QColor(Qt::red)) << "asked as file.gz, not as a compressed tar";
  EXPECT_EQ(colourOf("my.report.v2.pdf"), QColor(Qt::green));
  EXPECT_EQ(QtMIMEfactory::GetFilePixmap("report.pdf").size(), QSize(16, 16));
  for (char const* name : {"pdf", ".pdf", "/home/.pdf", "a.pdf/", "folder.pdf/file", "folder.gz/file.pdf", "report.",
                           "report.pdf.", "./report.pdf", "C:\\Documents\\report.pdf", "archive.tar.gz/"}) {
    // The expected type comes from QFileInfo's suffix, the part after the last dot of the last
    // path component. So "folder.gz/file.pdf" is asked as "file.pdf", while "a.pdf/" has an empty
    // suffix and is asked as "file.".
    QString const asType = QStringLiteral("file.") + QFileInfo(QString::fromUtf8(name)).suffix();
    EXPECT_EQ(colourOf(name), colourOf(asType)) << name << ": typed by its extension as QFileInfo reads it";
  }
}

TEST_F(FileIcons, WithoutAThemeIconTheCollectionsDocument)
{
  QImage const document = QtMIMEfactory::GetPixmap("document.png").toImage();
  // An unknown extension, no extension, an empty name, and a known type for which the test theme
  // has no icon: all four must end at the same picture.
  for (char const* name : {"notes.unknownextension", "README", "", "letter.odt"})
    EXPECT_EQ(QtMIMEfactory::GetFilePixmap(name).toImage(), document) << name;
}

TEST_F(FileIcons, EachChangeOfTheThemeIsFollowed)
{
  writeTheme(folder, "VeskOther", {{"application-pdf", Qt::blue}});
  QDir const elsewhere(QString::fromStdString(TestFolder::make("other-icons")));
  writeTheme(elsewhere, "VeskTest", {{"application-pdf", Qt::yellow}});
  // Asks once before any change, so that an icon kept from the first theme would be caught when it
  // turns up again later.
  ASSERT_EQ(colourOf("report.pdf"), QColor(Qt::green));
  struct Change
  {
    char const* what;
    // A plain function pointer, which the lambdas convert to because they capture nothing; the
    // other folder therefore comes in as an argument.
    void (*apply)(QString const& elsewhere);
    Qt::GlobalColor pdf;
  };
  // The order matters, as each change starts from the state the one before left. The last keeps
  // the name VeskTest and changes just the folder, so green has to become yellow although the
  // theme's name is the same.
  Change const changes[] = {
    {"the theme's name", [](QString const&) { QIcon::setThemeName("VeskOther"); }, Qt::blue},
    {"the name back", [](QString const&) { QIcon::setThemeName("VeskTest"); }, Qt::green},
    {"the folders", [](QString const& other) { QIcon::setThemeSearchPaths({other}); }, Qt::yellow},
  };
  for (Change const& change : changes) {
    change.apply(elsewhere.path());
    EXPECT_EQ(colourOf("report.pdf"), QColor(change.pdf)) << change.what;
  }
}

} // namespace
