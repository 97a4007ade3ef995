#pragma once
// Which folder the web engine keeps its profile in: the first candidate that works.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"

namespace tavrin::app {

struct CandidateInputs {
  std::optional<std::string> env_value;       // TAVRIN_WEBVIEW_DATA_DIR, when set (even empty)
  std::filesystem::path executable_dir;       // empty: undetermined
  std::optional<std::filesystem::path> local_data_home;  // $XDG_DATA_HOME or ~/.local/share
  std::filesystem::path user_temp_dir;
};

// The candidates in their order, skipping those that cannot be formed.
std::vector<std::filesystem::path> webview_dir_candidates(const CandidateInputs& in);

struct WebviewChoiceDeps {
  // Creates the folder (with parents) and proves it writable.
  std::function<base::Result<base::Done>(const std::filesystem::path&)> prepare_folder;
  // Builds the main window on the folder (nullopt: the engine's default location).
  std::function<base::Result<base::Done>(const std::optional<std::filesystem::path>&)> build_main;
  std::function<void(const std::string&)> console;
};

// Creates the folder with all missing parents.
base::Result<base::Done> create_webview_folder(const std::filesystem::path& folder);
// Proves the folder writable (a file written and taken away again).
base::Result<base::Done> probe_webview_folder(const std::filesystem::path& folder);

// The choice's steps on the real file system: creating a candidate's folder is its preparation;
// a folder that exists but cannot be written is a window that could not be built there, so its
// error is reported as such and can become the one the start-up failure shows.
WebviewChoiceDeps webview_choice_steps(
    std::function<base::Result<base::Done>(const std::optional<std::filesystem::path>&)> build_main,
    std::function<void(const std::string&)> console);

struct WebviewChoice {
  bool built = false;
  std::optional<std::filesystem::path> chosen;  // absent: default location (or nothing built)
  std::string failure;                          // the error to report when !built
};

// Tries each candidate, then the default location. When everything fails, `failure` is the
// last candidate's window error if any candidate got that far, else the final attempt's.
WebviewChoice choose_webview_dir(const std::vector<std::filesystem::path>& candidates,
                                 const WebviewChoiceDeps& deps);

}  // namespace tavrin::app
