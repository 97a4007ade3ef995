#pragma once
// The engine bridge's commands, its start-up step (the emergency-stop shortcut) and what a
// press of that shortcut does.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "bridge/command.h"
#include "bridge/event_sink.h"
#include "engine/running_engines.h"
#include "platform/global_shortcuts.h"

namespace tavrin::engine {

// The emergency stop's shortcut; hotkey bindings may not take it.
inline constexpr const char* kEmergencyStop = "Ctrl+Shift+X";
// vorl_hud's time-out.
inline constexpr std::uint64_t kHudTimeoutMs = 8000;

// What the engine bridge uses of the program.
struct Host {
  RunningEngines& running;
  platform::GlobalShortcuts& shortcuts;
  bridge::EventSink& events;
  // Set once the program is ending: a run then stops waiting and leaves its engine running.
  const std::atomic<bool>* stopping = nullptr;
};

// vorl_abort, vorl_available, vorl_hud, vorl_image, vorl_run, vorl_workdir.
std::vector<bridge::CommandSpec> commands(Host& host);

// Locates the engine afresh and runs it with `args` to its end (blocking; for the blocking
// pool). A failure of the run's own machinery answers the thread failure text. `stopping`
// (may be null): the program is ending, see run_engine_blocking.
base::Result<std::string> run_engine(RunningEngines& running, const std::vector<std::string>& args,
                                     std::uint64_t timeout_ms, const std::atomic<bool>* stopping = nullptr);

// vorl_hud's argument list: hud --action <action> [--text <text>].
std::vector<std::string> hud_args(const std::string& action, const std::optional<std::string>& text);

// Start-up: registers the emergency stop and writes its console line.
void register_emergency_stop(Host& host);

// A press of the emergency stop: stops every running engine, then tells every page (ai://stop,
// null payload), also when none was running. A release does nothing.
void on_ai_stop_hotkey(Host& host, platform::ShortcutState state);

}  // namespace tavrin::engine
