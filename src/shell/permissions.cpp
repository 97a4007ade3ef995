/*
 * Holds the compiled-in list of shell operations that pages may call and answers questions about
 * it: what is on it, whether a name has the form of a shell operation, and which windows it
 * applies to. Being listed does not mean being implemented: shell_operations walks the list and
 * adds an "is not supported" answer for names that have no body.
 */
#include "shell/permissions.h"

#include <algorithm>
#include <array>

#include "shell/window_definitions.h"

namespace tavrin::shell {

namespace {
// The size is written out and must change with the entries: one entry too many does not compile,
// one too few leaves an empty name at the end that would count as granted. The groups add up to
// it: 8+4+5+22+2+8+1+12+4+27+10 = 103.
constexpr std::array<std::string_view, 103> kGranted{
    // application (8)
    "app|name", "app|version", "app|identifier", "app|shell_version", "app|bundle_type",
    "app|supports_multiple_windows", "app|register_listener", "app|remove_listener",
    // events (4)
    "event|emit", "event|emit_to", "event|listen", "event|unlisten",
    // images (5)
    "image|new", "image|from_bytes", "image|from_path", "image|rgba", "image|size",
    // menus (22)
    "menu|new", "menu|get", "menu|append", "menu|prepend", "menu|insert", "menu|remove",
    "menu|remove_at", "menu|items", "menu|popup", "menu|create_default", "menu|is_checked",
    "menu|is_enabled", "menu|set_accelerator", "menu|set_as_app_menu", "menu|set_as_help_menu",
    "menu|set_as_window_menu", "menu|set_as_windows_menu", "menu|set_checked", "menu|set_enabled",
    "menu|set_icon", "menu|set_text", "menu|text",
    // link opener (2)
    "opener|open_url", "opener|reveal_item_in_dir",
    // paths (8)
    "path|basename", "path|dirname", "path|extname", "path|is_absolute", "path|join",
    "path|normalize", "path|resolve", "path|resolve_directory",
    // resources (1)
    "resources|close",
    // tray (12)
    "tray|new", "tray|get_by_id", "tray|remove_by_id", "tray|set_icon", "tray|set_icon_as_template",
    "tray|set_icon_with_as_template", "tray|set_menu", "tray|set_show_menu_on_left_click",
    "tray|set_temp_dir_path", "tray|set_title", "tray|set_tooltip", "tray|set_visible",
    // web views (4)
    "webview|get_all_webviews", "webview|internal_toggle_devtools", "webview|webview_position",
    "webview|webview_size",
    // windows, queries (27)
    "window|activity_name", "window|available_monitors", "window|current_monitor",
    "window|cursor_position", "window|get_all_windows", "window|inner_position", "window|inner_size",
    "window|is_always_on_top", "window|is_closable", "window|is_decorated", "window|is_enabled",
    "window|is_focused", "window|is_fullscreen", "window|is_maximizable", "window|is_maximized",
    "window|is_minimizable", "window|is_minimized", "window|is_resizable", "window|is_visible",
    "window|monitor_from_point", "window|outer_position", "window|outer_size",
    "window|primary_monitor", "window|scale_factor", "window|scene_identifier", "window|theme",
    "window|title",
    // windows, actions (10)
    "window|close", "window|minimize", "window|maximize", "window|unmaximize",
    "window|toggle_maximize", "window|internal_toggle_maximize", "window|unminimize",
    "window|set_focus", "window|start_dragging", "window|start_resize_dragging",
};
}  // namespace

std::span<const std::string_view> granted_operations() { return kGranted; }

// Looks for the separator alone, so an unknown family passes too. Shell::route relies on this to
// answer such a name with a permission error instead of offering it to the program.
bool is_shell_operation(std::string_view name) { return name.find('|') != std::string_view::npos; }

// The whole name must match, case included: "window|close" is granted, "close" is not.
bool is_granted(std::string_view name) {
  return std::find(kGranted.begin(), kGranted.end(), name) != kGranted.end();
}

std::vector<std::string> granted_windows() {
  std::vector<std::string> labels;
  for (const WindowDefinition& definition : kWindowDefinitions) labels.emplace_back(definition.label);
  return labels;
}

}  // namespace tavrin::shell
