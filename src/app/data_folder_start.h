#pragma once
// The data folder's care at start, once this process holds the instance lock.
#include <filesystem>

namespace tavrin::app {

// Sets the data folder to 0700 (it holds the clipboard history) and removes the temporary
// files that atomic writes of our data files left when a process ended in the middle of one.
// Only the instance may call it: no writer of these files runs yet.
void tidy_data_folder(const std::filesystem::path& folder);

}  // namespace tavrin::app
