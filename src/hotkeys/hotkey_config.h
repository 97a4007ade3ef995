#pragma once
// hotkeys.json: the shortcut bindings on disk, and the small rules the hotkey commands share.
// Plain functions, no toolkit types; the callers run them on the event-loop thread or at
// start-up, so the file needs no lock of its own.
//
// Written form, two blanks of indentation per level, no final line break:
//   {
//     "bindings": [
//       {
//         "accelerator": "Ctrl+Shift+D",
//         "tool_id": "dedupe",
//         "ok": true,
//         "error": null
//       }
//     ]
//   }
// and for no bindings {\n  "bindings": []\n}.
// Read form (lenient): only blanks, tabs, CR and LF around the value. An object whose
// "bindings" may be missing (no bindings), unknown keys skipped; or an array whose only element
// is the list (an empty array: no bindings). A binding is an object with "accelerator" and
// "tool_id" (strings, required), "ok" (boolean, default false), "error" (string or null,
// default absent), unknown keys skipped; or an array of those values in that order (the last
// two may be left out). An object anywhere in the file that names a key twice, or a value of
// another type: the file is unreadable.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "base/state_file.h"

namespace tavrin::hotkeys {

struct HotkeyBinding {
  std::string accelerator;            // as the pages write it, e.g. "Ctrl+Shift+D"
  std::string tool_id;
  bool ok = false;                    // registered with the system in this run
  std::optional<std::string> error;   // why registration failed; absent when ok
  bool operator==(const HotkeyBinding&) const = default;
};

// The file's exact bytes for `bindings`.
std::string format_hotkey_config(const std::vector<HotkeyBinding>& bindings);

// The bindings held by a file's text, or nullopt when it is not in the read form.
std::optional<std::vector<HotkeyBinding>> parse_hotkey_config(std::string_view text);

// The bindings of a read file; `unparsable()` when it was read but did not parse: the .bad
// rule applies before writing over it.
using HotkeyConfigLoad = base::StateFileLoad<std::vector<HotkeyBinding>>;

// Reads and parses `path`; a missing, unreadable or unparsable file gives no bindings.
HotkeyConfigLoad load_hotkey_config(const std::filesystem::path& path);

// Creates the parent folder (a failure there is ignored), then writes the file atomically
// (temporary file in the same folder, flushed, renamed). A failure holds the system's text
// for the error.
base::Result<base::Done> save_hotkey_config(const std::filesystem::path& path,
                                            const std::vector<HotkeyBinding>& bindings);

// A binding as the commands answer it: keys in the order accelerator, tool_id, ok, error
// (error null when absent).
nlohmann::ordered_json binding_to_json(const HotkeyBinding& binding);
nlohmann::ordered_json bindings_to_json(const std::vector<HotkeyBinding>& bindings);

// True when `accelerator` is the ring toolbar's own shortcut: exactly "ctrl+backquote",
// ASCII letters compared without regard to case ("Ctrl+`" is not).
bool is_ring_shortcut(std::string_view accelerator);

// The AI emergency stop's shortcut, which no binding may take.
inline constexpr std::string_view kEmergencyStopShortcut = "Ctrl+Shift+X";

// True when `accelerator` names the emergency stop's keys in any spelling the shortcut facility
// accepts ("shift+ctrl+x", "Control+Shift+X"): a binding holding them at start-up would leave
// the assistant without its stop.
bool is_emergency_stop_shortcut(std::string_view accelerator);

}  // namespace tavrin::hotkeys
