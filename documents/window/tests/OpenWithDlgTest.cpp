// The open-with dialog over desktop entries of the test's own data folders: the applications it
// lists and in which order, a program that starts on the file through its argument vector (a
// recording script, with a file name full of quotes and blanks), one that fails to start, the
// default that the next open of such a file then takes, the chooser hook of the local copies, other
// programs (one whose path holds a blank too), and the list of running programs.
#include "documents/transfer/ProgramChooser.h"
#include "documents/transfer/QtFileInfo.h"
#include "documents/window/OpenWithDlg.h"
#include "documents/window/ProgramListDlg.h"

#include "controls/LegacyListView.h"
#include "controls/LegacyListViewItem.h"
#include "objectwidgets/SmartListView.h"
#include "skillsdk/tests/SkillSetTestSupport.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/XProcess.h"
#include "utility/XStringList.h"
#include "windows/DesktopEntry.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Words = std::vector<std::string>;

class OpenWithDlgTest : public SkillSetDatabaseTest
{
protected:
  void SetUp() override
  {
    SkillSetDatabaseTest::SetUp();
    rememberMember();
    for (char const* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "VESK_TEST_VALUE"}) {
      char const* value = std::getenv(name);
      saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    user = TestFolder::make("open-with-user");
    system = TestFolder::make("open-with-system");
    setenv("XDG_DATA_HOME", user.c_str(), 1);
    // The system's folders stay for its MIME database; its applications are not the test's.
    setenv("XDG_DATA_DIRS", (system + ":/usr/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", TestFolder::make("open-with-config").c_str(), 1);
    folder = TestFolder::make("open-with-files");
    recorder = script("/recorder.sh");
  }

  // A program that writes its arguments, one a line, to its own path and ".log".
  std::string script(std::string const& name)
  {
    std::string const path = folder + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    TestFolder::writeFile(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.log\"\n");
    QFile::setPermissions(QString::fromStdString(path), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    return path;
  }

  void TearDown() override
  {
    for (auto const& [name, value] : saved) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    SkillSetDatabaseTest::TearDown();
  }

  void entry(std::string const& base, std::string const& file, std::string const& body)
  {
    std::filesystem::create_directories(base + "/applications");
    TestFolder::writeFile(base + "/applications/" + file, "[Desktop Entry]\nType=Application\n" + body);
  }

  // The usual entries: a text editor (the recording script), a viewer for every type, a second
  // "Viewer", a hidden one and one that cannot start.
  void standardEntries()
  {
    entry(system, "viewer.desktop", "Name=Viewer\nExec=view %f\n");
    entry(system, "viewer2.desktop", "Name=Viewer\nExec=view2 %f\n");
    entry(system, "secret.desktop", "Name=Secret\nExec=secret %f\nNoDisplay=true\n");
    entry(system, "texteditor.desktop",
          "Name=Text Editor\nMimeType=text/plain;\nExec=" + DesktopEntry::ExecArgument(recorder) + " --open %f\n");
    entry(user, "missing.desktop", "Name=Missing Program\nExec=/nonexistent/vesk-program %f\n");
  }

  // The rows of the test's own applications, in order.
  static Words rows(OpenWithDlg& dialog)
  {
    Words const own{"Text Editor", "Missing Program", "Viewer", "Secret", "record"};
    Words texts;
    for (LegacyListViewItem* row = dialog.mAppListView->firstChild(); row; row = row->itemBelow())
      if (std::find(own.begin(), own.end(), row->text(0).toStdString()) != own.end())
        texts.push_back(row->text(0).toStdString());
    return texts;
  }

  static void choose(OpenWithDlg& dialog, char const* name)
  {
    LegacyListViewItem* const row = dialog.mAppListView->findItem(QString::fromUtf8(name), 0);
    ASSERT_NE(row, nullptr) << name;
    dialog.mAppListView->setSelected(row, true);
  }

  std::string file(std::string const& name)
  {
    std::string const path = folder + "/" + name;
    TestFolder::writeFile(path, "hello\n");
    return path;
  }

  // The program that the next open of the file takes: the desktop's default for its type.
  static std::string nextProgramFor(std::string const& path)
  {
    QString const command = QtFileInfo::GetExecutable(QString::fromStdString(path));
    XStringList const words = XProcess::SplitCommandLine(command.toUtf8().constData());
    return words.getLength() == 0 ? "<none>" : words.getAtIndex(0);
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  std::string user;
  std::string system;
  std::string folder;
  std::string recorder;
};

} // namespace

TEST_F(OpenWithDlgTest, ListsTheDesktopsApplicationsThoseOfTheFilesTypeFirst)
{
  standardEntries();
  OpenWithDlg dialog(QString::fromStdString(file("notes.txt")));
  EXPECT_EQ(rows(dialog), (Words{"Text Editor", "Missing Program", "Viewer"}));
  EXPECT_EQ(dialog.mClickTextLabel->text(),
            "Click the program you want to use to open 'notes.txt'.\nIf the program is not listed, click Other.\n");
  EXPECT_TRUE(dialog.mDescLineEdit->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.mDescLineEdit->text(), "txt");
  EXPECT_TRUE(dialog.mUseCheckBox->isChecked());
  EXPECT_FALSE(dialog.mOKButton->isEnabled());
  choose(dialog, "Viewer");
  EXPECT_TRUE(dialog.mOKButton->isEnabled());
  dialog.show();
  saveScreenshot(dialog, "open-with");

  // Without an extension there is no type to describe or register.
  OpenWithDlg bare(QString::fromStdString(file("README")));
  EXPECT_FALSE(bare.mDescLineEdit->isVisibleTo(&bare));
  EXPECT_FALSE(bare.mDescTextLabel->isVisibleTo(&bare));
  EXPECT_FALSE(bare.mUseCheckBox->isEnabled());
}

TEST_F(OpenWithDlgTest, StartsTheProgramOnTheFileNameIntactAndReportsOneThatCannotStart)
{
  standardEntries();
  std::string const hostile = file("it's a \"quoted\" $HOME `x`; name.txt");
  OpenWithDlg dialog(QString::fromStdString(hostile));
  dialog.mUseCheckBox->setChecked(false);

  choose(dialog, "Missing Program");
  dialog.onOKClicked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Error");
  EXPECT_NE(asked[0].text.find("/nonexistent/vesk-program"), std::string::npos);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(dialog.getSelectedApplication().isNull());

  choose(dialog, "Text Editor");
  dialog.onOKClicked();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  std::string const log = recorder + ".log";
  ASSERT_TRUE(runEventsUntil([&] { return TestFolder::exists(log) && !TestFolder::readFile(log).empty(); }));
  EXPECT_EQ(TestFolder::readFile(log), "--open\n" + hostile + "\n");
  // Nothing was registered.
  EXPECT_FALSE(TestFolder::exists(std::string(std::getenv("XDG_CONFIG_HOME")) + "/mimeapps.list"));
}

TEST_F(OpenWithDlgTest, SelectApplicationRegistersTheDefaultAndAnswersTheHook)
{
  standardEntries();
  std::string const notes = file("notes.txt");
  ModalQuestion::SetDialogAnswerer([](QDialog& shown) {
    auto& dialog = dynamic_cast<OpenWithDlg&>(shown);
    choose(dialog, "Text Editor");
    dialog.mDescLineEdit->setText("Plain notes");
    dialog.mOKButton->click();
  });
  // The copies that the desktop opens with no program ask the dialog.
  QString const command = ProgramChooser::SelectApplication(QString::fromStdString(notes));
  EXPECT_EQ(XProcess::SplitCommandLine(command.toUtf8().constData()).getLength(), 2u);
  EXPECT_EQ(XProcess::SplitCommandLine(command.toUtf8().constData()).getAtIndex(0), recorder);
  EXPECT_FALSE(TestFolder::exists(recorder + ".log"));
  EXPECT_EQ(nextProgramFor(file("more notes.txt")), recorder);

  // Cancel and OK without a row choose nothing and register nothing.
  ModalQuestion::SetDialogAnswerer([](QDialog& shown) { dynamic_cast<OpenWithDlg&>(shown).mCancelButton->click(); });
  EXPECT_TRUE(OpenWithDlg::SelectApplication(QString::fromStdString(file("b.csv"))).isNull());
  ModalQuestion::SetDialogAnswerer([](QDialog& shown) { dynamic_cast<OpenWithDlg&>(shown).onOKClicked(); });
  EXPECT_TRUE(OpenWithDlg::SelectApplication(QString::fromStdString(file("c.csv"))).isNull());
  EXPECT_EQ(TestFolder::readFile(std::string(std::getenv("XDG_CONFIG_HOME")) + "/mimeapps.list").find("text/csv"),
            std::string::npos);
}

TEST_F(OpenWithDlgTest, OtherProgramsJoinOnceByTheirBaseName)
{
  standardEntries();
  OpenWithDlg dialog(QString::fromStdString(file("data.vesktype")));
  std::string const program = script("/tools/record.sh");
  std::string chosen = program;
  ModalQuestion::SetDialogAnswerer([&chosen](QDialog& shown) {
    auto& files = dynamic_cast<QFileDialog&>(shown);
    EXPECT_EQ(files.windowTitle(), "Select one program to use");
    files.selectFile(QString::fromStdString(chosen));
    shown.accept();
  });
  dialog.onOtherClicked();
  EXPECT_EQ(rows(dialog), (Words{"Text Editor", "Missing Program", "Viewer", "record"}));
  EXPECT_EQ(dialog.mAppListView->selectedItem(), nullptr);
  // A second program of that base name changes nothing; a file that is no program is refused.
  chosen = script("/other/record.sh");
  dialog.onOtherClicked();
  chosen = file("plain.txt");
  dialog.onOtherClicked();
  EXPECT_EQ(rows(dialog), (Words{"Text Editor", "Missing Program", "Viewer", "record"}));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].text.find("is not a program"), std::string::npos);

  // The program chosen so starts on the file and becomes the new type's default.
  choose(dialog, "record");
  dialog.onOKClicked();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  std::string const log = program + ".log";
  ASSERT_TRUE(runEventsUntil([&] { return TestFolder::exists(log) && !TestFolder::readFile(log).empty(); }));
  EXPECT_EQ(TestFolder::readFile(log), folder + "/data.vesktype\n");
  EXPECT_FALSE(TestFolder::exists(folder + "/other/record.sh.log"));
  DesktopEntry registered;
  ASSERT_TRUE(DesktopEntry::FindDefault("application/x-vesktype", registered));
  EXPECT_EQ(registered.id, "vesk-vesktype.desktop");
  EXPECT_EQ(registered.arguments("x"), (Words{program, "x"}));
}

TEST_F(OpenWithDlgTest, AProgramWhosePathHoldsABlankStaysTheChoiceForItsType)
{
  // The system names a default for text files, as distributions do.
  entry(system, "distro-editor.desktop",
        "Name=Distribution Editor\nMimeType=text/plain;\nExec=" + DesktopEntry::ExecArgument(recorder) + " %f\n");
  TestFolder::writeFile(system + "/applications/mimeapps.list",
                        "[Default Applications]\ntext/plain=distro-editor.desktop;\n");
  std::string const program = script("/my tools/record.sh");
  OpenWithDlg dialog(QString::fromStdString(file("notes.txt")));
  ModalQuestion::SetDialogAnswerer([&program](QDialog& shown) {
    dynamic_cast<QFileDialog&>(shown).selectFile(QString::fromStdString(program));
    shown.accept();
  });
  dialog.onOtherClicked();
  choose(dialog, "record");
  ASSERT_TRUE(dialog.mUseCheckBox->isChecked());
  dialog.onOKClicked();
  std::string const log = program + ".log";
  ASSERT_TRUE(runEventsUntil([&] { return TestFolder::exists(log) && !TestFolder::readFile(log).empty(); }));
  std::filesystem::remove(log);

  // The next text file opens in it, asking nothing.
  std::string const next = file("next notes.txt");
  ASSERT_EQ(nextProgramFor(next), program);
  ASSERT_TRUE(ProgramChooser::OpenFile(QString::fromStdString(next)));
  ASSERT_TRUE(runEventsUntil([&] { return TestFolder::exists(log) && !TestFolder::readFile(log).empty(); }));
  EXPECT_EQ(TestFolder::readFile(log), next + "\n");
  EXPECT_TRUE(asked.empty());
}

TEST_F(OpenWithDlgTest, EnvironmentReferencesAreReplacedInOnePass)
{
  setenv("VESK_TEST_VALUE", "%VESK_TEST_VALUE%/x", 1);
  unsetenv("VESK_TEST_UNSET");
  struct Case
  {
    char const* text;
    char const* result;
  };
  for (Case const c : {Case{"%VESK_TEST_VALUE%\\notepad.exe", "%VESK_TEST_VALUE%/x\\notepad.exe"},
                       Case{"a%VESK_TEST_UNSET%b", "ab"}, Case{"100% sure", "100% sure"},
                       Case{"%VESK_TEST_VALUE%%VESK_TEST_VALUE%", "%VESK_TEST_VALUE%/x%VESK_TEST_VALUE%/x"},
                       Case{"", ""}})
    EXPECT_EQ(OpenWithDlg::replaceEnv(QString::fromUtf8(c.text)).toStdString(), c.result) << c.text;
}

TEST_F(OpenWithDlgTest, ProgramListShowsItsColumnsAndAnswers)
{
  ProgramListDlg dialog;
  EXPECT_EQ(dialog.objectName(), "ProgramListDlg");
  EXPECT_EQ(dialog.mProgramListView->columns(), 6);
  EXPECT_EQ(dialog.mProgramListView->columnText(5), "Open With");
  dialog.show();
  saveScreenshot(dialog, "program-list");
  dialog.onOKClicked();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  dialog.onCancelClicked();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
