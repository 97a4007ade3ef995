/*
 * Reads, writes and edits a small JSON state file of four optional values. Text goes through the
 * strict parser and then read_state, which takes either an object or an array and rejects the
 * whole text on one bad value. Plain loads and saves do not take the process-wide mutex; the
 * update functions hold it across load, edit and save, so a change that depends on the current
 * state belongs there.
 */
#include "uistate/ui_state.h"

#include <limits>
#include <mutex>

#include "base/paths.h"
#include "base/diag_log.h"
#include "base/atomic_file.h"
#include "base/json.h"
#include "base/state_file.h"

namespace tavrin::uistate {

namespace {

using nlohmann::json;

// One process-wide lock around every load-change-save.
std::mutex g_write_lock;

constexpr char kFileName[] = "ui-state.json";

bool read_int(const json& v, std::optional<std::int32_t>& out) {
  if (v.is_null()) { out.reset(); return true; }
  // Unsigned values are tested first because is_number_integer is true for them too:
  // 18446744073709551615 read as a signed 64-bit number would turn into -1 and pass the range
  // test. A number written as 3.0 matches neither branch and is refused.
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    out = static_cast<std::int32_t>(n);
    return true;
  }
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return false;
    out = static_cast<std::int32_t>(n);
    return true;
  }
  return false;
}

bool read_bool(const json& v, std::optional<bool>& out) {
  if (v.is_null()) { out.reset(); return true; }
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}

std::optional<UiState> read_state(const json& root) {
  UiState s;
  if (root.is_object()) {
    for (const auto& [key, value] : root.items()) {
      bool ok = true;
      // An unknown key leaves ok true and is skipped. A missing key leaves its field absent, just
      // as null does.
      if (key == "ball_x") ok = read_int(value, s.ball_x);
      else if (key == "ball_y") ok = read_int(value, s.ball_y);
      else if (key == "clipboard_enabled") ok = read_bool(value, s.clipboard_enabled);
      else if (key == "ball_collapsed") ok = read_bool(value, s.ball_collapsed);
      if (!ok) return std::nullopt;
    }
    return s;
  }
  if (root.is_array()) {
    // The array form goes by position: x, y, the clipboard flag and optionally the collapsed flag,
    // so [10,20,true] leaves ball_collapsed absent.
    if (root.size() < 3 || root.size() > 4) return std::nullopt;
    if (!read_int(root[0], s.ball_x) || !read_int(root[1], s.ball_y) ||
        !read_bool(root[2], s.clipboard_enabled)) {
      return std::nullopt;
    }
    if (root.size() == 4 && !read_bool(root[3], s.ball_collapsed)) return std::nullopt;
    return s;
  }
  return std::nullopt;
}

template <typename T>
std::string value_text(const std::optional<T>& v) {
  if (!v) return "null";
  if constexpr (std::is_same_v<T, bool>) {
    return *v ? "true" : "false";
  } else {
    return std::to_string(*v);
  }
}

}  // namespace

std::optional<UiState> read_ui_state(std::string_view text) {
  auto parsed = base::parse_json_strict(text);
  auto* root = std::get_if<nlohmann::json>(&parsed);
  if (!root) return std::nullopt;
  return read_state(*root);
}

UiState parse_ui_state(std::string_view text) { return read_ui_state(text).value_or(UiState{}); }

std::string format_ui_state(const UiState& s) {
  return "{\n  \"ball_x\": " + value_text(s.ball_x) + ",\n  \"ball_y\": " + value_text(s.ball_y) +
         ",\n  \"clipboard_enabled\": " + value_text(s.clipboard_enabled) +
         ",\n  \"ball_collapsed\": " + value_text(s.ball_collapsed) + "\n}";
}

base::StateFileLoad<UiState> load_ui_state_file(const std::filesystem::path& folder) {
  return base::load_state_file<UiState>(folder / kFileName, read_ui_state);
}

UiState load_ui_state_from(const std::filesystem::path& folder) { return load_ui_state_file(folder).value; }

void save_ui_state_to(const std::filesystem::path& folder, const UiState& state) {
  base::write_file_atomically(folder / kFileName, format_ui_state(state));
}

UiState load_ui_state() { return load_ui_state_from(base::data_dir()); }
void save_ui_state(const UiState& state) { save_ui_state_to(base::data_dir(), state); }

void update_ui_state_in(const std::filesystem::path& folder, const std::function<void(UiState&)>& change) {
  // The mutex is not recursive, so `change` must not call an update function itself.
  std::lock_guard lock(g_write_lock);
  auto load = load_ui_state_file(folder);
  change(load.value);
  base::PendingBadFile bad_file;
  // The unparsable file has to be moved before the save, which would otherwise overwrite it. When
  // the move fails the save is skipped: the edit is dropped with the local copy and the file stays
  // as it was.
  bad_file.after_load(folder / kFileName, load.state);
  if (!base::failed(bad_file.before_write())) save_ui_state_to(folder, load.value);
}

void update_ui_state(const std::function<void(UiState&)>& change) {
  update_ui_state_in(base::data_dir(), change);
}

}  // namespace tavrin::uistate
