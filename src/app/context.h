#pragma once
// What is fixed at build time and read once at start: configuration, the window icon images.
#include <QImage>
#include <string_view>
#include <vector>

namespace tavrin::app {

struct Context {
  std::string_view product_name;
  std::string_view version;
  std::string_view identifier;
  std::vector<std::string_view> deep_link_schemes;
  std::vector<QImage> icon_images;  // 16 to 256 px; empty when none could be decoded, and once
                                    // start-up has made the window icon of them
};

Context build_context();

}  // namespace tavrin::app
