#include "agent/AboutDlg.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/tests/SkillSetTestSupport.h"

#include "session/VeskserverComm.h"
#include "windows/VeskModuleVersion.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QPointer>

#include <cstdlib>

// The test program stands for Veskoffice: the about box reads this record as the program's version.
VESK_MODULE_VERSION(2007, 3, 7, 0);

namespace
{
class AboutDlgTest : public MemberStateTest
{
protected:
  void SetUp() override
  {
    MemberStateTest::SetUp();
    savedName = SkillSet::MappName;
    savedHtml = SkillSet::MappNameAsHTML;
    savedLogo = SkillSet::MappLogoFile;
    SkillSet::MappName = "Vesk Agent";
    SkillSet::MappNameAsHTML = "<b>Vesk Agent</b>";
    SkillSet::MappLogoFile = "";
    char const* const zone = std::getenv("TZ");
    savedZone = zone ? zone : "";
    hadZone = zone != nullptr;
    setenv("TZ", "UTC", 1);
    tzset();
  }

  void TearDown() override
  {
    SkillSet::MappName = savedName;
    SkillSet::MappNameAsHTML = savedHtml;
    SkillSet::MappLogoFile = savedLogo;
    if (hadZone)
      setenv("TZ", savedZone.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    MemberStateTest::TearDown();
  }

  XString savedName, savedHtml, savedLogo;
  std::string savedZone;
  bool hadZone = false;
};
} // namespace

TEST_F(AboutDlgTest, ShowsTheProgramVersionItsYearAndTheServerVersion)
{
  MemberProfile::SetOption(session, "jo", nullptr, VeskserverComm::kServerVersion, SmartData(uint32_t(1173268800)));
  AboutDlg about(nullptr, nullptr, true, AboutDlg::kWindowFlags);
  saveScreenshot(about, "about");

  EXPECT_EQ(about.windowTitle(), "About Vesk Agent");
  EXPECT_EQ(about.mVESKlabel->text(), "<b>Vesk Agent</b>");
  EXPECT_TRUE(about.mVersionLabel->text().endsWith("build 2007.3.7.0")) << about.mVersionLabel->text().toStdString();
  EXPECT_FALSE(about.mCopyrightLabel->text().contains("#CopyrightYear#"));
  EXPECT_TRUE(about.mCopyrightLabel->text().contains("2007"));
  EXPECT_EQ(about.mServerVersion->text(), "Server Version: 2007.03.07:12.00");
  EXPECT_GE(about.mVESKlabel->height(), about.mVESKlabel->sizeHint().height()) << "the whole name shows";
  EXPECT_GE(about.mPoweredByVesk->y(), about.mVESKlabel->geometry().bottom());
  EXPECT_EQ(about.width(), 439);
  EXPECT_GE(about.height(), 556);
  EXPECT_FALSE(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                      Qt::WindowContextHelpButtonHint));
  // Without a branded logo the form's picture stays.
  EXPECT_FALSE(about.mLogo->pixmap().isNull());
  EXPECT_EQ(about.mLogo->maximumSize(), QSize(200, 131));
}

TEST_F(AboutDlgTest, AMemberWithoutServerVersionSeesNotKnownAndABrandedLogo)
{
  QTemporaryDir folder;
  QString const logoPath = folder.filePath("brand.png");
  QPixmap brand(120, 60);
  brand.fill(Qt::darkCyan);
  ASSERT_TRUE(brand.save(logoPath));
  SkillSet::MappLogoFile = logoPath.toUtf8().constData();

  AboutDlg about(nullptr, nullptr, true, AboutDlg::kWindowFlags);
  saveScreenshot(about, "about-branded");
  EXPECT_EQ(about.mServerVersion->text(), "Server Version: not known") << "not the date of time 0";
  EXPECT_EQ(about.mLogo->minimumSize(), QSize(120, 60));
  EXPECT_EQ(about.mLogo->maximumSize(), QSize(120, 60));
}

TEST_F(AboutDlgTest, ATallNameGrowsTheBoxAndMovesWhatLiesBelow)
{
  MemberProfile::SetOption(session, "jo", nullptr, VeskserverComm::kServerVersion, SmartData(uint32_t(0)));
  SkillSet::MappNameAsHTML = "<b><span style=\"font-size:72pt\">Vesk</span></b>";
  AboutDlg about(nullptr, nullptr, true, AboutDlg::kWindowFlags);
  saveScreenshot(about, "tall-name");

  int const grown = about.height() - 556;
  EXPECT_GT(grown, 0);
  EXPECT_EQ(about.mVESKlabel->height(), about.mVESKlabel->sizeHint().height());
  EXPECT_EQ(about.mPoweredByVesk->y(), 72 + grown) << "moved down by what the name grew";
  EXPECT_EQ(about.mOKbutton->geometry().bottom(), 522 + 24 + grown);
  EXPECT_EQ(about.minimumSize(), about.maximumSize()) << "still of fixed size";
  EXPECT_EQ(about.mServerVersion->text(), "Server Version: not known") << "a version of 0 is none";
}

TEST_F(AboutDlgTest, OkClosesTheBoxRunThroughTheModalHookAndDeletesIt)
{
  QPointer<AboutDlg> about = new AboutDlg(nullptr, nullptr, true, AboutDlg::kWindowFlags);
  about->setAttribute(Qt::WA_DeleteOnClose);
  bool shown = false;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    shown = true;
    saveScreenshot(dialog, "about-running");
    static_cast<AboutDlg&>(dialog).mOKbutton->click();
  });
  ModalQuestion::Run(about.data());
  EXPECT_TRUE(shown);
  EXPECT_TRUE(about.isNull());
}
