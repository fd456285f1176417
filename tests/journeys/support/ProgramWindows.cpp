/*
 * Drives another program's windows from outside over an X connection of its own: it finds the
 * windows a process shows, sends them made-up mouse, key and close events, and takes pictures of
 * the screen. A test first asks for the windows of a process, picks one, and passes that record
 * back to the acting methods, which use its id and its place as they were when it was listed.
 * Requests are queued on the one shared connection and flushed by each acting method. A ping sent
 * after the input tells when the program has worked through it.
 */
#include "tests/journeys/support/ProgramWindows.h"

#include "tests/journeys/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

ProgramWindows::ProgramWindows() : x(xcb_connect(nullptr, nullptr))
{
  // The program's answers to a ping come to the screen's root window.
  uint32_t const events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  // Without this selection tookEverythingSent would see no answer and run to its limit.
  xcb_change_window_attributes(x, root(), XCB_CW_EVENT_MASK, &events);
  xcb_flush(x);
}

ProgramWindows::~ProgramWindows()
{
  xcb_disconnect(x);
}

bool ProgramWindows::connected() const
{
  return xcb_connection_has_error(x) == 0;
}

// Looks at the direct children of the root window only. With popups true it gives the windows that
// bypass the window manager, such as menus; with false, the others.
std::vector<ProgramWindow> ProgramWindows::of(pid_t process, bool popups)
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
    // A window may vanish between the tree's reply and this one; its attributes are then null and
    // it is passed over.
    bool const wanted = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                        bool(attributes->override_redirect) == popups && ownerOf(window, pidAtom) == process;
    std::free(attributes);
    if (!wanted)
      continue;
    if (xcb_get_geometry_reply_t* const geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr)) {
      found.push_back({window, geometry->x, geometry->y, geometry->width, geometry->height, titleOf(window)});
      std::free(geometry);
    }
  }
  std::free(tree);
  return found;
}

// Compares areas: 300 x 200 (60000) wins over 500 x 100 (50000). Of equal areas the first found
// stays, and an empty list gives a default record.
ProgramWindow ProgramWindows::largest(std::vector<ProgramWindow> const& found)
{
  ProgramWindow biggest;
  for (ProgramWindow const& window : found)
    if (window.width * window.height > biggest.width * biggest.height)
      biggest = window;
  return biggest;
}

// The event must be at least 32 bytes long, as that many are copied. Nothing is flushed here, so
// that a caller can queue a press and its release together.
void ProgramWindows::send(xcb_window_t window, void const* event)
{
  // The protocol's events are 32 bytes; no mask: the event goes to the client that made the window.
  char bytes[32] = {};
  std::memcpy(bytes, event, sizeof bytes);
  xcb_send_event(x, 0, window, XCB_EVENT_MASK_NO_EVENT, bytes);
}

void ProgramWindows::sendInput(ProgramWindow const& window, uint8_t type, uint8_t detail, uint16_t state, int atX,
                               int atY)
{
  // Key and button events share one layout.
  xcb_key_press_event_t event{};
  event.response_type = type;
  event.detail = detail;
  event.time = XCB_CURRENT_TIME;
  event.root = root();
  event.event = window.id;
  // The window's place is relative to the root, so adding it gives screen coordinates: a point
  // 10,5 in a window at 100,50 is 110,55.
  event.root_x = int16_t(window.x + atX);
  event.root_y = int16_t(window.y + atY);
  event.event_x = int16_t(atX);
  event.event_y = int16_t(atY);
  event.state = state;
  event.same_screen = 1;
  send(window.id, &event);
}

void ProgramWindows::click(ProgramWindow const& window, int atX, int atY)
{
  sendInput(window, XCB_BUTTON_PRESS, XCB_BUTTON_INDEX_1, 0, atX, atY);
  // The state tells what was held just before the event, so the release carries button 1 and the
  // press does not.
  sendInput(window, XCB_BUTTON_RELEASE, XCB_BUTTON_INDEX_1, XCB_BUTTON_MASK_1, atX, atY);
  xcb_flush(x);
}

void ProgramWindows::focus(ProgramWindow const& window)
{
  xcb_set_input_focus(x, XCB_INPUT_FOCUS_POINTER_ROOT, window.id, XCB_CURRENT_TIME);
  xcb_flush(x);
}

// Asks the window to close, as a window manager does; the program decides what follows, so the
// window may still be there on return.
void ProgramWindows::close(ProgramWindow const& window)
{
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window.id;
  message.type = atom("WM_PROTOCOLS");
  message.data.data32[0] = atom("WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  send(window.id, &message);
  xcb_flush(x);
}

bool ProgramWindows::press(ProgramWindow const& window, uint32_t symbol, uint16_t state)
{
  xcb_setup_t const* const setup = xcb_get_setup(x);
  int const count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* const mapping = xcb_get_keyboard_mapping_reply(
    x, xcb_get_keyboard_mapping(x, setup->min_keycode, uint8_t(count)), nullptr);
  if (!mapping)
    return false;
  xcb_keysym_t const* const symbols = xcb_get_keyboard_mapping_keysyms(mapping);
  xcb_keycode_t key = 0;
  // Only the first symbol of each key, the one without modifiers, is compared: "a" is found on its
  // key, "A" is not if it needs Shift. Zero can stand for "no key", as keycodes start at 8.
  for (int each = 0; each < count && !key; ++each)
    if (symbols[each * mapping->keysyms_per_keycode] == symbol)
      key = xcb_keycode_t(setup->min_keycode + each);
  std::free(mapping);
  if (!key)
    return false;
  sendInput(window, XCB_KEY_PRESS, key, state, 0, 0);
  sendInput(window, XCB_KEY_RELEASE, key, state, 0, 0);
  xcb_flush(x);
  return true;
}

bool ProgramWindows::type(ProgramWindow const& window, std::string const& text)
{
  // Latin-1 characters have their own codes as key symbols; the unsigned cast keeps those above
  // 127 from turning negative. Characters before one without a key have already been sent when
  // this gives false.
  for (char const character : text)
    if (!press(window, uint8_t(character)))
      return false;
  return true;
}

bool ProgramWindows::tookEverythingSent(ProgramWindow const& window, std::chrono::milliseconds limit)
{
  xcb_atom_t const protocols = atom("WM_PROTOCOLS");
  xcb_atom_t const ping = atom("_NET_WM_PING");
  // A new number for each ping, so that a late answer to one that ran out of time is not taken for
  // this one's.
  uint32_t const token = ++pings;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window.id;
  message.type = protocols;
  message.data.data32[0] = ping;
  message.data.data32[1] = token;
  message.data.data32[2] = window.id;
  send(window.id, &message);
  xcb_flush(x);
  return ChildProcess::WaitUntil(
    [&] {
      bool answered = false;
      // Empties the queue at each look, even after the answer is found; other events are dropped.
      while (xcb_generic_event_t* const event = xcb_poll_for_event(x)) {
        // The top bit marks an event sent by a client, as the answer is, and is masked off before
        // comparing.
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

void ProgramWindows::screenshot(std::string const& name)
{
  testing::TestInfo const* const test = testing::UnitTest::GetInstance()->current_test_info();
  // One folder for each test name, so pictures of the same name from differently named tests don't
  // overwrite each other. Needs a running test.
  std::string const folder = std::string(JOURNEY_SCREENSHOT_FOLDER) + "/" + test->name();
  std::filesystem::create_directories(folder);
  ChildProcess capture;
  ASSERT_TRUE(capture.start({"/usr/bin/import", "-window", "root", folder + "/" + name + ".png"}));
  EXPECT_EQ(capture.waitForExit(std::chrono::seconds(60)), 0) << "no screenshot";
}

xcb_window_t ProgramWindows::root() const
{
  return xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
}

xcb_atom_t ProgramWindows::atom(char const* name)
{
  // The 1 asks for existing atoms only: a name nobody has registered gives XCB_ATOM_NONE.
  xcb_intern_atom_reply_t* const reply =
    xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, uint16_t(std::strlen(name)), name), nullptr);
  xcb_atom_t const found = reply ? reply->atom : XCB_ATOM_NONE;
  std::free(reply);
  return found;
}

pid_t ProgramWindows::ownerOf(xcb_window_t window, xcb_atom_t pidAtom)
{
  xcb_get_property_reply_t* const reply =
    xcb_get_property_reply(x, xcb_get_property(x, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
  pid_t owner = 0;
  // A window without the property gives a length of 0, and the owner stays 0, which matches no
  // program's process id.
  if (reply && xcb_get_property_value_length(reply) == 4)
    owner = pid_t(*static_cast<uint32_t const*>(xcb_get_property_value(reply)));
  std::free(reply);
  return owner;
}

std::string ProgramWindows::titleOf(xcb_window_t window)
{
  // The length is counted in units of 4 bytes, so up to 4096 bytes of title are read. The value
  // has no closing zero, hence the explicit length below.
  xcb_get_property_reply_t* const reply = xcb_get_property_reply(
    x, xcb_get_property(x, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 1024), nullptr);
  std::string title;
  if (reply)
    title.assign(static_cast<char const*>(xcb_get_property_value(reply)), size_t(xcb_get_property_value_length(reply)));
  std::free(reply);
  return title;
}
