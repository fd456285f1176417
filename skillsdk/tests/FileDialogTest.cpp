/*
 * Opens each kind of file dialog through FileDialog's static functions and checks both how it was
 * set up and what comes back. An answerer steps in while the dialog shows: it records mode,
 * filters and folder in the fixture, then picks files or cancels. Most checks are made with the
 * option for the desktop's dialog switched on and off. The answerer has to be set before the
 * function is called, because the call returns after the dialog has ended.
 */
#include "skillsdk/FileDialog.h"
#include "skillsdk/tests/SkillSetTestSupport.h"

#include "tests/support/TestFolder.h"

#include <QDir>
#include <QFileDialog>

#include <string>
#include <vector>

namespace
{
class FileDialogTest : public MemberStateTest
{
protected:
  void SetUp() override
  {
    MemberStateTest::SetUp();
    folder = QString::fromStdString(TestFolder::make("files"));
    // The files really exist, because the open dialogs run in modes that accept existing files
    // alone.
    TestFolder::writeFile((folder + "/a.imx").toStdString(), "a");
    TestFolder::writeFile((folder + "/b.imx").toStdString(), "b");
  }

  void TearDown() override
  {
    // Answerers here capture the fixture or a test's local variables by reference, so one left in
    // place would point at objects already gone.
    ModalQuestion::SetDialogAnswerer(nullptr);
    MemberStateTest::TearDown();
  }

  // Writes the member's option itself, so that the dialogs pick up the choice in the way they do
  // in the program.
  void useNative(bool on) { MemberProfile::SetOption(session, "jo", nullptr, "UseNativeFileDialog", SmartData(on)); }

  // Records what the dialog showed, then picks `files` (cancels when there are none).
  void answer(QStringList const& files, char const* shot)
  {
    // The list of files is copied, as the answerer runs after this function has returned, and the
    // same answer serves each dialog until it is replaced.
    ModalQuestion::SetDialogAnswerer([this, files, shot](QDialog& dialog) {
      auto& fileDialog = dynamic_cast<QFileDialog&>(dialog);
      saveScreenshot(dialog, shot);
      // Read before the dialog ends and kept in the fixture, since the dialog is out of the test's
      // reach once the static function has returned.
      native = !fileDialog.testOption(QFileDialog::DontUseNativeDialog);
      directory = QDir(fileDialog.directory()).absolutePath();
      nameFilters = fileDialog.nameFilters();
      shownFilter = fileDialog.selectedNameFilter();
      mode = fileDialog.fileMode();
      if (files.isEmpty()) {
        dialog.reject();
        return;
      }
      // Several files go into the dialog as one line of quoted names parted by spaces, as in
      // "a.imx" "b.imx"; a single path is given without quotes.
      QStringList quoted;
      for (QString const& file : files)
        quoted << '"' + file + '"';
      fileDialog.selectFile(quoted.size() == 1 ? files.first() : quoted.join(' '));
      dialog.accept();
    });
  }

  QString folder;
  bool native = false;
  QString directory;
  QStringList nameFilters;
  QString shownFilter;
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
};
} // namespace

TEST_F(FileDialogTest, TheOptionChoosesTheDesktopsDialogOrQts)
{
  EXPECT_TRUE(FileDialog::GetUseNativeFileDialog()) << "missing, the option is on";
  answer({folder + "/a.imx"}, "native-open");
  // Goes in as the filter to preselect and comes back as the filter chosen.
  QString chosen = "Messages (*.imx)";
  EXPECT_EQ(FileDialog::GetOpenFileNameA(folder, "All (*);;Messages (*.imx)", nullptr, "open", "Import", &chosen),
            folder + "/a.imx");
  EXPECT_TRUE(native);
  EXPECT_EQ(mode, QFileDialog::ExistingFile);
  EXPECT_EQ(chosen, "Messages (*.imx)") << "the desktop's dialog reports the filter chosen";

  // Stored before the next call, with no restart in between: the option is looked up again for
  // each dialog.
  useNative(false);
  EXPECT_FALSE(FileDialog::GetUseNativeFileDialog());
  answer({folder + "/a.imx", folder + "/b.imx"}, "qt-open-several");
  chosen = "Messages (*.imx)";
  QStringList const files =
    FileDialog::GetOpenFileNames("All (*);;Messages (*.imx)", folder, nullptr, "open", "Attach", &chosen);
  EXPECT_EQ(files, (QStringList{folder + "/a.imx", folder + "/b.imx"}));
  EXPECT_FALSE(native);
  EXPECT_EQ(directory, folder) << "the several-file dialog starts in dir";
  EXPECT_EQ(nameFilters, (QStringList{"All (*)", "Messages (*.imx)"}));
  EXPECT_EQ(shownFilter, "Messages (*.imx)") << "the preselected filter is shown";
  EXPECT_EQ(mode, QFileDialog::ExistingFiles);

  // The file does not exist yet, and a save dialog has to accept it; that is why the mode is
  // AnyFile and not ExistingFile.
  answer({folder + "/new.imx"}, "qt-save");
  EXPECT_EQ(FileDialog::GetSaveFileNameA(folder + "/new.imx", "Messages (*.imx)", nullptr, "save", "Export"),
            folder + "/new.imx");
  EXPECT_EQ(mode, QFileDialog::AnyFile);
}

TEST_F(FileDialogTest, EveryDialogShownIsTheProgramsOwn)
{
  for (bool on : {true, false}) {
    useNative(on);
    std::vector<std::string> shown;
    ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
      // A dialog of another class is recorded under its own class name, so a failure says which
      // dialog was shown instead.
      shown.push_back(dynamic_cast<FileDialog*>(&dialog) ? "FileDialog" : dialog.metaObject()->className());
      dialog.reject();
    });
    FileDialog::GetOpenFileNameA(folder);
    FileDialog::GetOpenFileNames(QString(), folder);
    FileDialog::GetSaveFileNameA(folder);
    FileDialog::GetExistingDirectory(folder);
    // Four entries, one for each call above; a function that showed no dialog would make the list
    // shorter.
    EXPECT_EQ(shown, std::vector<std::string>(4, "FileDialog")) << (on ? "the desktop's" : "Qt's");
  }
}

TEST_F(FileDialogTest, CancellingGivesNothing)
{
  for (bool on : {true, false}) {
    useNative(on);
    answer({}, on ? "cancel-native" : "cancel-qt");
    // A null string, not merely an empty one, is what tells the caller that the member cancelled.
    EXPECT_TRUE(FileDialog::GetOpenFileNameA(folder).isNull());
    EXPECT_TRUE(FileDialog::GetOpenFileNames(QString(), folder).isEmpty());
    EXPECT_TRUE(FileDialog::GetSaveFileNameA(folder).isNull());
    EXPECT_TRUE(FileDialog::GetExistingDirectory(folder).isNull());
  }
}

TEST_F(FileDialogTest, TheFolderChooserShowsFoldersOnlyAndGivesTheFolderChosen)
{
  // Made beforehand, since the chooser picks among existing folders.
  QDir(folder).mkdir("inbox");
  bool foldersOnly = false;
  bool resolves = false;
  QString name;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto& fileDialog = dynamic_cast<QFileDialog&>(dialog);
    saveScreenshot(dialog, "folder-chooser");
    mode = fileDialog.fileMode();
    foldersOnly = fileDialog.testOption(QFileDialog::ShowDirsOnly);
    // Symbolic links are resolved by default, so the check is that the option against it was not
    // set.
    resolves = !fileDialog.testOption(QFileDialog::DontResolveSymlinks);
    name = fileDialog.objectName();
    fileDialog.selectFile(folder + "/inbox");
    dialog.accept();
  });
  // The start folder is left empty, so the path returned comes from the selection alone.
  EXPECT_EQ(FileDialog::GetExistingDirectory(QString(), nullptr, "save file dialog", "Choose"), folder + "/inbox");
  EXPECT_EQ(mode, QFileDialog::Directory);
  EXPECT_TRUE(foldersOnly);
  EXPECT_TRUE(resolves);
  EXPECT_EQ(name, "save file dialog");
}
