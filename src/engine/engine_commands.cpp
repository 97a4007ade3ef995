/*
 * Connects the pages and the emergency shortcut to the external engine. A run locates the engine,
 * starts it and blocks until it ends, while `running` is the shared state through which vorl_abort
 * and the shortcut stop such runs from elsewhere. Failures travel as base::Failure values up to
 * the command's reply. The host must outlive both the commands and the shortcut registration,
 * since their handlers keep references into it.
 */
#include "engine/engine_commands.h"

#include <exception>

#include "base/console.h"
#include "bridge/command_manifest.h"
#include "engine/engine_files.h"
#include "engine/engine_locate.h"
#include "engine/engine_process.h"
#include "engine/messages.h"

namespace tavrin::engine {

namespace {

using bridge::Args;
using bridge::Reply;

Reply reply(base::Result<std::string>&& result) {
  if (auto* failure = std::get_if<base::Failure>(&result)) return std::move(*failure);
  return bridge::Json(std::move(std::get<std::string>(result)));
}

}  // namespace

base::Result<std::string> run_engine(RunningEngines& running, const std::vector<std::string>& args,
                                     std::uint64_t timeout_ms, const std::atomic<bool>* stopping) {
  auto located = locate_engine();
  if (auto* failure = std::get_if<base::Failure>(&located)) return std::move(*failure);
  // An exception derived from std::exception becomes a Failure here, so it reaches the page as an
  // error reply like the other failures.
  try {
    return run_engine_blocking(std::get<std::filesystem::path>(located), args, timeout_ms, running, stopping);
  } catch (const std::exception& e) {
    return base::Failure{messages::thread_failed(e.what())};
  }
}

// Action "show" with text "Hi" gives hud, --action, show, --text, Hi. An empty text still adds
// --text and an empty argument; only an absent one leaves both out.
std::vector<std::string> hud_args(const std::string& action, const std::optional<std::string>& text) {
  std::vector<std::string> args{"hud", "--action", action};
  if (text) {
    args.push_back("--text");
    args.push_back(*text);
  }
  return args;
}

std::vector<bridge::CommandSpec> commands(Host& host) {
  RunningEngines& running = host.running;
  // Bound to the host's pointer itself, not to a copy: the handlers read it at each call, so a
  // flag hooked up after commands() returned still counts.
  const std::atomic<bool>* const& stopping = host.stopping;
  return {
      bridge::manifest::command(bridge::manifest::vorl_abort, [&running](const Args&) -> Reply { return running.stop_all(); }),
      bridge::manifest::command(bridge::manifest::vorl_available,
       [](const Args&) -> Reply { return !base::failed(locate_engine()); }),
      bridge::manifest::command(bridge::manifest::vorl_hud,
       [&running, &stopping](const Args& args) -> Reply {
         return reply(
             run_engine(running, hud_args(args.text("action"), args.opt_text("text")), kHudTimeoutMs, stopping));
       }),
      // Off the event loop: reading and encoding a large image takes as long as its bytes.
      bridge::manifest::command(bridge::manifest::vorl_image,
       [](const Args& args) -> Reply { return reply(read_image_base64(args.text("path"))); }),
      bridge::manifest::command(bridge::manifest::vorl_run,
       [&running, &stopping](const Args& args) -> Reply {
         return reply(run_engine(running, args.text_list("args"), args.u64("timeoutMs"), stopping));
       }),
      bridge::manifest::command(bridge::manifest::vorl_workdir, [](const Args&) -> Reply { return reply(engine_workdir()); }),
  };
}

void register_emergency_stop(Host& host) {
  const auto error = base::error_of(host.shortcuts.register_shortcut(
      kEmergencyStop, [&host](platform::ShortcutState state) { on_ai_stop_hotkey(host, state); }));
  base::console::write(error ? base::console::emergency_stop_failed(*error)
                             : base::console::emergency_stop_registered(kEmergencyStop));
}

void on_ai_stop_hotkey(Host& host, platform::ShortcutState state) {
  // Without this the release would stop the engines and announce it a second time.
  if (state != platform::ShortcutState::Pressed) return;
  host.running.stop_all();
  host.events.emit("ai://stop", nullptr);
}

}  // namespace tavrin::engine
