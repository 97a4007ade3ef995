#include "app/data_folder_start.h"

#include <cstdio>
#include <system_error>

#include "base/atomic_file.h"
#include "base/paths.h"

namespace tavrin::app {

void tidy_data_folder(const std::filesystem::path& folder) {
  // The fallback in the temporary folder exists only once something was saved there.
  std::error_code ec;
  if (!std::filesystem::exists(folder, ec)) return;
  if (auto error = base::error_of(base::make_folder_private(folder))) {
    std::fprintf(stderr, "[岚舟] cannot make %s private: %s\n", folder.c_str(), error->c_str());
  }
  // The data files written whole through a temporary file.
  base::remove_atomic_leftovers(folder, {"clipboard.json", "hotkeys.json", "ui-state.json"});
}

}  // namespace tavrin::app
