/*
 * Keeps entries and their serials in two parallel vectors under one mutex, with a cached store
 * text that serves both the disk file and the full listing. A recorded copy or a clear edits both
 * vectors, rebuilds the text and writes the file before releasing the lock. A successful load only
 * drops the cache, and the next full listing rebuilds it. The incremental listing takes a snapshot
 * under the lock and formats it afterwards.
 */
#include "clipboard/clip_history.h"

#include <algorithm>
#include <unordered_map>

#include "base/atomic_file.h"
#include "base/utf8.h"

namespace tavrin::clipboard {

std::uint64_t unix_ms(std::chrono::system_clock::time_point t) {
  const auto since_epoch = t.time_since_epoch();
  // Cast to unsigned, a negative count would turn into a huge timestamp.
  if (since_epoch.count() < 0) return 0;
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count());
}

std::uint64_t now_unix_ms() { return unix_ms(std::chrono::system_clock::now()); }

ClipHistory::ClipHistory(FilePath file, Diag diag) : file_(std::move(file)), diag_(std::move(diag)) {}

base::StateFileRead ClipHistory::load() {
  const std::filesystem::path path = file_();
  auto read = read_clip_store(path);
  std::lock_guard lock(mutex_);
  if (read.state == base::StateFileRead::loaded) {
    items_ = std::move(read.value);
    serials_.clear();
    // The counter is not reset, so a serial handed out before the load cannot match an entry
    // loaded now.
    for (std::size_t i = 0; i < items_.size(); ++i) serials_.push_back(take_serial_locked());
    store_text_.reset();  // made on the first listing: start-up does not wait for it
  }
  bad_file_.after_load(path, read.state);
  return read.state;
}

void ClipHistory::record(std::string_view text, std::uint64_t now_ms) {
  // Cut before the search, so a too long text copied twice equals its stored, already cut form and
  // is found as a repeat.
  const std::string_view kept = base::take_scalars(text, kMaxClipChars);
  std::lock_guard lock(mutex_);
  const auto same = std::find_if(items_.begin(), items_.end(),
                                 [&](const ClipItem& item) { return item.text == kept; });
  if (same != items_.end()) {
    // Move the entry to the front, shifting the newer ones back by one.
    const auto at = same - items_.begin();
    // With [a, b, c] and c copied again this gives [c, a, b]; c's old serial is erased and a new
    // one goes in front below.
    std::rotate(items_.begin(), same, same + 1);
    serials_.erase(serials_.begin() + at);
    items_.front().ts = now_ms;
  } else {
    items_.insert(items_.begin(), ClipItem{std::string(kept), now_ms});
    if (items_.size() > kMaxClipItems) items_.resize(kMaxClipItems);
  }
  serials_.insert(serials_.begin(), take_serial_locked());
  // Drops the serial of an entry cut off above: a full list grows to 201 in both vectors, then
  // both return to 200. After a move the sizes already agree.
  serials_.resize(items_.size());
  save_locked(false);
}

void ClipHistory::sync_saved() const { base::sync_folder_of(file_()); }

std::vector<ClipItem> ClipHistory::list() const {
  std::lock_guard lock(mutex_);
  return items_;
}

ClipHistory::ListJson ClipHistory::list_json() const {
  std::shared_ptr<const std::string> text;
  {
    std::lock_guard lock(mutex_);
    if (!store_text_) refresh_text_locked();
    text = store_text_;
  }
  // The view can be cut without the lock, because the string is const and the local pointer shares
  // its ownership.
  return {text, clip_list_of_store(*text)};
}

std::string ClipHistory::list_update_json(std::span<const std::uint64_t> known) const {
  std::unordered_map<std::uint64_t, std::size_t> held;
  held.reserve(known.size());
  // emplace keeps the first position of a repeated serial: known [7, 7] maps 7 to 0.
  for (std::size_t i = 0; i < known.size(); ++i) held.emplace(known[i], i);

  std::vector<std::uint64_t> serials;
  std::vector<ClipItem> lacking;  // in list order
  {
    std::lock_guard lock(mutex_);
    serials = serials_;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (!held.contains(serials_[i])) lacking.push_back(items_[i]);
    }
  }

  std::size_t size = 32 + serials.size() * 24;
  for (const auto& item : lacking) size += item.text.size() + 40;
  std::string out;
  out.reserve(size);
  out += "{\"serials\":[";
  for (std::size_t i = 0; i < serials.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(serials[i]);
  }
  out += "],\"items\":[";
  // The lacking entries were gathered in list order from the same snapshot, so one cursor stays in
  // step. With known [5, 3] and serials [9, 3, 5], the items are the entry for 9, then 1, then 0.
  auto next_lacking = lacking.cbegin();
  for (std::size_t i = 0; i < serials.size(); ++i) {
    if (i > 0) out += ',';
    if (const auto it = held.find(serials[i]); it != held.end()) {
      out += std::to_string(it->second);
    } else {
      append_clip_item_json(out, *next_lacking++);
    }
  }
  out += "]}";
  return out;
}

void ClipHistory::refresh_text_locked() const { store_text_ = std::make_shared<const std::string>(format_clip_store(items_)); }

void ClipHistory::clear() {
  std::lock_guard lock(mutex_);
  items_.clear();
  serials_.clear();
  save_locked();
}

void ClipHistory::save_locked(bool sync_folder) {
  // Rebuilt before the write is tried, so listings show the change even when saving fails.
  refresh_text_locked();
  const std::filesystem::path path = file_();
  // A damaged file is kept as ".bad"; if that fails, keep it and skip this save.
  auto saved = bad_file_.before_write();
  if (!base::failed(saved)) {
    saved = sync_folder ? base::write_file_atomically(path, *store_text_)
                        : base::write_file_atomically_sync_later(path, *store_text_);
  }
  if (const auto error = base::error_of(saved); !error) {
    save_failing_ = false;
  } else if (!save_failing_) {
    // Until a save works again, the newer entries live only in memory.
    save_failing_ = true;
    if (diag_) diag_("clipboard: save failed: " + *error);
  }
}

}  // namespace tavrin::clipboard
