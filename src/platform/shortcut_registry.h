#pragma once
// What this program holds of the keyboard: each registration by its accelerator text, the key
// it resolved to and the exact grabs it made. The key server is behind KeyGrabber, so the
// rules (what counts as taken, what a failure leaves behind) hold for every grabber alike.
#include "platform/global_shortcuts.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavrin::platform {

struct KeyCombo {
  std::uint8_t keycode = 0;
  std::uint16_t modifiers = 0;  // without CapsLock and NumLock
  bool operator==(const KeyCombo&) const = default;
};

enum class GrabStatus { Grabbed, TakenByOther, Failed };

struct GrabResult {
  GrabStatus status = GrabStatus::Grabbed;
  int error_code = 0;  // the server's error code when Failed
};

class KeyGrabber {
 public:
  virtual ~KeyGrabber() = default;
  // The key code that gives `keysym` in the current keymap; 0 when no key gives it.
  virtual std::uint8_t keycode_for(std::uint32_t keysym) = 0;
  // The modifier bits whose state must not matter: CapsLock and, when the keymap has it,
  // NumLock's bit.
  virtual std::uint16_t lock_modifiers() = 0;
  // Grabs `keycode` once per mask, answering one result per mask in the same order.
  virtual std::vector<GrabResult> grab(std::uint8_t keycode, std::span<const std::uint16_t> masks) = 0;
  virtual void ungrab(std::uint8_t keycode, std::span<const std::uint16_t> masks) = 0;
};

// `modifiers` with every combination of the bits of `locks` added, `modifiers` itself first.
std::vector<std::uint16_t> lock_variants(std::uint16_t modifiers, std::uint16_t locks);

class ShortcutRegistry {
 public:
  explicit ShortcutRegistry(KeyGrabber& grabber) : grabber_(grabber) {}
  ~ShortcutRegistry();  // gives back every grab
  ShortcutRegistry(const ShortcutRegistry&) = delete;
  ShortcutRegistry& operator=(const ShortcutRegistry&) = delete;

  // Parses, resolves the key and grabs every lock variant; on a failure the variants already
  // grabbed are given back. Answers the registration's id or why it failed.
  base::Result<std::uint64_t> add(std::string_view accelerator, ShortcutHandler handler);

  // Ungrabs what the registration under exactly this text grabbed.
  base::Result<base::Done> remove(std::string_view accelerator);

  // The registration under exactly this text.
  std::optional<std::uint64_t> find(std::string_view accelerator) const;

  // The registration whose grab a key press with this key code and modifier state matches.
  std::optional<std::uint64_t> match(std::uint8_t keycode, std::uint16_t state) const;

  // A copy of the registration's handler, so a handler may unregister itself while it runs;
  // empty when the id is no longer registered.
  ShortcutHandler handler(std::uint64_t id) const;

  // The texts held, in registration order.
  std::vector<std::string> accelerators() const;

 private:
  struct Registration {
    std::uint64_t id;
    std::string accelerator;
    KeyCombo combo;
    std::vector<std::uint16_t> masks;  // exactly what was grabbed
    ShortcutHandler handler;
  };

  KeyGrabber& grabber_;
  std::vector<Registration> registrations_;
  std::uint64_t next_id_ = 1;
};

}  // namespace tavrin::platform
