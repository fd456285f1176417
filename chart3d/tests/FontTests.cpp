#include "chart3d/glFont.h"
#include "chart3d/tests/ChartTestSupport.h"
#include "tests/support/TestFolder.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace
{
constexpr double kDegrees = 180.0 / std::numbers::pi;

class FontTest : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(gl.valid()); }

  // The font's glyphs replaced by probes, so that feedback shows where each one is drawn.
  void useProbes() { font.outlineBase = makeGlyphProbes(font); }

  CurrentGLContext gl;
  glFont font;
};
} // namespace

TEST_F(FontTest, OutlineFontHas256ListsWithEmAdvancesAndNoGlyphBeyondLatin1)
{
  font.initFont(1, "lucinda sans");  // not installed: fontconfig chooses the default face
  ASSERT_NE(font.outlineBase, 0u);
  EXPECT_EQ(font.hDC, QOpenGLContext::currentContext());
  // Advances in units of the em: a capital is about two thirds of it, W wider than i.
  EXPECT_GT(font.gmf[int('A')].gmfCellIncX, 0.4f);
  EXPECT_LT(font.gmf[int('A')].gmfCellIncX, 1.0f);
  EXPECT_GT(font.gmf[int('W')].gmfCellIncX, font.gmf[int('i')].gmfCellIncX);
  EXPECT_GT(font.gmf[0xe9].gmfCellIncX, 0.2f);  // é: a glyph of its own above 127
  EXPECT_EQ(font.gmf[int('A')].gmfCellIncY, 0.0f);
  EXPECT_EQ(font.gmf[255].gmfCellIncX, 0.0f);
  EXPECT_TRUE(captureFeedback([&] { glCallList(font.outlineBase + 255); }).empty());

  // A glyph fills its black box and moves the pen on by its advance.
  std::vector<FeedbackPrimitive> const drawn = captureFeedback([&] {
    glCallList(font.outlineBase + 'A');
    glCallList(font.outlineBase + 'A');
  });
  double right = -1e9;
  for (FeedbackVertex const& v : allVertices(drawn))
    right = std::max(right, v.x);
  EXPECT_GT(right, font.gmf[int('A')].gmfCellIncX);
  EXPECT_LT(right, 2 * font.gmf[int('A')].gmfCellIncX + 0.05);

  font.killOutlineFont();
  EXPECT_EQ(font.outlineBase, 0u);
}

TEST_F(FontTest, BitmapFontBuildsGlyphBitmaps)
{
  font.initFont(0, "lucinda sans");
  ASSERT_NE(font.bitmapBase, 0u);
  EXPECT_TRUE(glIsList(font.bitmapBase + 'A'));
  std::vector<FeedbackPrimitive> const drawn = captureFeedback([&] {
    glRasterPos2f(0, 0);
    glCallList(font.bitmapBase + 'A');
  });
  EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](auto const& p) { return p.token == GL_BITMAP_TOKEN; }));
  font.killBitmapFont();
  EXPECT_EQ(font.bitmapBase, 0u);
}

TEST_F(FontTest, SalesAlongThePathStartsAt101DegreesAndSteps0075Radians)
{
  for (char c : std::string("Sales"))
    font.gmf[static_cast<unsigned char>(c)].gmfCellIncX = 0.6f;
  font.labelRadius = 6.2f;
  useProbes();
  std::vector<DrawnGlyph> const glyphs =
    drawnGlyphs([&] { font.glPrintOLtoPath(VECTOR3D(0, 2.42f, 0), VECTOR3D(0, 0, 0), VECTOR3D(1, 1, 1), "Sales"); });
  ASSERT_EQ(glyphs.size(), 5u);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    EXPECT_EQ(glyphs[i].code, "Sales"[i]);
    EXPECT_NEAR(std::hypot(glyphs[i].x, glyphs[i].y), 2.42, 1e-4);
    EXPECT_NEAR(std::atan2(glyphs[i].y, glyphs[i].x) * kDegrees, 101.0 - double(i) * 0.075 * kDegrees, 1e-3);
  }
}

TEST_F(FontTest, WedgeLabelsEdgeCases)
{
  font.labelRadius = 6.2f;
  font.gmf[int('A')].gmfCellIncX = 0.6f;
  font.gmf[0xe9].gmfCellIncX = 0.5f;
  useProbes();
  // An empty label draws nothing.
  EXPECT_TRUE(drawnGlyphs([&] { font.addLabelWedge(2.47f, QString()); }).empty());
  // Latin-1 characters above 127 draw their own glyph; characters beyond draw code 255, which has
  // no glyph and advances by 0.
  std::vector<DrawnGlyph> const mixed = drawnGlyphs([&] { font.addLabelWedge(2.47f, QStringLiteral("A\u00e9\u03a9A")); });
  ASSERT_EQ(mixed.size(), 4u);
  EXPECT_EQ(mixed[1].code, 0xe9);
  EXPECT_EQ(mixed[2].code, 255);
  EXPECT_NEAR(mixed[3].x, mixed[2].x, 1e-5);  // the 255 advanced the next glyph by 0
  EXPECT_NEAR(std::hypot(mixed[0].x, mixed[0].y), 2.42, 1e-4);
  // Advances of 0 stack every glyph at the same angle.
  std::vector<DrawnGlyph> const stacked = drawnGlyphs([&] { font.addLabelWedge(2.47f, QStringLiteral("zzz")); });
  ASSERT_EQ(stacked.size(), 3u);
  EXPECT_NEAR(stacked[0].x, stacked[2].x, 1e-6);
  EXPECT_NEAR(stacked[0].y, stacked[2].y, 1e-6);
}

TEST_F(FontTest, CoreLabelsTurnBackByQuadrantAndSkipUnknownQuadrants)
{
  font.gmf[int('C')].gmfCellIncX = 0.5f;
  useProbes();
  VECTOR3D const scale(0.27f, 0.22f, 0.25f);
  VECTOR3D const places[4] = {{0.03f, 1.0f, 0}, {0.82f, 1.75f, 0}, {1.0f, 1.15f, 0}, {0.67f, 0.53f, 0}};
  // Quadrant k prints at its own place, turned by k x 270 degrees: the pen moves along that turn.
  for (int k = 0; k < 4; ++k) {
    std::vector<DrawnGlyph> const glyphs = drawnGlyphs(
      [&] { font.addLabelCore(scale, places[0], places[1], places[2], places[3], QStringLiteral("CC"), k); });
    ASSERT_EQ(glyphs.size(), 2u) << k;
    EXPECT_NEAR(glyphs[0].x, places[k].x() - 1.0 * 0.15384615384615385, 1e-4) << k;
    EXPECT_NEAR(glyphs[0].y, places[k].y(), 1e-4) << k;
    double const turn = k * 270.0 / kDegrees;
    EXPECT_NEAR(glyphs[1].x - glyphs[0].x, 0.5 * 0.27 * std::cos(turn), 1e-4) << k;
    EXPECT_NEAR(glyphs[1].y - glyphs[0].y, 0.5 * 0.27 * std::sin(turn), 1e-4) << k;
  }
  EXPECT_TRUE(drawnGlyphs([&] { font.addLabelCore(scale, places[0], places[1], places[2], places[3], QStringLiteral("CC"), 4); }).empty());
}

TEST_F(FontTest, FormattedTextIsCutAt255CharactersAndANullFormatPrintsNothing)
{
  useProbes();
  std::string const longText(400, 'x');
  EXPECT_EQ(drawnGlyphs([&] { font.glPrintOL("%s!", longText.c_str()); }).size(), 255u);
  char const* noFormat = nullptr;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
  EXPECT_TRUE(drawnGlyphs([&] { font.glPrintOL(noFormat); }).empty());
#pragma GCC diagnostic pop
  EXPECT_EQ(drawnGlyphs([&] { font.glPrintOL("%d wedges", 12); }).size(), 9u);
}

TEST_F(FontTest, TextureFontQuadsAndSetsAbove1UseTheFirst)
{
  font.BuildTextureFont();
  ASSERT_NE(font.textureBase, 0u);
  std::vector<FeedbackPrimitive> const quad = captureFeedback([&] { glCallList(font.textureBase + 17); });
  ASSERT_FALSE(quad.empty());
  double right = 0;
  for (FeedbackVertex const& v : allVertices(quad))
    right = std::max(right, v.x);
  // Quads of 16 units exceed the feedback box; their clipped edge shows they start at the pen.
  EXPECT_GT(right, 9.9);
  font.killTextureFont();

  font.textureBase = makeGlyphProbes(font);
  for (int set : {5, 0, -3}) {
    std::vector<DrawnGlyph> const glyphs = drawnGlyphs([&] { font.glPrintTexture(0, 0, set, "A "); });
    ASSERT_EQ(glyphs.size(), 2u) << set;
    EXPECT_EQ(glyphs[0].code, 'A' - 32) << set;
    EXPECT_EQ(glyphs[1].code, 0) << set;
  }
  // In the second set, a code whose cell would fall past the sheet draws nothing.
  std::vector<DrawnGlyph> const second = drawnGlyphs([&] { font.glPrintTexture(0, 0, 1, "\x10\xf0"); });
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].code, 0x10 + 128 - 32);
}

TEST_F(FontTest, GlyphSheetLoadsOnlyFromAGoodBitmap)
{
  std::string const folder = TestFolder::make("sheet");
  QImage sheet(32, 16, QImage::Format_RGB32);
  sheet.fill(QColor(10, 20, 30));
  sheet.setPixelColor(0, 15, QColor(200, 100, 50));  // bottom left: the first pixel of the record
  std::string const good = folder + "/Font.bmp";
  ASSERT_TRUE(sheet.save(QString::fromStdString(good), "BMP"));
  std::unique_ptr<AUX_RGBImageRec> const bitmap = font.LoadBMP(good.c_str());
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->sizeX, 32);
  EXPECT_EQ(bitmap->sizeY, 16);
  ASSERT_EQ(bitmap->data.size(), 32u * 16u * 3u);
  EXPECT_EQ(bitmap->data[0], 200);
  EXPECT_EQ(bitmap->data[1], 100);
  EXPECT_EQ(bitmap->data[2], 50);
  EXPECT_EQ(font.LoadGLTextures(good.c_str()), 1);
  EXPECT_NE(font.texture, 0u);

  std::string const bytes = TestFolder::readFile(good);
  std::string huge = bytes.substr(0, 54);
  // Width and height in the header 100000 x 100000, pixels missing.
  for (int offset : {18, 22}) {
    huge[size_t(offset)] = char(0xa0);
    huge[size_t(offset) + 1] = char(0x86);
    huge[size_t(offset) + 2] = char(0x01);
    huge[size_t(offset) + 3] = 0;
  }
  struct Case
  {
    char const* name;
    std::string content;
  };
  for (Case const& bad : {Case{"truncated", bytes.substr(0, bytes.size() / 2)}, Case{"not-a-bitmap", "GIF89a not a bitmap at all"},
                          Case{"empty", ""}, Case{"huge", huge}}) {
    std::string const path = folder + "/" + bad.name + ".bmp";
    TestFolder::writeFile(path, bad.content);
    glFont fresh;
    EXPECT_EQ(fresh.LoadBMP(path.c_str()), nullptr) << bad.name;
    EXPECT_EQ(fresh.LoadGLTextures(path.c_str()), 0) << bad.name;
    EXPECT_EQ(fresh.texture, 0u) << bad.name;
  }
  EXPECT_EQ(font.LoadGLTextures((folder + "/missing.bmp").c_str()), 0);
  EXPECT_EQ(font.LoadBMP(nullptr), nullptr);
  font.killTextureFont();
}
