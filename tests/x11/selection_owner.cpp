/*
 * Acts as a second clipboard client for the tests. The constructor starts a thread with its own X
 * connection that tries to take CLIPBOARD, and returns once that attempt is over. The thread then
 * serves requests from its event loop, sending the text whole or, above the chunk size, through an
 * INCR transfer that each deletion of the property moves forward. Tests read progress through
 * atomics, while the state of a transfer stays in locals of the thread. The destructor ends the
 * loop through a pipe polled beside the X socket, then joins.
 */
#include "selection_owner.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace tavrin::x11test {

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
  const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

}  // namespace

SelectionOwner::SelectionOwner(std::string text, Mode mode, std::size_t chunk, std::vector<std::string> targets)
    : text_(std::move(text)), mode_(mode), chunk_(chunk), targets_(std::move(targets)) {
  // Without a pipe no thread starts: owns() stays false and both descriptors stay -1, which the
  // destructor checks for.
  if (pipe2(wake_, O_CLOEXEC) != 0) return;
  thread_ = std::thread([this] { run(); });
  while (!started_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

SelectionOwner::~SelectionOwner() {
  if (wake_[1] >= 0) (void)!write(wake_[1], "x", 1);
  if (thread_.joinable()) thread_.join();
  // Closed only after the join, because the loop polls the read end until it leaves.
  for (int fd : wake_) {
    if (fd >= 0) close(fd);
  }
}

void SelectionOwner::run() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_atom_t clipboard = atom(c, "CLIPBOARD"), targets = atom(c, "TARGETS"), incr = atom(c, "INCR");
  std::vector<xcb_atom_t> offered;
  for (const auto& name : targets_) offered.push_back(atom(c, name.c_str()));
  const auto offers = [&offered](xcb_atom_t a) { return std::find(offered.begin(), offered.end(), a) != offered.end(); };
  // The targets answered with the text itself.
  std::vector<xcb_atom_t> texts = {atom(c, "UTF8_STRING"), atom(c, "text/plain;charset=utf-8"), XCB_ATOM_STRING};
  // Text targets that are not offered go, so a request for one falls through to the refusal in
  // answer().
  std::erase_if(texts, [&](xcb_atom_t a) { return !offers(a); });
  const auto is_text = [&texts](xcb_atom_t a) { return std::find(texts.begin(), texts.end(), a) != texts.end(); };
  const xcb_window_t window = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, 0, nullptr);
  xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
  // The round trip makes sure the server has handled the claim; owns_ is stored before started_,
  // so the outcome is known when the constructor returns.
  xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr);
  owns_ = owner && owner->owner == window;
  std::free(owner);
  started_ = true;

  // An INCR transfer under way: the next chunk goes when the requestor deletes the property.
  xcb_window_t incr_to = XCB_NONE;
  xcb_atom_t incr_property = XCB_ATOM_NONE, incr_type = XCB_ATOM_NONE;
  std::size_t offset = 0;
  bool finished = false;

  const auto answer = [&](const xcb_selection_request_event_t& r) {
    // Old clients may name no property; the target's atom then serves as the property name.
    const xcb_atom_t property = r.property == XCB_ATOM_NONE ? r.target : r.property;
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = r.time;
    notify.requestor = r.requestor;
    notify.selection = r.selection;
    notify.target = r.target;
    notify.property = property;
    if (r.target == targets && offers(targets)) {
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, r.requestor, property, XCB_ATOM_ATOM, 32,
                          static_cast<uint32_t>(offered.size()), offered.data());
    } else if (is_text(r.target) && chunk_ > 0 && text_.size() > chunk_) {
      const uint32_t mask[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
      // Selected before the property is written, so that its first deletion is already reported to
      // this connection.
      xcb_change_window_attributes(c, r.requestor, XCB_CW_EVENT_MASK, mask);
      const uint32_t size = static_cast<uint32_t>(text_.size());
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, r.requestor, property, incr, 32, 1, &size);
      incr_to = r.requestor;
      incr_property = property;
      incr_type = r.target;
      offset = 0;
      finished = false;
      sent_incr_ = true;
    } else if (is_text(r.target)) {
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, r.requestor, property, r.target, 8,
                          static_cast<uint32_t>(text_.size()), text_.data());
    } else {
      // A notify without a property tells the requestor that the target is refused.
      notify.property = XCB_ATOM_NONE;
    }
    xcb_send_event(c, 0, r.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
  };

  const int fd = xcb_get_file_descriptor(c);
  for (bool first = true;; first = false) {
    // Events that came in with a reply are queued already: they are handled before waiting.
    if (!first) {
      pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      poll(fds, 2, -1);
      if (fds[1].revents) break;
    }
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      // The top bit only marks events sent by another client; it is masked off to get the type.
      const uint8_t type = event->response_type & 0x7f;
      if (type == XCB_SELECTION_CLEAR) owns_ = false;
      if (type == XCB_SELECTION_REQUEST) {
        // Counted in Silent mode too, so a test can tell that a request arrived and went
        // unanswered.
        ++requests_;
        if (mode_ == Mode::Answer) {
          answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
          xcb_flush(c);
        }
      }
      if (type == XCB_PROPERTY_NOTIFY && incr_to != XCB_NONE) {
        const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(event);
        // Our own writes raise this event as well, as a new value; only a deletion asks for more.
        if (p->window == incr_to && p->atom == incr_property && p->state == XCB_PROPERTY_DELETE) {
          if (finished) {
            incr_to = XCB_NONE;
          } else {
            // With a chunk of 4 and a text of 10 bytes the pieces are 4, 4, 2 and 0. The empty one
            // marks the end for the requestor and sets finished; the deletion that follows closes
            // the transfer.
            const std::size_t n = std::min(chunk_, text_.size() - offset);
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, incr_to, incr_property, incr_type, 8, static_cast<uint32_t>(n),
                                text_.data() + offset);
            offset += n;
            finished = n == 0;
            xcb_flush(c);
          }
        }
      }
      std::free(event);
    }
    // On a broken connection poll would keep returning at once with nothing to handle, so the loop
    // ends here.
    if (xcb_connection_has_error(c)) break;
  }
  xcb_disconnect(c);
}

}  // namespace tavrin::x11test
