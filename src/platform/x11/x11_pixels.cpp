/*
 * Reads single pixels of the root window from the X server. The constructor does the work that
 * stays the same for every point: it connects, records the first screen's root window and size,
 * and works out the pixel layout from the server's setup data. sample() then rejects points that
 * lie off the root or off the monitors, fetches a 1 by 1 image and has decode_pixel() turn its
 * bytes into a colour by that layout. A failure at either stage reaches the caller as nullopt.
 */
#include "platform/x11/x11_pixels.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <limits>

#include "platform/pixel_format.h"
#include "platform/x11/xcb_util.h"

namespace tavrin::platform::x11 {

namespace {

// The root window's pixel layout: its visual's masks, the bits per pixel of its depth and the
// server's byte order. nullopt for a root visual that is not true or direct colour.
std::optional<PixelFormat> root_format(xcb_connection_t* c, const xcb_screen_t& screen) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  PixelFormat format;
  format.lsb_first = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
  bool have_bits = false;
  for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
    if (it.data->depth == screen.root_depth) {
      format.bits_per_pixel = it.data->bits_per_pixel;
      have_bits = true;
    }
  }
  // The bits per pixel come from the pixmap formats and the masks from the visual, and neither
  // list holds both; a depth without a format cannot be decoded.
  if (!have_bits) return std::nullopt;
  for (auto d = xcb_screen_allowed_depths_iterator(&screen); d.rem; xcb_depth_next(&d)) {
    for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
      if (v.data->visual_id != screen.root_visual) continue;
      if (v.data->_class != XCB_VISUAL_CLASS_TRUE_COLOR && v.data->_class != XCB_VISUAL_CLASS_DIRECT_COLOR) {
        return std::nullopt;
      }
      format.red_mask = v.data->red_mask;
      format.green_mask = v.data->green_mask;
      format.blue_mask = v.data->blue_mask;
      return format;
    }
  }
  return std::nullopt;
}

class X11PixelSampler final : public PixelSampler {
 public:
  // Each early return leaves format_ empty, which sample() tests, so a failed connection still
  // gives a usable object that answers nullopt.
  explicit X11PixelSampler(const Screens& screens) : screens_(screens), connection_(connect_display()) {
    if (!connection_) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data;
    if (!screen) return;
    root_ = screen->root;
    width_ = screen->width_in_pixels;
    height_ = screen->height_in_pixels;
    format_ = root_format(connection_.get(), *screen);
  }

  std::optional<Rgb> sample(Point p) override {
    xcb_connection_t* c = connection_.get();
    if (!c || !format_) return std::nullopt;
    // The upper bounds are exclusive: a root 1920 wide takes x from 0 to 1919. GetImage would
    // answer a point outside with an error.
    if (p.x < 0 || p.y < 0 || p.x >= width_ || p.y >= height_) return std::nullopt;
    const auto monitors = screens_.monitors();
    // An empty monitor list rules nothing out, so the root's bounds alone decide then.
    if (!monitors.empty() &&
        std::none_of(monitors.begin(), monitors.end(), [p](const Monitor& m) { return m.contains(p); })) {
      return std::nullopt;
    }
    xcb_generic_error_t* error = nullptr;
    Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<int16_t>(p.x), static_cast<int16_t>(p.y), 1, 1,
                      std::numeric_limits<uint32_t>::max()),
        &error));
    // xcb leaves the error for the caller to free; owning it here frees it on each return below.
    Reply<xcb_generic_error_t> owned_error(error);
    if (owned_error || !image) return std::nullopt;
    const int length = xcb_get_image_data_length(image.get());
    if (length <= 0) return std::nullopt;
    return decode_pixel({xcb_get_image_data(image.get()), static_cast<std::size_t>(length)}, *format_);
  }

 private:
  const Screens& screens_;
  Connection connection_;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  int width_ = 0, height_ = 0;
  std::optional<PixelFormat> format_;
};

}  // namespace

std::unique_ptr<PixelSampler> X11PixelSamplers::open() { return std::make_unique<X11PixelSampler>(screens_); }

}  // namespace tavrin::platform::x11
