// The program ends cleanly each way a member ends it: File, Exit in its window; "--shutdown" from a
// second copy; SIGTERM, as a session's logout or scripts/run's Ctrl+C sends it. The program runs as
// the user starts it, a process of its own on the private X server, against the demonstration
// service; it must end with status 0 (not by a signal, and with no report of the sanitized build,
// which turns a freed object touched at the end into a failure every time, where the Release build
// crashes only now and then), and its storage server must end after it.
#include "tests/journeys/support/Journey.h"

#include "tests/support/TestFolder.h"

#include <xcb/xcb.h>

#include <QTest>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <unistd.h>

namespace
{
// A top-level window of the program on the X server.
struct ProgramWindow
{
  xcb_window_t id = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

// The program's windows seen through a connection of the test's own.
class ProgramWindows
{
public:
  ProgramWindows() : x(xcb_connect(nullptr, nullptr))
  {
    // The program's answers to a ping come to the screen's root window.
    uint32_t const events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root(), XCB_CW_EVENT_MASK, &events);
    xcb_flush(x);
  }
  ~ProgramWindows() { xcb_disconnect(x); }
  bool connected() const { return xcb_connection_has_error(x) == 0; }

  // The mapped top-level windows of that process: popups (override-redirect) or ordinary ones.
  std::vector<ProgramWindow> of(pid_t process, bool popups)
  {
    std::vector<ProgramWindow> found;
    xcb_atom_t const pidAtom = atom("_NET_WM_PID");
    xcb_query_tree_reply_t* const tree = xcb_query_tree_reply(x, xcb_query_tree(x, root()), nullptr);
    if (!tree)
      return found;
    xcb_window_t const* const children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
      xcb_window_t const window = children[i];
      xcb_get_window_attributes_reply_t* const attributes =
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, window), nullptr);
      bool const wanted = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                          bool(attributes->override_redirect) == popups && ownerOf(window, pidAtom) == process;
      std::free(attributes);
      if (!wanted)
        continue;
      if (xcb_get_geometry_reply_t* const geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr)) {
        found.push_back({window, geometry->x, geometry->y, geometry->width, geometry->height});
        std::free(geometry);
      }
    }
    std::free(tree);
    return found;
  }

  // A left click at that point of the window, as the mouse sends it.
  void click(ProgramWindow const& window, int atX, int atY)
  {
    for (uint8_t const type : {uint8_t(XCB_BUTTON_PRESS), uint8_t(XCB_BUTTON_RELEASE)}) {
      xcb_button_press_event_t event{};
      event.response_type = type;
      event.detail = XCB_BUTTON_INDEX_1;
      event.time = XCB_CURRENT_TIME;
      event.root = root();
      event.event = window.id;
      event.root_x = int16_t(window.x + atX);
      event.root_y = int16_t(window.y + atY);
      event.event_x = int16_t(atX);
      event.event_y = int16_t(atY);
      event.state = type == XCB_BUTTON_RELEASE ? XCB_BUTTON_MASK_1 : 0;
      event.same_screen = 1;
      char bytes[32] = {};
      std::memcpy(bytes, &event, sizeof event);
      xcb_send_event(x, 0, window.id, XCB_EVENT_MASK_NO_EVENT, bytes);
    }
    xcb_flush(x);
  }

  // Whether the program has taken every event sent to the window before now: it answers the window
  // manager's ping from its event loop, after the events that came before it, within the time.
  bool tookEverythingSent(ProgramWindow const& window, std::chrono::milliseconds limit)
  {
    xcb_atom_t const protocols = atom("WM_PROTOCOLS");
    xcb_atom_t const ping = atom("_NET_WM_PING");
    uint32_t const token = ++pings;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window.id;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = token;
    message.data.data32[2] = window.id;
    char bytes[32] = {};
    std::memcpy(bytes, &message, sizeof message);
    xcb_send_event(x, 0, window.id, XCB_EVENT_MASK_NO_EVENT, bytes);
    xcb_flush(x);
    return ChildProcess::WaitUntil(
      [&] {
        bool answered = false;
        while (xcb_generic_event_t* const event = xcb_poll_for_event(x)) {
          if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            auto const* const answer = reinterpret_cast<xcb_client_message_event_t const*>(event);
            answered = answered || (answer->type == protocols && answer->data.data32[0] == ping &&
                                    answer->data.data32[1] == token && answer->data.data32[2] == window.id);
          }
          std::free(event);
        }
        return answered;
      },
      limit);
  }

private:
  xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(x)).data->root; }

  xcb_atom_t atom(char const* name)
  {
    xcb_intern_atom_reply_t* const reply =
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, uint16_t(std::strlen(name)), name), nullptr);
    xcb_atom_t const found = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return found;
  }

  pid_t ownerOf(xcb_window_t window, xcb_atom_t pidAtom)
  {
    xcb_get_property_reply_t* const reply =
      xcb_get_property_reply(x, xcb_get_property(x, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    pid_t owner = 0;
    if (reply && xcb_get_property_value_length(reply) == 4)
      owner = pid_t(*static_cast<uint32_t const*>(xcb_get_property_value(reply)));
    std::free(reply);
    return owner;
  }

  xcb_connection_t* x;
  uint32_t pings = 0;
};

// The program that a process runs.
std::string programOf(std::string const& pid)
{
  char target[4096];
  ssize_t const length = ::readlink(("/proc/" + pid + "/exe").c_str(), target, sizeof target - 1);
  return length > 0 ? std::string(target, size_t(length)) : std::string();
}

// The processes that run that program with this test's home, but those the demonstration service
// started (the storage servers of its post office): the program's storage server.
std::vector<pid_t> processesOfThisTest(std::string const& program)
{
  std::vector<pid_t> found;
  std::string const home = std::string("HOME=") + std::getenv("HOME");
  DIR* const proc = ::opendir("/proc");
  while (dirent* const entry = proc ? ::readdir(proc) : nullptr) {
    char* end = nullptr;
    long const pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != 0)
      continue;
    std::string const folder = std::string("/proc/") + entry->d_name;
    if (programOf(entry->d_name).find(program) == std::string::npos)
      continue;
    std::ifstream environ(folder + "/environ", std::ios::binary);
    std::string const settings((std::istreambuf_iterator<char>(environ)), std::istreambuf_iterator<char>());
    std::ifstream status(folder + "/status");
    std::string const state((std::istreambuf_iterator<char>(status)), std::istreambuf_iterator<char>());
    std::string const parentLine = state.substr(std::min(state.size(), state.find("PPid:") + 5));
    std::string const parent = std::to_string(std::strtol(parentLine.c_str(), nullptr, 10));
    if (settings.find(home + '\0') != std::string::npos && state.find("Z (zombie)") == std::string::npos &&
        programOf(parent).find("VeskDemoService") == std::string::npos)
      found.push_back(pid_t(pid));
  }
  if (proc)
    ::closedir(proc);
  return found;
}

class ExitJourney : public Journey
{
protected:
  // The program as the member starts it once he has logged in (scripts/run's line), on the private
  // X server, with the suppressions of the X client libraries' reports that the journeys' own
  // programs carry.
  void startProgram(ChildProcess& program)
  {
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    asan += std::string(asan.empty() ? "" : ":") + "suppressions=" VESK_ASAN_SUPPRESSIONS;
    ASSERT_TRUE(program.start({VESKOFFICE_PATH, "-s", serviceAddress(), "--nossl", "-m", kMember, "-p", password(),
                               "--setDefaultLogin"},
                              {"ASAN_OPTIONS=" + asan}));
    ASSERT_TRUE(waitUntil([&] { return !windows.of(program.id(), false).empty(); }))
      << "the program showed no window";
    mainWindow = largest(windows.of(program.id(), false));
    // Its skill sets are up once their storage server runs beside it.
    ASSERT_TRUE(waitUntil([&] { return !processesOfThisTest("Marlobase2").empty(); })) << "no storage server";
    // Drawn once it has taken what came before the ping, its first exposure among them.
    EXPECT_TRUE(windows.tookEverythingSent(mainWindow, kWaitLimit)) << "the program does not answer";
    screenshot("shown");
  }

  // Once the program has ended with 0, nothing of it runs on.
  void expectEndedCleanly(ChildProcess& program)
  {
    int const status = program.waitForExit(kWaitLimit);
    EXPECT_EQ(status, 0) << "the program did not end cleanly (a signal, a report or a hang)";
    if (status != 0)
      screenshot("not-ended");
    EXPECT_TRUE(waitUntil([&] { return processesOfThisTest("Marlobase2").empty(); }))
      << "the storage server runs on after the program";
  }

  // The screen as the member sees it, in the journeys' screenshot folder.
  void screenshot(std::string const& name)
  {
    testing::TestInfo const* const test = testing::UnitTest::GetInstance()->current_test_info();
    std::string const folder = std::string(JOURNEY_SCREENSHOT_FOLDER) + "/" + test->name();
    std::filesystem::create_directories(folder);
    ChildProcess capture;
    ASSERT_TRUE(capture.start({"/usr/bin/import", "-window", "root", folder + "/" + name + ".png"}));
    EXPECT_EQ(capture.waitForExit(kWaitLimit), 0) << "no screenshot";
  }

  static ProgramWindow largest(std::vector<ProgramWindow> const& found)
  {
    ProgramWindow biggest;
    for (ProgramWindow const& window : found)
      if (window.width * window.height > biggest.width * biggest.height)
        biggest = window;
    return biggest;
  }

  static bool waitUntil(std::function<bool()> const& done) { return ChildProcess::WaitUntil(done, kWaitLimit); }

  ProgramWindows windows;
  ProgramWindow mainWindow;
};
} // namespace

TEST_F(ExitJourney, FileExitEndsTheProgramCleanly)
{
  ASSERT_TRUE(windows.connected());
  ChildProcess program;
  ASSERT_NO_FATAL_FAILURE(startProgram(program));
  // The menu bar's first title, "File", lies at the window's top left; its menu's last item is Exit.
  // A click that the busy program has not yet taken is waited for, not repeated: a second one would
  // close the menu that the first opens.
  std::optional<ProgramWindow> menu;
  ASSERT_TRUE(waitUntil([&] {
    windows.click(mainWindow, 16, 10);
    if (!windows.tookEverythingSent(mainWindow, kWaitLimit))
      return false;
    std::vector<ProgramWindow> const popups = windows.of(program.id(), true);
    if (!popups.empty())
      menu = largest(popups);
    return menu.has_value();
  })) << "the File menu did not open";
  screenshot("menu");
  windows.click(*menu, menu->width / 2, menu->height - 12);
  expectEndedCleanly(program);
}

TEST_F(ExitJourney, ASecondCopysShutdownEndsTheProgramCleanly)
{
  ChildProcess program;
  ASSERT_NO_FATAL_FAILURE(startProgram(program));
  ChildProcess second;
  ASSERT_TRUE(second.start({VESKOFFICE_PATH, "--shutdown"}, {"QT_QPA_PLATFORM=offscreen"}));
  EXPECT_EQ(second.waitForExit(kWaitLimit), 0) << "the copy with --shutdown did not end cleanly";
  expectEndedCleanly(program);
}

TEST_F(ExitJourney, SigtermEndsTheProgramCleanly)
{
  ChildProcess program;
  ASSERT_NO_FATAL_FAILURE(startProgram(program));
  ::kill(program.id(), SIGTERM);
  expectEndedCleanly(program);
}
