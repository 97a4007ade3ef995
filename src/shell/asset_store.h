#pragma once
// Looks up and decompresses the embedded pages. No toolkit types.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>
#include <string>
#include <string_view>

#include "shell/embedded_assets.h"

namespace tavrin::shell {

struct Asset {
  std::string bytes;
  std::string_view mime;
};

// The key a request path is served from: "/" and "" mean "/index.html".
std::string asset_key_for_path(std::string_view path);

// The content type for a key, by its extension.
std::string_view mime_for_key(std::string_view key);

// Brotli-decodes `compressed`; nullopt when it is not a valid stream.
std::optional<std::string> brotli_decompress(std::span<const unsigned char> compressed);

// The decompressed asset for a request path, or nullopt when there is none.
std::optional<Asset> load_asset(std::span<const EmbeddedFile> table, std::string_view path);

// The table's assets, decompressed on request. While the pages start, each is decompressed
// once (by whichever thread asks first) and kept; once they have loaded, `release` drops what
// is kept, since the engine holds what it loaded: later requests (a tool's script, a fresh
// page after the renderer ended) are decompressed each time. Any thread may call.
class AssetCache {
 public:
  explicit AssetCache(std::span<const EmbeddedFile> table);

  // The asset for a request path; null when there is none or it does not decompress.
  // Waits while another thread is decompressing the same asset.
  std::shared_ptr<const Asset> get(std::string_view path);

  // Decompresses every asset, "/index.html" first: run on a worker thread at start-up, so no
  // page request waits for it.
  void warm();

  // Drops the kept assets and keeps none from now on.
  void release();

 private:
  struct Entry {
    const EmbeddedFile* file = nullptr;
    std::mutex mutex;
    std::shared_ptr<const Asset> asset;
  };
  std::shared_ptr<const Asset> load(Entry& entry);

  std::vector<std::unique_ptr<Entry>> entries_;
  std::atomic<bool> keeping_{true};
};

}  // namespace tavrin::shell
