/*
 * Finds a folder for the web engine's profile by trying to build the main window on one candidate
 * after another. webview_dir_candidates sets the order, webview_choice_steps supplies the real
 * file-system steps, and choose_webview_dir runs them until a window is built, ending with the
 * engine's default location.
 */
#include "app/webview_dir_choice.h"

#include "base/atomic_file.h"
#include "base/console.h"
#include "base/product.h"

namespace tavrin::app {

namespace fs = std::filesystem;

std::vector<fs::path> webview_dir_candidates(const CandidateInputs& in) {
  std::vector<fs::path> out;
  // A variable that is set but empty still becomes a candidate. create_webview_folder then refuses
  // the empty path, so the choice writes a console line and moves on.
  if (in.env_value) out.emplace_back(*in.env_value);
  if (!in.executable_dir.empty()) out.push_back(in.executable_dir / "tavrin-data" / "webview2");
  if (in.local_data_home) out.push_back(*in.local_data_home / base::kIdentifier / "EBWebView");
  out.push_back(in.user_temp_dir / "tavrin-toolbox-webview");
  return out;
}

base::Result<base::Done> create_webview_folder(const fs::path& folder) {
  if (folder.empty()) return base::Failure{"empty path"};
  // A folder that already exists is no error here; whether it can be written is left to the probe.
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return base::Failure{ec.message()};
  return base::Done{};
}

base::Result<base::Done> probe_webview_folder(const fs::path& folder) {
  const fs::path probe = folder / ".tavrin-probe";
  if (auto written = base::write_file_atomically(probe, "ok"); base::failed(written)) return written;
  std::error_code ec;
  // The result of the removal is ignored: the write has already proved the point, and a leftover
  // probe file does not refuse the folder.
  fs::remove(probe, ec);
  return base::Done{};
}

WebviewChoiceDeps webview_choice_steps(
    std::function<base::Result<base::Done>(const std::optional<fs::path>&)> build_main,
    std::function<void(const std::string&)> console) {
  return {create_webview_folder,
          [build_main = std::move(build_main)](const std::optional<fs::path>& folder) -> base::Result<base::Done> {
            if (folder) {
              if (auto probed = probe_webview_folder(*folder); base::failed(probed)) return probed;
            }
            return build_main(folder);
          },
          std::move(console)};
}

WebviewChoice choose_webview_dir(const std::vector<fs::path>& candidates,
                                 const WebviewChoiceDeps& deps) {
  // Kept apart from folder-creation errors. If folder A cannot be created, B fails with "x" and
  // the default location fails with "y", the reported failure is "x"; without B it would be "y".
  std::optional<std::string> last_window_error;
  for (const fs::path& folder : candidates) {
    if (base::failed(deps.prepare_folder(folder))) {
      deps.console(base::console::webview_dir_not_created(folder.string()));
      continue;
    }
    auto error = base::error_of(deps.build_main(folder));
    if (!error) return {true, folder, {}};
    deps.console(base::console::window_failed_with_dir(folder.string(), *error));
    last_window_error = std::move(error);
  }
  deps.console(base::console::all_webview_dirs_failed());
  auto error = base::error_of(deps.build_main(std::nullopt));
  if (!error) return {true, std::nullopt, {}};
  return {false, std::nullopt, last_window_error ? *last_window_error : *error};
}

}  // namespace tavrin::app
