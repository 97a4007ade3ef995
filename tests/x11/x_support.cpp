/*
 * Polls Qt's event loop for the tests and, over short-lived xcb connections, queries the X server
 * and injects input through XTest. The queries wait for the server's answer before returning and
 * turn a missing reply into an empty, false or zero result. The input functions end with a round
 * trip, so the server has handled the fake event before the connection closes. That says nothing
 * of the program under test, which still has to turn its event loop to see the effect, for
 * instance through wait_until.
 */
#include "x_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>

namespace tavrin::x11test {

namespace {

// Member order matters: root is read from the setup data of c, so c must be initialised first. A
// null display name makes xcb use DISPLAY, and root belongs to the first screen listed.
struct Conn {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  ~Conn() { xcb_disconnect(c); }
};

// xcb hands out replies as malloc'd blocks, so they go back through free, not delete.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

}  // namespace

bool wait_until(const std::function<bool()>& check, std::chrono::milliseconds timeout) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    // Tested before the clock, so even a zero timeout gets one check.
    if (check()) return true;
    if (clock.elapsed() > timeout.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
}

void hold_for(std::chrono::milliseconds duration) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < duration.count()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

std::optional<XWindowState> x_window_state(unsigned long window) {
  Conn x;
  const auto w = static_cast<xcb_window_t>(window);
  Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(x.c, xcb_get_geometry(x.c, w), nullptr), &std::free);
  // Geometry gives x and y relative to the parent, which may be a window manager's frame.
  // Translating the window's own 0,0 gives root coordinates: a client at 1,20 in a borderless
  // frame at 100,50 yields 101,70.
  Reply<xcb_translate_coordinates_reply_t> at(
      xcb_translate_coordinates_reply(x.c, xcb_translate_coordinates(x.c, w, x.root, 0, 0), nullptr), &std::free);
  Reply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(x.c, xcb_get_window_attributes(x.c, w), nullptr), &std::free);
  if (!geometry || !at || !attributes) return std::nullopt;
  // Viewable needs the ancestors mapped too, so a mapped window inside an unmapped frame counts as
  // not mapped.
  return XWindowState{{at->dst_x, at->dst_y, geometry->width, geometry->height},
                      attributes->map_state == XCB_MAP_STATE_VIEWABLE};
}

std::vector<std::string> net_wm_state(unsigned long window) {
  Conn x;
  const char name[] = "_NET_WM_STATE";
  Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(x.c, xcb_intern_atom(x.c, 0, sizeof name - 1, name), nullptr),
                                      &std::free);
  if (!atom) return {};
  // The length is in 4-byte units, so this reads at most 64 atoms.
  Reply<xcb_get_property_reply_t> prop(
      xcb_get_property_reply(x.c, xcb_get_property(x.c, 0, static_cast<xcb_window_t>(window), atom->atom, XCB_ATOM_ATOM, 0, 64),
                             nullptr),
      &std::free);
  std::vector<std::string> out;
  if (!prop) return out;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(prop.get()));
  // The value length is in bytes: 12 bytes are 3 atoms. An absent property has length 0 and gives
  // an empty list.
  for (int i = 0; i < xcb_get_property_value_length(prop.get()) / 4; ++i) {
    Reply<xcb_get_atom_name_reply_t> n(xcb_get_atom_name_reply(x.c, xcb_get_atom_name(x.c, atoms[i]), nullptr), &std::free);
    // The name in the reply has no terminating zero, so its length must be passed.
    if (n) out.emplace_back(xcb_get_atom_name_name(n.get()), xcb_get_atom_name_name_length(n.get()));
  }
  return out;
}

bool managed(unsigned long window) {
  Conn x;
  const char name[] = "_NET_CLIENT_LIST";
  Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(x.c, xcb_intern_atom(x.c, 0, sizeof name - 1, name), nullptr),
                                      &std::free);
  if (!atom) return false;
  Reply<xcb_get_property_reply_t> prop(
      xcb_get_property_reply(x.c, xcb_get_property(x.c, 0, x.root, atom->atom, XCB_ATOM_WINDOW, 0, 4096), nullptr),
      &std::free);
  if (!prop) return false;
  const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(prop.get()));
  for (int i = 0; i < xcb_get_property_value_length(prop.get()) / 4; ++i) {
    if (windows[i] == window) return true;
  }
  return false;
}

unsigned long focused_window() {
  Conn x;
  Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(x.c, xcb_get_input_focus(x.c), nullptr), &std::free);
  return focus ? focus->focus : 0;
}

std::uint32_t server_time() {
  // A property change on a window of our own comes back with the server's time.
  Conn x;
  const xcb_window_t window = xcb_generate_id(x.c);
  const std::uint32_t mask[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
  // The event mask is set at creation, ahead of the property change, or the notification would be
  // missed. The window needs no mapping.
  xcb_create_window(x.c, XCB_COPY_FROM_PARENT, window, x.root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, mask);
  // Appending zero bytes leaves the value alone but still raises a PropertyNotify.
  xcb_change_property(x.c, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(x.c);
  while (xcb_generic_event_t* event = xcb_wait_for_event(x.c)) {
    // The top bit marks events sent by another client and is masked off before comparing.
    const bool property = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
    const std::uint32_t time = property ? reinterpret_cast<xcb_property_notify_event_t*>(event)->time : 0;
    std::free(event);
    if (property) return time;
  }
  return 0;
}

void pointer_to(int x_pos, int y_pos) {
  Conn x;
  // Detail 0 makes the motion absolute on the root window rather than relative.
  xcb_test_fake_input(x.c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, x.root, static_cast<int16_t>(x_pos),
                      static_cast<int16_t>(y_pos), XCB_NONE);
  std::free(xcb_get_input_focus_reply(x.c, xcb_get_input_focus(x.c), nullptr));  // done when answered
}

void button(int number, bool press) {
  Conn x;
  // Acts wherever the pointer is, so call pointer_to first; a click takes a press and a release
  // call.
  xcb_test_fake_input(x.c, press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, static_cast<uint8_t>(number), XCB_CURRENT_TIME,
                      XCB_NONE, 0, 0, XCB_NONE);
  std::free(xcb_get_input_focus_reply(x.c, xcb_get_input_focus(x.c), nullptr));
}

void key(unsigned keysym, bool press) {
  Conn x;
  std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(xcb_key_symbols_alloc(x.c),
                                                                            &xcb_key_symbols_free);
  Reply<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(symbols.get(), keysym), &std::free);
  // The list ends with 0, so a leading 0 means no key gives this symbol, and nothing is sent.
  // Otherwise the first keycode is used without modifiers: a and A share a key, so the caller must
  // hold Shift for A.
  if (!codes || codes.get()[0] == 0) return;
  xcb_test_fake_input(x.c, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, codes.get()[0], XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                      XCB_NONE);
  std::free(xcb_get_input_focus_reply(x.c, xcb_get_input_focus(x.c), nullptr));
}

}  // namespace tavrin::x11test
