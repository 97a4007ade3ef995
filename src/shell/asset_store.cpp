/*
 * Finds embedded files by key and decompresses them with Brotli, either once per call through
 * load_asset or through AssetCache, which can keep the result. The cache has one lock per entry,
 * so threads wait for each other only over the same asset. warm fills it ahead of requests, and
 * release empties it and ends the keeping. After that get still works, but decompresses on each
 * call.
 */
#include "shell/asset_store.h"

#include <brotli/decode.h>

#include <array>
#include <memory>

namespace tavrin::shell {

std::string asset_key_for_path(std::string_view path) {
  if (path.empty() || path == "/") return "/index.html";
  return std::string(path);
}

std::string_view mime_for_key(std::string_view key) {
  struct Entry {
    std::string_view ext, mime;
  };
  static constexpr std::array<Entry, 9> kTypes{{
      {".html", "text/html;charset=utf-8"},
      {".js", "text/javascript;charset=utf-8"},
      {".css", "text/css;charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".json", "application/json"},
      {".woff2", "font/woff2"},
      {".ico", "image/x-icon"},
      {".txt", "text/plain;charset=utf-8"},
  }};
  for (const auto& e : kTypes) {
    // The length is compared first: for "/a" and ".html" the start 2 - 5 would wrap round and
    // substr would throw.
    if (key.size() >= e.ext.size() && key.substr(key.size() - e.ext.size()) == e.ext) return e.mime;
  }
  return "application/octet-stream";
}

std::optional<std::string> brotli_decompress(std::span<const unsigned char> compressed) {
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> state(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!state) return std::nullopt;
  std::string out;
  // The decoder moves next_in and avail_in forward itself, so they live outside the loop, while
  // the output pair starts anew on the buffer each round.
  std::size_t avail_in = compressed.size();
  const std::uint8_t* next_in = compressed.data();
  std::array<std::uint8_t, 65536> buf{};
  for (;;) {
    std::size_t avail_out = buf.size();
    std::uint8_t* next_out = buf.data();
    const auto result = BrotliDecoderDecompressStream(state.get(), &avail_in, &next_in, &avail_out,
                                                      &next_out, nullptr);
    // avail_out is what stayed free, so the difference is what was written. This comes before the
    // result is looked at, because the last bytes arrive together with success.
    out.append(reinterpret_cast<const char*>(buf.data()), buf.size() - avail_out);
    if (result == BROTLI_DECODER_RESULT_SUCCESS) {
      // Assets stay in memory for the program's life: keep no growth room.
      out.shrink_to_fit();
      return out;
    }
    if (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) continue;
    return std::nullopt;  // error, or input ended early
  }
}

std::optional<Asset> load_asset(std::span<const EmbeddedFile> table, std::string_view path) {
  const std::string key = asset_key_for_path(path);
  for (const auto& file : table) {
    if (file.key != key) continue;
    auto bytes = brotli_decompress({file.data, file.size});
    if (!bytes) return std::nullopt;
    return Asset{std::move(*bytes), mime_for_key(key)};
  }
  return std::nullopt;
}

AssetCache::AssetCache(std::span<const EmbeddedFile> table) {
  for (const auto& file : table) {
    entries_.push_back(std::make_unique<Entry>());
    // Only the address is kept, so the table must outlive the cache. The entry sits behind a
    // pointer because its mutex cannot be moved when the vector grows.
    entries_.back()->file = &file;
  }
}

// The lock is held while decompressing, so a second caller finds the finished asset instead of
// repeating the work. A failure leaves the entry null and is tried again next time.
std::shared_ptr<const Asset> AssetCache::load(Entry& entry) {
  const std::lock_guard lock(entry.mutex);
  if (entry.asset) return entry.asset;
  std::shared_ptr<const Asset> asset;
  if (auto bytes = brotli_decompress({entry.file->data, entry.file->size})) {
    asset = std::make_shared<const Asset>(Asset{std::move(*bytes), mime_for_key(entry.file->key)});
  }
  if (keeping_) entry.asset = asset;
  return asset;
}

std::shared_ptr<const Asset> AssetCache::get(std::string_view path) {
  const std::string key = asset_key_for_path(path);
  for (const auto& entry : entries_) {
    if (entry->file->key == key) return load(*entry);
  }
  return nullptr;
}

void AssetCache::warm() {
  get("/index.html");
  for (const auto& entry : entries_) {
    if (!keeping_) return;
    load(*entry);
  }
}

void AssetCache::release() {
  // Cleared before the entries are locked: a load that still saw true has stored its asset by the
  // time its lock is free here, and a later one sees false. Either way nothing stays behind.
  keeping_ = false;
  for (const auto& entry : entries_) {
    const std::lock_guard lock(entry->mutex);
    // This gives up the cache's share only; a caller still holding the asset keeps its bytes.
    entry->asset.reset();
  }
}

}  // namespace tavrin::shell
