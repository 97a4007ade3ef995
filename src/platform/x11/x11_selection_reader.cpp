/*
 * Fetches clipboard text by asking the selection's owner to write it into a property of a private
 * window. read_text() runs convert() twice under one deadline, first for the list of offered
 * targets, then for the best text target. convert() sends the request, waits in wait_for() for the
 * owner's notice and collects the value with take_property(), or hands over to receive_incr() when
 * the value comes in chunks. Events that match no wait pile up in deferred_ until take_deferred().
 * answered_ describes only the latest convert(), so it must be read before the next one.
 */
#include "platform/x11/x11_selection_reader.h"

#include <poll.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/clipboard_text.h"

namespace tavrin::platform::x11 {

namespace {

using Clock = std::chrono::steady_clock;

// The whole property in one reply (its length in 32-bit units).
constexpr uint32_t kWholeProperty = 0x1fffffff;

}  // namespace

SelectionReader::SelectionReader(xcb_connection_t* c, SelectionLimits limits, int abort_fd)
    : c_(c), limits_(limits), abort_fd_(abort_fd) {
  clipboard_ = intern_atom(c_, "CLIPBOARD");
  targets_ = intern_atom(c_, "TARGETS");
  utf8_ = intern_atom(c_, "UTF8_STRING");
  text_plain_utf8_ = intern_atom(c_, "text/plain;charset=utf-8");
  incr_ = intern_atom(c_, "INCR");
  property_ = intern_atom(c_, "TAVRIN_SELECTION");
  password_hint_ = intern_atom(c_, "x-kde-passwordManagerHint");

  // A window of our own that never shows: owners answer to it, and INCR chunks arrive as
  // changes of its property.
  window_ = xcb_generate_id(c_);
  // The values must follow the order of the mask bits, lowest first: override-redirect, then the
  // event mask.
  const uint32_t values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE};
  xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, root_window(c_), -10, -10, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                    XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
  xcb_flush(c_);
}

SelectionReader::~SelectionReader() {
  if (!xcb_connection_has_error(c_)) {
    xcb_destroy_window(c_, window_);
    xcb_flush(c_);
  }
}

xcb_window_t SelectionReader::owner() {
  Reply<xcb_get_selection_owner_reply_t> reply(
      xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, clipboard_), nullptr));
  return reply ? reply->owner : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// The queue is left empty, so each event is handed out once.
std::deque<Reply<xcb_generic_event_t>> SelectionReader::take_deferred() { return std::exchange(deferred_, {}); }

// Empties xcb's own queue before sleeping: events may have been read off the socket while a reply
// was awaited, and poll() would not wake for those. Null means the time ran out, the connection
// broke or the read was aborted.
template <typename Match>
Reply<xcb_generic_event_t> SelectionReader::wait_for(Match match, Deadline until) {
  const int fd = xcb_get_file_descriptor(c_);
  for (;;) {
    while (xcb_generic_event_t* raw = xcb_poll_for_event(c_)) {
      Reply<xcb_generic_event_t> event(raw);
      if (match(event.get())) return event;
      deferred_.push_back(std::move(event));
    }
    // Tested only after the queue is drained, so a matching event that has already arrived still
    // counts after an abort or a passed deadline.
    if (xcb_connection_has_error(c_) || aborted_) return nullptr;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return nullptr;
    // Without an abort descriptor only the first entry is polled. Each sleep is at most 1000 ms,
    // after which the loop works out the time left again; an interrupted poll() just goes round
    // once more.
    pollfd p[2] = {{fd, POLLIN, 0}, {abort_fd_, POLLIN, 0}};
    ::poll(p, abort_fd_ >= 0 ? 2 : 1, static_cast<int>(std::min<long long>(left, 1000)));
    // A hangup or error on the descriptor aborts as well as data does. The flag is never cleared,
    // so later reads fail at their start.
    if (abort_fd_ >= 0 && p[1].revents) aborted_ = true;
  }
}

// A missing property still gets a reply, with type None and no bytes; nullopt means that the
// request itself failed.
std::optional<SelectionReader::Data> SelectionReader::take_property(bool delete_it) {
  Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      c_, xcb_get_property(c_, delete_it ? 1 : 0, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, kWholeProperty),
      nullptr));
  if (!reply) return std::nullopt;
  Data data;
  data.type = reply->type;
  const int length = xcb_get_property_value_length(reply.get());
  const auto* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
  data.bytes.assign(value, value + std::max(0, length));
  return data;
}

std::optional<SelectionReader::Data> SelectionReader::convert(xcb_atom_t target, xcb_timestamp_t time, Deadline end) {
  // Clears what an earlier conversion may have left, so that it cannot pass for the new answer.
  xcb_delete_property(c_, window_, property_);
  xcb_convert_selection(c_, window_, clipboard_, target, property_, time);
  xcb_flush(c_);
  // The step never outlasts the whole read: with the default limits, a step begun 9 s in gets 1 s,
  // not 2.
  const Deadline step_end = std::min(end, Clock::now() + limits_.step);
  auto event = wait_for(
      [this, target](xcb_generic_event_t* e) {
        // The top bit marks an event sent by another client, as an owner's answer is, so it is
        // masked off before the comparison.
        if ((e->response_type & 0x7f) != XCB_SELECTION_NOTIFY) return false;
        const auto* n = reinterpret_cast<xcb_selection_notify_event_t*>(e);
        // Comparing the target keeps a late answer to the TARGETS request from being taken for the
        // text.
        return n->requestor == window_ && n->selection == clipboard_ && n->target == target;
      },
      step_end);
  // Set before the refusal test, because a refusal is an answer too.
  answered_ = event != nullptr;
  if (!event) return std::nullopt;
  const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event.get());
  if (notify->property == XCB_ATOM_NONE) return std::nullopt;  // the owner refused
  auto data = take_property(true);
  if (data && data->type == incr_) return receive_incr(end);
  return data;
}

std::optional<SelectionReader::Data> SelectionReader::receive_incr(Deadline end) {
  // Deleting the INCR property (done when it was read) asks for the first chunk; each chunk
  // arrives as a new value of the property, and an empty one ends the transfer.
  Data whole;
  for (;;) {
    const Deadline step_end = std::min(end, Clock::now() + limits_.step);
    auto event = wait_for(
        [this](xcb_generic_event_t* e) {
          if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
          const auto* n = reinterpret_cast<xcb_property_notify_event_t*>(e);
          // Our own deletions raise this event as well, with another state. The notice for the
          // INCR property itself precedes the owner's SelectionNotify, so convert() has already
          // deferred it.
          return n->window == window_ && n->atom == property_ && n->state == XCB_PROPERTY_NEW_VALUE;
        },
        step_end);
    if (!event) return std::nullopt;
    auto chunk = take_property(true);
    if (!chunk) return std::nullopt;
    if (chunk->bytes.empty()) return whole;
    whole.type = chunk->type;
    whole.bytes += chunk->bytes;
  }
}

// An empty string stands for a clipboard without usable text: a password hint, no text target, a
// refusal or bytes that do not decode. Failures are kept for a broken connection, a stopped read
// and a silent owner.
base::Result<std::string> SelectionReader::read_text(xcb_timestamp_t time) {
  if (xcb_connection_has_error(c_)) return base::Failure{"the X connection is broken"};
  if (aborted_) return base::Failure{"the clipboard read was stopped"};
  const base::Failure no_answer{"the clipboard's owner did not answer"};
  const Deadline end = Clock::now() + limits_.total;
  xcb_atom_t target = utf8_;
  if (auto offered = convert(targets_, time, end); offered && offered->type == XCB_ATOM_ATOM) {
    // The division drops an incomplete atom at the end: 10 bytes give 2 atoms.
    std::vector<xcb_atom_t> atoms(offered->bytes.size() / sizeof(xcb_atom_t));
    std::memcpy(atoms.data(), offered->bytes.data(), atoms.size() * sizeof(xcb_atom_t));
    const auto has = [&atoms](xcb_atom_t a) { return std::find(atoms.begin(), atoms.end(), a) != atoms.end(); };
    // Comes before the choice of target, so marked content is never requested.
    if (has(password_hint_)) return std::string();
    if (has(utf8_)) {
      target = utf8_;
    } else if (has(text_plain_utf8_)) {
      target = text_plain_utf8_;
    } else if (has(XCB_ATOM_STRING)) {
      target = XCB_ATOM_STRING;
    } else {
      return std::string();
    }
  } else if (!answered_) {
    return no_answer;
  }
  // An owner that does not offer TARGETS is asked for UTF8_STRING directly.
  auto data = convert(target, time, end);
  if (!data) {
    if (!answered_) return no_answer;
    return std::string();  // refused: no text under that target
  }
  if (target == XCB_ATOM_STRING) return text_from_latin1_offer(data->bytes).value_or(std::string());
  return text_from_utf8_offer(data->bytes).value_or(std::string());
}

}  // namespace tavrin::platform::x11
