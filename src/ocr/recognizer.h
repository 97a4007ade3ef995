#pragma once
// The engine: an image decoded by Leptonica from its file bytes, recognised by Tesseract.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct Pix;  // Leptonica's image

namespace tavrin::ocr {

// Why recognition did not happen, as a short text for the user in each UI language (no error
// codes: the engine gives none).
struct EngineFailure {
  std::string zh;
  std::string en;
};

// The recognised lines in the engine's reading order, each as the engine gives it (UTF-8,
// without its line break); lines holding nothing but blanks are left out.
using EngineLines = std::variant<std::vector<std::string>, EngineFailure>;

struct PixFree {
  void operator()(Pix* pix) const;
};
using Image = std::unique_ptr<Pix, PixFree>;

// The image of these file bytes (PNG, JPEG, BMP, GIF, TIFF, WebP: whatever Leptonica reads).
std::variant<Image, EngineFailure> decode_image(std::string_view bytes);

// Recognises `image` with the data files `languages` ("chi_sim+eng") of `data_dir`. Blocks the
// calling thread; each call has its own engine, so calls on several threads share nothing.
// Running out of memory is a failure, not a crash.
EngineLines recognize_image(const Image& image, const std::filesystem::path& data_dir, const std::string& languages);

}  // namespace tavrin::ocr
