#include "platform/x11/x11_window_hints.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace tavrin::platform::x11 {

namespace {

xcb_atom_t intern(xcb_connection_t* c, const char* name) {
  const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

}  // namespace

void X11WindowHints::keep_off_taskbar(std::uintptr_t window) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* c = x11->connection();
  const xcb_atom_t state = intern(c, "_NET_WM_STATE");
  const xcb_atom_t skip_taskbar = intern(c, "_NET_WM_STATE_SKIP_TASKBAR");
  const xcb_atom_t skip_pager = intern(c, "_NET_WM_STATE_SKIP_PAGER");
  if (state == XCB_ATOM_NONE) return;

  const xcb_setup_t* setup = xcb_get_setup(c);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
  xcb_client_message_event_t ev{};
  ev.response_type = XCB_CLIENT_MESSAGE;
  ev.format = 32;
  ev.window = static_cast<xcb_window_t>(window);
  ev.type = state;
  ev.data.data32[0] = 1;  // _NET_WM_STATE_ADD
  ev.data.data32[1] = skip_taskbar;
  ev.data.data32[2] = skip_pager;
  ev.data.data32[3] = 1;  // source: a normal application
  xcb_send_event(c, 0, screen->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&ev));
  xcb_flush(c);
}

}  // namespace tavrin::platform::x11
