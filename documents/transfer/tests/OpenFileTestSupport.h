#pragma once
// What the tests of the opened copies share: the member jo with a connected dispatcher on a
// stand-in post office whose service also plays the digital-file store, a fake editor registered
// as the desktop's default program for plain text through the private XDG folders (a desktop
// entry and mimeapps.list), so that the lookup of the desktop's program and QProcess run for real,
// local copies in the test's own folder, and the boxes answered and recorded.
#include "skillsdk/tests/SkillSetTestSupport.h"

#include "documents/transfer/OpenFileManager.h"
#include "documents/transfer/ProgramChooser.h"
#include "documents/transfer/QtProcess.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "network/tests/FakePrograms.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/odb/socket.h"
#include "platform/odb/tests/OdbServer.h"
#include "session/Dispatcher.h"
#include "session/VeskserverCommThread.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/PostOfficeStandIn.h"
#include "tests/support/TestFolder.h"
#include "utility/Buffer.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

// The desktop's program for plain text in the test: it writes its arguments to its log, appends
// "edited" to the file, and ends once its release file exists (or after a minute, whatever
// happens).
struct FakeEditor
{
  std::string folder;
  std::string program;
  std::string log;
  std::string release;

  // Registers the editor for the MIME type in the private XDG folders of the test.
  static FakeEditor install(char const* mime = "text/plain")
  {
    FakeEditor editor;
    editor.folder = TestFolder::make("editor");
    editor.log = editor.folder + "/log";
    editor.release = editor.folder + "/release";
    editor.program = writeFakeProgram(editor.folder, "fake editor",
                                      "printf '%s\\n' \"$*\" >> '" + editor.log + "'\n"
                                      "printf 'edited\\n' >> \"$1\"\n"
                                      "n=0\n"
                                      "while [ ! -e '" + editor.release + "' ] && [ $n -lt 3000 ]; do\n"
                                      "  sleep 0.02; n=$((n+1))\n"
                                      "done\n"
                                      "printf 'ended\\n' >> '" + editor.log + ".ended'\n");
    std::string const data = std::getenv("XDG_DATA_HOME");
    std::string const config = std::getenv("XDG_CONFIG_HOME");
    QDir().mkpath(QString::fromStdString(data + "/applications"));
    TestFolder::writeFile(data + "/applications/vesk-fake-editor.desktop",
                          "[Desktop Entry]\nType=Application\nName=Fake Editor\nExec=\"" + editor.program +
                            "\" %f\nMimeType=" + mime + ";\n");
    TestFolder::writeFile(config + "/mimeapps.list",
                          std::string("[Default Applications]\n") + mime + "=vesk-fake-editor.desktop\n");
    return editor;
  }

  void letEnd() const { TestFolder::writeFile(release, ""); }
  // Every run has ended.
  bool allEnded() const
  {
    auto const count = [](std::string const& file) {
      std::string const text = TestFolder::exists(file) ? TestFolder::readFile(file) : std::string();
      return std::count(text.begin(), text.end(), '\n');
    };
    return count(log + ".ended") == count(log);
  }
  // The arguments of each run, a whole line each.
  std::string runs() const
  {
    std::string const text = TestFolder::exists(log) ? TestFolder::readFile(log) : std::string();
    return text.substr(0, text.rfind('\n') + 1);
  }
};

// Sets up a shell program that runs until its release file exists (a minute at most); with lock
// arguments, under flock holding that lock.
inline void runUntilReleased(QProcess& program, std::string const& release, QStringList const& lockArguments = {})
{
  QString const loop = QString::fromStdString("n=0; while [ ! -e '" + release +
                                              "' ] && [ $n -lt 3000 ]; do sleep 0.02; n=$((n+1)); done");
  if (lockArguments.isEmpty()) {
    program.setProgram("sh");
    program.setArguments({"-c", loop});
  } else {
    program.setProgram("flock");
    program.setArguments(lockArguments + QStringList{"sh", "-c", loop});
  }
}

// Whether every child process that ran `program` has ended and been reaped (its QProcess has
// heard of its end): none runs it, and no child is left unreaped.
inline bool childrenDone(std::string const& program)
{
  for (QString const& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile children(QStringLiteral("/proc/self/task/%1/children").arg(task));
    if (!children.open(QIODevice::ReadOnly))
      continue;
    for (QByteArray const& child : children.readAll().split(' ')) {
      if (child.trimmed().isEmpty())
        continue;
      QFile stat("/proc/" + child.trimmed() + "/stat");
      QFile command("/proc/" + child.trimmed() + "/cmdline");
      if (stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z "))
        return false;
      if (command.open(QIODevice::ReadOnly) && command.readAll().contains(QByteArray::fromStdString(program)))
        return false;
    }
  }
  return true;
}

class OpenFileTest : public SkillSetDatabaseTest
{
protected:
  OpenFileTest() : postOffice(postOfficeServer.configPath()) {}

  void SetUp() override
  {
    SkillSetDatabaseTest::SetUp();
    socket_t::connect_delay_unit_ms = 0;
    SSLswitch::SwitchOff();
    VeskserverCommThread::kRetryInterval = std::chrono::milliseconds(20);
    Dispatcher::MkeepAliveRead = std::chrono::milliseconds(10);
    Dispatcher::MkeepAliveBudget = 50;
    ServerComm::OverrideRemoteServerPort(postOffice.address().c_str());
    postOffice.addMember("jo", "s3cret");
    MakeMember(session, "jo");
    rememberMember("jo");
    MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
    editor = FakeEditor::install();
    copies = TestFolder::make("copies") + "/VSK";
    OpenFileManager::MlocalCopyFolder = copies.c_str();
    QtProcess::kTimerInterval = 5;
    Dispatcher::InitializePrimary(session, "jo", "s3cret");
    Dispatcher::Get().setInternetConnection(true);
    ASSERT_TRUE(runEventsUntil([] { return Dispatcher::Get().isConnected(); }));
    OpenFileManager::InitializePrimary(session, "jo", "s3cret");
  }

  void TearDown() override
  {
    editor.letEnd();
    // The programs end by themselves, and their watches hear of it before the manager goes.
    EXPECT_TRUE(runEventsUntil([&] { return editor.allEnded() && childrenDone(editor.program); }));
    OpenFileManager::Destroy();
    Dispatcher::Destroy();
    QtProcess::kTimerInterval = 10000;
    OpenFileManager::MlocalCopyFolder = "";
    ProgramChooser::MdesktopOpener = "xdg-open";
    unsetenv("XDG_CURRENT_DESKTOP");
    ServerComm::ShutdownKeepAliveConnection();
    ServerComm::MremoteServerPort = "";
    SSLswitch::SwitchOn();
    VeskserverCommThread::kRetryInterval = std::chrono::seconds(20);
    Dispatcher::MkeepAliveRead = std::chrono::seconds(1);
    Dispatcher::MkeepAliveBudget = ServerComm::kPingOverdue + ServerComm::kPingInterval;
    SkillSetDatabaseTest::TearDown();
  }

  // Files a document of contact c1 in the store; a size other than the content's makes it damaged.
  void file(std::string const& path, std::string const& content, bool containsScript = false,
            std::optional<uint64_t> size = std::nullopt)
  {
    SmartTransaction making(session);
    xcptref<DigitalItem> const item(new DigitalItem());
    Buffer bytes;
    bytes.copyFrom(content.data(), uint32_t(content.size()));
    modify(item)->setItem(bytes, false, 0);
    modify(item)->setItemSize(size.value_or(content.size()));
    if (containsScript)
      modify(item)->setValue(DigitalItem::kContainsScript, true);
    XString text;
    item->exportTo(text);
    store.putItem("c1", path, text.getConst());
  }

  // Fetches the document with jo's edit lock, as the transfer dialog does before it opens it.
  xcptref<DigitalItem> fetch(std::string const& path)
  {
    DigitalFileAPI api(session, "jo", "s3cret");
    return xcptref<DigitalItem>(api.getDigitalItem("c1", path.c_str(), true, true));
  }

  // The document's content as the store holds it now.
  std::string stored(std::string const& path)
  {
    DigitalFileAPI api(session, "jo", "s3cret");
    xcptref<SmartObject> const item = api.getDigitalItem("c1", path.c_str(), false, false);
    std::string const written = TestFolder::make("stored") + "/content";
    SmartTransaction reading(session);
    xcptref<DigitalItem>(item)->writeDataToFile(written.c_str(), nullptr);
    return TestFolder::readFile(written);
  }

  void open(std::string const& path, bool readOnly = false, char const* parameter = "")
  {
    OpenFileManager::Get().openFile(fetch(path), DigitalFilePath::FromPath("c1", path.c_str()), readOnly, false,
                                    parameter);
  }

  // The local copy of a document of c1, as the manager names it.
  static std::string copyOf(std::string const& path)
  {
    return OpenFileManager::ToFilePath(DigitalFilePath::FromPath("c1", path.c_str())).getConst();
  }

  static unsigned modeOf(std::string const& path)
  {
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? unsigned(status.st_mode & 07777) : 0u;
  }

  size_t requests(char const* function) { return postOffice.service().requestsFor(function).size(); }
  std::vector<std::string> captions() const
  {
    std::vector<std::string> found;
    for (AskedQuestion const& each : SkillSetDatabaseTest::asked)
      found.push_back(each.caption);
    return found;
  }

  OdbServer postOfficeServer;
  PostOfficeStandIn postOffice;
  DigitalFileStandIn store{postOffice.service()};
  FakeEditor editor;
  std::string copies;
};
