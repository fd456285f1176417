/*
 * Builds X11 events by hand and has the X server deliver them to the program's windows, over the
 * connection that Qt already holds. A click or a key passes from eventAt, which fills the event,
 * to send; close fills a client message of its own. Requests wait in xcb's output buffer, so each
 * public method that sent something ends with a flush. The helpers use the connection without
 * testing it: the public methods return first when there is none.
 */
#include "tests/journeys/support/DesktopInput.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
xcb_connection_t* connection()
{
  // Null before the application exists, and on a platform other than X11, such as offscreen.
  auto* const x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// Key and button events share one layout.
xcb_key_press_event_t eventAt(QWidget& widget, QPoint point, uint8_t type, uint8_t detail, uint16_t state)
{
  xcb_connection_t* const x = connection();
  QWidget* const window = widget.window();
  // Counted from the top-level window, which the event is addressed to: the point (5, 5) of a
  // widget at (100, 40) is sent as (105, 45).
  QPoint const local = widget.mapTo(window, point);
  QPoint const global = widget.mapToGlobal(point);
  xcb_key_press_event_t event{};
  event.response_type = type;
  event.detail = detail;
  event.time = XCB_CURRENT_TIME;
  event.root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  event.event = static_cast<xcb_window_t>(window->winId());
  event.root_x = static_cast<int16_t>(global.x());
  event.root_y = static_cast<int16_t>(global.y());
  event.event_x = static_cast<int16_t>(local.x());
  event.event_y = static_cast<int16_t>(local.y());
  event.state = state;
  event.same_screen = 1;
  return event;
}

void send(xcb_key_press_event_t const& event)
{
  // The protocol's events are 32 bytes; the rest of the buffer is padding.
  char bytes[32] = {};
  static_assert(sizeof event <= sizeof bytes);
  std::memcpy(bytes, &event, sizeof event);
  // No mask: the event goes to the client that made the window, the program.
  xcb_send_event(connection(), 0, event.event, XCB_EVENT_MASK_NO_EVENT, bytes);
}

// The key whose first symbol is that of the character (Latin-1 symbols are their codes); 0 when
// the keyboard has none.
xcb_keycode_t keyOf(QChar character)
{
  xcb_connection_t* const x = connection();
  xcb_setup_t const* const setup = xcb_get_setup(x);
  // Both ends count: keycodes 8 to 255, the widest range X allows, make 248, which still fits the
  // request's uint8_t.
  int const count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* const mapping = xcb_get_keyboard_mapping_reply(
    x, xcb_get_keyboard_mapping(x, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
  if (!mapping)
    return 0;
  xcb_keysym_t const* const symbols = xcb_get_keyboard_mapping_keysyms(mapping);
  xcb_keycode_t found = 0;
  // Each key has a row of keysyms_per_keycode symbols. With 7 to a row and a lowest keycode of 8,
  // key 30 starts at symbol 210 and is keycode 38.
  for (int key = 0; key < count && !found; ++key)
    if (symbols[key * mapping->keysyms_per_keycode] == character.unicode())
      found = static_cast<xcb_keycode_t>(setup->min_keycode + key);
  // The symbols lie inside the reply, so it is freed only after the search.
  std::free(mapping);
  return found;
}
} // namespace

void DesktopInput::click(QWidget& widget, QPoint point)
{
  if (!connection())
    return;
  send(eventAt(widget, point, XCB_BUTTON_PRESS, XCB_BUTTON_INDEX_1, 0));
  // An event's state is the one just before it, so the release still shows button 1 as held.
  send(eventAt(widget, point, XCB_BUTTON_RELEASE, XCB_BUTTON_INDEX_1, XCB_BUTTON_MASK_1));
  xcb_flush(connection());
}

bool DesktopInput::type(QWidget& window, QString const& text)
{
  if (!connection())
    return false;
  // All keys are found before the first is sent, or a missing one would leave the text half typed.
  std::vector<xcb_keycode_t> keys;
  for (QChar const character : text) {
    xcb_keycode_t const key = keyOf(character);
    if (!key)
      return false;
    keys.push_back(key);
  }
  for (xcb_keycode_t const key : keys) {
    // No modifier is held, so a key gives its first symbol, the one that keyOf compares.
    send(eventAt(window, QPoint(), XCB_KEY_PRESS, key, 0));
    send(eventAt(window, QPoint(), XCB_KEY_RELEASE, key, 0));
  }
  xcb_flush(connection());
  return true;
}

void DesktopInput::close(QWidget& window)
{
  xcb_connection_t* const x = connection();
  if (!x)
    return;
  auto const atom = [x](char const* name) {
    xcb_intern_atom_reply_t* const reply =
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(std::strlen(name)), name), nullptr);
    xcb_atom_t const found = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return found;
  };
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = static_cast<xcb_window_t>(window.window()->winId());
  event.type = atom("WM_PROTOCOLS");
  event.data.data32[0] = atom("WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  // A client message fills the protocol's 32 bytes exactly and needs no padded copy.
  xcb_send_event(x, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<char const*>(&event));
  xcb_flush(x);
}
