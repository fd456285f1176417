// Rich text from outside shown without reading the member's files: backgrounds, images and style
// sheets that name a local file or a FIFO are never opened; the program's own resources still load.
#include "controls/ProgramResourceDocument.h"

#include "controls/LegacyTextEdit.h"
#include "controls/tests/ListViewTestSupport.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"
#include "tests/support/WidgetTestSupport.h"

#include <QImage>
#include <QPainter>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

// Gives each test a picture and a FIFO in a folder of its own and a watch that reports which of
// them were opened. The tests build pages that name these paths, show them and compare the watch's
// list with the expected one.
class ProgramResourceDocumentTest : public testing::Test, public WithApplication
{
protected:
  void SetUp() override
  {
    folder = TestFolder::make("resources");
    WatchedPictureAndFifo const watched = watchPictureAndFifo(untouched, folder);
    picture = watched.picture;
    fifo = watched.fifo;
  }

  // Each way a page names a resource, with the picture's or the FIFO's path in place of "@".
  static QString pageNaming(QString const& form, std::string const& path)
  {
    // Works on a copy, as replace changes the string in place and the form is used again for the
    // other path.
    QString page = form;
    return page.replace(QLatin1Char('@'), QString::fromStdString(path));
  }

  static std::vector<QString> forms()
  {
    // The order matters for the first entry: the test takes forms()[0] as the page with a table
    // background, both for the screenshot and for the plain document that must read the picture.
    return {
      QStringLiteral("<table background=\"@\" width=\"200\"><tr><td>cell</td></tr></table>"),
      QStringLiteral("<body background=\"@\"><p>text</p></body>"),
      QStringLiteral("<table><tr><td background=\"@\" width=\"200\">cell</td></tr></table>"),
      QStringLiteral("<table background=\"file://@\"><tr><td>cell</td></tr></table>"),
      QStringLiteral("<p style=\"background-image: url(@)\">text</p>"),
      QStringLiteral("<p>an <img src=\"@\"> image</p>"),
      QStringLiteral("<p>an <img src=\"file://@\" width=\"8\" height=\"8\"> image</p>"),
      QStringLiteral("<head><link rel=\"stylesheet\" type=\"text/css\" href=\"@\"></head><p>styled</p>"),
    };
  }

  std::string folder;
  std::string picture;
  std::string fifo;
  UntouchedFiles untouched;
};

TEST_F(ProgramResourceDocumentTest, NoViewReadsABackgroundImageOrStyleSheetThatAPageNames)
{
  struct View
  {
    char const* name;
    std::function<void(QString const&)> show;
  };
  QTextBrowser browser;
  // The browser needs the restricted document installed from outside, while the editor below is
  // used just as constructed.
  ProgramResourceDocument::InstallIn(&browser);
  browser.resize(320, 200);
  browser.show();
  LegacyTextEdit editor;
  editor.resize(320, 200);
  editor.show();
  View const views[] = {
    {"document",
     [](QString const& page) {
       ProgramResourceDocument document;
       document.setHtml(page);
       document.setTextWidth(300);
       QImage drawn(320, 200, QImage::Format_RGB32);
       QPainter painter(&drawn);
       // Loading the page is not enough: Qt asks for an inline image when it lays out the text,
       // which drawing brings about. The grabs in the other two views serve the same end.
       document.drawContents(&painter);
     }},
    {"browser",
     [&browser](QString const& page) {
       browser.setHtml(page);
       browser.grab();
     }},
    {"editor",
     [&editor](QString const& page) {
       editor.setHtml(page);
       editor.grab();
     }},
  };
  // Three views, eight forms and two paths make 48 pages. The watch is checked after each one, so
  // a failure's trace names the view and page that opened the file.
  for (View const& view : views)
    for (QString const& form : forms())
      for (std::string const& path : {picture, fifo}) {
        QString const page = pageNaming(form, path);
        SCOPED_TRACE(std::string(view.name) + ": " + page.toStdString());
        view.show(page);
        EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
      }
  browser.setHtml(pageNaming(forms()[0], picture));
  saveScreenshot(browser, "browser");
  // The table is 200 pixels wide, so this point lies over it and would show the picture if it had
  // been loaded as background.
  EXPECT_NE(browser.grab().toImage().pixelColor(100, 10), QColor(Qt::red)) << "the background stays the view's own";

  // The same page in a plain document is read: the watch sees what it should.
  QTextDocument plain;
  // Must stay last, because it puts the picture on the watch's list and a check for an empty list
  // would fail afterwards.
  plain.setHtml(pageNaming(forms()[0], picture));
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{picture});
}

TEST_F(ProgramResourceDocumentTest, TheProgramsOwnPicturesStillLoad)
{
  ProgramResourceDocument document;
  for (char const* name : {":/images/Vesk.svg", "qrc:/images/Vesk.svg"}) {
    QImage const loaded = document.resource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(name))).value<QImage>();
    // A width above 1 tells a loaded picture from the 1 by 1 image that a refused one yields.
    EXPECT_GT(loaded.width(), 1) << name;
  }
  QImage const refused =
    document.resource(QTextDocument::ImageResource, QUrl::fromLocalFile(QString::fromStdString(picture))).value<QImage>();
  EXPECT_EQ(refused.size(), QSize(1, 1));
  // A refused style sheet gives an invalid value, unlike a refused picture, which gives a tiny
  // image.
  EXPECT_FALSE(document.resource(QTextDocument::StyleSheetResource, QUrl::fromLocalFile(QString::fromStdString(picture))).isValid());
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

} // namespace
