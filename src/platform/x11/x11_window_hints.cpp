/*
 * Edits window-manager properties and sends window-manager messages over the toolkit's own X
 * connection. Each method starts from gui_connection() and does nothing, or returns 0, when that
 * is null. Requests to the window manager go as client messages to the root window, while
 * properties are read, changed and written back whole so that the values already there survive.
 * The methods that write end with a flush, since xcb otherwise holds the requests in its buffer.
 */
#include "platform/x11/x11_window_hints.h"

#include <QGuiApplication>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/x11/xcb_util.h"

namespace tavrin::platform::x11 {

namespace {

// The toolkit's own connection, where the windows live; null away from X11.
xcb_connection_t* gui_connection() {
  // The interface is null on other platforms, and qGuiApp is null before the application object
  // exists.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// WM_SIZE_HINTS (ICCCM 4.1.2.3): 18 cards, the flags first.
constexpr std::size_t kSizeHintsLength = 18;
constexpr std::uint32_t kResizeIncrementFlag = 1U << 6;
constexpr std::uint32_t kBaseSizeFlag = 1U << 8;
// Card positions, not bytes: after the flags come position and size (1 to 4), minimum (5, 6),
// maximum (7, 8), increments (9, 10), aspect limits (11 to 14), base size (15, 16) and gravity
// (17).
constexpr std::size_t kIncrementAt = 9, kBaseSizeAt = 15;

}  // namespace

void X11WindowHints::keep_off_taskbar(std::uintptr_t id) {
  xcb_connection_t* c = gui_connection();
  if (!c) return;
  const auto window = static_cast<xcb_window_t>(id);
  const xcb_atom_t state = intern_atom(c, "_NET_WM_STATE");
  const xcb_atom_t wanted[] = {intern_atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), intern_atom(c, "_NET_WM_STATE_SKIP_PAGER")};
  // A failed lookup ends it here, since a None atom must not reach the property or the message.
  if (state == XCB_ATOM_NONE || wanted[0] == XCB_ATOM_NONE || wanted[1] == XCB_ATOM_NONE) return;

  Reply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
  // No attributes come back for a window that no longer exists.
  if (!attributes) return;

  if (attributes->map_state == XCB_MAP_STATE_UNMAPPED) {
    // Not mapped: the window manager ignores messages about it, but reads the property when
    // the window is mapped. The toolkit adds its own states to what it finds there.
    Reply<xcb_get_property_reply_t> current(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 1024), nullptr));
    // The write below replaces the whole property, so the present states are collected first. The
    // value's length is in bytes: 12 bytes hold 3 atoms.
    std::vector<xcb_atom_t> atoms;
    if (current && current->type == XCB_ATOM_ATOM && current->format == 32) {
      const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(current.get()));
      atoms.assign(data, data + xcb_get_property_value_length(current.get()) / 4);
    }
    for (const xcb_atom_t a : wanted) {
      // A state already listed is not added twice, so repeated calls leave the same list.
      if (std::find(atoms.begin(), atoms.end(), a) == atoms.end()) atoms.push_back(a);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
  } else {
    // Once the window is mapped, its state belongs to the window manager, which is asked to change
    // it. One message carries both states.
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = window;
    ev.type = state;
    ev.data.data32[0] = 1;  // _NET_WM_STATE_ADD
    ev.data.data32[1] = wanted[0];
    ev.data.data32[2] = wanted[1];
    ev.data.data32[3] = 1;  // source: a normal application
    // The event goes to the root but names the client window inside; this mask delivers it to the
    // window manager, which holds the redirect on the root.
    xcb_send_event(c, 0, root_window(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
  }
  xcb_flush(c);
}

void X11WindowHints::request_activation(std::uintptr_t id, std::uint32_t time) {
  xcb_connection_t* c = gui_connection();
  if (!c) return;
  const xcb_atom_t active = intern_atom(c, "_NET_ACTIVE_WINDOW");
  if (active == XCB_ATOM_NONE) return;
  xcb_client_message_event_t ev{};
  ev.response_type = XCB_CLIENT_MESSAGE;
  ev.format = 32;
  ev.window = static_cast<xcb_window_t>(id);
  ev.type = active;
  ev.data.data32[0] = 1;  // source: a normal application
  // The time of the user action behind the request, by which a window manager can tell a fresh
  // request from a stale one.
  ev.data.data32[1] = time;
  ev.data.data32[2] = XCB_WINDOW_NONE;
  xcb_send_event(c, 0, root_window(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&ev));
  xcb_flush(c);
}

void X11WindowHints::drop_resize_increment(std::uintptr_t id) {
  xcb_connection_t* c = gui_connection();
  if (!c) return;
  const auto window = static_cast<xcb_window_t>(id);
  Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, kSizeHintsLength),
      nullptr));
  // When the property has another type, the server reports that type and sends no value. A shorter
  // form, such as 15 cards (60 bytes instead of 72), is left alone too.
  if (!reply || reply->type != XCB_ATOM_WM_SIZE_HINTS || reply->format != 32 ||
      xcb_get_property_value_length(reply.get()) < static_cast<int>(kSizeHintsLength * 4)) {
    return;
  }
  std::array<std::uint32_t, kSizeHintsLength> hints{};
  std::memcpy(hints.data(), xcb_get_property_value(reply.get()), kSizeHintsLength * 4);
  // Without an increment there is nothing to drop, and the property is not rewritten.
  if ((hints[0] & kResizeIncrementFlag) == 0) return;
  // The base size goes too, as it is the origin the increments count from. Flags 0x150 (minimum,
  // increment, base) become 0x10, so the minimum size stays in force.
  hints[0] &= ~(kResizeIncrementFlag | kBaseSizeFlag);
  hints[kIncrementAt] = hints[kIncrementAt + 1] = 0;
  hints[kBaseSizeAt] = hints[kBaseSizeAt + 1] = 0;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                      kSizeHintsLength, hints.data());
  xcb_flush(c);
}

std::uint32_t X11WindowHints::latest_input_time() const {
  if (!gui_connection()) return 0;
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!native || !screen) return 0;
  // The toolkit's own record: the time it gives a window it shows as the user's last action.
  void* time = native->nativeResourceForScreen("appusertime", screen);
  // The pointer carries the timestamp itself, not an address, so it is converted and never
  // dereferenced.
  return static_cast<std::uint32_t>(reinterpret_cast<quintptr>(time));
}

}  // namespace tavrin::platform::x11
