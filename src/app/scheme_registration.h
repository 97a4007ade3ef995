#pragma once
// Registering the executable as the current user's handler of tavrin:// URLs: a desktop
// entry in the user's applications folder, made the default in mimeapps.list. Plain file
// edits: no shell, no helper programs.
#include <filesystem>
#include <string>

#include "base/result.h"

namespace tavrin::app {

struct SchemeRegistrationPaths {
  std::filesystem::path applications_dir;  // $XDG_DATA_HOME/applications or ~/.local/share/applications
  std::filesystem::path config_dir;        // $XDG_CONFIG_HOME or ~/.config (holds mimeapps.list)
  std::filesystem::path executable;
};

// The paths of the current user and process; fails when one cannot be formed.
base::Result<SchemeRegistrationPaths> current_registration_paths();

// Writes the desktop entry and the default-handler line; each file is replaced atomically
// and only when its content changes.
base::Result<base::Done> register_scheme_handler(const SchemeRegistrationPaths& paths);

// Registers the tavrin:// scheme for the current user.
base::Result<base::Done> register_url_scheme();

}  // namespace tavrin::app
