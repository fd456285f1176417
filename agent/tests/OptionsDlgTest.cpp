#include "agent/AutostartEntry.h"
#include "agent/OptionsDlg.h"
#include "skillsdk/tests/SkillSetTestSupport.h"

#include "controls/QtMetalStyle.h"
#include "session/AgentProfile.h"
#include "utility/FileFP.h"
#include "windows/DesktopEntry.h"
#include "windows/PReg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace
{
// A skill set that keeps the events it is told, with their data as a number (or the name format).
class EventRecorderSkillSet : public SkillSet
{
public:
  std::vector<std::pair<int, std::string>> events;

  void handleEvent(Event event, void const* data) override
  {
    if (event == kNameFormatChanged)
      events.emplace_back(event, static_cast<XString const*>(data)->getConst());
    else
      events.emplace_back(event, std::to_string(reinterpret_cast<intptr_t>(data)));
  }
};

// The registry and the autostart folder of the whole test program live below one temporary
// XDG configuration folder, set before the registry is first opened.
std::string const& optionsConfigHome()
{
  static QTemporaryDir const folder;
  static std::string const path = [] {
    std::string const made = folder.path().toStdString();
    ::setenv("XDG_CONFIG_HOME", made.c_str(), 1);
    return made;
  }();
  return path;
}

class OptionsDlgTest : public MemberStateTest
{
protected:
  void SetUp() override
  {
    optionsConfigHome();
    MemberStateTest::SetUp();
    manager.addFirst(&recorder);
    PReg::DeleteValue(AgentProfile::kRunPath);
    PReg::DeleteValue(AgentProfile::kDoNotRunPath);
    AutostartEntry::Remove();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  }

  void TearDown() override
  {
    while (manager.getLength() > 0)
      manager.removeAt(0);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    MemberStateTest::TearDown();
  }

  // Opens the dialog through the modal hook; act works it, then OK (or Cancel) is pressed.
  int runOptions(std::function<void(OptionsDlg&)> const& act, bool ok = true, char const* shot = "options")
  {
    OptionsDlg dialog(&session, &manager, "jo");
    ModalQuestion::SetDialogAnswerer([&](QDialog&) {
      saveScreenshot(dialog, shot);
      if (act)
        act(dialog);
      if (ok)
        dialog.OKbutton->click();
      else
        dialog.CancelButton->click();
    });
    int const result = ModalQuestion::Run(&dialog);
    ModalQuestion::SetDialogAnswerer(nullptr);
    return result;
  }

  SmartData option(char const* name) { return MemberProfile::GetOption(session, "jo", nullptr, name, nullptr); }

  static std::string registryText(char const* path)
  {
    XString out;
    return PReg::GetValue(path, out, nullptr) ? std::string(out.getConst()) : std::string("<none>");
  }

  SkillSetManager manager;
  EventRecorderSkillSet recorder;
};
} // namespace

TEST_F(OptionsDlgTest, OkWithoutChangesRewritesTheStoresAndSendsNoEvent)
{
  MemberProfile::SetOption(session, "jo", nullptr, MemberProfile::kNameFormat, SmartData(MemberProfile::kNameFormats[2]));
  ASSERT_EQ(runOptions([](OptionsDlg& dialog) {
              EXPECT_FALSE(dialog.mCharacterGroupBox->isVisible());
              EXPECT_FALSE(dialog.mRunAtStartupCheckBox->isChecked());
              EXPECT_TRUE(dialog.mShowSelectDestDlgCheckBox->isChecked());
              EXPECT_TRUE(dialog.mNativeFileDialogCheckBox->isChecked());
              EXPECT_EQ(dialog.mNameFormatComboBox->currentIndex(), 2);
              EXPECT_EQ(dialog.mGfxQualitySlider->value(), 1);
              EXPECT_EQ(dialog.mDateFormatComboBox->count(), 5);
              EXPECT_EQ(dialog.mVeskAppearsComboBox->currentIndex(), 2);
            }),
            QDialog::Accepted);
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_EQ(registryText(AgentProfile::kRunPath), "<none>");
  EXPECT_EQ(registryText(AgentProfile::kDoNotRunPath), std::string(FileFP::GetAppPath().getConst()));
  EXPECT_TRUE(option(MemberProfile::kShowSelectDestination).getBoolean());
  EXPECT_TRUE(option(MemberProfile::kUseNativeFileDialog).getBoolean());
  EXPECT_EQ(AgentProfile::GetCharacterAppear(session, "jo"), 2u);
}

TEST_F(OptionsDlgTest, RunAtStartupWritesTheRegistryAndTheAutostartEntryAndUncheckingRemovesThem)
{
  runOptions([](OptionsDlg& dialog) { dialog.mRunAtStartupCheckBox->setChecked(true); });
  std::string const program = FileFP::GetAppPath().getConst();
  EXPECT_EQ(registryText(AgentProfile::kRunPath), program);
  EXPECT_EQ(registryText(AgentProfile::kDoNotRunPath), "<none>");
  QFile entry(QString::fromStdString(optionsConfigHome() + "/autostart/Veskoffice.desktop"));
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  QByteArray const text = entry.readAll();
  entry.close();
  EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
  DesktopEntry read;
  ASSERT_TRUE(DesktopEntry::Parse(text.toStdString(), read));
  EXPECT_EQ(read.arguments(std::string()), std::vector<std::string>{program}) << text.constData();

  runOptions([](OptionsDlg& dialog) {
    EXPECT_TRUE(dialog.mRunAtStartupCheckBox->isChecked());
    dialog.mRunAtStartupCheckBox->setChecked(false);
  });
  EXPECT_EQ(registryText(AgentProfile::kRunPath), "<none>");
  EXPECT_EQ(registryText(AgentProfile::kDoNotRunPath), program);
  EXPECT_FALSE(AutostartEntry::Exists());
}

TEST_F(OptionsDlgTest, TheAutostartEntryStartsTheProgramByItsPathWhateverItHolds)
{
  for (char const* path :
       {"/opt/Vesk Agent/Veskoffice", "/a\"b$c`d\\e", "/opt/100%/Veskoffice", "/opt/%f/Veskoffice"}) {
    AutostartEntry::Write(path);
    DesktopEntry read;
    ASSERT_TRUE(DesktopEntry::Read(AutostartEntry::GetPath().getConst(), read)) << path;
    EXPECT_EQ(read.arguments(std::string()), std::vector<std::string>{path}) << read.exec;
  }
  AutostartEntry::Remove();
}

TEST_F(OptionsDlgTest, ChangesAreStoredAndAnnouncedOnce)
{
  bool const big = MemberProfile::GetShowBigToolbars(session, "jo");
  int const date = MemberProfile::GetTimeFormatA(session, "jo");
  runOptions(
    [&](OptionsDlg& dialog) {
      dialog.mBigToolbarsCheckBox->setChecked(!big);
      dialog.mDateFormatComboBox->setCurrentIndex((date + 1) % 5);
      dialog.mNameFormatComboBox->setCurrentIndex(6);
      dialog.mGfxQualitySlider->setValue(0);
      dialog.mNativeFileDialogCheckBox->setChecked(false);
    },
    true, "options-changed");
  using Events = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(recorder.events, (Events{{SkillSet::kToolbarSizeChanged, "0"},
                                     {SkillSet::kTimeFormatChanged, std::to_string((date + 1) % 5)},
                                     {SkillSet::kNameFormatChanged, MemberProfile::kNameFormats[6]},
                                     {SkillSet::kGraphicsQualityChanged, "0"}}));
  EXPECT_EQ(MemberProfile::GetShowBigToolbars(session, "jo"), !big);
  EXPECT_EQ(MemberProfile::GetTimeFormatA(session, "jo"), (date + 1) % 5);
  EXPECT_STREQ(option(MemberProfile::kNameFormat).getString(), MemberProfile::kNameFormats[6]);
  EXPECT_EQ(option(MemberProfile::kGraphicsQuality).getUint16(), 0);
  EXPECT_FALSE(option(MemberProfile::kUseNativeFileDialog).getBoolean());
  EXPECT_EQ(QApplication::style()->name().toLower(), "windows");

  // Back to High: the metal style at once.
  recorder.events.clear();
  runOptions([](OptionsDlg& dialog) { dialog.mGfxQualitySlider->setValue(1); });
  EXPECT_EQ(recorder.events, (Events{{SkillSet::kGraphicsQualityChanged, "1"}}));
  EXPECT_NE(dynamic_cast<QtMetalStyle*>(QApplication::style()), nullptr);
}

TEST_F(OptionsDlgTest, UnknownNameFormatSelectsTheFirstAndOkStoresIt)
{
  MemberProfile::SetOption(session, "jo", nullptr, MemberProfile::kNameFormat, SmartData("#Title# #LastName#"));
  runOptions([](OptionsDlg& dialog) { EXPECT_EQ(dialog.mNameFormatComboBox->currentIndex(), 0); });
  using Events = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(recorder.events, (Events{{SkillSet::kNameFormatChanged, "#LastName#, #FirstName#"}}));
  EXPECT_STREQ(option(MemberProfile::kNameFormat).getString(), "#LastName#, #FirstName#");
}

TEST_F(OptionsDlgTest, CancelStoresNothing)
{
  runOptions(
    [](OptionsDlg& dialog) {
      dialog.mRunAtStartupCheckBox->setChecked(true);
      dialog.mShowSelectDestDlgCheckBox->setChecked(false);
    },
    false);
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_EQ(registryText(AgentProfile::kRunPath), "<none>");
  EXPECT_FALSE(AutostartEntry::Exists());
  EXPECT_EQ(option(MemberProfile::kShowSelectDestination).getType(), SmartData::None);
}

TEST_F(OptionsDlgTest, ARunValueThatCannotBeStoredIsAnErrorNotASilentLoss)
{
  // The registry's file replaced by a folder that is not empty: no write can take its place.
  PReg::SetValue(AgentProfile::kDoNotRunPath, "x", false);
  std::string const registry = optionsConfigHome() + "/Vesk/registry";
  std::string const aside = registry + ".aside";
  ASSERT_EQ(std::rename(registry.c_str(), aside.c_str()), 0);
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(registry + "/blocker")));

  OptionsDlg dialog(&session, &manager, "jo");
  saveScreenshot(dialog, "options-unwritable");
  dialog.mRunAtStartupCheckBox->setChecked(true);
  EXPECT_THROW(dialog.accept(), XException);
  EXPECT_FALSE(AutostartEntry::Exists());

  QDir(QString::fromStdString(registry)).removeRecursively();
  ASSERT_EQ(std::rename(aside.c_str(), registry.c_str()), 0);
}
