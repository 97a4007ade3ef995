/*
 * Keeps a key in held_ from its matched press until its release is confirmed, with at most one
 * release waiting in pending_ for the next event to cancel it or flush() to report it.
 */
#include "platform/shortcut_key_tracker.h"

namespace tavrin::platform {

ShortcutKeyTracker::Step ShortcutKeyTracker::feed(const KeyEvent& event, const Matcher& match) {
  Step step;
  if (event.press) {
    if (pending_ && pending_->keycode == event.keycode && pending_->time == event.time) {
      pending_.reset();  // an auto-repeat pair: the key never went up
      step.consumed = true;
      return step;
    }
    // Runs before the lookup in held_: it reports the waiting release ahead of the new press and
    // forgets that key, so pressing it again at a later time counts as a new stroke.
    step.notices = flush();
    if (held_.contains(event.keycode)) {
      // A press without a release between (detectable auto-repeat): still the same stroke.
      step.consumed = true;
      return step;
    }
    if (const auto id = match(event.keycode, event.state)) {
      held_.emplace(event.keycode, *id);
      step.notices.push_back({*id, ShortcutState::Pressed});
      step.consumed = true;
    }
    return step;
  }

  step.notices = flush();
  if (held_.contains(event.keycode)) {
    pending_ = Pending{event.keycode, event.time};
    step.consumed = true;
  }
  return step;
}

std::vector<ShortcutNotice> ShortcutKeyTracker::flush() {
  std::vector<ShortcutNotice> out;
  if (!pending_) return out;
  const auto it = held_.find(pending_->keycode);
  if (it != held_.end()) {
    out.push_back({it->second, ShortcutState::Released});
    held_.erase(it);
  }
  pending_.reset();
  return out;
}

}  // namespace tavrin::platform
