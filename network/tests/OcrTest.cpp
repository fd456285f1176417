#include "network/OCRengine.h"
#include "network/tests/FakePrograms.h"
#include "tests/support/TestFolder.h"
#include "utility/FileFP.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using testing::HasSubstr;

namespace {

// The names in the user's temporary folder that runs of the engine left behind.
std::string leftWorkFolders()
{
  XStringList folders;
  FileFP::IterateOverDirsIn(FileFP::GetTempDirName(), [](char const* name, void const* list) {
    if (std::string(name).starts_with("OCRengine"))
      static_cast<XStringList*>(const_cast<void*>(list))->addLast(name);
  }, &folders);
  XString names;
  folders.cat(names, ' ');
  return names.getConst();
}

// The open engine: "pngtopnm" prints the image file, "ocrad" copies it to its output; both record
// their arguments, one a line.
class OcrFallbackTest : public testing::Test
{
protected:
  void SetUp() override
  {
    OCRengine::MprimaryEngine = (folder + "/no-primary-engine").c_str();
    writeFakeProgram(folder, "pngtopnm", "printf '%s\\n' \"$@\" > '" + folder + "/pngtopnm.args'\n/bin/cat \"$1\"\n");
    writeFakeProgram(folder, "ocrad",
                     "printf '%s\\n' \"$@\" > '" + folder + "/ocrad.args'\n"
                     "if [ -f '" + folder + "/fail' ]; then echo 'ocrad: unreadable image' >&2; exit 1; fi\n"
                     "/bin/cp \"$3\" \"$2\"\n");
  }

  void TearDown() override { OCRengine::MprimaryEngine = "/opt/Vividata/bin/ocrxtr"; }

  std::string folder = TestFolder::make("ocr-open");
  PathPrefix path{folder};
};

TEST_F(OcrFallbackTest, ConvertsThenReadsWithEveryPathAsOneArgument)
{
  std::string const image = folder + "/my scan; 'page' 1.png";
  TestFolder::writeFile(image, "Dear member, the text of the page.");
  OCRengine engine;
  XString text;
  ASSERT_TRUE(engine.ocr(image.c_str(), text));
  EXPECT_EQ(std::string(text), "Dear member, the text of the page.");
  EXPECT_EQ(TestFolder::readFile(folder + "/pngtopnm.args"), image + "\n");
  std::string const ocradArguments = TestFolder::readFile(folder + "/ocrad.args");
  std::string const work = FileFP::GetTempDirName().getConst() + std::string("OCRengine_");
  EXPECT_THAT(ocradArguments, testing::MatchesRegex("-o\n" + work + "[A-Za-z0-9]+/output\\.txt\n" + work +
                                                    "[A-Za-z0-9]+/my scan; 'page' 1\\.ppm\n"));
  EXPECT_EQ(leftWorkFolders(), "");
}

TEST_F(OcrFallbackTest, FailureThrowsTheEnginesLog)
{
  std::string const image = folder + "/page.png";
  TestFolder::writeFile(image, "x");
  TestFolder::writeFile(folder + "/fail", "");
  OCRengine engine;
  XString text;
  try {
    engine.ocr(image.c_str(), text);
    FAIL() << "the engine failed, yet no error";
  } catch (XException const& error) {
    EXPECT_THAT(error.what(), HasSubstr("ocrad: unreadable image"));
  }
  EXPECT_EQ(leftWorkFolders(), "");
}

TEST_F(OcrFallbackTest, AnImageThatCannotBeConvertedIsAnError)
{
  OCRengine engine;
  XString text;
  EXPECT_THROW(engine.ocr((folder + "/missing.png").c_str(), text), XException);
}

// The primary engine: a script that records each call's arguments (joined by "|") and writes the
// page file named by its rotation ("auto" without one, "xdoc" for the document format).
class OcrPrimaryTest : public testing::Test
{
protected:
  void SetUp() override
  {
    std::string const program = writeFakeProgram(folder, "ocrxtr",
                                                 "out=''; page=auto\n"
                                                 "for a in \"$@\"; do case \"$a\" in\n"
                                                 "  -out_text_name=*) out=\"${a#-out_text_name=}\";;\n"
                                                 "  -rotate=*) page=\"${a#-rotate=}\";;\n"
                                                 "  -out_text_format=xdoc) page=xdoc;;\n"
                                                 "esac; done\n"
                                                 "(IFS='|'; printf '%s\\n' \"$*\") >> '" + folder + "/calls'\n"
                                                 "if [ -f '" + folder + "/log' ]; then /bin/cat '" + folder + "/log'; fi\n"
                                                 "if [ -f '" + folder + "/status' ]; then exit 1; fi\n"
                                                 "/bin/cat '" + folder + "/'\"$page\" > \"$out\"\n");
    OCRengine::MprimaryEngine = program.c_str();
    TestFolder::writeFile(image, "image");
  }

  void TearDown() override { OCRengine::MprimaryEngine = "/opt/Vividata/bin/ocrxtr"; }

  void page(std::string const& name, std::string const& text) { TestFolder::writeFile(folder + "/" + name, text); }

  std::vector<std::string> calls() const
  {
    std::vector<std::string> lines;
    std::string const all = TestFolder::readFile(folder + "/calls");
    for (size_t start = 0; start < all.size();) {
      size_t const end = all.find('\n', start);
      lines.push_back(all.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }

  std::string folder = TestFolder::make("ocr-primary");
  std::string image = folder + "/-scan 1.tif";
};

TEST_F(OcrPrimaryTest, PassesItsOptionsAndThePathsAsArgumentsOfTheirOwn)
{
  page("auto", "text");
  OCRengine engine;
  engine.setTimeout(30);
  XString text;
  ASSERT_TRUE(engine.ocr(image.c_str(), text));
  EXPECT_EQ(std::string(text), "text");
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_THAT(calls().at(0), testing::StartsWith("-timeout=30|-overwrite=y|-out_text_name=/"));
  EXPECT_THAT(calls().at(0), testing::EndsWith("/output.txt|" + image));
}

TEST_F(OcrPrimaryTest, TellsATimeOutFromOtherEndings)
{
  struct Case
  {
    char const* log;
    bool failed;
    char const* outcome; // "text", "timeout" or "error"
  };
  Case const cases[] = {
    {"Using a timeout of 5 seconds\nSigTermHandler::Received signal 15. Exiting\n", true, "timeout"},
    {"Using a timeout of 5 seconds\n", false, "text"},
    {"Using a timeout of 5 seconds\n", true, "error"},
    {"SigTermHandler::Received signal 15. Exiting\n", true, "error"},
  };
  page("auto", "text");
  for (Case const& each : cases) {
    SCOPED_TRACE(each.log);
    TestFolder::writeFile(folder + "/log", each.log);
    if (each.failed)
      TestFolder::writeFile(folder + "/status", "1");
    else
      std::remove((folder + "/status").c_str());
    OCRengine engine;
    XString text;
    std::string outcome;
    try {
      outcome = engine.ocr(image.c_str(), text) ? "text" : "timeout";
    } catch (XException const& error) {
      outcome = "error";
      EXPECT_STREQ(error.what(), each.log);
    }
    EXPECT_EQ(outcome, each.outcome);
  }
}

TEST_F(OcrPrimaryTest, RotationIsTheFixedAngleClosestToTheAutomaticResult)
{
  std::string const words = "alpha bravo charlie delta kilowatt foxtrot golf hotel india juliet kilo lima";
  page("auto", words);
  page("0", "alpha bravo charlie");
  page("90", "alpha bravo charlie delta kilowatt foxtrot golf hotel");
  page("180", words + " extra words");
  page("270", words);
  OCRengine engine;
  engine.captureRotation(true);
  XString text;
  ASSERT_TRUE(engine.ocr(image.c_str(), text));
  EXPECT_EQ(engine.getRotation(), 180);
  std::vector<std::string> const made = calls();
  ASSERT_EQ(made.size(), 5u);
  EXPECT_THAT(made.at(2), HasSubstr("-auto_flip=N|-auto_orient=N|-rotate=90|"));

  // Too few words to compare: the rotation stays as it was.
  page("auto", "alpha bravo");
  OCRengine fresh;
  fresh.captureRotation(true);
  ASSERT_TRUE(fresh.ocr(image.c_str(), text));
  EXPECT_EQ(fresh.getRotation(), 0);
  EXPECT_EQ(calls().size(), 6u);
}

TEST_F(OcrPrimaryTest, SkewComesFromTheSixthFieldOfThePageRecord)
{
  struct Case
  {
    char const* document;
    double skew;
  };
  Case const cases[] = {
    {"<xdoc>\n[p;1;2;3;4;5;2;7]\n", 30},
    {"<xdoc>\r\n[p;1;2;3;4;5;-2]\n", -30},
    {"<xdoc>\n[p;1;2;3;4;5;0;7]\n", 90},
    {"x[p;1;2;3;4;5;1]\n[p;1;2;3;4;5;2]", 30},
    {"[p;1;2;3;4;5;2]", 90},
    {"no record at all", 90},
    {"\n[p;1;2]", 90},
  };
  page("auto", "text");
  for (Case const& each : cases) {
    SCOPED_TRACE(each.document);
    page("xdoc", each.document);
    OCRengine engine;
    engine.captureSkew(true);
    XString text;
    ASSERT_TRUE(engine.ocr(image.c_str(), text));
    EXPECT_NEAR(engine.getSkew(), each.skew, 1e-9);
  }
  EXPECT_THAT(calls().back(), HasSubstr("-out_text_format=xdoc|"));
}

} // namespace
