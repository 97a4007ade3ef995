#pragma once
// A stand-in for the system's shortcuts in tests of the modules that register them. It keeps
// the same rules as the real facility (texts, conflicts between spellings, what a failure
// holds) with keys resolved as on a US keyboard, and lets the test press keys and claim
// combinations for another program.
#include "platform/accelerator.h"
#include "platform/global_shortcuts.h"
#include "platform/shortcut_registry.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrin::testing {

class FakeGlobalShortcuts final : public platform::GlobalShortcuts {
 public:
  FakeGlobalShortcuts();
  ~FakeGlobalShortcuts() override;

  base::Result<base::Done> register_shortcut(std::string_view accelerator,
                                             platform::ShortcutHandler handler) override;
  base::Result<base::Done> unregister_shortcut(std::string_view accelerator) override;
  std::uint32_t event_time() const override { return event_time_; }

  // Another program holds the keys of `accelerator` from now on (any spelling of them fails
  // to register). Answers false when the text does not parse.
  bool take_by_other_program(std::string_view accelerator);

  // Registrations under exactly `accelerator` fail with `error` from now on, as when the
  // system refuses that text for a reason of its own.
  void refuse(std::string accelerator, std::string error) { refused_.insert_or_assign(std::move(accelerator), std::move(error)); }

  // Calls the handler registered under exactly `accelerator`; false when none is. `time` is
  // the key event's X server time that event_time() answers while the handler runs.
  bool press(std::string_view accelerator, std::uint32_t time = 0);
  bool release(std::string_view accelerator, std::uint32_t time = 0);

  // The texts registered now, in registration order.
  std::vector<std::string> registered() const;
  // Every register_shortcut call: the text and its answer (empty on success).
  const std::vector<std::pair<std::string, std::string>>& attempts() const { return attempts_; }

 private:
  class Grabber final : public platform::KeyGrabber {
   public:
    std::uint8_t keycode_for(std::uint32_t) override { return 0; }
    std::uint16_t lock_modifiers() override { return platform::kLockMask | 0x10; }  // CapsLock, NumLock on Mod2
    std::vector<platform::GrabResult> grab(std::uint8_t keycode, std::span<const std::uint16_t> masks) override;
    void ungrab(std::uint8_t keycode, std::span<const std::uint16_t> masks) override;

    std::set<std::pair<std::uint8_t, std::uint16_t>> ours, others;
  };

  bool fire(std::string_view accelerator, platform::ShortcutState state, std::uint32_t time);

  Grabber grabber_;
  platform::ShortcutRegistry registry_{grabber_};
  std::vector<std::pair<std::string, std::string>> attempts_;
  std::uint32_t event_time_ = 0;
  std::map<std::string, std::string, std::less<>> refused_;
};

}  // namespace tavrin::testing
