#pragma once
// Keeping a damaged state file: a JSON file that was read but did not parse is renamed to
// "<name>.bad" before the program writes a fresh one over it, so hand edits and damaged files
// are never silently destroyed. A missing file, or one that could not be read, is not "bad".
#include <filesystem>
#include <optional>
#include <string>

namespace tavrin::util {

// How reading one of the program's JSON state files went.
enum class StateFileRead {
  loaded,      // read and parsed
  missing,     // no file at the path
  read_failed, // there is something at the path, but it could not be read
  unparsable,  // read, but not in the read form: move it aside before the next write
};

// Reads the whole file at `path` into `text`: `loaded` on success (the caller then parses it
// and turns a failure into `unparsable`), else `missing` or `read_failed`.
StateFileRead read_state_file(const std::filesystem::path& path, std::string& text);

// `path` with ".bad" appended to its file name.
std::filesystem::path bad_file_path(const std::filesystem::path& path);

// Renames `path` to bad_file_path(path), replacing an older one. Answers true when the file
// was moved or is no longer there; false (with the system's text in `error`) otherwise.
bool move_aside_as_bad(const std::filesystem::path& path, std::string* error = nullptr);

// Remembers "the file at this path was read but did not parse" until the first write.
// Not locked: its owner keeps it under the same lock as the file's writes.
class PendingBadFile {
 public:
  // The file at `path` did not parse.
  void note(std::filesystem::path path) { path_ = std::move(path); }
  // The file is known to be good (or gone); nothing to move aside.
  void clear() { path_.reset(); }
  bool pending() const { return path_.has_value(); }

  // Call right before writing the file: moves a noted file aside. True when the write may go
  // ahead; false when the move failed, in which case the file is kept, the note stays and the
  // caller skips its write.
  bool before_write();

 private:
  std::optional<std::filesystem::path> path_;
};

}  // namespace tavrin::util
