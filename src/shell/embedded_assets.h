#pragma once
// The built pages and the window icon images, compiled into the executable at build time.
#include <cstddef>
#include <span>
#include <string_view>

namespace tavrin::shell {

struct EmbeddedFile {
  std::string_view key;  // "/index.html", "/assets/index-<hash>.js", "/icons/32.png", ...
  const unsigned char* data;
  std::size_t size;
};

// Brotli-compressed files of the built pages, keyed by the path they are served under.
std::span<const EmbeddedFile> embedded_pages();

// PNG images of the application icon (not compressed), keyed "/icons/<size>.png".
std::span<const EmbeddedFile> embedded_icons();

}  // namespace tavrin::shell
