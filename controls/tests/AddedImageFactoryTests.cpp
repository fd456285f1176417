// Collections that a library adds to the image factory while it is loaded.
#include "controls/MimeSourceFactory.h"
#include "controls/QtMIMEfactory.h"

#include "tests/support/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{

QImage square(QColor const& colour)
{
  QImage image(10, 10, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

// A collection holding its pictures from the start, counting the questions it is asked.
class CountingFactory : public MimeSourceFactory
{
public:
  int asked = 0;

  QImage data(QString const& name) override
  {
    ++asked;
    return MimeSourceFactory::data(name);
  }
};

class AddedImageFactory : public testing::Test
{
protected:
  void SetUp() override { ensureWidgetApplication(); }
};

TEST_F(AddedImageFactory, AnAddedCollectionServesItsNamesUntilItIsRemoved)
{
  CountingFactory first;
  first.setImage("addedSquare.png", square(Qt::green));
  // A name of the library's own collection stays the library's.
  first.setImage("ok.png", square(Qt::red));
  CountingFactory second;
  second.setImage("addedSquare.png", square(Qt::blue));
  second.setImage("secondOnly.png", square(Qt::yellow));

  EXPECT_TRUE(QtMIMEfactory::GetPixmap("addedSquare.png").isNull());
  QtMIMEfactory::AddFactory(&first);
  QtMIMEfactory::AddFactory(&second);
  QtMIMEfactory::AddFactory(&first);
  QPixmap const served = QtMIMEfactory::GetPixmap("addedSquare.png");
  EXPECT_EQ(served.toImage().pixelColor(5, 5), QColor(Qt::green)) << "the factory added first answers first";
  EXPECT_EQ(QtMIMEfactory::GetPixmap("secondOnly.png").toImage().pixelColor(5, 5), QColor(Qt::yellow));
  EXPECT_EQ(QtMIMEfactory::GetPixmap("ok.png").size(), QSize(16, 16)) << "the library's icon, not the red square";
  int const askedBefore = first.asked;
  EXPECT_EQ(QtMIMEfactory::GetPixmap("addedSquare.png").cacheKey(), served.cacheKey()) << "one pixmap per name";
  EXPECT_EQ(first.asked, askedBefore) << "kept, not asked again";
  EXPECT_TRUE(QtMIMEfactory::GetPixmap("nowhere.png").isNull());

  QtMIMEfactory::RemoveFactory(&first);
  QPixmap const afterRemoval = QtMIMEfactory::GetPixmap("addedSquare.png");
  EXPECT_EQ(afterRemoval.toImage().pixelColor(5, 5), QColor(Qt::blue)) << "the removed one's pixmap is forgotten";
  EXPECT_EQ(QtMIMEfactory::GetPixmap("secondOnly.png").toImage().pixelColor(5, 5), QColor(Qt::yellow));
  QtMIMEfactory::RemoveFactory(&first);
  QtMIMEfactory::RemoveFactory(&second);
  EXPECT_TRUE(QtMIMEfactory::GetPixmap("addedSquare.png").isNull());
  EXPECT_TRUE(QtMIMEfactory::GetPixmap("secondOnly.png").isNull());
  EXPECT_FALSE(served.isNull()) << "a pixmap already handed out stays valid";
}

} // namespace
