#pragma once
// The user's hotkey bindings at run time: where hotkeys.json is, and which shortcut each
// binding holds with the system. Used on the event-loop thread (and by setup before it runs).
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/global_shortcuts.h"
#include "base/result.h"
#include "hotkeys/hotkey_config.h"

namespace tavrin::hotkeys {

// Called with the tool id when a bound shortcut is pressed.
using ToolPressHandler = std::function<void(const std::string& tool_id)>;

class HotkeyState {
 public:
  // The path of hotkeys.json; absent until start-up sets it.
  std::optional<std::filesystem::path> config_path() const;
  void set_config_path(std::filesystem::path path);

  // What this run registered for each tool (only successful registrations are kept), so a
  // binding never takes away a shortcut another binding holds. A hand-edited file may bind a
  // tool more than once: each of its shortcuts is kept here, so that all can be given back.
  std::multimap<std::string, std::string> held;

 private:
  mutable std::mutex path_lock_;
  std::optional<std::filesystem::path> config_path_;
};

struct StartCounts {
  std::size_t registered = 0;  // kept bindings whose registration succeeded
  std::size_t kept = 0;
};

// Start-up: loads the bindings at `path` (moving an unparsable file aside as hotkeys.json.bad),
// sets the path, registers every binding but those holding the ring's shortcut or the
// emergency stop's (dropped), saves them back.
StartCounts start_bindings(HotkeyState& state, platform::GlobalShortcuts& shortcuts,
                           const std::filesystem::path& path, const ToolPressHandler& on_press);

// The bindings in the file; empty while the path is absent.
std::vector<HotkeyBinding> list_bindings(const HotkeyState& state);

// Binds `tool_id` to `accelerator`; answers the new binding or the refusal text.
base::Result<HotkeyBinding> set_binding(HotkeyState& state, platform::GlobalShortcuts& shortcuts,
                                        const std::string& tool_id, const std::string& accelerator,
                                        const ToolPressHandler& on_press);

// Removes the bindings of `tool_id`; answers the refusal text on failure.
base::Result<base::Done> clear_binding(HotkeyState& state, platform::GlobalShortcuts& shortcuts,
                                       const std::string& tool_id);

}  // namespace tavrin::hotkeys
