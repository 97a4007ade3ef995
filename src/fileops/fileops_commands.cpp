/*
 * Answers the file commands: takes their text arguments from the request, runs the matching file
 * operation and settles the request's responder. An operation that can fail returns an Outcome,
 * which the answer template turns into a rejection with the failure text or into JSON through the
 * to_json overloads. Reading or writing Base64, hashing, text work and the dialog go to app.tasks,
 * while the other commands finish inside the handler.
 */
#include "fileops/fileops_commands.h"

#include <QApplication>
#include <QMetaObject>

#include "app/app_context.h"
#include "commands/arg_readers.h"
#include "fileops/exports.h"
#include "fileops/file_dialog.h"
#include "fileops/file_hash.h"
#include "fileops/file_probe.h"
#include "fileops/file_text.h"
#include "fileops/file_transfer.h"
#include "fileops/unique_path.h"
#include "shell/shell_window.h"

namespace tavrin::fileops {

namespace {

using Json = nlohmann::ordered_json;

// ordered_json keeps the keys in the order written here. The overloads have to stand above the
// answer template: for std::string, argument-dependent lookup searches only std and would not find
// one declared later.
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

// Settles the responder once, by rejection or by value. Failure is tested first because
// std::get<T> throws when the variant holds the other alternative.
template <typename T>
void answer(shell::Responder& responder, Outcome<T>&& outcome) {
  if (auto* failure = std::get_if<Failure>(&outcome)) {
    responder.reject(std::move(failure->message));
  } else {
    responder.resolve_ordered(to_json(std::get<T>(outcome)));
  }
}

std::string arg(const shell::CommandRequest& request, std::string_view key) {
  return commands::arg_text(request.args, key);
}

}  // namespace

void file_info(app::AppContext&, shell::CommandRequest&& request) {
  answer(request.responder, fileops::file_info(arg(request, "path")));
}

void fileops_probe(app::AppContext&, shell::CommandRequest&& request) {
  answer(request.responder, probe_file(arg(request, "path")));
}

void fileops_text(app::AppContext& app, shell::CommandRequest&& request) {
  // The handler's request is only a reference, so the task takes the request over and keeps the
  // responder alive until it answers; mutable lets the task use that responder as non-const. The
  // other tasks below do the same.
  app.tasks.spawn([request = std::move(request)]() mutable {
    answer(request.responder, file_text_op(arg(request, "path"), arg(request, "op")));
  });
}

void fileops_hash(app::AppContext& app, shell::CommandRequest&& request) {
  app.tasks.spawn([request = std::move(request)]() mutable {
    answer(request.responder, hash_file(arg(request, "path")));
  });
}

void read_file_base64(app::AppContext& app, shell::CommandRequest&& request) {
  app.tasks.spawn([request = std::move(request)]() mutable {
    answer(request.responder, fileops::read_file_base64(arg(request, "path")));
  });
}

void write_file_base64(app::AppContext& app, shell::CommandRequest&& request) {
  app.tasks.spawn([request = std::move(request)]() mutable {
    answer(request.responder, fileops::write_file_base64(arg(request, "path"), arg(request, "data")));
  });
}

void unique_path(app::AppContext&, shell::CommandRequest&& request) {
  // No Outcome here and so no rejection branch: whatever make_unique_path returns is the answer.
  request.responder.resolve(make_unique_path(arg(request, "dir"), arg(request, "name")));
}

void save_export(app::AppContext&, shell::CommandRequest&& request) {
  answer(request.responder,
         fileops::save_export(exports_folder(), arg(request, "name"), arg(request, "text")));
}

void save_export_base64(app::AppContext&, shell::CommandRequest&& request) {
  answer(request.responder,
         fileops::save_export_base64(exports_folder(), arg(request, "name"), arg(request, "data")));
}

void pick_files(app::AppContext& app, shell::CommandRequest&& request) {
  // The dialog lives on the GUI thread; this task waits on the blocking pool meanwhile.
  app.tasks.spawn_blocking([&app, request = std::move(request)]() mutable {
    std::vector<std::string> paths;
    // Capturing paths by reference works because BlockingQueuedConnection holds this task until
    // the lambda has returned. Called on the GUI thread itself, it would deadlock.
    QMetaObject::invokeMethod(
        qApp, [&app, &paths] { paths = run_pick_dialog(app.shell.window("main")); },
        Qt::BlockingQueuedConnection);
    request.responder.resolve(paths);
  });
}

}  // namespace tavrin::fileops
