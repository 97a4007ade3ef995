#pragma once
// clipboard.json: the clipboard history on disk. Plain functions, any thread.
//
// Written form, compact with no blank or line break:
//   {"items":[{"text":"...","ts":123},...]}
// Read form (lenient): only blanks, tabs, CR and LF around the value; either an object with
// the required key "items" (unknown keys skipped) or an array whose only element is the list.
// Each entry is an object with "text" (string) and "ts" (integer 0..2^64-1), unknown keys
// skipped, or a two-element array [text, ts]. Anything else, an object anywhere in the file
// that names a key twice, a negative, fractional or too large ts: the whole file is unreadable.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/state_file.h"

namespace tavrin::clipboard {

struct ClipItem {
  std::string text;    // valid UTF-8
  std::uint64_t ts = 0;  // milliseconds since 1970-01-01 UTC
  bool operator==(const ClipItem&) const = default;
};

// The file's exact bytes for `items`, in list order. Strings are escaped as nlohmann's compact
// dump escapes them: quote, backslash, \b \t \n \f \r, other controls as \u00xx (lower-case
// hex); everything else, DEL and non-ASCII included, as it is.
std::string format_clip_store(const std::vector<ClipItem>& items);

// Appends one entry as format_clip_store writes it: {"text":...,"ts":...}.
void append_clip_item_json(std::string& out, const ClipItem& item);

// The list's JSON array inside text made by format_clip_store (the value of "items").
std::string_view clip_list_of_store(std::string_view store_text);

// The list held by a file's text, or nullopt when the text is not in the read form.
std::optional<std::vector<ClipItem>> parse_clip_store(std::string_view text);

// Reads and parses the file at `path`; a file that was read but does not parse answers
// `unparsable` (the caller moves it aside before its next write).
base::StateFileLoad<std::vector<ClipItem>> read_clip_store(const std::filesystem::path& path);

// Writes the file atomically (temporary file in the same folder, flushed, renamed).
// The system's text when it could not.
base::Result<base::Done> write_clip_store(const std::filesystem::path& path, const std::vector<ClipItem>& items);

// The list as the JSON array the pages receive: objects {"text", "ts"}, newest first.
nlohmann::ordered_json clip_items_to_json(const std::vector<ClipItem>& items);

}  // namespace tavrin::clipboard
