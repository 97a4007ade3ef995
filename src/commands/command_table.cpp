/*
 * Holds the program's command table and its lookup. Each row ties a name to the argument list that
 * must pass before the body runs, and to the handler that takes the request over. dispatch_command
 * finds the row, checks the arguments against it and calls the handler; rows whose feature is not
 * built share one handler that rejects by name. A new command needs one row, with an argument list
 * from the arrays above the table.
 */
#include "commands/command_table.h"

#include <array>

#include "app/app_commands.h"
#include "clipboard/clipboard_commands.h"
#include "fileops/fileops_commands.h"
#include "hotkey/hotkey_commands.h"
#include "ops/instant_tools.h"
#include "base/language.h"

namespace tavrin::commands {

namespace {

using T = ArgType;

// The rows keep spans into these arrays, so the arrays need static storage; as locals they would
// leave the spans dangling. The order inside a list is the order of checking, and the first bad
// key gives the rejection.
constexpr ArgSpec kName[] = {{"name", T::Text}};
constexpr ArgSpec kLang[] = {{"lang", T::Text}};
// Whole numbers only: 12 passes and 12.5 is rejected, while the Number lists below take both.
constexpr ArgSpec kXY[] = {{"x", T::I32}, {"y", T::I32}};
constexpr ArgSpec kHeight[] = {{"height", T::Number}};
// Not interchangeable with kEnabled: the type is the same but the key differs, and a request
// carrying `enabled` would fail for a missing `on`.
constexpr ArgSpec kOn[] = {{"on", T::Bool}};
constexpr ArgSpec kPath[] = {{"path", T::Text}};
constexpr ArgSpec kWidthHeight[] = {{"width", T::Number}, {"height", T::Number}};
constexpr ArgSpec kText[] = {{"text", T::Text}};
constexpr ArgSpec kEnabled[] = {{"enabled", T::Bool}};
constexpr ArgSpec kToolId[] = {{"toolId", T::Text}};
constexpr ArgSpec kToolIdAccelerator[] = {{"toolId", T::Text}, {"accelerator", T::Text}};
constexpr ArgSpec kPathOp[] = {{"path", T::Text}, {"op", T::Text}};
// `language` may be null or absent and still pass; `pngBase64` may not.
constexpr ArgSpec kOcr[] = {{"pngBase64", T::Text}, {"language", T::OptText}};
constexpr ArgSpec kPairs[] = {{"pairs", T::RenamePairs}};
constexpr ArgSpec kNameText[] = {{"name", T::Text}, {"text", T::Text}};
constexpr ArgSpec kNameData[] = {{"name", T::Text}, {"data", T::Text}};
constexpr ArgSpec kDirName[] = {{"dir", T::Text}, {"name", T::Text}};
constexpr ArgSpec kPathData[] = {{"path", T::Text}, {"data", T::Text}};
constexpr ArgSpec kHud[] = {{"action", T::Text}, {"text", T::OptText}};
// A negative or fractional `timeoutMs` is rejected before the handler runs; 0 passes the check.
constexpr ArgSpec kVorlRun[] = {{"args", T::TextList}, {"timeoutMs", T::U64}};

constexpr std::span<const ArgSpec> kNone{};

// The size is spelled out: a row too many does not compile, but a row too few leaves a last row
// with an empty name and a null handler, which a lookup of an empty name would find. Change 55
// together with the rows. Names must stay unique, as the first match wins.
const std::array<CommandSpec, 55> kCommands{{
    // application shell and command bridge
    {"greet", RunKind::Inline, kName, app::greet},
    {"pending_deep_link", RunKind::Inline, kNone, app::pending_deep_link},
    {"quit_app", RunKind::Call, kNone, app::quit_app},
    {"set_lang", RunKind::Inline, kLang, app::set_lang},
    // desktop windows
    {"ball_collapsed", RunKind::Call, kNone, not_available},
    {"begin_drag", RunKind::Inline, kNone, not_available},
    {"collapse_ball", RunKind::Call, kNone, not_available},
    {"expand_ball", RunKind::Call, kNone, not_available},
    {"save_ball_pos", RunKind::Inline, kXY, not_available},
    {"hide_quick_panel", RunKind::Call, kNone, not_available},
    {"quick_mode", RunKind::Call, kNone, not_available},
    {"resize_quick_panel", RunKind::Inline, kHeight, not_available},
    {"show_ball_menu", RunKind::Inline, kNone, not_available},
    {"show_main", RunKind::Inline, kNone, app::show_main},
    {"show_quick_panel", RunKind::Inline, kNone, not_available},
    {"ring_back", RunKind::Call, kNone, not_available},
    {"ring_file_mode", RunKind::Call, kOn, not_available},
    {"ring_hide", RunKind::Call, kNone, not_available},
    {"ring_open_convert", RunKind::Call, kPath, not_available},
    {"ring_open_panel", RunKind::Call, kWidthHeight, not_available},
    {"ring_show_for_drop", RunKind::Call, kNone, not_available},
    {"ring_status", RunKind::Call, kNone, not_available},
    {"picker_read_pixel", RunKind::Call, kXY, not_available},
    {"picker_start", RunKind::Inline, kNone, not_available},
    {"picker_stop", RunKind::Call, kNone, not_available},
    // clipboard tools
    {"clipboard_clear", RunKind::Inline, kNone, clipboard::clipboard_clear},
    {"clipboard_copy", RunKind::Call, kText, clipboard::clipboard_copy},
    {"clipboard_enabled", RunKind::Call, kNone, clipboard::clipboard_enabled},
    {"clipboard_list", RunKind::Call, kNone, clipboard::clipboard_list},
    {"clipboard_set_enabled", RunKind::Inline, kEnabled, clipboard::clipboard_set_enabled},
    {"hotkey_clear", RunKind::Call, kToolId, hotkey::hotkey_clear},
    {"hotkey_list", RunKind::Call, kNone, hotkey::hotkey_list},
    {"hotkey_set", RunKind::Call, kToolIdAccelerator, hotkey::hotkey_set},
    {"ring_clipboard", RunKind::Call, kNone, ops::ring_clipboard},
    {"ring_instant", RunKind::Call, kToolId, ops::ring_instant},
    {"ring_instant_tools", RunKind::Call, kNone, ops::ring_instant_tools},
    // file and image tools
    {"archive_extract", RunKind::Call, kPath, not_available},
    {"file_info", RunKind::Call, kPath, fileops::file_info},
    {"fileops_hash", RunKind::Task, kPath, fileops::fileops_hash},
    {"fileops_probe", RunKind::Call, kPath, fileops::fileops_probe},
    {"fileops_text", RunKind::Task, kPathOp, fileops::fileops_text},
    {"ocr_image", RunKind::Task, kOcr, not_available},
    {"pick_files", RunKind::Task, kNone, fileops::pick_files},
    {"read_file_base64", RunKind::Task, kPath, fileops::read_file_base64},
    {"rename_files", RunKind::Call, kPairs, not_available},
    {"save_export", RunKind::Inline, kNameText, fileops::save_export},
    {"save_export_base64", RunKind::Call, kNameData, fileops::save_export_base64},
    {"unique_path", RunKind::Call, kDirName, fileops::unique_path},
    {"write_file_base64", RunKind::Task, kPathData, fileops::write_file_base64},
    // AI assistant
    {"vorl_abort", RunKind::Call, kNone, not_available},
    {"vorl_available", RunKind::Call, kNone, not_available},
    {"vorl_hud", RunKind::Task, kHud, not_available},
    {"vorl_image", RunKind::Call, kPath, not_available},
    {"vorl_run", RunKind::Task, kVorlRun, not_available},
    {"vorl_workdir", RunKind::Call, kNone, not_available},
}};

}  // namespace

std::span<const CommandSpec> command_table() { return kCommands; }

// Scans the rows in order. The pointer refers to static storage, so it stays valid after the call
// and the caller must not free it.
const CommandSpec* find_command(std::string_view name) {
  for (const auto& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// Through dispatch_command this runs after the argument check, so ring_file_mode without `on` is
// rejected for the missing key, not with this text. Rejecting here answers the request, so the
// page is not left waiting on an unbuilt feature.
void not_available(app::AppContext&, shell::CommandRequest&& request) {
  // Both texts are built before one is chosen; for begin_drag each ends in the name begin_drag.
  request.responder.reject(base::localized("这个功能还没有做好：" + request.name,
                                     "This feature is not available yet: " + request.name));
}

}  // namespace tavrin::commands
