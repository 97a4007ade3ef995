#include "app/unbuilt.h"

#include "base/language.h"

namespace tavrin::app {

using bridge::ArgSpec;
using bridge::ArgType;
using bridge::CommandSpec;
using bridge::RunKind;

std::vector<CommandSpec> unbuilt_commands() {
  struct Unbuilt {
    const char* name;
    RunKind kind;
    std::vector<ArgSpec> args;
  };
  const std::vector<ArgSpec> xy{{"x", ArgType::I32}, {"y", ArgType::I32}};
  const Unbuilt unbuilt[] = {
      // the floating ball and the quick panel (windows)
      {"ball_collapsed", RunKind::Call, {}},
      {"begin_drag", RunKind::Inline, {}},
      {"collapse_ball", RunKind::Call, {}},
      {"expand_ball", RunKind::Call, {}},
      {"save_ball_pos", RunKind::Inline, xy},
      {"hide_quick_panel", RunKind::Call, {}},
      {"quick_mode", RunKind::Call, {}},
      {"resize_quick_panel", RunKind::Inline, {{"height", ArgType::Number}}},
      {"show_ball_menu", RunKind::Inline, {}},
      {"show_quick_panel", RunKind::Inline, {}},
      // the ring toolbar (ring)
      {"ring_back", RunKind::Call, {}},
      {"ring_file_mode", RunKind::Call, {{"on", ArgType::Bool}}},
      {"ring_hide", RunKind::Call, {}},
      {"ring_open_convert", RunKind::Call, {{"path", ArgType::Text}}},
      {"ring_open_panel", RunKind::Call, {{"width", ArgType::Number}, {"height", ArgType::Number}}},
      {"ring_show_for_drop", RunKind::Call, {}},
      {"ring_status", RunKind::Call, {}},
      // the colour picker (picker)
      {"picker_read_pixel", RunKind::Call, xy},
      {"picker_start", RunKind::Inline, {}},
      {"picker_stop", RunKind::Call, {}},
      // OCR (ocr)
      {"ocr_image", RunKind::Task, {{"pngBase64", ArgType::Text}, {"language", ArgType::OptText}}},
  };
  std::vector<CommandSpec> out;
  for (const Unbuilt& u : unbuilt) {
    out.push_back({u.name, u.kind, u.args, [](const bridge::Args& args) -> bridge::Reply {
                     const std::string name(args.command());
                     return base::Failure{base::localized("这个功能还没有做好：" + name,
                                                          "This feature is not available yet: " + name)};
                   }});
  }
  return out;
}

void snap_ball(Services&, int, int) {}
void register_ring_shortcut(Services&) {}
void start_watchers(Services&) {}

}  // namespace tavrin::app
