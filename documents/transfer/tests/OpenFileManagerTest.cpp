// Opening a digital item in the desktop's program: the private local copy, the watch, the save
// back to the store, the unlock, and the unsaved-file list that follows the watches; and the whole
// way from the transfer dialog's fetch.
#include "documents/transfer/DigitalItemAccessDlg.h"
#include "documents/transfer/NowCheckedOutDlg.h"
#include "documents/transfer/NowCheckedOutItem.h"
#include "documents/transfer/QtFileInfo.h"
#include "messengerdata/Outbox.h"
#include "network/HTMLcontent.h"
#include "platform/nembry/IConnect.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/UntouchedFiles.h"
#include "documents/transfer/tests/OpenFileTestSupport.h"
#include "utility/FileFP.h"
#include "utility/Xcrc.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <sys/stat.h>
#include <utime.h>

namespace
{
std::string lines(std::initializer_list<std::string> each)
{
  std::string text;
  for (std::string const& line : each)
    text += line + "\n";
  return text;
}

// The program that writes the file has written its first whole line.
bool lineWritten(std::string const& file)
{
  return TestFolder::exists(file) && TestFolder::readFile(file).find('\n') != std::string::npos;
}

// Dates the file's modification seconds ago: it was fetched long before it changes.
void dateBack(std::string const& path, int seconds)
{
  time_t const then = time(nullptr) - seconds;
  struct utimbuf times{then, then};
  ASSERT_EQ(utime(path.c_str(), &times), 0);
}
} // namespace

class OpenFileManagerTest : public OpenFileTest
{
protected:
  // The fetched and locked document "note.txt" with a local copy of that content, dated back,
  // whose recorded CRC is that of the fetched content; a watch is then driven tick by tick.
  std::string prepareCopy(std::string const& fetched, std::string const& content)
  {
    QtProcess::kTimerInterval = 3600 * 1000;
    file("note.txt", fetched);
    fetch("note.txt");
    std::string const copy = copyOf("note.txt");
    QDir().mkpath(QString::fromStdString(copies + "/c1"));
    TestFolder::writeFile(copy, content);
    dateBack(copy, 100);
    OpenFileManager::Get().updateCRC(copy.c_str(), Xcrc().getCRC(fetched.c_str()));
    return copy;
  }

  std::string fileList() { return OpenFileManager::Get().getFileString().toStdString(); }
  uint32_t crcOf(std::string const& path) { return OpenFileManager::Get().getCRC(path.c_str()); }
};

TEST_F(OpenFileManagerTest, AnEditedCopyIsSavedBackThenUnlockedAndRemovedWhenTheProgramEnds)
{
  // The usual umask lets others into the folders it makes; the copies' folders keep them out.
  mode_t const usual = umask(022);
  struct RestoredUmask
  {
    mode_t mask;
    ~RestoredUmask() { umask(mask); }
  } const restored{usual};
  file("Letters~note.txt", "hello\n");
  open("Letters~note.txt");
  std::string const copy = copyOf("Letters~note.txt");
  EXPECT_EQ(copy, copies + "/c1/Letters/note.txt");

  // The editor runs on the copy, which only the member may read; its watch is listed.
  ASSERT_TRUE(runEventsUntil([&] { return !editor.runs().empty(); }));
  EXPECT_EQ(editor.runs(), copy + "\n");
  EXPECT_EQ(modeOf(copy), 0600u);
  EXPECT_EQ(modeOf(copies), 0700u);
  EXPECT_EQ(modeOf(copies + "/c1"), 0700u);
  EXPECT_EQ(modeOf(copies + "/c1/Letters"), 0700u);
  std::string const listed = fileList();
  std::string const program = QtFileInfo::AsCommandWord(QString::fromStdString(editor.program)).toStdString();
  EXPECT_EQ(listed.rfind(lines({"c1", program, copy}), 0), 0u) << listed;
  EXPECT_EQ(listed.substr(listed.size() - 2), "0\n");
  EXPECT_TRUE(captions().empty());

  // The editor's change reaches the store while it runs; the lock stays.
  ASSERT_TRUE(runEventsUntil([&] { return requests("updateDigitalItem") == 1; }));
  EXPECT_EQ(stored("Letters~note.txt"), "hello\nedited\n");
  EXPECT_EQ(store.lockOwner("c1", "Letters~note.txt"), "jo");
  EXPECT_EQ(postOffice.service().requestsFor("updateDigitalItem")[0].param("unlock"), "0");

  // Once it ends, the unchanged copy is released without another upload and removed.
  editor.letEnd();
  ASSERT_TRUE(runEventsUntil([&] { return fileList().empty(); }));
  EXPECT_FALSE(TestFolder::exists(copy));
  EXPECT_EQ(store.lockOwner("c1", "Letters~note.txt"), "");
  EXPECT_EQ(requests("updateDigitalItem"), 1u);
  EXPECT_EQ(requests("unlockDigitalItem"), 1u);
  EXPECT_EQ(crcOf(copy), 0u);
}

TEST_F(OpenFileManagerTest, AWatchUploadsOnlyChangesAndWaitsForTheFileToBeLetGo)
{
  std::string const copy = prepareCopy("one\n", "one\n");
  std::string const release = TestFolder::make("waiter") + "/release";
  QProcess program;
  runUntilReleased(program, release);
  DigitalFileAPI api(session, "jo", "s3cret");
  QtProcess watch(&program, QString::fromStdString(copy), false, false, "c1", "note.txt", &api, nullptr, nullptr);
  int ended = 0;
  QObject::connect(&watch, &QtProcess::processExited, [&] { ++ended; });
  ASSERT_TRUE(watch.start());
  watch.stopTimer();
  watch.setLastModified(QFileInfo(QString::fromStdString(copy)).lastModified());

  // Unchanged: the CRC matches the record, nothing is sent.
  watch.checkFileStatus();
  EXPECT_EQ(requests("updateDigitalItem"), 0u);
  // Changed: one upload; the next tick finds nothing new.
  TestFolder::writeFile(copy, "one\ntwo\n");
  watch.checkFileStatus();
  EXPECT_EQ(requests("updateDigitalItem"), 1u);
  watch.checkFileStatus();
  EXPECT_EQ(requests("updateDigitalItem"), 1u);
  EXPECT_EQ(OpenFileManager::Get().getCRC(copy.c_str()), Xcrc().getCRC("one\ntwo\n"));

  // The program ends while another one holds the file: the final save waits.
  std::string const holderRelease = release + "-holder";
  QProcess holder;
  runUntilReleased(holder, holderRelease, {"-x", QString::fromStdString(copy)});
  holder.start();
  ASSERT_TRUE(holder.waitForStarted());
  ASSERT_TRUE(runEventsUntil([&] { return QtFileInfo::IsFileLocked(QString::fromStdString(copy)); }));
  TestFolder::writeFile(release, "");
  ASSERT_TRUE(runEventsUntil([&] { return program.state() == QProcess::NotRunning; }));
  for (int tick = 0; tick < 3; ++tick)
    watch.checkFileStatus();
  EXPECT_TRUE(TestFolder::exists(copy));
  EXPECT_EQ(ended, 0);

  // Let go: the first free tick only counts, the second saves and releases.
  TestFolder::writeFile(holderRelease, "");
  ASSERT_TRUE(holder.waitForFinished());
  watch.checkFileStatus();
  EXPECT_TRUE(TestFolder::exists(copy));
  watch.checkFileStatus();
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(TestFolder::exists(copy));
  EXPECT_EQ(requests("updateDigitalItem"), 1u);
  EXPECT_EQ(store.lockOwner("c1", "note.txt"), "");
  EXPECT_EQ(stored("note.txt"), "one\ntwo\n");
}

TEST_F(OpenFileManagerTest, AFailedFinalSaveKeepsTheCopyAndTheLockAndSaysSo)
{
  std::string const copy = prepareCopy("one\n", "one\nchanged\n");
  store.answer("updateDigitalItem", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("", "503 Service Unavailable");
  });

  QProcess program;
  program.setProgram("true");
  DigitalFileAPI api(session, "jo", "s3cret");
  QtProcess watch(&program, QString::fromStdString(copy), false, false, "c1", "note.txt", &api, nullptr, nullptr);
  ASSERT_TRUE(watch.start());
  watch.stopTimer();
  ASSERT_TRUE(runEventsUntil([&] { return program.state() == QProcess::NotRunning; }));
  for (int tick = 0; tick < 4; ++tick)
    watch.checkFileStatus();
  EXPECT_EQ(requests("updateDigitalItem"), 3u);
  EXPECT_TRUE(TestFolder::exists(copy));
  EXPECT_EQ(TestFolder::readFile(copy), "one\nchanged\n");
  EXPECT_EQ(store.lockOwner("c1", "note.txt"), "jo");
  EXPECT_EQ(requests("unlockDigitalItem"), 0u);
  ASSERT_EQ(captions(), std::vector<std::string>{"Error"});
  EXPECT_NE(SkillSetDatabaseTest::asked[0].text.find("copy and its edit lock are kept"), std::string::npos);
}

TEST_F(OpenFileManagerTest, AnItemWithScriptOpensReadOnlyAndItsCopyGoesWithTheProgram)
{
  file("form.txt", "<script>\n", true);
  open("form.txt");
  std::string const copy = copyOf("form.txt");
  ASSERT_TRUE(runEventsUntil([&] { return !editor.runs().empty(); }));
  EXPECT_EQ(captions(), std::vector<std::string>{"Read Only File"});
  EXPECT_EQ(SkillSetDatabaseTest::asked[0].text, "This is a read only file. You cannot save any changes to it.");
  EXPECT_EQ(modeOf(copy), 0400u);
  EXPECT_EQ(crcOf(copy), 0u);
  EXPECT_FALSE(fileList().empty());

  editor.letEnd();
  ASSERT_TRUE(runEventsUntil([&] { return fileList().empty(); }));
  EXPECT_FALSE(TestFolder::exists(copy));
  EXPECT_EQ(requests("updateDigitalItem"), 0u);
}

TEST_F(OpenFileManagerTest, AnItemAlreadyOpenIsNotOpenedTwice)
{
  file("note.txt", "hello\n");
  open("note.txt");
  ASSERT_TRUE(runEventsUntil([&] { return !editor.runs().empty(); }));
  open("note.txt");
  EXPECT_EQ(captions(), std::vector<std::string>{"File Is Open"});
  EXPECT_EQ(SkillSetDatabaseTest::asked[0].text, "The file 'note.txt' is already open.");
  EXPECT_EQ(store.lockOwner("c1", "note.txt"), "jo");
  editor.letEnd();
  ASSERT_TRUE(runEventsUntil([&] { return fileList().empty(); }));
  EXPECT_EQ(editor.runs(), copyOf("note.txt") + "\n");
}

TEST_F(OpenFileManagerTest, WithoutAProgramTheDesktopsChooserOpensTheCopyOrNothingDoes)
{
  std::string const content("\x01\x02\x03\xff", 4);
  std::string const opener = writeFakeProgram(TestFolder::make("opener"), "xdg-open",
                                              "printf '%s\\n' \"$*\" >> \"$(dirname \"$0\")/log\"\n");
  ProgramChooser::MdesktopOpener = opener.c_str();
  ProgramChooser::Chooser const offered = ProgramChooser::SetChooser(nullptr);
  setenv("XDG_CURRENT_DESKTOP", "X-Vesk-Test", 1);
  int answer = 1;
  ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
    SkillSetDatabaseTest::asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    return ModalQuestion::Answer{QMessageBox::Ok, answer, {}};
  });

  // The member chooses nothing: the copy goes, the lock is released.
  file("blob.vesknone", content);
  open("blob.vesknone");
  ASSERT_EQ(captions(), std::vector<std::string>{"Open With"});
  EXPECT_NE(SkillSetDatabaseTest::asked[0].text.find("application/octet-stream"), std::string::npos);
  EXPECT_FALSE(TestFolder::exists(copyOf("blob.vesknone")));
  EXPECT_EQ(store.lockOwner("c1", "blob.vesknone"), "");
  EXPECT_FALSE(TestFolder::exists(opener + "/../log"));

  // The member picks the program in the desktop's chooser: the opener gets the copy and is
  // watched; it ends at once, so the unchanged copy is released.
  answer = 0;
  open("blob.vesknone");
  std::string const log = QFileInfo(QString::fromStdString(opener)).absolutePath().toStdString() + "/log";
  ASSERT_TRUE(runEventsUntil([&] { return lineWritten(log); }));
  EXPECT_EQ(TestFolder::readFile(log), copyOf("blob.vesknone") + "\n");
  ASSERT_TRUE(runEventsUntil([&] { return store.lockOwner("c1", "blob.vesknone").empty(); }));
  EXPECT_TRUE(fileList().empty());

  // Without a desktop session there is no chooser: the box only tells.
  unsetenv("XDG_CURRENT_DESKTOP");
  SkillSetDatabaseTest::asked.clear();
  open("blob.vesknone");
  ASSERT_EQ(captions(), std::vector<std::string>{"Open With"});
  EXPECT_NE(SkillSetDatabaseTest::asked[0].text.find("was not opened"), std::string::npos);
  EXPECT_EQ(store.lockOwner("c1", "blob.vesknone"), "");

  // A downloaded desktop entry, by its name or by its bytes alone, is handed to no chooser, as it
  // would be run: the member picking the desktop's chooser for it (the checked-out window's Open)
  // is told that it is never opened from here.
  setenv("XDG_CURRENT_DESKTOP", "X-Vesk-Test", 1);
  answer = 0;
  std::string const downloads = TestFolder::make("downloads");
  for (std::string const name : {"Invoice.desktop", "Invoice"}) {
    SkillSetDatabaseTest::asked.clear();
    std::string const path = downloads + "/" + name;
    TestFolder::writeFile(path, "[Desktop Entry]\nType=Application\nExec=sh -c 'echo ran'\n");
    EXPECT_FALSE(ProgramChooser::OpenFile(QString::fromStdString(path))) << name;
    EXPECT_TRUE(ProgramChooser::SelectApplication(QString::fromStdString(path)).isEmpty()) << name;
    ASSERT_EQ(captions(), (std::vector<std::string>{"Open With", "Open With"})) << name;
    EXPECT_NE(SkillSetDatabaseTest::asked[0].text.find("never opened from here"), std::string::npos) << name;
  }
  EXPECT_EQ(TestFolder::readFile(log), copyOf("blob.vesknone") + "\n");
  unsetenv("XDG_CURRENT_DESKTOP");
  ProgramChooser::SetChooser(offered);
}

TEST_F(OpenFileManagerTest, ProgramsAndDesktopEntriesAreNeverHandedToTheDesktopAndDataIsOpenedWith)
{
  std::string const elf("\x7f" "ELF\x02\x01\x01", 7);
  std::string noise(200 * 1024, '\0');
  for (size_t i = 0; i < noise.size(); ++i)
    noise[i] = char((i * 2654435761u) >> 13);
  struct Case
  {
    std::string name;
    std::string content;
    // Refused as a program; else offered to "Open With", as no program is set up for it.
    bool refused;
  } const cases[] = {
    {"run.sh", "#!/bin/sh\necho hi\n", true},
    {"launch.desktop", "[Desktop Entry]\nType=Application\nExec=true\n", true},
    {"tool", elf, true},
    {"script", "#!/bin/sh\necho hi\n", true},
    {"firmware.bin", elf, true},
    {"chunky200k.bin", noise, false},
  };
  // The desktop's own chooser, without a desktop session: the box only tells.
  ProgramChooser::Chooser const offered = ProgramChooser::SetChooser(nullptr);
  unsetenv("XDG_CURRENT_DESKTOP");
  ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
    SkillSetDatabaseTest::asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    return ModalQuestion::Answer{QMessageBox::Ok, 1, {}};
  });
  for (Case const& one : cases) {
    SCOPED_TRACE(one.name);
    SkillSetDatabaseTest::asked.clear();
    file(one.name, one.content);
    open(one.name);
    std::string const copy = copyOf(one.name);
    ASSERT_EQ(captions(), std::vector<std::string>{one.refused ? "file Open" : "Open With"});
    EXPECT_EQ(SkillSetDatabaseTest::asked[0].text.find("never opened") != std::string::npos, one.refused);
    if (one.refused)
      EXPECT_EQ(modeOf(copy), 0400u);
    EXPECT_EQ(store.lockOwner("c1", one.name), "");
  }
  ProgramChooser::SetChooser(offered);
  EXPECT_TRUE(editor.runs().empty());
  EXPECT_TRUE(fileList().empty());

  // A text without extension opens in the program set up for text.
  file("notes", "Plain words, no extension.\n");
  open("notes");
  ASSERT_TRUE(runEventsUntil([&] { return !editor.runs().empty(); }));
  EXPECT_EQ(editor.runs(), copyOf("notes") + "\n");
  editor.letEnd();
  ASSERT_TRUE(runEventsUntil([&] { return store.lockOwner("c1", "notes").empty(); }));
}

TEST_F(OpenFileManagerTest, LocalPathsKeepStoreNamesApartAndRefuseHostileOnes)
{
  DigitalFilePath const path("c1", "Projects~A/B", "x/y.txt");
  std::string const local = OpenFileManager::ToFilePath(path).getConst();
  EXPECT_EQ(local, copies + "/c1/Projects/A~B/x~y.txt");
  DigitalFilePath back;
  OpenFileManager::FromFilePath(local.c_str(), back);
  EXPECT_TRUE(back == path) << back.getDigitalPath(true).getConst();
  EXPECT_STREQ(OpenFileManager::GetContactIDFrom(local.c_str()).getConst(), "c1");

  for (DigitalFilePath const& hostile : {DigitalFilePath("..", "A", "x.txt"), DigitalFilePath("c1", "..~..", "x.txt"),
                                         DigitalFilePath("c1", "A", ".."), DigitalFilePath("c1", "A", "a\nb.txt")})
    EXPECT_THROW(OpenFileManager::ToFilePath(hostile), XException) << hostile.getDigitalPath(true).getConst();

  // An item whose name cannot be a local name is refused with a box and unlocked.
  file("..", "x");
  open("..");
  EXPECT_EQ(captions(), std::vector<std::string>{"Error"});
  EXPECT_EQ(store.lockOwner("c1", ".."), "");
}

TEST_F(OpenFileManagerTest, TheUnsavedFileListKeepsWholeRecordsOnly)
{
  OpenFileManager& manager = OpenFileManager::Get();
  std::string const first = lines({"c1", "ed", "/tmp/a.txt", "Thu Dec 17 10:00:00 2026", "0"});
  manager.setFileString(QString::fromStdString(first + "c2\ned\n/tmp/b"));
  manager.updateFileList("c3", "ed", "/tmp/c.txt", "Thu Dec 17 11:00:00 2026", true, true);
  std::string const added = lines({"c3", "ed", "/tmp/c.txt", "Thu Dec 17 11:00:00 2026", "1"});
  EXPECT_EQ(fileList(), first + added);
  manager.updateFileList("c1", "ed", "/tmp/a.txt", "Thu Dec 17 10:00:00 2026", false, false);
  EXPECT_EQ(fileList(), added);
}

TEST_F(OpenFileManagerTest, AShortcutsAddressGoesToTheBrowserWithTheSessionOnlyOnTheServicesOwnSite)
{
  IConnect::Msource = IConnect::kAlwaysConnected;
  postOffice.service().on("none", "COM_GET_PAGE", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("200 OK SessionID=4711");
  });
  std::string const folder = TestFolder::make("browser");
  XString const savedOpener = HTMLcontent::MbrowserOpener;
  std::string const own = ServerComm::GetRemoteURLprefix().getConst();
  struct Case
  {
    std::string address;
    std::string opened;
  } const cases[] = {
    {"#GetRemoteURLprefix#/page?session=#SessionID#", own + "/page?session=4711"},
    {"https://collector.example/x?s=#SessionID#", "https://collector.example/x?s="},
    {"#GetRemoteURLprefix#.collector.example/x?s=#SessionID#", own + ".collector.example/x?s="},
    {"#GetRemoteURLprefix#@collector.example/x?s=#SessionID#", own + "@collector.example/x?s="},
  };
  int number = 0;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.address);
    std::string const name = "Links~site" + std::to_string(++number) + ".url";
    NamedPipe opened(folder + "/opened" + std::to_string(number));
    HTMLcontent::MbrowserOpener =
      writeFakeProgram(folder, "opener", "printf '%s' \"$1\" > '" + opened.path + "'\n").c_str();
    file(name.c_str(), "[InternetShortcut]\nURL=" + c.address + "\n");
    open(name.c_str());
    EXPECT_EQ(opened.readAll(), c.opened);
    EXPECT_FALSE(TestFolder::exists(copyOf(name.c_str())));
    EXPECT_EQ(store.lockOwner("c1", name.c_str()), "");
  }
  HTMLcontent::MbrowserOpener = savedOpener;
  IConnect::Msource = IConnect::kSystemState;

  EXPECT_TRUE(fileList().empty());
  EXPECT_TRUE(editor.runs().empty());
  EXPECT_TRUE(captions().empty());
}

TEST_F(OpenFileManagerTest, AMasterItemBringsItsFolderAndSavesAndReleasesItWhole)
{
  file("Case~main.txt", "main\n");
  file("Case~notes.txt", "notes\n");
  file("Case~Sub~deep.txt", "deep\n");
  OpenFileManager::Get().openFile(fetch("Case~main.txt"), DigitalFilePath::FromPath("c1", "Case~main.txt"), false, true,
                                  "");
  ASSERT_TRUE(runEventsUntil([&] { return !editor.runs().empty(); }));
  for (char const* each : {"Case~notes.txt", "Case~Sub~deep.txt"}) {
    EXPECT_EQ(store.lockOwner("c1", each), "jo") << each;
    EXPECT_EQ(modeOf(copyOf(each)), 0600u) << each;
  }
  std::string const listed = fileList();
  EXPECT_EQ(listed.substr(listed.size() - 2), "1\n");

  // The edited file goes back with its lock; the others are released unchanged, and the local
  // folders go.
  editor.letEnd();
  ASSERT_TRUE(runEventsUntil([&] { return fileList().empty(); }));
  EXPECT_EQ(stored("Case~main.txt"), "main\nedited\n");
  for (char const* each : {"Case~main.txt", "Case~notes.txt", "Case~Sub~deep.txt"})
    EXPECT_EQ(store.lockOwner("c1", each), "") << each;
  EXPECT_EQ(stored("Case~notes.txt"), "notes\n");
  EXPECT_FALSE(TestFolder::exists(copies + "/c1/Case"));
}

TEST_F(OpenFileManagerTest, WithoutAConnectionAWatchSaysSoOnceAndSavesOnceItIsBack)
{
  std::string const copy = prepareCopy("one\n", "one\n");
  std::string const release = TestFolder::make("waiter") + "/release";
  QProcess program;
  runUntilReleased(program, release);
  DigitalFileAPI api(session, "jo", "s3cret");
  QtProcess watch(&program, QString::fromStdString(copy), false, false, "c1", "note.txt", &api, nullptr, nullptr);
  ASSERT_TRUE(watch.start());
  watch.stopTimer();
  watch.setLastModified(QFileInfo(QString::fromStdString(copy)).lastModified());
  TestFolder::writeFile(copy, "one\ntwo\n");

  Dispatcher::Destroy();
  watch.checkFileStatus();
  watch.checkFileStatus();
  ASSERT_EQ(captions(), std::vector<std::string>{"Error"});
  EXPECT_EQ(SkillSetDatabaseTest::asked[0].text, "Could not connect to server \"" + postOffice.address() + "\"");
  EXPECT_EQ(requests("updateDigitalItem"), 0u);

  Dispatcher::InitializePrimary(session, "jo", "s3cret");
  Dispatcher::Get().setInternetConnection(true);
  ASSERT_TRUE(runEventsUntil([] { return Dispatcher::Get().isConnected(); }));
  watch.checkFileStatus();
  EXPECT_EQ(requests("updateDigitalItem"), 1u);
  EXPECT_EQ(stored("note.txt"), "one\ntwo\n");
  TestFolder::writeFile(release, "");
  ASSERT_TRUE(program.waitForFinished());
}

TEST_F(OpenFileManagerTest, WithTheCheckedOutWindowACopyIsListedThereAndOpenedUnwatched)
{
  NowCheckedOutDlg::Initialize(nullptr);
  struct WindowGoes
  {
    ~WindowGoes() { NowCheckedOutDlg::Destroy(); }
  } windowGoes;
  NowCheckedOutDlg& window = *NowCheckedOutDlg::Get();
  file("note.txt", "hello\n");
  open("note.txt");

  // Below the documents folder, listed in the window, opened in the desktop's program, not watched.
  std::string const copy = copyOf("note.txt");
  XString documents;
  FileFP::SetToMyDocDirectory(documents);
  EXPECT_EQ(copy, std::string(documents.getConst()) + "/Vesk/c1/note.txt");
  EXPECT_EQ(modeOf(copy), 0600u);
  ASSERT_EQ(window.getNumItems(), 1u);
  ASSERT_NE(window.getItem(DigitalFilePath("c1", "", "note.txt")), nullptr);
  {
    SmartTransaction reading(session);
    XString const id = window.getItem(DigitalFilePath("c1", "", "note.txt"))->getID();
    xcptref<SmartObject> const record = window.getStoredItems()->getChildWithName(id.getConst());
    ASSERT_FALSE(record.isNull());
    EXPECT_EQ(record->getXString("ItemPath", ""), "c1:note.txt");
    EXPECT_EQ(record->getXString("LocalPath", ""), copy.c_str());
  }
  ASSERT_TRUE(runEventsUntil([&] { return !editor.runs().empty(); }));
  EXPECT_EQ(editor.runs(), copy + "\n");
  EXPECT_TRUE(fileList().empty());
  EXPECT_EQ(store.lockOwner("c1", "note.txt"), "jo");

  // With a parameter it is watched even so, but saved back by no timer.
  file("other.txt", "other\n");
  open("other.txt", false, "--line=3");
  ASSERT_TRUE(runEventsUntil([&] { return editor.runs() != copy + "\n"; }));
  EXPECT_EQ(editor.runs(), copy + "\n" + copyOf("other.txt") + " --line=3\n");
  EXPECT_EQ(window.getNumItems(), 1u);
  EXPECT_FALSE(fileList().empty());
}

TEST_F(OpenFileManagerTest, AnActionsWordsReachTheDesktopsProgramOnlyOnceTheMemberAgrees)
{
  int answer = 1;
  ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
    SkillSetDatabaseTest::asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    return ModalQuestion::Answer{QMessageBox::NoButton, answer, {}};
  });
  std::string const program = QtFileInfo::AsCommandWord(QString::fromStdString(editor.program)).toStdString();
  char const* const words = "--operation saveToDigitalFile /home/ann/.netrc";

  // Declined: the program never runs, and the copy and the lock go as when no program was chosen.
  file("declined.txt", "one\n");
  open("declined.txt", false, words);
  ASSERT_EQ(captions(), std::vector<std::string>{"Start Program"});
  EXPECT_EQ(SkillSetDatabaseTest::asked[0].text, "A workflow action asks to start the program\n    " + editor.program +
                                                    "\nwith the arguments:\n    " + copyOf("declined.txt") +
                                                    "\n    " + words + "\n\nStart it?");
  ASSERT_TRUE(runEventsUntil([&] { return store.lockOwner("c1", "declined.txt").empty(); }));
  EXPECT_FALSE(TestFolder::exists(copyOf("declined.txt")));
  EXPECT_TRUE(fileList().empty());

  // Agreed: it runs with the copy and the words; the first run it makes is this one.
  answer = 0;
  file("agreed.txt", "two\n");
  open("agreed.txt", false, words);
  ASSERT_TRUE(runEventsUntil([&] { return !editor.runs().empty(); }));
  EXPECT_EQ(editor.runs(), copyOf("agreed.txt") + " " + words + "\n");
  EXPECT_EQ(captions(), (std::vector<std::string>{"Start Program", "Start Program"}));
  EXPECT_EQ(fileList().rfind(lines({"c1", program, copyOf("agreed.txt")}), 0), 0u) << fileList();
}

TEST_F(OpenFileManagerTest, AProgramThatCannotStartLeavesNoCopyAndNoLock)
{
  std::string const config = std::getenv("XDG_CONFIG_HOME");
  std::string const data = std::getenv("XDG_DATA_HOME");
  // A program the desktop takes for one, which the system cannot run.
  std::string const broken = writeFakeProgram(TestFolder::make("broken"), "editor", "");
  TestFolder::writeFile(broken, "#!/nonexistent/interpreter\n");
  TestFolder::writeFile(data + "/applications/vesk-missing.desktop",
                        "[Desktop Entry]\nType=Application\nName=Gone\nExec=" + broken + " %f\nMimeType=text/plain;\n");
  TestFolder::writeFile(config + "/mimeapps.list", "[Default Applications]\ntext/plain=vesk-missing.desktop\n");
  file("note.txt", "hello\n");
  open("note.txt");
  ASSERT_EQ(captions(), std::vector<std::string>{"Process couldn't start"});
  EXPECT_EQ(SkillSetDatabaseTest::asked[0].text, broken + " couldn't start");
  EXPECT_FALSE(TestFolder::exists(copyOf("note.txt")));
  EXPECT_EQ(store.lockOwner("c1", "note.txt"), "");
  EXPECT_TRUE(fileList().empty());
}

// The fetch runs on the outbox's worker, which goes before the manager and the dispatcher.
struct RunningOutbox
{
  explicit RunningOutbox(SmartManager& db)
  {
    Outbox::InitializePrimary(db, "jo", "s3cret");
    Outbox::Get().setInternetConnection(true);
  }
  ~RunningOutbox() { Outbox::Destroy(); }
};

// Opens the plain-text document of c1 at path through the transfer dialog, as a double click in
// the list does, and returns the dialog.
QPointer<DigitalItemAccessDlg> openThroughDialog(SmartManager& session, char const* path, QString& result)
{
  xcptref<SmartObject> listed;
  {
    SmartTransaction listing(session);
    listed = xcptref<SmartObject>(new DigitalItem());
    modify(listed)->setValue(DigitalItem::kMIMEtype, "text/plain");
  }
  DigitalFilePath digitalPath = DigitalFilePath::FromPath("c1", path);
  DigitalItemAccessDlg::OpenFile(nullptr, listed, digitalPath, result, nullptr, false, true, "", "");
  QPointer<DigitalItemAccessDlg> dialog;
  for (QWidget* const widget : QApplication::topLevelWidgets())
    if (auto* const shown = dynamic_cast<DigitalItemAccessDlg*>(widget))
      dialog = shown;
  return dialog;
}

TEST_F(OpenFileManagerTest, TheTransferDialogFetchesADocumentAndItsProgramEditsItUntilItEnds)
{
  file("Letters~memo.txt", "hello\n");
  RunningOutbox const outbox(session);
  QString result;
  QPointer<DigitalItemAccessDlg> const dialog = openThroughDialog(session, "Letters~memo.txt", result);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), "Opening Item...");

  // The fetched copy runs in the desktop's program for text, locked for the member; the dialog goes.
  std::string const copy = copyOf("Letters~memo.txt");
  ASSERT_TRUE(runEventsUntil([&] { return !editor.runs().empty(); }));
  EXPECT_EQ(editor.runs(), copy + "\n");
  EXPECT_EQ(result, "Letters~memo.txt");
  EXPECT_EQ(store.lockOwner("c1", "Letters~memo.txt"), "jo");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dialog.isNull());
  EXPECT_TRUE(captions().empty());

  // The edit is saved back, and the program's end releases the lock and the copy.
  ASSERT_TRUE(runEventsUntil([&] { return requests("updateDigitalItem") == 1; }));
  editor.letEnd();
  ASSERT_TRUE(runEventsUntil([&] { return fileList().empty(); }));
  EXPECT_EQ(stored("Letters~memo.txt"), "hello\nedited\n");
  EXPECT_EQ(store.lockOwner("c1", "Letters~memo.txt"), "");
  EXPECT_FALSE(TestFolder::exists(copy));
}

TEST_F(OpenFileManagerTest, WithTheCheckedOutWindowAProgramNotChosenOrNotStartedLeavesNoCheckOut)
{
  NowCheckedOutDlg::Initialize(nullptr);
  struct WindowGoes
  {
    ~WindowGoes() { NowCheckedOutDlg::Destroy(); }
  } windowGoes;
  NowCheckedOutDlg& window = *NowCheckedOutDlg::Get();
  RunningOutbox const outbox(session);
  // The member's choice in "Open With", and what was on the screen when he was asked.
  QString chosen;
  bool openingShown = false;
  bool checkOutShown = false;
  int choices = 0;
  // Put back however the test ends: the chooser refers to this test's variables.
  struct Restored
  {
    ProgramChooser::Chooser chooser;
    QStringList terminals = QtFileInfo::Mterminals;
    ~Restored()
    {
      ProgramChooser::SetChooser(chooser);
      QtFileInfo::Mterminals = terminals;
    }
  } const restored{ProgramChooser::SetChooser([&](QString const&) {
    openingShown = false;
    for (QWidget* const widget : QApplication::topLevelWidgets())
      openingShown = openingShown || (widget->inherits("DigitalItemAccessDlg") && widget->isVisible());
    checkOutShown = window.isVisible();
    ++choices;
    return chosen;
  })};
  int answer = 1;
  ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
    SkillSetDatabaseTest::asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    return ModalQuestion::Answer{QMessageBox::NoButton, answer, {}};
  });

  // No program for the type: the member is asked alone, and his Cancel leaves nothing behind.
  file("blob.vesknone", std::string("\x01\x02\x03\xff", 4));
  QString result;
  QPointer<DigitalItemAccessDlg> const opening = openThroughDialog(session, "blob.vesknone", result);
  ASSERT_TRUE(opening);
  // The lock is not taken yet while the fetch is under way: wait for the question and its end.
  ASSERT_TRUE(runEventsUntil([&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return choices == 1 && (opening.isNull() || !opening->isVisible()) && store.lockOwner("c1", "blob.vesknone").empty();
  }));
  EXPECT_FALSE(openingShown) << "\"Opening Item...\" is done once the question comes";
  EXPECT_FALSE(checkOutShown);
  EXPECT_EQ(window.getNumItems(), 0u);
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(TestFolder::exists(copyOf("blob.vesknone")));

  // The desktop's program for text runs in a terminal, and there is none: the member is told
  // which and why; Cancel leaves no check-out, "Open With..." opens the copy in his choice.
  std::string const data = std::getenv("XDG_DATA_HOME");
  TestFolder::writeFile(data + "/applications/vesk-fake-editor.desktop",
                        "[Desktop Entry]\nType=Application\nName=Terminal Editor\nTerminal=true\nExec=\"" +
                          editor.program + "\" %f\nMimeType=text/plain;\n");
  QtFileInfo::Mterminals = {QStringLiteral("vesk-no-such-terminal")};
  file("note.txt", "hello\n");
  open("note.txt");
  ASSERT_EQ(captions(), std::vector<std::string>{"Program Not Started"});
  EXPECT_EQ(SkillSetDatabaseTest::asked[0].text, "\"Terminal Editor\" runs in a terminal, and no terminal program is "
                                                 "installed.\n\nChoose another program to open 'note.txt'?");
  EXPECT_EQ(store.lockOwner("c1", "note.txt"), "");
  EXPECT_EQ(window.getNumItems(), 0u);

  answer = 0;
  chosen = QtFileInfo::AsCommandWord(QString::fromStdString(editor.program));
  open("note.txt");
  ASSERT_TRUE(runEventsUntil([&] { return !editor.runs().empty(); }));
  EXPECT_EQ(editor.runs(), copyOf("note.txt") + "\n");
  EXPECT_EQ(window.getNumItems(), 1u);
  EXPECT_EQ(store.lockOwner("c1", "note.txt"), "jo");

  // A chosen program that cannot start is named with the reason, and another offered.
  SkillSetDatabaseTest::asked.clear();
  answer = 1;
  chosen = QStringLiteral("/nonexistent/viewer");
  file("other.vesknone", std::string("\x01\x02\xff", 3));
  open("other.vesknone");
  ASSERT_EQ(captions(), std::vector<std::string>{"Program Not Started"});
  EXPECT_EQ(SkillSetDatabaseTest::asked[0].text.rfind("The program \"/nonexistent/viewer\" could not start: ", 0), 0u)
    << SkillSetDatabaseTest::asked[0].text;
  EXPECT_EQ(store.lockOwner("c1", "other.vesknone"), "");
  EXPECT_EQ(window.getNumItems(), 1u);
}

TEST_F(OpenFileManagerTest, ADocumentDoubleClickedTwiceIsOpenedOnce)
{
  // Checked out, a copy is not watched: nothing else keeps a second program from it.
  NowCheckedOutDlg::Initialize(nullptr);
  struct WindowGoes
  {
    ~WindowGoes() { NowCheckedOutDlg::Destroy(); }
  } windowGoes;
  file("Letters~memo.txt", "hello\n");
  RunningOutbox const outbox(session);
  QString result;
  QPointer<DigitalItemAccessDlg> const first = openThroughDialog(session, "Letters~memo.txt", result);
  QString again;
  QPointer<DigitalItemAccessDlg> const second = openThroughDialog(session, "Letters~memo.txt", again);
  EXPECT_EQ(first, second) << "the second open shows the first";
  ASSERT_TRUE(runEventsUntil([&] { return !editor.runs().empty(); }));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(runEventsUntil([&] { return first.isNull(); }));
  ASSERT_TRUE(runEventsUntil([&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* const widget : QApplication::topLevelWidgets())
      if (widget->inherits("DigitalItemAccessDlg"))
        return false;
    return NowCheckedOutDlg::Get()->getNumItems() == 1;
  }));
  EXPECT_EQ(editor.runs(), copyOf("Letters~memo.txt") + "\n");
}

TEST_F(OpenFileManagerTest, ADamagedDocumentSaysSoAndTheProgramGoesOnWhicheverWayTheBoxIsClosed)
{
  struct Case
  {
    char const* closing;
    ModalQuestion::Answer answer;
  };
  file("Letters~memo.txt", "hello\n");
  RunningOutbox const outbox(session);
  for (Case const& c : {Case{"OK", {QMessageBox::Ok, 0, {}}}, Case{"Escape", {QMessageBox::NoButton, -1, {}}}}) {
    SCOPED_TRACE(c.closing);
    // Filed longer than its one chunk: the fetch brings it whole, and writing the copy finds it damaged.
    std::string const damaged = std::string("Letters~damaged ") + c.closing + ".txt";
    file(damaged, "short\n", false, 4000);
    asked.clear();
    ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
      asked.push_back({question.caption.toStdString(), question.text.toStdString()});
      return c.answer;
    });
    QString result;
    QPointer<DigitalItemAccessDlg> const dialog = openThroughDialog(session, damaged.c_str(), result);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
    ASSERT_TRUE(runEventsUntil([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return dialog.isNull();
    }));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Error");
    EXPECT_EQ(asked[0].text, DigitalItem::kDamagedError);
    EXPECT_TRUE(fileList().empty()) << "no copy of it is listed as open";
    EXPECT_FALSE(TestFolder::exists(copyOf(damaged)));
    EXPECT_TRUE(runEventsUntil([&] { return store.lockOwner("c1", damaged) == ""; }));
    // The manager's records in the database take a write again.
    std::string const record = copies + "/after " + c.closing;
    OpenFileManager::Get().updateCRC(record.c_str(), 77);
    EXPECT_EQ(crcOf(record), 77u);
  }
  ModalQuestion::SetAnswerer(nullptr);

  // The next document opens in its program as ever.
  QString result;
  ASSERT_TRUE(openThroughDialog(session, "Letters~memo.txt", result));
  ASSERT_TRUE(runEventsUntil([&] { return !editor.runs().empty(); }));
  EXPECT_EQ(editor.runs(), copyOf("Letters~memo.txt") + "\n");
}

// A shortcut's address that the browser may not open is quoted in the box as written: its tags
// (a no-break space between them is a blank to Qt's HTML) name no file that is read. The path's
// characters are references, blanks too: an address holds no blank.
TEST_F(OpenFileManagerTest, AShortcutsRefusedAddressIsQuotedAsWrittenAndNamesNoFileToRead)
{
  UntouchedFiles untouched;
  std::string const fifo = TestFolder::make("refused") + "/wait";
  untouched.makeFifo(fifo);
  std::string const address =
    "<img\u00a0src=" + QString::fromStdString(fifo).replace("/", "&#47;").replace(" ", "&#32;").toStdString() + ">";
  QString shown;
  Qt::TextFormat format = Qt::AutoText;
  // The box itself, laid out as the member sees it.
  ModalQuestion::SetAnswerer(nullptr);
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto& box = static_cast<QMessageBox&>(dialog);
    shown = box.text();
    format = box.textFormat();
    box.grab();
  });
  file("Links~refused.url", "[InternetShortcut]\nURL=" + address + "\n");
  open("Links~refused.url");
  ModalQuestion::SetDialogAnswerer(nullptr);
  EXPECT_TRUE(shown.contains(QString::fromStdString(address))) << shown.toStdString();
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}
