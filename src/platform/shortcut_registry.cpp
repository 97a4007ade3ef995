/*
 * Keeps the list of held shortcuts in step with the grabber: an entry is added only once all its
 * masks are grabbed, and they are given back on removal or destruction. A key press goes through
 * match, which turns key code and state into an id, and then handler, which turns the id into
 * something to call. The list has no lock, so callers must not use it from several threads at
 * once.
 */
#include "platform/shortcut_messages.h"
#include "platform/shortcut_registry.h"

#include "platform/accelerator.h"

#include <algorithm>
#include <utility>

namespace tavrin::platform {

std::vector<std::uint16_t> lock_variants(std::uint16_t modifiers, std::uint16_t locks) {
  // A lock bit already in the modifiers would otherwise yield the same mask twice.
  locks &= static_cast<std::uint16_t>(~modifiers);
  std::vector<std::uint16_t> out;
  // Walks the subsets of `locks`, the empty one first.
  std::uint16_t subset = 0;
  do {
    out.push_back(static_cast<std::uint16_t>(modifiers | subset));
    // Steps to the next higher subset and wraps to 0 after the full set: locks 0x12 gives 0, 0x02,
    // 0x10, 0x12. With no locks the loop runs once.
    subset = static_cast<std::uint16_t>((subset - locks) & locks);
  } while (subset != 0);
  return out;
}

ShortcutRegistry::~ShortcutRegistry() {
  // Uses the grabber by reference, so it must outlive the registry.
  for (const auto& r : registrations_) grabber_.ungrab(r.combo.keycode, r.masks);
}

base::Result<std::uint64_t> ShortcutRegistry::add(std::string_view accelerator, ShortcutHandler handler) {
  const std::string text(accelerator);
  auto parsed = parse_accelerator(accelerator);
  if (auto* failure = std::get_if<base::Failure>(&parsed)) return std::move(*failure);
  const auto& acc = std::get<Accelerator>(parsed);

  std::uint8_t keycode = grabber_.keycode_for(acc.keysym);
  if (keycode == 0) keycode = acc.us_keycode;  // the key where a US keyboard has it
  const KeyCombo combo{keycode, acc.modifiers};

  // The server lets one client grab the same combination twice, so this program's own holds
  // are checked here.
  for (const auto& r : registrations_) {
    if (r.accelerator == text) return base::Failure{shortcut_messages::already_registered(text)};
    if (r.combo == combo) {
      return base::Failure{shortcut_messages::already_registered_as(text, r.accelerator)};
    }
  }

  const auto masks = lock_variants(combo.modifiers, grabber_.lock_modifiers());
  const auto results = grabber_.grab(keycode, masks);
  std::vector<std::uint16_t> grabbed;
  const GrabResult* failure = nullptr;
  for (std::size_t i = 0; i < masks.size(); ++i) {
    // A mask without a result counts as not grabbed, so a short answer cannot pass for success.
    const bool ok = i < results.size() && results[i].status == GrabStatus::Grabbed;
    if (ok) {
      grabbed.push_back(masks[i]);
    } else if (!failure && i < results.size()) {
      failure = &results[i];
    }
  }
  if (grabbed.size() != masks.size()) {
    // Gives back only what was obtained; a partial hold would make the shortcut depend on the lock
    // keys.
    grabber_.ungrab(keycode, grabbed);
    if (failure && failure->status == GrabStatus::TakenByOther) {
      return base::Failure{shortcut_messages::taken_by_other_program(text)};
    }
    return base::Failure{shortcut_messages::grab_failed(text, failure ? failure->error_code : 0)};
  }

  // Taken only after success and not reused after a removal, so an old id cannot reach a newer
  // registration's handler.
  const std::uint64_t id = next_id_++;
  registrations_.push_back({id, text, combo, masks, std::move(handler)});
  return id;
}

base::Result<base::Done> ShortcutRegistry::remove(std::string_view accelerator) {
  const auto it = std::find_if(registrations_.begin(), registrations_.end(),
                               [&](const Registration& r) { return r.accelerator == accelerator; });
  if (it == registrations_.end()) {
    return base::Failure{shortcut_messages::not_registered(accelerator)};
  }
  // Must come before the erase, which invalidates the iterator and destroys the masks.
  grabber_.ungrab(it->combo.keycode, it->masks);
  registrations_.erase(it);
  return base::Done{};
}

std::optional<std::uint64_t> ShortcutRegistry::find(std::string_view accelerator) const {
  for (const auto& r : registrations_) {
    if (r.accelerator == accelerator) return r.id;
  }
  return std::nullopt;
}

std::optional<std::uint64_t> ShortcutRegistry::match(std::uint8_t keycode, std::uint16_t state) const {
  // Only the eight modifier bits take part in a grab; buttons and the keyboard group do not.
  const auto mods = static_cast<std::uint16_t>(state & 0xff);
  for (const auto& r : registrations_) {
    // The masks include the lock variants: with modifiers 0x04 and lock bit 0x02, a state of 0x106
    // is cut to 0x06 and still matches.
    if (r.combo.keycode == keycode && std::ranges::find(r.masks, mods) != r.masks.end()) return r.id;
  }
  return std::nullopt;
}

ShortcutHandler ShortcutRegistry::handler(std::uint64_t id) const {
  for (const auto& r : registrations_) {
    if (r.id == id) return r.handler;
  }
  return {};
}

std::vector<std::string> ShortcutRegistry::accelerators() const {
  std::vector<std::string> out;
  out.reserve(registrations_.size());
  for (const auto& r : registrations_) out.push_back(r.accelerator);
  return out;
}

}  // namespace tavrin::platform
