#pragma once
// The clipboard history in memory and its rules: newest first, at most 200 recorded entries of
// at most 50000 characters, no text twice. One lock guards the list, the file write and the
// "move the damaged file aside" note; every change is saved before the lock is released.
// Safe to call from any thread (the recorder thread and the command handlers).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "clipboard/clip_store.h"
#include "base/state_file.h"

namespace tavrin::clipboard {

inline constexpr std::size_t kMaxClipItems = 200;
inline constexpr std::size_t kMaxClipChars = 50000;  // Unicode scalar values

// Milliseconds since 1970-01-01 00:00 UTC, rounded down; 0 for a time before 1970.
std::uint64_t unix_ms(std::chrono::system_clock::time_point t);
std::uint64_t now_unix_ms();

class ClipHistory {
 public:
  // Answers the path of clipboard.json; asked afresh for every load and save, because the
  // data folder is never cached.
  using FilePath = std::function<std::filesystem::path()>;
  // Takes one diagnostic line.
  using Diag = std::function<void(std::string_view)>;

  // A save that fails is silent towards the user; `diag` (may be empty) gets one line for the
  // first failure after a success (or after the start), not one per change.
  explicit ClipHistory(FilePath file, Diag diag = {});

  // Start-up: reads the file. When it parses, its entries replace the list as they stand
  // (even more than 200, even repeats). Otherwise the list is left alone and the file is not
  // touched; when it was read but did not parse, the first later save moves it to
  // "clipboard.json.bad" before writing.
  base::StateFileRead load();

  // Adds a copied text (valid UTF-8): cut to its first 50000 characters; an entry with the same
  // bytes moves to the front with ts `now_ms` (no growth, no cut); otherwise the text goes to
  // the front and the list is cut to 200. Then saves; a failed save is tried again with the
  // next change (see the constructor for what it reports). The saved file
  // is whole on disk, but its rename is made durable only by `sync_saved`, so that the pages
  // can be told first.
  void record(std::string_view text, std::uint64_t now_ms);

  // Makes the last save's rename durable (waits for the disk; takes no lock).
  void sync_saved() const;

  // A copy of the list, newest first.
  std::vector<ClipItem> list() const;

  // The list as the JSON array the pages receive (objects {"text", "ts"}, newest first),
  // kept ready between changes: the text written with the last save, shared, not rebuilt.
  // `owner` keeps `text` alive however the list changes afterwards.
  struct ListJson {
    std::shared_ptr<const std::string> owner;
    std::string_view text;
  };
  ListJson list_json() const;

  // Every entry carries a serial, unique for this object's life, that is replaced whenever the
  // entry changes (a repeat moved to the front gets a new one): whoever holds an entry under
  // its serial holds exactly that entry. The list for a caller that already holds the entries
  // whose serials are `known` (any order; the first of repeats counts), in list order:
  //   {"serials":[...],"items":[...]}
  // where an item is the position in `known` of an entry the caller holds, or the entry itself
  // as {"text","ts"}. Only the entries the caller lacks are copied under the lock.
  std::string list_update_json(std::span<const std::uint64_t> known) const;

  // Empties the list and saves ({"items":[]}).
  void clear();

 private:
  // `sync_folder` false: the rename is left for `sync_saved`.
  void save_locked(bool sync_folder = true);
  // The compact store text of the list as it now stands, which holds the pages' array.
  void refresh_text_locked() const;
  std::uint64_t take_serial_locked() { return next_serial_++; }

  const FilePath file_;
  const Diag diag_;
  mutable std::mutex mutex_;
  bool save_failing_ = false;  // the last save failed and has been reported
  std::vector<ClipItem> items_;
  std::vector<std::uint64_t> serials_;  // one per entry of items_, same order
  std::uint64_t next_serial_ = 1;
  // format_clip_store of items_, made when the list changes (lazily after a load).
  mutable std::shared_ptr<const std::string> store_text_;
  base::PendingBadFile bad_file_;
};

}  // namespace tavrin::clipboard
