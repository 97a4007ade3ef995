#pragma once
// Small owners for xcb resources: a connection of our own, replies, atoms.
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace tavrin::platform::x11 {

struct Disconnect {
  void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// A connection to $DISPLAY, or null when it cannot be opened.
Connection connect_display();

// The first screen's root window.
xcb_window_t root_window(xcb_connection_t* c);

// The atom named `name` (created when missing); XCB_ATOM_NONE on failure.
xcb_atom_t intern_atom(xcb_connection_t* c, std::string_view name);

}  // namespace tavrin::platform::x11
