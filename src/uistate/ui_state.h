#pragma once
// ui-state.json: where the ball stands, whether it is collapsed, whether the clipboard
// history records. No copy in memory: readers load the file, writers load-change-save it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin::uistate {

struct UiState {
  std::optional<std::int32_t> ball_x;
  std::optional<std::int32_t> ball_y;
  std::optional<bool> clipboard_enabled;
  std::optional<bool> ball_collapsed;
  bool operator==(const UiState&) const = default;
};

// Reads the file's text leniently; nullopt when it is not in the read form.
std::optional<UiState> read_ui_state(std::string_view text);
// The same, with every field absent for a text that is not in the read form.
UiState parse_ui_state(std::string_view text);

// The pretty written form, four keys in their order, no final line break.
std::string format_ui_state(const UiState& state);

// ui-state.json in `folder`.
UiState load_ui_state_from(const std::filesystem::path& folder);
// Writes atomically (temporary file, then rename); failures are ignored.
void save_ui_state_to(const std::filesystem::path& folder, const UiState& state);

// The same on the data folder.
UiState load_ui_state();
void save_ui_state(const UiState& state);

// Loads, lets `change` edit, and saves, as one step with respect to every other writer. A file
// that was read but did not parse is kept as ui-state.json.bad before the save replaces it.
void update_ui_state(const std::function<void(UiState&)>& change);
void update_ui_state_in(const std::filesystem::path& folder, const std::function<void(UiState&)>& change);

}  // namespace tavrin::uistate
