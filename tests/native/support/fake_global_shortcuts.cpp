/*
 * Keeps shortcuts in memory by running a ShortcutRegistry over a key grabber that only records
 * combinations in sets. Registration consults the refused texts first and the registry second, and
 * logs every attempt with its outcome. Pressing or releasing looks up the text in the registry and
 * calls its handler directly, with no key event involved.
 */
#include "support/fake_global_shortcuts.h"

#include "platform/accelerator.h"

namespace tavrin::testing {

using namespace platform;

// Gives one result per mask, in the order of the masks. A conflict does not stop the loop, so the
// other masks are still grabbed and stay in ours until ungrab() removes them.
std::vector<GrabResult> FakeGlobalShortcuts::Grabber::grab(std::uint8_t keycode,
                                                           std::span<const std::uint16_t> masks) {
  std::vector<GrabResult> out;
  for (const auto mask : masks) {
    if (others.contains({keycode, mask})) {
      out.push_back({GrabStatus::TakenByOther, 10});  // BadAccess
    } else {
      ours.insert({keycode, mask});
      out.push_back({GrabStatus::Grabbed, 0});
    }
  }
  return out;
}

void FakeGlobalShortcuts::Grabber::ungrab(std::uint8_t keycode, std::span<const std::uint16_t> masks) {
  for (const auto mask : masks) ours.erase({keycode, mask});
}

FakeGlobalShortcuts::FakeGlobalShortcuts() = default;
FakeGlobalShortcuts::~FakeGlobalShortcuts() = default;

base::Result<base::Done> FakeGlobalShortcuts::register_shortcut(std::string_view accelerator,
                                                                ShortcutHandler handler) {
  std::string error;
  // A refused text never reaches the registry, so its handler is not kept. The match is on the
  // exact text; another spelling of the same keys goes through.
  if (const auto refused = refused_.find(accelerator); refused != refused_.end()) {
    error = refused->second;
  } else {
    auto added = registry_.add(accelerator, std::move(handler));
    if (auto* failure = std::get_if<base::Failure>(&added)) error = failure->message;
  }
  attempts_.emplace_back(std::string(accelerator), error);
  if (error.empty()) return base::Done{};
  return base::Failure{error};
}

base::Result<base::Done> FakeGlobalShortcuts::unregister_shortcut(std::string_view accelerator) {
  return registry_.remove(accelerator);
}

bool FakeGlobalShortcuts::take_by_other_program(std::string_view accelerator) {
  const auto parsed = parse_accelerator(accelerator);
  const auto* acc = std::get_if<Accelerator>(&parsed);
  if (!acc) return false;
  // CapsLock and NumLock change the mask a key press carries, so the combination is claimed under
  // its lock variants too.
  for (const auto mask : lock_variants(acc->modifiers, grabber_.lock_modifiers())) {
    grabber_.others.insert({acc->us_keycode, mask});
  }
  return true;
}

bool FakeGlobalShortcuts::press(std::string_view accelerator, std::uint32_t time) {
  return fire(accelerator, ShortcutState::Pressed, time);
}

bool FakeGlobalShortcuts::release(std::string_view accelerator, std::uint32_t time) {
  return fire(accelerator, ShortcutState::Released, time);
}

bool FakeGlobalShortcuts::fire(std::string_view accelerator, ShortcutState state, std::uint32_t time) {
  const auto id = registry_.find(accelerator);
  if (!id) return false;
  if (const auto handler = registry_.handler(*id)) {
    // Set only around the call, so event_time() answers 0 again once the handler has returned.
    event_time_ = time;
    handler(state);
    event_time_ = 0;
  }
  return true;
}

std::vector<std::string> FakeGlobalShortcuts::registered() const {
  return registry_.accelerators();
}

}  // namespace tavrin::testing
