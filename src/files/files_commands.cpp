#include "files/files_commands.h"

#include "files/exports.h"
#include "files/file_dialog.h"
#include "files/file_hash.h"
#include "files/file_probe.h"
#include "files/file_text.h"
#include "files/file_transfer.h"
#include "files/regular_file.h"
#include "files/unique_path.h"

#include <initializer_list>
#include <optional>
#include <string_view>

namespace tavrin::files {

namespace {

using bridge::ArgType;
using bridge::Args;
using bridge::Json;
using bridge::Reply;
using bridge::RunKind;

Json to_json(const FileInfo& info) { return Json{{"name", info.name}, {"size", info.size}}; }

Json to_json(const FileProbe& probe) {
  return Json{{"name", probe.name}, {"size", probe.size}, {"ext", probe.ext}, {"is_text", probe.is_text}};
}

Json to_json(const TextOpResult& result) {
  return Json{{"output", result.output},  {"chars", result.chars},
              {"words", result.words},    {"lines", result.lines},
              {"before_lines", result.before_lines}};
}

Json to_json(const FileHash& hash) {
  return Json{{"algo", "SHA-256"}, {"hex", hash.hex}, {"size", hash.size}};
}

Json to_json(const std::string& text) { return Json(text); }

// The argument error of a path or name that holds U+0000, which no file call can take as it is.
std::optional<std::string> nul_in_paths(std::string_view command, const Args& args,
                                        std::initializer_list<std::string_view> keys) {
  for (const std::string_view key : keys) {
    if (holds_nul(args.text(key))) {
      return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: Invalid argument";
    }
  }
  return std::nullopt;
}

template <typename T>
Reply reply(base::Result<T>&& result) {
  if (auto* failure = std::get_if<base::Failure>(&result)) return std::move(*failure);
  return to_json(std::get<T>(result));
}

}  // namespace

std::vector<bridge::CommandSpec> commands(Host& host) {
  const std::vector<bridge::ArgSpec> path{{"path", ArgType::Text}};
  return {
      {"file_info", RunKind::Call, path,
       [](const Args& args) -> Reply { return reply(file_info(args.text("path"))); }},
      {"fileops_hash", RunKind::Task, path,
       [&host](const Args& args) -> Reply {
         return reply(hash_file(args.text("path"), Sha256::Engine::Best, host.stopping));
       }},
      {"fileops_probe", RunKind::Call, path,
       [](const Args& args) -> Reply { return reply(probe_file(args.text("path"))); }},
      {"fileops_text", RunKind::Task, {{"path", ArgType::Text}, {"op", ArgType::Text}},
       [](const Args& args) -> Reply { return reply(file_text_op(args.text("path"), args.text("op"))); }},
      // The dialog lives on the GUI thread; the task waits on the blocking pool meanwhile.
      {"pick_files", RunKind::Task, {},
       [&host](const Args&) -> Reply { return pick_files_on_gui_thread(host.dialog_parent); },
       bridge::TaskPool::Blocking},
      {"read_file_base64", RunKind::Task, path,
       [&host](const Args& args) -> Reply { return reply(read_file_base64(args.text("path"), host.stopping)); }},
      {"save_export", RunKind::Inline, {{"name", ArgType::Text}, {"text", ArgType::Text}},
       [](const Args& args) -> Reply {
         if (auto error = nul_in_paths("save_export", args, {"name"})) return base::Failure{*error};
         return reply(save_export(exports_folder(), args.text("name"), args.text("text")));
       }},
      {"save_export_base64", RunKind::Call, {{"name", ArgType::Text}, {"data", ArgType::Text}},
       [](const Args& args) -> Reply {
         if (auto error = nul_in_paths("save_export_base64", args, {"name"})) return base::Failure{*error};
         return reply(save_export_base64(exports_folder(), args.text("name"), args.text("data")));
       }},
      {"unique_path", RunKind::Call, {{"dir", ArgType::Text}, {"name", ArgType::Text}},
       [](const Args& args) -> Reply {
         if (auto error = nul_in_paths("unique_path", args, {"dir", "name"})) return base::Failure{*error};
         return make_unique_path(args.text("dir"), args.text("name"));
       }},
      {"write_file_base64", RunKind::Task, {{"path", ArgType::Text}, {"data", ArgType::Text}},
       [](const Args& args) -> Reply { return reply(write_file_base64(args.text("path"), args.text("data"))); }},
  };
}

}  // namespace tavrin::files
