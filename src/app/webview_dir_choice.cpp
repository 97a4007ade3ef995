#include "app/webview_dir_choice.h"

#include "base/atomic_file.h"
#include "base/console.h"
#include "base/product.h"

namespace tavrin::app {

namespace fs = std::filesystem;

std::vector<fs::path> webview_dir_candidates(const CandidateInputs& in) {
  std::vector<fs::path> out;
  if (in.env_value) out.emplace_back(*in.env_value);
  if (!in.executable_dir.empty()) out.push_back(in.executable_dir / "tavrin-data" / "webview2");
  if (in.local_data_home) out.push_back(*in.local_data_home / base::kIdentifier / "EBWebView");
  out.push_back(in.user_temp_dir / "tavrin-toolbox-webview");
  return out;
}

std::optional<std::string> create_webview_folder(const fs::path& folder) {
  if (folder.empty()) return "empty path";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return ec.message();
  return std::nullopt;
}

std::optional<std::string> probe_webview_folder(const fs::path& folder) {
  const fs::path probe = folder / ".tavrin-probe";
  if (auto error = base::error_of(base::write_file_atomically(probe, "ok"))) return error;
  std::error_code ec;
  fs::remove(probe, ec);
  return std::nullopt;
}

WebviewChoiceDeps webview_choice_steps(
    std::function<std::optional<std::string>(const std::optional<fs::path>&)> build_main,
    std::function<void(const std::string&)> console) {
  return {create_webview_folder,
          [build_main = std::move(build_main)](const std::optional<fs::path>& folder) -> std::optional<std::string> {
            if (folder) {
              if (auto error = probe_webview_folder(*folder)) return error;
            }
            return build_main(folder);
          },
          std::move(console)};
}

WebviewChoice choose_webview_dir(const std::vector<fs::path>& candidates,
                                 const WebviewChoiceDeps& deps) {
  std::optional<std::string> last_window_error;
  for (const fs::path& folder : candidates) {
    if (deps.prepare_folder(folder)) {
      deps.console(base::console::webview_dir_not_created(folder.string()));
      continue;
    }
    auto error = deps.build_main(folder);
    if (!error) return {true, folder, {}};
    deps.console(base::console::window_failed_with_dir(folder.string(), *error));
    last_window_error = std::move(error);
  }
  deps.console(base::console::all_webview_dirs_failed());
  auto error = deps.build_main(std::nullopt);
  if (!error) return {true, std::nullopt, {}};
  return {false, std::nullopt, last_window_error ? *last_window_error : *error};
}

}  // namespace tavrin::app
