#include "windows/ring_commands.h"

#include "windows/ring.h"
#include "windows/ring_geometry.h"

namespace tavrin::windows {

using bridge::ArgType;
using bridge::Args;
using bridge::Reply;
using bridge::RunKind;

std::vector<bridge::CommandSpec> ring_commands(Desktop& desktop) {
  Desktop& d = desktop;
  return {
      {"ring_back", RunKind::Call, {},
       [&d](const Args&) -> Reply {
         set_ring_view(d, "ring");
         place_ring(d, kRingSize, kRingSize);
         return nullptr;
       }},
      {"ring_file_mode", RunKind::Call, {{"on", ArgType::Bool}},
       [&d](const Args& args) -> Reply {
         set_ring_view(d, args.boolean("on") ? "file" : "ring");
         place_ring(d, kRingSize, kRingSize);
         return nullptr;
       }},
      {"ring_hide", RunKind::Call, {},
       [&d](const Args&) -> Reply {
         dismiss_ring(d);
         return nullptr;
       }},
      {"ring_open_convert", RunKind::Call, {{"path", ArgType::Text}},
       [&d](const Args& args) -> Reply {
         auto opened = ring_open_convert(d, args.text("path"));
         if (auto* failure = std::get_if<base::Failure>(&opened)) return std::move(*failure);
         return nullptr;
       }},
      {"ring_open_panel", RunKind::Call, {{"width", ArgType::Number}, {"height", ArgType::Number}},
       [&d](const Args& args) -> Reply {
         set_ring_view(d, "panel");
         const LogicalSize size = clamp_panel_size(args.number("width"), args.number("height"));
         place_ring(d, size.width, size.height);
         return nullptr;
       }},
      {"ring_show_for_drop", RunKind::Call, {},
       [&d](const Args&) -> Reply {
         show_ring(d, {.take = false});
         return nullptr;
       }},
      {"ring_status", RunKind::Call, {}, [&d](const Args&) -> Reply { return ring_status(d); }},
  };
}

}  // namespace tavrin::windows
