#include "windows/FilePath.h"

#include "platform/modal/ModalQuestion.h"
#include "tests/support/TestFolder.h"
#include "utility/XStringList.h"
#include "windows/ProgressReporter.h"
#include "windows/tests/GorstanTestSupport.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <thread>

namespace
{

FilePath pathOf(char const* text)
{
  FilePath path;
  path = text;
  return path;
}

} // namespace

TEST(FilePathEditing, RemovingComponents)
{
  struct Case
  {
    char const* path;
    bool (FilePath::*operation)();
    bool result;
    char const* after;
  } const cases[] = {
    {"C:\\", &FilePath::RemoveDirectoryA, false, "C:"},
    {"/home/ann/docs/", &FilePath::RemoveDirectoryA, true, "/home/ann"},
    {"/home/ann/docs", &FilePath::RemoveDirectoryA, true, "/home/ann"},
    {"report.doc", &FilePath::RemoveFilename, true, ""},
    {"/home/ann/report.doc", &FilePath::RemoveFilename, true, "/home/ann/"},
    {"/home/ann/", &FilePath::RemoveFilename, false, "/home/ann/"},
    {"/home/v1.2/report", &FilePath::RemoveExtension, true, "/home/v1"},
    {"/home/ann/report", &FilePath::RemoveExtension, false, "/home/ann/report"},
    {"a.tar.gz", &FilePath::RemoveExtension, true, "a.tar"},
  };
  for (Case const& c : cases) {
    FilePath path = pathOf(c.path);
    EXPECT_EQ((path.*c.operation)(), c.result) << c.path;
    EXPECT_STREQ(path, c.after) << c.path;
  }
}

TEST(FilePathEditing, NamesAndExtensions)
{
  FilePath path = pathOf("/home/ann/Report.Doc");
  XString out;
  path.GetExtension(out);
  EXPECT_STREQ(out, "Doc");
  EXPECT_TRUE(path.HasExtension("DOC"));
  EXPECT_FALSE(path.HasExtension("txt"));
  path.GetFilename(out);
  EXPECT_STREQ(out, "Report.Doc");
  EXPECT_EQ(path.GetFilenameLength(), 10);
  path.SetExtension("pdf");
  EXPECT_STREQ(path, "/home/ann/Report.pdf");

  FilePath folder = pathOf("/home/ann");
  folder.AddFilename("x.txt");
  EXPECT_STREQ(folder, "/home/ann/x.txt");
  folder.EncloseInQuotes();
  EXPECT_STREQ(folder, "\"/home/ann/x.txt\"");
}

TEST(FilePathEditing, SafePathsKeepToOneFolder)
{
  FilePath path;
  path.MakeSafePath("Plan (draft) v2.1, final!.doc", "/home/ann/docs/old.doc", "pdf");
  EXPECT_STREQ(path, "/home/ann/docs/Plandraftv21finaldoc.pdf");
  // A name cannot climb out of the folder, whatever separators it holds.
  path.MakeSafePath("..\\..\\etc/passwd", "/home/ann/docs/", nullptr);
  EXPECT_STREQ(path, "/home/ann/docs/etcpasswd");
  path.MakeSafePath(std::string(300, 'a').c_str(), nullptr, nullptr);
  EXPECT_EQ(path.getLength(), 255u);
}

TEST(FilePathFiles, OpeningListingAndWatching)
{
  std::string folder = TestFolder::make("files");
  TestFolder::writeFile(folder + "/b.txt", "b");
  TestFolder::writeFile(folder + "/a.txt", "a");
  ::mkdir((folder + "/sub").c_str(), 0700);

  EXPECT_TRUE(pathOf((folder + "/a.txt").c_str()).CanOpen());
  EXPECT_FALSE(pathOf(folder.c_str()).CanOpen()) << "a folder is no file";
  EXPECT_FALSE(pathOf("").CanOpen());

  XStringList files;
  EXPECT_TRUE(pathOf(folder.c_str()).GetSubFiles(files));
  XString joined;
  files.cat(joined, ',');
  EXPECT_STREQ(joined, "a.txt,b.txt,");
  EXPECT_FALSE(pathOf((folder + "/missing").c_str()).GetSubFiles(files));

  std::string later = folder + "/later.txt";
  FilePath watched = pathOf(later.c_str());
  EXPECT_FALSE(watched.Watch(0, nullptr));
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    TestFolder::writeFile(later, "done");
  });
  EXPECT_TRUE(watched.Watch(60, nullptr));
  writer.join();
}

TEST(FilePathFiles, WatchEndsWhenTheProgressWindowIsCancelled)
{
  ensureApplication();
  ProgressReporter progress;
  progress.displayDlg(nullptr, "Waiting for the scan", nullptr);
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QProgressDialog*>(widget))
      QTimer::singleShot(150, dialog, &QProgressDialog::cancel);
  FilePath never = pathOf((TestFolder::make("watch") + "/never.txt").c_str());
  EXPECT_FALSE(never.Watch(600, &progress));
  EXPECT_TRUE(progress.cancelPressed());
}

TEST(FilePathDialogs, FolderChoiceAndFileSelection)
{
  ensureApplication();
  FilePath path = pathOf("/kept");
  // Headless and unanswered: no folder is chosen and nothing waits.
  EXPECT_FALSE(path.BrowseForDirectory("Choose"));
  EXPECT_STREQ(path, "/kept");

  QString asked;
  ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
    asked = question.caption;
    ModalQuestion::Answer answer;
    answer.folder = "/chosen/folder";
    return answer;
  });
  EXPECT_TRUE(path.BrowseForDirectory("Choose the export folder"));
  ModalQuestion::SetAnswerer(nullptr);
  EXPECT_EQ(asked, "Choose the export folder");
  EXPECT_STREQ(path, "/chosen/folder");

  EXPECT_FALSE(path.BrowseForFile(false, "Open", "*.imx"));
  EXPECT_STREQ(path, "/chosen/folder");
  EXPECT_TRUE(path.BrowseForFiles(false, "Open", "*.imx", nullptr, nullptr, nullptr, true, nullptr).isEmpty());
}

TEST(FilePathFolders, ProgramAndSettingsFolders)
{
  FilePath path;
  path.SetToAppPath();
  EXPECT_TRUE(path.CanOpen());
  EXPECT_TRUE(std::string(path.getConst()).ends_with("/GorstanTests"));
  path.SetToWindowsDir();
  EXPECT_STREQ(path, std::getenv("XDG_CONFIG_HOME"));
}
