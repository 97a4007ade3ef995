#pragma once
// Reads the CLIPBOARD selection's text on one X connection: TARGETS, then UTF8_STRING (or
// STRING), large texts through INCR, every wait bounded. Use it on one thread.
#include <xcb/xcb.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "base/result.h"
#include "platform/x11/xcb_util.h"

namespace tavrin::platform::x11 {

struct SelectionLimits {
  std::chrono::milliseconds step{2000};    // longest wait for the owner's next answer
  std::chrono::milliseconds total{10000};  // longest whole read, INCR chunks included
};

class SelectionReader {
 public:
  // `c` outlives the reader. Events of the connection that are not the transfer's own are
  // kept for the caller (take_deferred). When `abort_fd` becomes readable, a read in progress
  // gives up at once and aborted() holds from then on.
  explicit SelectionReader(xcb_connection_t* c, SelectionLimits limits = {}, int abort_fd = -1);
  ~SelectionReader();
  SelectionReader(const SelectionReader&) = delete;
  SelectionReader& operator=(const SelectionReader&) = delete;

  // The window that owns CLIPBOARD now; XCB_WINDOW_NONE when none (or on failure).
  xcb_window_t owner();

  // The clipboard's text (see platform::ClipboardService::read_text), asked at `time`.
  base::Result<std::string> read_text(xcb_timestamp_t time = XCB_CURRENT_TIME);

  // The window that asks for conversions (its events reach this connection).
  xcb_window_t window() const { return window_; }

  // Events read during a transfer that belong to the caller, oldest first.
  std::deque<Reply<xcb_generic_event_t>> take_deferred();

  xcb_atom_t clipboard_atom() const { return clipboard_; }
  bool aborted() const { return aborted_; }

 private:
  struct Data {
    xcb_atom_t type = XCB_ATOM_NONE;
    std::string bytes;
  };
  using Deadline = std::chrono::steady_clock::time_point;

  std::optional<Data> convert(xcb_atom_t target, xcb_timestamp_t time, Deadline end);
  std::optional<Data> receive_incr(Deadline end);
  // The next event for which `match` holds, waiting until `until`; others are deferred.
  template <typename Match>
  Reply<xcb_generic_event_t> wait_for(Match match, Deadline until);
  std::optional<Data> take_property(bool delete_it);

  xcb_connection_t* c_;
  SelectionLimits limits_;
  xcb_window_t window_ = XCB_WINDOW_NONE;
  xcb_atom_t clipboard_ = XCB_ATOM_NONE, targets_ = XCB_ATOM_NONE, utf8_ = XCB_ATOM_NONE,
             text_plain_utf8_ = XCB_ATOM_NONE, incr_ = XCB_ATOM_NONE, property_ = XCB_ATOM_NONE,
             password_hint_ = XCB_ATOM_NONE;
  std::deque<Reply<xcb_generic_event_t>> deferred_;
  int abort_fd_;
  bool aborted_ = false;
  bool answered_ = false;  // the last conversion got an answer, whatever it was
};

}  // namespace tavrin::platform::x11
