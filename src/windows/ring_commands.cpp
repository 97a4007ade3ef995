/*
 * Binds the ring's commands to the functions that change its view, size and visibility. Commands
 * that switch the view set it first and then place the window again; the anchor stays as it was,
 * so the ring remains centred on the point where it was opened, as far as the margins allow.
 */
#include "windows/ring_commands.h"

#include "bridge/command_manifest.h"
#include "windows/ring.h"
#include "windows/ring_geometry.h"

namespace tavrin::windows {

using bridge::Args;
using bridge::Reply;

std::vector<bridge::CommandSpec> ring_commands(Desktop& desktop) {
  Desktop& d = desktop;
  // The handlers keep a reference to the Desktop, so it must outlive the returned commands.
  return {
      bridge::manifest::command(bridge::manifest::ring_back,
       [&d](const Args&) -> Reply {
         set_ring_view(d, "ring");
         place_ring(d, kRingSize, kRingSize);
         return nullptr;
       }),
      bridge::manifest::command(bridge::manifest::ring_file_mode,
       [&d](const Args& args) -> Reply {
         set_ring_view(d, args.boolean("on") ? "file" : "ring");
         place_ring(d, kRingSize, kRingSize);
         return nullptr;
       }),
      bridge::manifest::command(bridge::manifest::ring_hide,
       [&d](const Args&) -> Reply {
         dismiss_ring(d);
         return nullptr;
       }),
      bridge::manifest::command(bridge::manifest::ring_open_convert,
       [&d](const Args& args) -> Reply {
         auto opened = ring_open_convert(d, args.text("path"));
         // A failure becomes the reply itself; success answers null.
         if (auto* failure = std::get_if<base::Failure>(&opened)) return std::move(*failure);
         return nullptr;
       }),
      bridge::manifest::command(bridge::manifest::ring_open_panel,
       [&d](const Args& args) -> Reply {
         // Set before the resize: the watcher tests presses against the circle only in the view
         // "ring", so it stops doing so before the window changes shape.
         set_ring_view(d, "panel");
         // A request for 1000 x 300 becomes 900 x 360.
         const LogicalSize size = clamp_panel_size(args.number("width"), args.number("height"));
         place_ring(d, size.width, size.height);
         return nullptr;
       }),
      bridge::manifest::command(bridge::manifest::ring_show_for_drop,
       [&d](const Args&) -> Reply {
         show_ring(d, {.take = false});
         return nullptr;
       }),
      bridge::manifest::command(bridge::manifest::ring_status, [&d](const Args&) -> Reply { return ring_status(d); }),
  };
}

}  // namespace tavrin::windows
