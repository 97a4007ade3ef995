/*
 * Applies hotkey changes to the bindings file and to the shortcuts registered with the system,
 * with `held` recording which tool owns which shortcut. The file is the master list: listing and
 * changing read it afresh, and a change edits that copy and writes it back. start_bindings has to
 * come first because it stores the path; before that, set_binding and clear_binding fail and
 * list_bindings is empty. The mutex covers only the path, so `held` depends on its users staying
 * on one thread.
 */
#include "hotkeys/hotkey_state.h"

#include <algorithm>

#include "base/language.h"
#include "base/state_file.h"
#include "platform/accelerator.h"

namespace tavrin::hotkeys {

namespace fs = std::filesystem;
using base::localized;

// Answers a copy made under the lock, so the caller can go on using it while set_config_path
// replaces the member.
std::optional<fs::path> HotkeyState::config_path() const {
  std::lock_guard lock(path_lock_);
  return config_path_;
}

void HotkeyState::set_config_path(fs::path path) {
  std::lock_guard lock(path_lock_);
  config_path_ = std::move(path);
}

namespace {

std::string not_initialized() {
  return localized("热键配置尚未初始化", "The hotkey configuration is not initialized yet");
}

// The bindings as loaded for a change that writes them back.
struct LoadedBindings {
  std::vector<HotkeyBinding> bindings;
  // Carries what the load found out to the later write, which may have to move the old file aside
  // first.
  base::PendingBadFile bad_file;
};

LoadedBindings load_for_change(const fs::path& path) {
  auto load = load_hotkey_config(path);
  LoadedBindings loaded{std::move(load.value), {}};
  // Only load.value was moved from above, so load.state still holds the outcome of the read.
  loaded.bad_file.after_load(path, load.state);
  return loaded;
}

// Writes `bindings` over what was loaded: a file that did not parse is kept as .bad first, and
// when that fails nothing is written.
base::Result<base::Done> save_over(const fs::path& path, LoadedBindings& loaded,
                                   const std::vector<HotkeyBinding>& bindings) {
  if (auto moved = loaded.bad_file.before_write(); base::failed(moved)) return moved;
  return save_hotkey_config(path, bindings);
}

// Registers one binding and records what it holds; the binding keeps the outcome.
void register_binding(HotkeyState& state, platform::GlobalShortcuts& shortcuts, HotkeyBinding& binding,
                      const ToolPressHandler& on_press) {
  // The callback runs on later presses, when the binding it came from may be moved or gone, so it
  // takes its own copies of the id and the handler.
  const std::string tool_id = binding.tool_id;
  auto error = base::error_of(
      shortcuts.register_shortcut(binding.accelerator, [on_press, tool_id](platform::ShortcutState s) {
        // Acting on the press alone keeps the release of the same keys from running the tool a
        // second time.
        if (s == platform::ShortcutState::Pressed) on_press(tool_id);
      }));
  // Both fields are overwritten, so what the file said about an earlier run does not survive.
  binding.ok = !error.has_value();
  binding.error = std::move(error);
  // A failed registration stays out of `held`; otherwise release_binding would later unregister a
  // shortcut this binding never got.
  if (binding.ok) state.held.emplace(tool_id, binding.accelerator);
}

// Gives back the shortcuts this tool's bindings hold, and only those.
void release_binding(HotkeyState& state, platform::GlobalShortcuts& shortcuts, const std::string& tool_id) {
  // The range covers every shortcut of the tool, be it none, one or several; the entries are
  // erased only after the loop has finished reading them.
  const auto [first, last] = state.held.equal_range(tool_id);
  for (auto it = first; it != last; ++it) shortcuts.unregister_shortcut(it->second);
  state.held.erase(first, last);
}

}  // namespace

StartCounts start_bindings(HotkeyState& state, platform::GlobalShortcuts& shortcuts, const fs::path& path,
                           const ToolPressHandler& on_press) {
  LoadedBindings loaded = load_for_change(path);
  state.set_config_path(path);
  std::vector<HotkeyBinding> kept;
  for (HotkeyBinding& binding : loaded.bindings) {
    // A skipped binding is neither registered nor put in `kept`, so the save below also removes it
    // from the file.
    if (is_ring_shortcut(binding.accelerator) || is_emergency_stop_shortcut(binding.accelerator)) continue;
    register_binding(state, shortcuts, binding, on_press);
    // The move comes after register_binding, which still needs the binding's text and writes the
    // outcome into it.
    kept.push_back(std::move(binding));
  }
  // Stores the new ok and error values. The counts below come from `kept` and do not depend on
  // this write.
  save_over(path, loaded, kept);
  StartCounts counts;
  counts.kept = kept.size();
  counts.registered = static_cast<std::size_t>(
      std::count_if(kept.begin(), kept.end(), [](const HotkeyBinding& b) { return b.ok; }));
  return counts;
}

// The ok and error values are those last saved to the file; the system is not asked again.
std::vector<HotkeyBinding> list_bindings(const HotkeyState& state) {
  const auto path = state.config_path();
  if (!path) return {};
  return load_hotkey_config(*path).value;
}

// Every refusal comes before release_binding, so a refused request leaves the tool with the
// shortcuts it had.
base::Result<HotkeyBinding> set_binding(HotkeyState& state, platform::GlobalShortcuts& shortcuts,
                                        const std::string& tool_id, const std::string& accelerator,
                                        const ToolPressHandler& on_press) {
  const auto path = state.config_path();
  if (!path) return base::Failure{not_initialized()};
  if (is_ring_shortcut(accelerator)) {
    return base::Failure{localized("Ctrl+` 是环形工具栏的专属热键，换一个", "Ctrl+` is reserved for the ring toolbar — pick another one")};
  }
  if (is_emergency_stop_shortcut(accelerator)) {
    return base::Failure{localized("Ctrl+Shift+X 是 AI 急停的专属热键，换一个",
                                   "Ctrl+Shift+X is reserved for the AI emergency stop — pick another one")};
  }
  if (accelerator.size() > platform::kMaxAcceleratorBytes) {
    return base::Failure{platform::overlong_accelerator_message(accelerator)};
  }
  LoadedBindings loaded = load_for_change(*path);
  std::vector<HotkeyBinding>& bindings = loaded.bindings;
  for (const HotkeyBinding& b : bindings) {
    // Texts are compared as written. A match owned by the same tool passes, so a tool may be given
    // the shortcut it already has.
    if (b.accelerator == accelerator && b.tool_id != tool_id) {
      return base::Failure{localized("这个快捷键已经绑给「" + b.tool_id + "」了",
                                     "This shortcut is already bound to \"" + b.tool_id + "\"")};
    }
  }
  // The old shortcuts go first, so that setting a tool to its present shortcut does not collide
  // with its own registration.
  release_binding(state, shortcuts, tool_id);
  HotkeyBinding binding{accelerator, tool_id, false, std::nullopt};
  register_binding(state, shortcuts, binding, on_press);
  // Drops every earlier binding of the tool, so one that the file bound twice ends up with just
  // the new one, at the end of the list.
  std::erase_if(bindings, [&tool_id](const HotkeyBinding& b) { return b.tool_id == tool_id; });
  bindings.push_back(binding);
  auto saved = save_over(*path, loaded, bindings);
  if (auto* failure = std::get_if<base::Failure>(&saved)) return std::move(*failure);
  // A failed registration is still saved and answered as a binding, with ok false and the reason
  // in `error`; callers must look at ok.
  return binding;
}

// A tool without bindings is no error: nothing is released, the list is written back unchanged and
// the call succeeds.
base::Result<base::Done> clear_binding(HotkeyState& state, platform::GlobalShortcuts& shortcuts,
                                       const std::string& tool_id) {
  const auto path = state.config_path();
  if (!path) return base::Failure{not_initialized()};
  LoadedBindings loaded = load_for_change(*path);
  release_binding(state, shortcuts, tool_id);
  std::erase_if(loaded.bindings, [&tool_id](const HotkeyBinding& b) { return b.tool_id == tool_id; });
  return save_over(*path, loaded, loaded.bindings);
}

}  // namespace tavrin::hotkeys
