#pragma once
// The program's JSON state files (clipboard history, hotkey bindings, UI state): read whole,
// parsed leniently, and a damaged file kept. A file that was read but did not parse is renamed
// to "<name>.bad" before the program writes a fresh one over it, so hand edits and damaged
// files are never silently destroyed. A missing file, or one that could not be read, is not
// "bad".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/result.h"

namespace tavrin::base {

// How reading one of the state files went.
enum class StateFileRead {
  loaded,       // read and parsed
  missing,      // no file at the path
  read_failed,  // there is something at the path, but it could not be read
  unparsable,   // read, but not in the read form: move it aside before the next write
};

// What loading a state file gave: the parsed value when `state` is loaded, else T's empty
// default.
template <typename T>
struct StateFileLoad {
  StateFileRead state = StateFileRead::missing;
  T value{};
  bool unparsable() const { return state == StateFileRead::unparsable; }
};

// Reads the whole file at `path` into `text`: `loaded` on success (the caller then parses
// it), else `missing` or `read_failed`.
StateFileRead read_state_file(const std::filesystem::path& path, std::string& text);

// The one loader: reads the file and parses its text with `parse` (text -> std::optional<T>);
// a text that `parse` refuses answers `unparsable`.
template <typename T, typename Parse>
StateFileLoad<T> load_state_file(const std::filesystem::path& path, Parse&& parse) {
  std::string text;
  StateFileLoad<T> load;
  load.state = read_state_file(path, text);
  if (load.state != StateFileRead::loaded) return load;
  std::optional<T> parsed = parse(std::string_view(text));
  if (parsed) {
    load.value = std::move(*parsed);
  } else {
    load.state = StateFileRead::unparsable;
  }
  return load;
}

// `path` with ".bad" appended to its file name.
std::filesystem::path bad_file_path(const std::filesystem::path& path);

// Renames `path` to bad_file_path(path), replacing an older one. Done when the file was moved
// or is no longer there; the system's text otherwise.
Result<Done> move_aside_as_bad(const std::filesystem::path& path);

// Remembers "the file at this path was read but did not parse" until the first write.
// Not locked: its owner keeps it under the same lock as the file's writes.
class PendingBadFile {
 public:
  // Notes the outcome of a load: an unparsable file is noted, a loaded one clears the note,
  // anything else leaves it as it was.
  void after_load(const std::filesystem::path& path, StateFileRead state);
  bool pending() const { return path_.has_value(); }

  // Call right before writing the file: moves a noted file aside. Done when the write may go
  // ahead; the system's text when the move failed, in which case the file is kept, the note
  // stays and the caller skips its write.
  Result<Done> before_write();

 private:
  std::optional<std::filesystem::path> path_;
};

}  // namespace tavrin::base
