/*
 * Opens the display and looks up its root window and atoms; each atom lookup waits for a server
 * round trip.
 */
#include "platform/x11/xcb_util.h"

namespace tavrin::platform::x11 {

Connection connect_display() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  // xcb_connect() never returns null: a failed connection is an object too and must still be
  // disconnected.
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return nullptr;
  }
  return Connection(c);
}

xcb_window_t root_window(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

xcb_atom_t intern_atom(xcb_connection_t* c, std::string_view name) {
  Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

}  // namespace tavrin::platform::x11
