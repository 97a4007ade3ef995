#include "clipboard/clip_history.h"

#include <algorithm>

#include "base/atomic_file.h"
#include "base/utf8.h"

namespace tavrin::clipboard {

std::uint64_t unix_ms(std::chrono::system_clock::time_point t) {
  const auto since_epoch = t.time_since_epoch();
  if (since_epoch.count() < 0) return 0;
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count());
}

std::uint64_t now_unix_ms() { return unix_ms(std::chrono::system_clock::now()); }

ClipHistory::ClipHistory(FilePath file) : file_(std::move(file)) {}

base::StateFileRead ClipHistory::load() {
  const std::filesystem::path path = file_();
  auto read = read_clip_store(path);
  std::lock_guard lock(mutex_);
  if (read.state == base::StateFileRead::loaded) {
    items_ = std::move(read.value);
    store_text_.reset();  // made on the first listing: start-up does not wait for it
  }
  bad_file_.after_load(path, read.state);
  return read.state;
}

void ClipHistory::record(std::string_view text, std::uint64_t now_ms) {
  const std::string_view kept = base::take_scalars(text, kMaxClipChars);
  std::lock_guard lock(mutex_);
  const auto same = std::find_if(items_.begin(), items_.end(),
                                 [&](const ClipItem& item) { return item.text == kept; });
  if (same != items_.end()) {
    // Move the entry to the front, shifting the newer ones back by one.
    std::rotate(items_.begin(), same, same + 1);
    items_.front().ts = now_ms;
  } else {
    items_.insert(items_.begin(), ClipItem{std::string(kept), now_ms});
    if (items_.size() > kMaxClipItems) items_.resize(kMaxClipItems);
  }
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
  return {text, clip_list_of_store(*text)};
}

void ClipHistory::refresh_text_locked() const { store_text_ = std::make_shared<const std::string>(format_clip_store(items_)); }

void ClipHistory::clear() {
  std::lock_guard lock(mutex_);
  items_.clear();
  save_locked();
}

void ClipHistory::save_locked(bool sync_folder) {
  refresh_text_locked();
  const std::filesystem::path path = file_();
  // A damaged file is kept as ".bad"; if that fails, keep it and skip this save.
  if (!bad_file_.before_write()) return;
  if (sync_folder) {
    base::write_file_atomically(path, *store_text_);
  } else {
    base::write_file_atomically_sync_later(path, *store_text_);
  }
}

}  // namespace tavrin::clipboard
