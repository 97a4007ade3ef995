/*
 * Gathers the build-time constants and decodes the embedded PNG icons into one start-up value.
 */
#include "app/context.h"

#include "shell/embedded_assets.h"
#include "base/product.h"

namespace tavrin::app {

Context build_context() {
  Context context;
  context.product_name = base::kProductName;
  context.version = base::kVersion;
  context.identifier = base::kIdentifier;
  context.deep_link_schemes = {"tavrin"};
  for (const auto& file : shell::embedded_icons()) {
    QImage image;
    // An icon that fails to decode is skipped, so the list may end up shorter or empty; the rest
    // share one pixel format.
    if (image.loadFromData(file.data, static_cast<int>(file.size), "PNG")) {
      context.icon_images.push_back(image.convertToFormat(QImage::Format_RGBA8888));
    }
  }
  return context;
}

}  // namespace tavrin::app
