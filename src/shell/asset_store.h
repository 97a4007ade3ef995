#pragma once
// Looks up and decompresses the embedded pages. No toolkit types.
#include <optional>
#include <span>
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

}  // namespace tavrin::shell
