#include "files/files_commands.h"

#include "bridge/command_manifest.h"
#include "files/exports.h"
#include "files/file_dialog.h"
#include "files/file_hash.h"
#include "files/file_probe.h"
#include "files/file_text.h"
#include "files/file_transfer.h"
#include "files/regular_file.h"
#include "files/unique_path.h"
#include "base/json.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <optional>
#include <string_view>

namespace tavrin::files {

namespace {

using bridge::Args;
using bridge::Json;
using bridge::Reply;

Json to_json(const FileInfo& info) { return Json{{"name", info.name}, {"size", info.size}}; }

Json to_json(const FileProbe& probe) {
  return Json{{"name", probe.name}, {"size", probe.size}, {"ext", probe.ext}, {"is_text", probe.is_text}};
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

// A file's Base64, written straight as JSON text: it runs to tens of megabytes, and a JSON value
// would copy it once more before it is written.
Reply reply_text(base::Result<std::string>&& result) {
  if (auto* failure = std::get_if<base::Failure>(&result)) return std::move(*failure);
  auto text = std::make_shared<std::string>();
  base::append_json_string(*text, std::get<std::string>(result));
  return bridge::JsonText{text, *text};
}

// A text operation's answer, written straight as JSON text: its output runs to megabytes, and a
// JSON value would copy it twice more and then grow the text piece by piece.
Reply reply(base::Result<TextOpResult>&& result) {
  if (auto* failure = std::get_if<base::Failure>(&result)) return std::move(*failure);
  const TextOpResult& done = std::get<TextOpResult>(result);
  auto text = std::make_shared<std::string>();
  // Room for the escapes of a pretty-printed text (its quotes and line breaks) and the counts.
  text->reserve(done.output.size() + done.output.size() / 4 + 160);
  *text += R"({"output":)";
  base::append_json_string(*text, done.output);
  const auto count = [&](std::string_view key, std::uint64_t value) {
    *text += ",\"";
    *text += key;
    *text += "\":";
    *text += std::to_string(value);
  };
  count("chars", done.chars);
  count("words", done.words);
  count("lines", done.lines);
  count("before_lines", done.before_lines);
  *text += '}';
  return bridge::JsonText{text, *text};
}

}  // namespace

std::vector<bridge::CommandSpec> commands(Host& host) {
  return {
      bridge::manifest::command(bridge::manifest::file_info,
       [](const Args& args) -> Reply { return reply(file_info(args.text("path"))); }),
      bridge::manifest::command(bridge::manifest::fileops_hash,
       [&host](const Args& args) -> Reply {
         return reply(hash_file(args.text("path"), Sha256::Engine::Best, host.stopping));
       }),
      bridge::manifest::command(bridge::manifest::fileops_probe,
       [](const Args& args) -> Reply { return reply(probe_file(args.text("path"))); }),
      bridge::manifest::command(bridge::manifest::fileops_text,
       [](const Args& args) -> Reply { return reply(file_text_op(args.text("path"), args.text("op"))); }),
      // The dialog lives on the GUI thread; the task waits on the blocking pool meanwhile.
      bridge::manifest::command(bridge::manifest::pick_files,
       [&host](const Args&) -> Reply { return pick_files_on_gui_thread(host.dialog_parent); }),
      bridge::manifest::command(bridge::manifest::read_file_base64,
       [&host](const Args& args) -> Reply { return reply_text(read_file_base64(args.text("path"), host.stopping)); }),
      bridge::manifest::command(bridge::manifest::save_export,
       [](const Args& args) -> Reply {
         if (auto error = nul_in_paths("save_export", args, {"name"})) return base::Failure{*error};
         return reply(save_export(exports_folder(), args.text("name"), args.text("text")));
       }),
      bridge::manifest::command(bridge::manifest::save_export_base64,
       [](const Args& args) -> Reply {
         if (auto error = nul_in_paths("save_export_base64", args, {"name"})) return base::Failure{*error};
         return reply(save_export_base64(exports_folder(), args.text("name"), args.text("data")));
       }),
      bridge::manifest::command(bridge::manifest::unique_path,
       [](const Args& args) -> Reply {
         if (auto error = nul_in_paths("unique_path", args, {"dir", "name"})) return base::Failure{*error};
         return make_unique_path(args.text("dir"), args.text("name"));
       }),
      bridge::manifest::command(bridge::manifest::write_file_base64,
       [](const Args& args) -> Reply { return reply(write_file_base64(args.text("path"), args.text_view("data"))); }),
  };
}

}  // namespace tavrin::files
